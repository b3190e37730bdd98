/*
 * Computes and draws the map in two stages. The first works out the cells of each line, the break
 * totals and the running totals, and returns an error if any of them cannot be held; the second
 * only places those figures on pages. Both detect a new break with the same key over the same line
 * order, which is how a break's total is found by its ordinal while drawing. Amounts are held by
 * their place among the ticked amount columns, not by catalogue position. While pages are drawn,
 * the running totals kept for page changes must follow the last vehicle printed.
 */
#include "analyses/MapaImpressao.h"
#include "core/ErrorBox.h"

#include "core/MainMod.h"
#include "core/Textos.h"
#include "print/Impressoes.h"
#include "print/cPrinter.h"
#include "reports/Formatos.h"
#include "reports/Totais.h"

namespace MapaConf {

// Compares whole keys, so Matricula is a text although DataMatricula is a date. Quantities and
// distances count as amounts too: they are aligned to the right and totalled.
Tipo tipoDe(const QString &chave)
{
    if (camposValor().contains(chave, Qt::CaseInsensitive)) return Tipo::Montante;
    if (camposData().contains(chave, Qt::CaseInsensitive)) return Tipo::Data;
    return Tipo::Texto;
}

namespace {

const QString Arial = QStringLiteral("Arial");
constexpr int Esquerda = 6, Centro = 7, Direita = 8;

// A ticked column: its place from the left and, for an amount, its place among the amounts.
struct Col {
    Coluna c;
    Tipo tipo;
    double x;
    int posicao; // among the amount columns, -1 for another
};

// Lays the ticked columns side by side in list order. A text of width 40 followed by two amounts
// of width 15 gives x of 0, 40 and 55, and posicao of -1, 0 and 1.
struct Colunas {
    QList<Col> cols;
    int nMontantes = 0;
    explicit Colunas(const Mapa &m)
    {
        double x = 0;
        for (const Coluna &c : m.colunas) {
            if (!c.marcada) continue;
            const Tipo t = tipoDe(c.campo);
            cols.append({c, t, x, t == Tipo::Montante ? nMontantes++ : -1});
            x += c.comprimento;
        }
    }
    // Holds one zero per amount column, and a single zero when there is none, so the list is not
    // empty even for a map of texts alone.
    QList<Money> zeros() const { return QList<Money>(std::max(nMontantes, 1)); }
};

// The category is left out because it only adds titles: it neither forms a group nor gets a total.
bool comQuebras(const Mapa &m) { return m.quebraEstabelecimento || m.quebraDepartamento || m.quebraSeccao; }

// The break group a line belongs to ("" without a break ticked).
QString grupoDe(const Mapa &m, const LinhaMapa &l)
{
    QString chave;
    // The separator after each code keeps different pairs apart: without it, 1 with 23 and 12 with
    // 3 would both read 123 and be taken for one group.
    if (m.quebraEstabelecimento) chave += l.texto(QStringLiteral("Estabelecimento")) + QChar(0x1F);
    if (m.quebraDepartamento) chave += l.texto(QStringLiteral("Departamento")) + QChar(0x1F);
    if (m.quebraSeccao) chave += l.texto(QStringLiteral("Seccao")) + QChar(0x1F);
    return chave;
}

// A line's amount cells. "Subtotal" takes the money columns to its left; with the repair total
// among them, not also its material and labour.
Result<QList<Money>> valoresDe(const Colunas &k, const LinhaMapa &l)
{
    const QString daViatura = QStringLiteral(" da viatura ") + l.texto(QStringLiteral("Matricula"));
    QList<Money> valores = k.zeros();   // the cells
    QList<Money> daLinha = k.zeros();   // what "Subtotal" adds of each
    // Turns true once the repairs total has been passed from left to right, so it only affects a
    // Subtotal further right. Material 60, labour 40 and total 100 before Subtotal give 100;
    // without the total column, 60 and 40 give 100 as well. If the total stands to the right of
    // Subtotal, the two parts are added.
    bool totalReparacoes = false;
    for (const Col &c : k.cols) {
        if (c.tipo != Tipo::Montante) continue;
        const QString &chave = c.c.campo;
        const QString coluna = QStringLiteral("«%1»").arg(c.c.descricaoColuna.trimmed());
        const auto lido = [&](const QString &campo, const QString &oQue) { return l.valor(campo, oQue + daViatura); };
        Money::Conta v;
        if (chave.compare(u"Despesas_Total", Qt::CaseInsensitive) == 0) {
            // Only columns to the left take part, and their daLinha values are already set because
            // the outer loop runs in the same order. Moving a column in the layout can therefore
            // change the Subtotal.
            for (const Col &antes : k.cols) {
                if (antes.posicao < 0 || antes.posicao >= c.posicao) continue;
                const bool material = antes.c.campo.compare(u"Reparacoes_Material", Qt::CaseInsensitive) == 0 ||
                                      antes.c.campo.compare(u"Reparacoes_Servicos", Qt::CaseInsensitive) == 0;
                if (!(material && totalReparacoes)) v += daLinha[antes.posicao];
            }
        } else if (chave.compare(u"Despesas_TotalG", Qt::CaseInsensitive) == 0) {
            // The six costs, each named by its catalogue caption when it cannot be read.
            for (const char *s : {"Seguros_Val", "Contratos_Val", "Licencas_Val", "Inspeccoes_Val", "Abastecimentos_Val", "Reparacoes_Total"}) {
                const QString campo = QLatin1String(s);
                const std::optional<int> i = indice(campo);
                const Result<Money> parcela = lido(campo, QStringLiteral("O valor de «%1»").arg(i ? catalogo()[*i].legenda.trimmed() : campo));
                if (!parcela) return parcela.error();
                v += *parcela;
            }
        } else {
            const Result<Money> proprio = lido(chave, QStringLiteral("O valor de ") + coluna);
            if (!proprio) return proprio.error();
            v = *proprio;
            // A quantity and a distance are not money, so their daLinha stays zero and Subtotal
            // passes over them, while the cell still shows the value. The computed Total leaves
            // its daLinha at zero too, and so is not added again.
            const bool semValorDaLinha = chave.compare(u"Abastecimentos_Quant", Qt::CaseInsensitive) == 0 ||
                                         chave.compare(u"Abastecimentos_NumKm", Qt::CaseInsensitive) == 0;
            if (!semValorDaLinha) daLinha[c.posicao] = *proprio;
            if (chave.compare(u"Reparacoes_Total", Qt::CaseInsensitive) == 0) totalReparacoes = true;
        }
        // The sum is made in a Money::Conta and only here brought back to Money, a step that can
        // fail. The error names the column and the vehicle's registration.
        const Result<Money> valor = ErrorBox::cabe(v, QStringLiteral("O valor de ") + coluna + daViatura);
        if (!valor) return valor.error();
        valores[c.posicao] = *valor;
    }
    return valores;
}

// Adds a line's cells to group `g`'s totals, each under its column's caption; two columns of one
// caption are two totals (the group's key takes the column's place).
void acumula(const Colunas &k, Relatorio::Totais &t, const QList<Money> &valores, const Relatorio::Grupo &g)
{
    for (const Col &c : k.cols) {
        if (c.posicao < 0) continue;
        // The key is the group's key, a separator and the column's place. totaisDe must build it
        // in exactly the same way, or it would find no total and return zero.
        t.soma({g.chave + QChar(0x1f) + QString::number(c.posicao), g.nome, g.todo}, c.c.descricaoColuna, valores[c.posicao]);
    }
}

// Group `g`'s totals, one value an amount column.
QList<Money> totaisDe(const Colunas &k, const Relatorio::Totais &t, const Relatorio::Grupo &g)
{
    QList<Money> r = k.zeros();
    for (const Col &c : k.cols)
        if (c.posicao >= 0) r[c.posicao] = t.ouZero({g.chave + QChar(0x1f) + QString::number(c.posicao), g.nome, g.todo}, c.c.descricaoColuna);
    return r;
}

// State of one drawing run. The order of the fields matters: k is built from m, and transporte
// takes its size from k, so neither may be moved ahead of what it uses.
struct Impressao {
    cPrinter &prt;
    const Mapa &m;
    Colunas k{m};
    double a = 0, h = 0, primeira = 0, quebra = 0;
    QList<Money> transporte = k.zeros(); // the grand totals so far, carried at a page change

    static ::Impressao::TextoValor montante(Money v) { return Formatos::montante(v, -1, true); }
    // The page's column of a box: where its amounts end, or where its texts start.
    ::Impressao::ColunaPagina colunaDe(const Col &c) const
    {
        const double folga = prt.WidthOfString(QStringLiteral(" "));
        // Amounts are anchored at the right edge less one blank and texts at the left edge plus
        // one, the same points celula uses, so that a caption and its values share a column.
        if (c.tipo == Tipo::Montante) return {c.x + c.c.comprimento - folga, ::Impressao::ColunaPagina::Fim};
        return {c.x + folga, ::Impressao::ColunaPagina::Inicio};
    }
    // A cell's text one blank in from its side: the blank is room in the box, not a character
    // of the value.
    void celula(const ::Impressao::TextoValor &texto, double linha, double x, double altura, double largura, int alinhamento)
    {
        // The text on the box's bottom edge; one that does not fit keeps what fits.
        const double folga = prt.WidthOfString(QStringLiteral(" "));
        if (alinhamento == Direita) prt.r(texto, linha + altura, x + largura - folga);
        else prt.L(texto, linha + altura, x + folga, std::max(largura - folga, 0.1), {}, false, false);
    }
    // Runs once for each page. It measures a with the layout's own bold font, so the caption band
    // and the first line depend on the font size: with a at 3, the band is 6.6 high and the lines
    // start at 25.6. It leaves that bold font selected.
    void cabecalho()
    {
        prt.PFill(0, 0, 0xFFFFFF, 0, 0.1);
        const double largura = prt.mX();
        prt.PFont(Arial, 12, true);
        prt.m(m.empresa, 2, 0, 8, largura, Centro);
        prt.PFont(Arial, 10);
        prt.m(m.titulo, 12, 0, 6, largura, Centro);
        prt.PFont(Arial, m.fontSize, true);
        a = prt.HeightOfString(QStringLiteral("A"));
        // Each caption heads its column's values in a workbook.
        for (const Col &c : k.cols)
            prt.m(Formatos::texto(c.c.descricaoColuna).naColuna(colunaDe(c).x, colunaDe(c).lado), 19, c.x, 2.2 * a, c.c.comprimento,
                  Centro, true);
        primeira = 19 + 2.2 * a;
        prt.setInicialLine(primeira);
    }
    void totais(double linha, double altura, const QString &rotulo, const QList<Money> &t)
    {
        prt.PFont(Arial, m.fontSize, true);
        celula(Formatos::texto(rotulo), linha, 0, altura, prt.mX(), Esquerda);
        for (const Col &c : k.cols)
            if (c.posicao >= 0) celula(montante(t.value(c.posicao)), linha, c.x, altura, c.c.comprimento, Direita);
    }
    // The next line; at the break line the running totals go over to a new page.
    double mudaLinha(double linha, double altura)
    {
        linha += altura;
        if (linha >= quebra) {
            linha = quebra + 4;
            totais(linha, altura, QStringLiteral("A Transportar:"), transporte);
            prt.PNP();
            linha = primeira;
            totais(linha, altura, QStringLiteral("Transporte:"), transporte);
            linha += altura;
        }
        return linha;
    }
    double titulo(double linha, double indente, const QString &texto)
    {
        prt.PFont(Arial, m.fontSize, true);
        prt.m(texto, linha, indente, h, prt.mX(), Esquerda);
        return mudaLinha(linha, h);
    }
    void linhaViatura(double linha, const LinhaMapa &l, const QList<Money> &valores)
    {
        prt.PFont(Arial, m.fontSize);
        // Amounts come from the computed cells because Subtotal and Total have no value in the
        // queried line; dates and texts are still read by key.
        for (const Col &c : k.cols) {
            const QString &chave = c.c.campo;
            if (c.tipo == Tipo::Montante) celula(montante(valores[c.posicao]), linha, c.x, h, c.c.comprimento, Direita);
            else if (c.tipo == Tipo::Data) celula(Formatos::data(l.texto(chave)), linha, c.x, h, c.c.comprimento, Esquerda);
            else celula(Formatos::texto(l.texto(chave)), linha, c.x, h, c.c.comprimento, Esquerda);
        }
    }
};

} // namespace

// Takes over the lines, fills in their cells and running totals, and collects the totals of each
// break. Everything is computed before desenha can be called with the result, so a value out of
// range is known before any line is drawn. With no lines, the breaks are empty and the grand
// totals are zero.
Result<Folha> prepara(const Mapa &m, QList<LinhaMapa> linhas)
{
    const Colunas k(m);
    Folha f{std::move(linhas), {}, {}};
    const bool grupos = comQuebras(m);
    Relatorio::Totais t;
    const Relatorio::Grupo geral = Relatorio::Grupo::geral();
    QList<Relatorio::Grupo> quebras; // in the order they print, each by its ordinal
    std::optional<QString> grupoAnterior;
    for (LinhaMapa &l : f.linhas) {
        Result<QList<Money>> valores = valoresDe(k, l);
        if (!valores) return valores.error();
        if (grupos) {
            const QString chave = grupoDe(m, l);
            // A group is identified by its ordinal, not by its codes: each change of key opens a
            // new one, just as desenha counts them. The two tests must stay the same, or f.quebras
            // would be read at the wrong position.
            if (!grupoAnterior || chave != *grupoAnterior) quebras << Relatorio::Grupo{QString::number(quebras.size()), QStringLiteral(" da quebra")};
            grupoAnterior = chave;
            acumula(k, t, *valores, quebras.last());
        }
        acumula(k, t, *valores, geral);
        // acumula returns nothing, so the state of the totals is checked here, before the running
        // totals are copied into the line.
        if (Status s = t.estado(); !s) return s.error();
        l.valores = std::move(*valores);
        l.acumulados = totaisDe(k, t, geral);
    }
    for (const Relatorio::Grupo &g : std::as_const(quebras)) f.quebras << totaisDe(k, t, g);
    f.gerais = totaisDe(k, t, geral);
    return f;
}

Relatorio::Desenhado desenha(cPrinter &prt, const Mapa &m, const Folha &f)
{
    Impressao i{prt, m};
    prt.PageBegin = [&i](qint32 &) { i.cabecalho(); };
    // The header needs this run's state: no later page may begin with it gone.
    struct Solta {
        cPrinter &p;
        ~Solta() { p.PageBegin = nullptr; }
    } solta{prt};
    prt.PageEnd = [&prt](qint32 &) { ImpMod::RodapePagina(prt, true, QString()); };
    i.cabecalho(); // the first page began with the document
    prt.PFont(Arial, m.fontSize, true);
    i.a = prt.HeightOfString(QStringLiteral("A"));
    i.h = 1.1 * i.a;
    // The 19 left at the foot make room for the carried totals, which are drawn 4 below this
    // limit. It must be set before the first call to mudaLinha, which compares with it.
    i.quebra = prt.mY() - 19;
    prt.setJumpLine(i.quebra);
    double linha = prt.InicialLine();
    const bool grupos = comQuebras(m);
    std::optional<QString> grupoAnterior;
    qsizetype grupo = -1;
    std::optional<QString> categoriaAnterior;
    double indente = 0;
    for (qsizetype n = 0; n < f.linhas.size(); ++n) {
        const LinhaMapa &l = f.linhas[n];
        if (!prt.Wait()) return Relatorio::Desenhado::Interrompido;
        if (grupos) {
            const QString chave = grupoDe(m, l);
            if (!grupoAnterior || chave != *grupoAnterior) {
                if (grupoAnterior) {
                    i.totais(linha, i.h, QStringLiteral("Total Quebra:"), f.quebras[grupo]);
                    // A forced page change goes straight to the new page without carried totals.
                    // Otherwise two line heights are skipped, and that step may itself reach the
                    // break line and carry the totals over.
                    if (m.mudaPagina) {
                        prt.PNP();
                        linha = prt.InicialLine();
                    } else {
                        linha = i.mudaLinha(linha, 2 * i.h);
                    }
                }
                ++grupo;
                indente = 0;
                if (m.quebraEstabelecimento)
                    linha = i.titulo(linha, indente, QStringLiteral("Estabelecimento: ") + l.texto(QStringLiteral("EstabelecimentoComp")));
                if (m.quebraDepartamento) {
                    indente = 10;
                    linha = i.titulo(linha, indente, QStringLiteral("Departamento: ") + l.texto(QStringLiteral("DepartamentoComp")));
                }
                if (m.quebraSeccao) {
                    // The indent builds on the titles above: with department and section on they
                    // stand at 10 and 20, and a section without a department at 10. Category
                    // titles go 10 further in, so at 30 in the first case.
                    indente += 10;
                    linha = i.titulo(linha, indente, QStringLiteral("Secção: ") + l.texto(QStringLiteral("SeccaoComp")));
                }
                grupoAnterior = chave;
                // Forgetting the category makes its title appear again under the new group, even
                // if the first vehicle has the same category as the last one of the group before.
                categoriaAnterior.reset();
            }
        }
        // An empty optional differs from any text, so the first line of a group gets its title
        // even when its category is blank.
        if (m.quebraCategoria && categoriaAnterior != l.texto(QStringLiteral("Categoria"))) {
            linha = i.titulo(linha, indente + 10, QStringLiteral("Categoria: ") + l.texto(QStringLiteral("CategoriaComp")));
            categoriaAnterior = l.texto(QStringLiteral("Categoria"));
        }
        i.linhaViatura(linha, l, l.valores);
        // Must stand between drawing the line and advancing. If the advance came first, a page
        // change right after this vehicle would carry totals that leave it out.
        i.transporte = l.acumulados;
        linha = i.mudaLinha(linha, i.h);
    }
    // The loop closes a group only when the next one begins, so the last is closed here. The test
    // on grupo covers a map without lines, where no group was opened.
    if (grupos && grupo >= 0) {
        i.totais(linha, i.h, QStringLiteral("Total Quebra:"), f.quebras[grupo]);
        linha = i.mudaLinha(linha, i.h);
    }
    // Printed for an empty map as well, with zeros in the amount columns.
    i.totais(linha, i.h, QStringLiteral("Total Geral:"), f.gerais);
    return Relatorio::Desenhado::Inteiro;
}

} // namespace MapaConf
