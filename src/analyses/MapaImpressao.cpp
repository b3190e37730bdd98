#include "analyses/MapaImpressao.h"
#include "core/ErrorBox.h"

#include "core/MainMod.h"
#include "core/Textos.h"
#include "print/Impressoes.h"
#include "print/cPrinter.h"
#include "reports/Formatos.h"

namespace MapaConf {

Tipo tipoDe(const QString &chave)
{
    if (camposValor().contains(chave, Qt::CaseInsensitive)) return Tipo::Montante;
    if (camposData().contains(chave, Qt::CaseInsensitive)) return Tipo::Data;
    return Tipo::Texto;
}

namespace {

const QString Arial = QStringLiteral("Arial");
constexpr int Esquerda = 6, Centro = 7, Direita = 8;

struct Impressao {
    cPrinter &prt;
    const Mapa &m;
    struct Col {
        Coluna c;
        Tipo tipo;
        double x;
        int posicao; // among the amount columns, -1 for another
    };
    QList<Col> cols;
    int nMontantes = 0;
    double a = 0, h = 0, primeira = 0, quebra = 0;
    QList<Money> valoresLinha, totaisQuebra, totaisGerais;

    Impressao(cPrinter &p, const Mapa &mapa) : prt(p), m(mapa)
    {
        double x = 0;
        for (const Coluna &c : m.colunas) {
            if (!c.marcada) continue;
            const Tipo t = tipoDe(c.campo);
            cols.append({c, t, x, t == Tipo::Montante ? nMontantes++ : -1});
            x += c.comprimento;
        }
        const qsizetype n = std::max(nMontantes, 1);
        valoresLinha = totaisQuebra = totaisGerais = QList<Money>(n);
    }
    static ::Impressao::TextoValor montante(Money v) { return Formatos::montante(v, -1, true); }
    // The page's column of a box: where its amounts end, or where its texts start.
    ::Impressao::ColunaPagina colunaDe(const Col &c) const
    {
        const double folga = prt.WidthOfString(QStringLiteral(" "));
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
        for (const Col &c : cols)
            prt.m(Formatos::texto(c.c.descricaoColuna).naColuna(colunaDe(c).x, colunaDe(c).lado), 19, c.x, 2.2 * a, c.c.comprimento,
                  Centro, true);
        primeira = 19 + 2.2 * a;
        prt.setInicialLine(primeira);
    }
    void totais(double linha, double altura, const QString &rotulo, const QList<Money> &t)
    {
        prt.PFont(Arial, m.fontSize, true);
        celula(Formatos::texto(rotulo), linha, 0, altura, prt.mX(), Esquerda);
        for (const Col &c : cols)
            if (c.posicao >= 0) celula(montante(t[c.posicao]), linha, c.x, altura, c.c.comprimento, Direita);
    }
    // The next line; at the break line the running totals go over to a new page.
    double mudaLinha(double linha, double altura)
    {
        linha += altura;
        if (linha >= quebra) {
            linha = quebra + 4;
            totais(linha, altura, QStringLiteral("A Transportar:"), totaisGerais);
            prt.PNP();
            linha = primeira;
            totais(linha, altura, QStringLiteral("Transporte:"), totaisGerais);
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
    Status linhaViatura(double linha, const LinhaMapa &l)
    {
        const QString daViatura = QStringLiteral(" da viatura ") + l.texto(QStringLiteral("Matricula"));
        prt.PFont(Arial, m.fontSize);
        std::fill(valoresLinha.begin(), valoresLinha.end(), Money());
        // "Subtotal" takes the money columns to its left; with the repair total among them, not
        // also its material and labour.
        bool totalReparacoes = false;
        for (const Col &c : cols) {
            const QString &k = c.c.campo;
            if (c.tipo == Tipo::Montante) {
                const QString coluna = QStringLiteral("«%1»").arg(c.c.descricaoColuna.trimmed());
                Money::Conta v;
                if (k.compare(u"Despesas_Total", Qt::CaseInsensitive) == 0) {
                    for (const Col &antes : cols) {
                        if (antes.posicao < 0 || antes.posicao >= c.posicao) continue;
                        const bool material = antes.c.campo.compare(u"Reparacoes_Material", Qt::CaseInsensitive) == 0 ||
                                              antes.c.campo.compare(u"Reparacoes_Servicos", Qt::CaseInsensitive) == 0;
                        if (!(material && totalReparacoes)) v += valoresLinha[antes.posicao];
                    }
                } else if (k.compare(u"Despesas_TotalG", Qt::CaseInsensitive) == 0) {
                    for (const char *s : {"Seguros_Val", "Contratos_Val", "Licencas_Val", "Inspeccoes_Val", "Abastecimentos_Val",
                                          "Reparacoes_Total"})
                        v += l.montante(QLatin1String(s));
                } else {
                    v = l.montante(k);
                    const bool semValorDaLinha = k.compare(u"Abastecimentos_Quant", Qt::CaseInsensitive) == 0 ||
                                                 k.compare(u"Abastecimentos_NumKm", Qt::CaseInsensitive) == 0;
                    if (!semValorDaLinha) valoresLinha[c.posicao] = l.montante(k);
                    if (k.compare(u"Reparacoes_Total", Qt::CaseInsensitive) == 0) totalReparacoes = true;
                }
                const Result<Money> valor = ErrorBox::cabe(v, QStringLiteral("O valor de ") + coluna + daViatura);
                if (!valor) return valor.error();
                const Result<Money> daQuebra = ErrorBox::cabe(Money::soma(totaisQuebra[c.posicao], *valor), QStringLiteral("O total da quebra de ") + coluna);
                if (!daQuebra) return daQuebra.error();
                const Result<Money> geral = ErrorBox::cabe(Money::soma(totaisGerais[c.posicao], *valor), QStringLiteral("O total geral de ") + coluna);
                if (!geral) return geral.error();
                totaisQuebra[c.posicao] = *daQuebra;
                totaisGerais[c.posicao] = *geral;
                celula(montante(*valor), linha, c.x, h, c.c.comprimento, Direita);
            } else if (c.tipo == Tipo::Data) {
                celula(Formatos::data(l.texto(k)), linha, c.x, h, c.c.comprimento, Esquerda);
            } else {
                celula(Formatos::texto(l.texto(k)), linha, c.x, h, c.c.comprimento, Esquerda);
            }
        }
        return {};
    }
};

} // namespace

Result<Relatorio::Desenhado> desenha(cPrinter &prt, const Mapa &m, const QList<LinhaMapa> &linhas)
{
    Impressao i(prt, m);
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
    i.quebra = prt.mY() - 19;
    prt.setJumpLine(i.quebra);
    double linha = prt.InicialLine();
    const bool grupos = m.quebraEstabelecimento || m.quebraDepartamento || m.quebraSeccao;
    QString grupoAnterior;
    std::optional<QString> categoriaAnterior;
    double indente = 0;
    for (const LinhaMapa &l : linhas) {
        if (!prt.Wait()) return Relatorio::Desenhado::Interrompido;
        if (grupos) {
            QString chave;
            if (m.quebraEstabelecimento) chave += l.texto(QStringLiteral("Estabelecimento")) + QChar(0x1F);
            if (m.quebraDepartamento) chave += l.texto(QStringLiteral("Departamento")) + QChar(0x1F);
            if (m.quebraSeccao) chave += l.texto(QStringLiteral("Seccao")) + QChar(0x1F);
            if (chave != grupoAnterior) {
                if (!grupoAnterior.isEmpty()) {
                    i.totais(linha, i.h, QStringLiteral("Total Quebra:"), i.totaisQuebra);
                    std::fill(i.totaisQuebra.begin(), i.totaisQuebra.end(), Money());
                    if (m.mudaPagina) {
                        prt.PNP();
                        linha = prt.InicialLine();
                    } else {
                        linha = i.mudaLinha(linha, 2 * i.h);
                    }
                }
                indente = 0;
                if (m.quebraEstabelecimento)
                    linha = i.titulo(linha, indente, QStringLiteral("Estabelecimento: ") + l.texto(QStringLiteral("EstabelecimentoComp")));
                if (m.quebraDepartamento) {
                    indente = 10;
                    linha = i.titulo(linha, indente, QStringLiteral("Departamento: ") + l.texto(QStringLiteral("DepartamentoComp")));
                }
                if (m.quebraSeccao) {
                    indente += 10;
                    linha = i.titulo(linha, indente, QStringLiteral("Secção: ") + l.texto(QStringLiteral("SeccaoComp")));
                }
                grupoAnterior = chave;
                categoriaAnterior.reset();
            }
        }
        if (m.quebraCategoria && categoriaAnterior != l.texto(QStringLiteral("Categoria"))) {
            linha = i.titulo(linha, indente + 10, QStringLiteral("Categoria: ") + l.texto(QStringLiteral("CategoriaComp")));
            categoriaAnterior = l.texto(QStringLiteral("Categoria"));
        }
        if (Status s = i.linhaViatura(linha, l); !s) return s.error();
        linha = i.mudaLinha(linha, i.h);
    }
    if (grupos) {
        i.totais(linha, i.h, QStringLiteral("Total Quebra:"), i.totaisQuebra);
        linha = i.mudaLinha(linha, i.h);
    }
    i.totais(linha, i.h, QStringLiteral("Total Geral:"), i.totaisGerais);
    return Relatorio::Desenhado::Inteiro;
}

} // namespace MapaConf
