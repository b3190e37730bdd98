/*
 * Reads and prints a movement history from a description of its fields, filters, orders and page.
 * imprime drives it: the filters become SQL conditions, le checks the description, reads the rows
 * and sums them, and desenha lays them out page by page. Rows hold bare values, so a field is
 * known only by its position in consulta.campos, and each step relies on that order. The totals
 * are made before the drawing and looked up again by vehicle group and caption, so soma and
 * Corrida must number the groups and name the sums in the same way.
 */
#include "reports/Historico.h"

#include "core/ErrorBox.h"
#include "core/MainMod.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/TrabalhoHistorico.h"
#include "print/Componente.h"
#include "print/Impressoes.h"
#include "print/cPrinter.h"
#include "reports/Formatos.h"

#include <QHash>
#include <algorithm>
#include <utility>

namespace Historico {

namespace {

const QString TNR = QStringLiteral("Times New Roman");
// somasDe stops at this many, taking the fields in the order the description lists them.
constexpr int MaxSomas = 10;

// The result is also the field's place in a Linha, because percorre keeps the values in the order
// of campos. Case is ignored, the first match wins, and -1 means the read has no such field.
int indice(const Descricao &d, const QString &campo)
{
    for (int i = 0; i < d.consulta.campos.size(); ++i)
        if (d.consulta.campos[i].nome.compare(campo, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// The chosen order is clamped into the list: with two orders, 7 gives the second and -1 the first.
// The result refers into the description, or to an empty order that outlives the call, so the
// description must live as long as the reference is used.
const Ordem &ordemDe(const Descricao &d, const FiltrosHistorico &f)
{
    static const Ordem nenhuma;
    if (d.ordens.isEmpty()) return nenhuma;
    return d.ordens[std::clamp(f.ordem, 0, int(d.ordens.size()) - 1)];
}

// Without a VSPrinter the answer is false, and the filter block is then drawn only where it is
// asked for on each page.
bool primeiraPagina(cPrinter &prt) { return prt.VSPrinter() && prt.VSPrinter()->contaPaginas() <= 1; }

} // namespace

// The position in this array pairs each entry with f.codigos[i] and f.legendas[i], so entries
// can't be moved on their own. The enum value in turn is the index into colunasSelecao. An empty
// linhaBloco, as the last four have, keeps the filter out of the block printed at the top while it
// still narrows the read.
const std::array<FiltroCodigo, NumFiltros> &catalogo()
{
    // The column of each: the vehicle filters' own, in the same order.
    const auto coluna = [](Filtro f) { return QStringLiteral("TabViaturas.") + TrabalhoHistorico::colunasSelecao().at(int(f)); };
    static const std::array<FiltroCodigo, NumFiltros> c{{
        {Filtro::Viatura, QStringLiteral("Viatura"), QStringLiteral("Viatura"), coluna(Filtro::Viatura), QStringLiteral("Todas"),
         QStringLiteral("Todas"), QStringLiteral("Viatura    : ")},
        {Filtro::Marca, QStringLiteral("Marca"), QStringLiteral("Marca"), coluna(Filtro::Marca), QStringLiteral("Todas"),
         QStringLiteral("Todas"), QStringLiteral("Marca      : ")},
        {Filtro::Modelo, QStringLiteral("Modelo"), QStringLiteral("Modelo"), coluna(Filtro::Modelo), QStringLiteral("Todos"),
         QStringLiteral("Todos"), QStringLiteral("Modelo     : ")},
        {Filtro::Categoria, QStringLiteral("Categoria"), QStringLiteral("Categoria"), coluna(Filtro::Categoria),
         QStringLiteral("Todas"), QStringLiteral("Todas"), QStringLiteral("Categoria  : ")},
        {Filtro::Cor, QStringLiteral("Cor"), QStringLiteral("Cor"), coluna(Filtro::Cor), QStringLiteral("Todas"),
         QStringLiteral("Todas"), QStringLiteral("Cor        : ")},
        {Filtro::Combustivel, QStringLiteral("Combustivel"), QStringLiteral("Combustível"), coluna(Filtro::Combustivel),
         QStringLiteral("Todos"), QStringLiteral("Todos"), QStringLiteral("Combustível: ")},
        {Filtro::Estabelecimento, QStringLiteral("Estabelecimento"), QStringLiteral("Estabelecimento"),
         coluna(Filtro::Estabelecimento), QStringLiteral("Todos"), QString(), QString()},
        {Filtro::Departamento, QStringLiteral("Departamento"), QStringLiteral("Departamento"), coluna(Filtro::Departamento),
         QStringLiteral("Todos"), QString(), QString()},
        {Filtro::Seccao, QStringLiteral("Seccao"), QStringLiteral("Secção"), coluna(Filtro::Seccao), QStringLiteral("Todas"),
         QString(), QString()},
        {Filtro::CentroCusto, QStringLiteral("CentroCusto"), QStringLiteral("Centro de Custo"), coluna(Filtro::CentroCusto),
         QStringLiteral("Todos"), QString(), QString()},
    }};
    return c;
}

// An empty soFiltros means no restriction. This decides only which lines the filter block shows;
// condicoes applies a code that is filled in whatever this answers.
bool mostra(const Descricao &d, int i) { return d.soFiltros.isEmpty() || d.soFiltros.contains(catalogo()[i].filtro); }

// Gathers what narrows the read, all of it joined to the query later by leituraDe. A blank filter
// adds nothing. The two sizes are checked together in the loops over the description's own lists,
// so a filter set shorter than the description leaves its last entries unfiltered.
QList<Condicao> condicoes(const Descricao &d, const FiltrosHistorico &f)
{
    QList<Condicao> c;
    for (int i = 0; i < d.codigosProprios.size() && i < f.codigosProprios.size(); ++i)
        if (!d.codigosProprios[i].coluna.isEmpty() && !f.codigosProprios[i].trimmed().isEmpty())
            c.append({d.codigosProprios[i].coluna, QStringLiteral("="), f.codigosProprios[i]});
    // With a preparation the vehicle filters are left out of this read; the preparation receives
    // the same filters in imprime and runs before it.
    for (int i = 0; i < NumFiltros && !d.consulta.preparacao; ++i) {
        if (f.codigos[i].trimmed().isEmpty()) continue;
        QString coluna = catalogo()[i].coluna;
        // A description may put a vehicle filter on another column than the catalogue's; if it
        // names the same filter twice, the last one holds.
        for (const auto &[filtro, outra] : d.consulta.colunasFiltro)
            if (filtro == catalogo()[i].filtro) coluna = outra;
        c.append({coluna, QStringLiteral("="), f.codigos[i]});
    }
    // As citext compares the login, in the form its index holds.
    if (!d.consulta.colunaUtilizador.isEmpty())
        // As citext compares, so that the index on the lowered login serves.
        c.append({QStringLiteral("lower(%1.%2) = lower(?)").arg(d.consulta.tabela, d.consulta.colunaUtilizador), QString(), MainMod::Utilizador});
    c += periodo(d.consulta, f.dataInicial, f.dataFinal);
    for (int i = 0; i < d.extras.size() && i < f.extras.size(); ++i)
        if (const QString k = f.extras[i].trimmed(); !d.extras[i].coluna.isEmpty() && !k.isEmpty() && k != d.extras[i].todas)
            c.append({d.consulta.tabela + u'.' + d.extras[i].coluna, QStringLiteral("="), d.extras[i].comoTexto ? QVariant(k) : QVariant(k.toInt())});
    // These carry their own operator and may name any column expression, so nothing is put before
    // the name, unlike the extras, which are columns of the read's table.
    for (int i = 0; i < d.proprios.size() && i < f.proprios.size(); ++i)
        if (!d.proprios[i].coluna.isEmpty() && !f.proprios[i].trimmed().isEmpty())
            c.append({d.proprios[i].coluna, d.proprios[i].operador, f.proprios[i]});
    if (d.consulta.condicoesProprias) c += d.consulta.condicoesProprias(f);
    return c;
}

// Three shapes come out. Without a value the text stands alone as a test. With a "?" already in
// the column the text is the whole comparison and the value is bound to it, as with lower(?) for
// the user. Otherwise compara builds the comparison from column, operator and value.
Execucao::Condicao Condicao::condicao() const
{
    if (!valor.isValid()) return {operador.isEmpty() ? coluna : coluna + u' ' + operador, {}};
    if (coluna.contains(u'?')) return {operador.isEmpty() ? coluna : coluna + u' ' + operador, {valor}};
    return Execucao::Condicao::compara(coluna, operador, valor);
}

// Once a table has an alias, SQL no longer accepts its own name in front of a column, so the alias
// goes first when there is one.
QString Leitura::coluna(const QString &nome) const { return (alias.isEmpty() ? tabela : alias) + u'.' + nome; }

// Both ends are inclusive, and an empty one leaves that side open.
QList<Condicao> periodo(const QString &coluna, const QString &inicio, const QString &fim)
{
    QList<Condicao> c;
    if (!inicio.isEmpty()) c.append({coluna, QStringLiteral(">="), inicio});
    if (!fim.isEmpty()) c.append({coluna, QStringLiteral("<="), fim});
    return c;
}

// With inicioNoDesenho the start isn't put in the query, so rows before it are read as well and
// reach the drawing. A read without a date column has no period at all.
QList<Condicao> periodo(const Leitura &l, const QString &inicio, const QString &fim)
{
    if (l.colunaData.isEmpty()) return {};
    return periodo(l.coluna(l.colunaData), l.inicioNoDesenho ? QString() : inicio, fim);
}

// The order of this list fixes the order of the values in every row, and with it what indice and
// Posicao point at.
QList<Execucao::ColunaLista> colunas(const Leitura &l)
{
    QList<Execucao::ColunaLista> c;
    c.reserve(l.campos.size());
    for (const Campo &k : l.campos) c.append({k.nome, k.expressao, k.montante});
    return c;
}

// Builds all that follows the select list. The read's own conditions are added to those given, and
// grouping has to come before the ordering, as SQL demands.
Execucao::Origem origem(const Leitura &l, QList<Execucao::Condicao> onde)
{
    Execucao::Origem o;
    o.de = l.alias.isEmpty() ? l.tabela : l.tabela + u' ' + l.alias;
    o.de += l.juncoes;
    onde += l.condicoes;
    o.onde = std::move(onde);
    if (!l.grupo.isEmpty()) o.depois = QStringLiteral(" GROUP BY ") + l.grupo.join(QStringLiteral(", "));
    QStringList chaves;
    // PostgreSQL puts nulls last in an ascending sort unless told otherwise; here rows with an
    // empty key lead.
    for (const QString &k : l.ordem) chaves << k + QStringLiteral(" ASC NULLS FIRST");
    // NumRegisto settles ties, so rows with equal keys keep the same order from one run to the
    // next. A grouped read can't take it, since the column isn't among the grouped ones by itself.
    if (l.grupo.isEmpty()) chaves << l.coluna(QStringLiteral("NumRegisto"));
    o.depois += QStringLiteral(" ORDER BY ") + chaves.join(QStringLiteral(", "));
    if (l.limite > 0) o.depois += QStringLiteral(" LIMIT ") + QString::number(l.limite);
    return o;
}

// Hands the rows over one at a time, without their field names, and `cada` may move the values
// away. Its Status goes back to Execucao::percorre, so a caller can report a row it refuses.
Status percorre(DbConnection &cn, const Leitura &l, const QList<Execucao::Condicao> &onde, const std::function<Status(QVariantList &&)> &cada)
{
    const qsizetype n = l.campos.size();
    return Execucao::percorre(
        cn, colunas(l), origem(l, onde),
        [&](const ::Linha &lida) -> Status {
            QVariantList valores;
            valores.reserve(n);
            for (const auto &[nome, valor] : lida.valores()) valores << valor; // in the fields' order
            return cada(std::move(valores));
        },
        Execucao::Via::Libpq);
}

namespace {

// The history's read: the movement with its vehicle, NumRegisto > 0, the filters' conditions and
// the chosen order.
Leitura leituraDe(const Descricao &d, const FiltrosHistorico &f, QList<Execucao::Condicao> &onde)
{
    // Works on a copy, so the description stays as it was and can serve another read with other
    // filters.
    Leitura l = d.consulta;
    // The vehicle join is put before the description's own joins, which can then refer to
    // TabViaturas. Being an inner join, it drops a movement whose vehicle code isn't in that
    // table. A soViaturas read goes without it.
    if (!d.consulta.soViaturas)
        l.juncoes.prepend(QStringLiteral(" INNER JOIN TabViaturas ON TabViaturas.Codigo = ") + l.coluna(l.colunaViatura));
    l.ordem = ordemDe(d, f).chaves;
    onde << Execucao::Condicao{l.coluna(QStringLiteral("NumRegisto")) + QStringLiteral(" > 0"), {}};
    for (const Condicao &c : condicoes(d, f)) onde << c.condicao();
    return l;
}

} // namespace

// Goes through the same leituraDe as le, so the text is that of the statement le would run. The
// values stay as placeholders in it and are not returned.
QString consulta(const Descricao &d, const FiltrosHistorico &f)
{
    QList<Execucao::Condicao> onde;
    const Leitura l = leituraDe(d, f, onde);
    QVariantList valores;
    const Result<QString> sql = Execucao::instrucao(colunas(l), origem(l, onde), valores);
    // A field's name the read refuses leaves no statement: le answers why.
    return sql ? *sql : QString();
}

// Lets a description look up its positions while it is being built: a name that isn't found is
// noted in faltas instead of failing here, and confere turns the notes into one error before any
// read.
Posicao campo(Descricao &d, const QString &nome)
{
    const int i = indice(d, nome);
    if (i < 0 && !d.faltas.contains(nome)) d.faltas << nome;
    return Posicao{i};
}

// Collects all the missing names first, so one message lists them together. Empty names pass,
// since a heading may be plain text with no field behind it.
Status confere(const Descricao &d)
{
    QStringList faltas = d.faltas;
    const auto pede = [&](const QString &nome) {
        if (!nome.isEmpty() && indice(d, nome) < 0 && !faltas.contains(nome)) faltas << nome;
    };
    for (const Ordem &o : d.ordens) {
        for (const Coluna &c : o.colunas) pede(c.campo);
        for (const Legenda &l : o.legendas) pede(l.campo);
    }
    for (const QString &s : d.pagina.totais.somas) pede(s);
    if (faltas.isEmpty()) return {};
    return Execucao::falha(QStringLiteral("A descrição de %1 não tem o campo %2").arg(d.janela, faltas.join(QStringLiteral(", "))));
}

// Positions are worked out from campos, so a row with another number of values would put them
// under the wrong columns; it is refused here instead.
Result<Linha> Linha::de(const Leitura &l, QVariantList valores)
{
    if (valores.size() != l.campos.size())
        return Execucao::falha(QStringLiteral("Uma linha de %1 com %2 valores para %3 campos").arg(l.tabela).arg(valores.size()).arg(l.campos.size()));
    return Linha(std::move(valores));
}

const QVariant &Linha::operator[](Posicao p) const
{
    // A place outside the row is only a description's that has faltas, and no read of it runs.
    static const QVariant nenhum;
    return p.i >= 0 && p.i < m_valores.size() ? m_valores[p.i] : nenhum;
}

// The description is checked before the database is touched. Sums are made once the whole list is
// in, and if they fail the rows are given up too: the caller gets either rows with their totals or
// an error.
Result<Lidas> le(DbConnection &cn, const Descricao &d, const FiltrosHistorico &f)
{
    if (Status s = confere(d); !s) return s.error();
    QList<Linha> linhas;
    QList<Execucao::Condicao> onde;
    const Leitura leitura = leituraDe(d, f, onde);
    const Status s = percorre(cn, leitura, onde, [&](QVariantList &&valores) -> Status {
        Result<Linha> l = Linha::de(leitura, std::move(valores));
        if (!l) return l.error();
        linhas << std::move(*l);
        return {};
    });
    if (!s) return s.error();
    Result<Relatorio::Totais> totais = soma(d, f, linhas);
    if (!totais) return totais.error();
    return Lidas{std::move(linhas), std::move(*totais)};
}

Impressao::TextoValor celula(const Coluna &c, const QVariant &v) { return Formatos::celula(c.tipo, v, c.opcoes, c.regionais); }

// Returns the height at which the page's own headings can start: just below the title, or below
// the filter block when one was drawn. The block depends on the MostraFiltrosCab setting and,
// unless asked for on each page, on this being the first one.
int topo(cPrinter &prt, const Descricao &d, const FiltrosHistorico &f, bool blocoEmCadaPagina)
{
    const int direita = d.pagina.direita;
    const int b = Impressoes::CabecalhoListagem(prt, 1, 0, qint16(direita));
    prt.PFont(TNR, 12, !d.pagina.tituloSimples, false, !d.pagina.tituloSimples);
    prt.L(d.titulo, b, 10);
    prt.PFont(TNR, 12);
    prt.PFill(1, 0, 0xFFFFFF, 0, 0.1);
    int r = b + 2;
    if ((blocoEmCadaPagina || primeiraPagina(prt)) && MainMod::MostraFiltrosCab == u"S") {
        QStringList linhas;
        const auto proprios = [&](bool antes) {
            for (int i = 0; i < d.codigosProprios.size(); ++i)
                if (d.codigosProprios[i].antes == antes && !d.codigosProprios[i].linhaBloco.isEmpty())
                    linhas << d.codigosProprios[i].linhaBloco + f.legendasProprias.value(i);
        };
        // The history's own codes come either before the vehicle filters or, in the second call,
        // after all else, as each one's `antes` says.
        proprios(true);
        for (int i = 0; i < NumFiltros; ++i)
            if (!catalogo()[i].linhaBloco.isEmpty() && mostra(d, i)) linhas << catalogo()[i].linhaBloco + f.legendas[i];
        if (!d.consulta.colunaData.isEmpty())
            linhas << QStringLiteral("Dt Inicial : ") + f.mostraInicial << QStringLiteral("Dt Final   : ") + f.mostraFinal;
        for (int i = 0; i < d.extras.size(); ++i)
            if (!d.extras[i].linhaBloco.isEmpty()) linhas << d.extras[i].linhaBloco + f.legendasExtras.value(i);
        proprios(false);
        prt.PFont(QStringLiteral("Courier New"), 6);
        // In columns the lines run down the first, then the second at 130.
        const int porColuna = int(linhas.size() + d.pagina.bloco.colunas - 1) / std::max(1, d.pagina.bloco.colunas);
        // The count per column is rounded up: 13 lines in 2 columns give (13 + 1) / 2 = 7, and the
        // box is 21 high plus its margin.
        prt.PBox(b + 2, 10, d.pagina.bloco.largura > 0 ? d.pagina.bloco.largura : direita - 10, 3 * porColuna + d.pagina.bloco.margem, 1, 0);
        for (int i = 0; i < linhas.size(); ++i) prt.L(linhas[i], b + 5 + 3 * (i % porColuna), i < porColuna ? 11 : 130);
        if (d.pagina.bloco.direita)
            for (const TextoBloco &t : d.pagina.bloco.direita(f)) prt.r(t.texto, b + 5 + 3 * t.linha, t.x > 0 ? t.x : direita);
        r = b + 5 + 3 * porColuna;
    }
    return r;
}

// Returns the height of the first row. `primeira` is the row that opens the page, or null when the
// history is empty; headings tied to a field then print their text alone.
int cabecalho(cPrinter &prt, const Descricao &d, const FiltrosHistorico &f, const Linha *primeira)
{
    const int direita = d.pagina.direita;
    const int r = topo(prt, d, f);
    prt.PFont(TNR, d.pagina.banda.tamanho, true);
    if (d.pagina.banda.regraAcima) prt.PLine(r, 10, r, direita, 1);
    for (const Legenda &l : ordemDe(d, f).legendas) {
        QString texto = l.texto;
        // A heading with a field shows that field's value from the row opening the page, so it can
        // differ from page to page.
        if (!l.campo.isEmpty() && primeira) {
            const int i = indice(d, l.campo);
            if (i >= 0) texto += (*primeira)[Posicao{i}].toString();
        }
        Impressao::TextoValor t = Formatos::texto(texto);
        if (l.coluna) t.coluna = l.coluna;
        if (l.direita) prt.r(t, r + 5, l.x);
        else prt.L(t, r + 5, l.x);
    }
    prt.PLine(r + 5, 10, r + 5, direita, 1);
    return r + 10;
}

namespace {

// An amount summed per vehicle and overall, printed under its column of the order (under a plain
// number's column as one) and named by that column's heading.
struct Soma {
    QString legenda;
    // Stays at -1 when the read lacks the field, and soma then skips it.
    int campo = -1;
    int x = 0;
    // -1 stands for the company's amount decimals, as in Formatos::montante.
    int casas = -1;
    bool regionais = false, simples = false;
};

// Both soma and Corrida call this, and the caption it settles on is the key by which a total is
// stored and found again. A change here therefore reaches both sides, while a caption altered on
// one side only would make the printed total 0.
QList<Soma> somasDe(const Descricao &d, const Ordem &o)
{
    const Totais &t = d.pagina.totais;
    QList<Soma> somas;
    for (const QString &s : t.somas) {
        if (somas.size() == MaxSomas) break;
        // Until a column claims it, a sum is named by its field and stands at the right edge.
        Soma soma{.legenda = s, .campo = indice(d, s), .x = d.pagina.direita};
        bool numero = false;
        for (const Coluna &c : o.colunas)
            if (c.campo.compare(s, Qt::CaseInsensitive) == 0) {
                soma.x = c.x;
                soma.casas = c.tipo == Tipo::Preco ? int(MainMod::CasasDecPrecos) : -1;
                soma.regionais = c.regionais;
                numero = c.tipo == Tipo::Numero;
            }
        // The user knows a total by the heading over its column, not by the field.
        for (const Legenda &l : o.legendas)
            if (l.x == soma.x && l.campo.isEmpty() && !l.texto.trimmed().isEmpty()) soma.legenda = l.texto.trimmed();
        // Decimals given by the description win over the column's. They also turn off the plain
        // number format, so a distance summed with 2 decimals prints as an amount.
        soma.casas = t.decimais.value_or(soma.casas);
        soma.simples = numero && !t.decimais;
        somas << soma;
    }
    return somas;
}

// Without a plate field each row gives the same empty plate, so the rows form a single group.
QString placaDe(const Linha &l, int matricula) { return matricula >= 0 ? l[Posicao{matricula}].toString() : QString(); }

} // namespace

// The running number goes in with the plate because a plate may come back after another one, and
// those rows are then a separate group.
Relatorio::Grupo grupoDaViatura(qsizetype n, const QString &placa) { return Relatorio::Grupo::viatura(placa, QString::number(n)); }

// Adds each row to the overall group and, when the order groups, to its vehicle's. Plates A, A, B
// get the groups 0, 0 and 1; quebra has to count the same way for the drawing to find these sums.
Result<Relatorio::Totais> soma(const Descricao &d, const FiltrosHistorico &f, const QList<Linha> &linhas)
{
    const Ordem &o = ordemDe(d, f);
    const QList<Soma> somas = somasDe(d, o);
    Relatorio::Totais r;
    if (somas.isEmpty()) return r;
    const int matricula = indice(d, QStringLiteral("Matricula"));
    QString anterior;
    qsizetype grupo = -1;
    for (const Linha &l : linhas) {
        const QString placa = placaDe(l, matricula);
        // A new plate is a new group, as the drawing breaks on it.
        if (o.agrupa && (grupo < 0 || placa != anterior)) ++grupo;
        anterior = placa;
        const Relatorio::Grupo viatura = grupoDaViatura(grupo, placa);
        for (const Soma &s : somas) {
            if (s.campo < 0) continue;
            const QVariant v = l[Posicao{s.campo}];
            // A Null adds nothing, so a group with nothing but Nulls has no sum, and the drawing's
            // ouZero prints 0 for it.
            if (!v.isValid() || v.isNull()) continue;
            const Money m = v.value<Money>();
            // The vehicle's total prints first: it is the one named when both pass.
            if (o.agrupa) r.soma(viatura, s.legenda, m);
            r.soma(Relatorio::Grupo::geral(), s.legenda, m);
        }
        // Stops at the first row whose sum fails; estado below turns that into the error, and no
        // partial total is returned.
        if (r.falhou()) break;
    }
    if (Status e = r.estado(); !e) return e.error();
    return r;
}

namespace {

// One drawing of the frame's rows: the line under way, the vehicle group and the sums.
struct Corrida {
    // The members are initialised from top to bottom: `o` needs d and f, and somas and campos need
    // `o`, so their order here can't be changed freely. The references make it usable only while
    // the caller's objects live.
    cPrinter &prt;
    const Descricao &d;
    const FiltrosHistorico &f;
    const Relatorio::Totais &totais;
    const Ordem &o = ordemDe(d, f);
    const int matricula = indice(d, QStringLiteral("Matricula"));
    // The height at which a new page is due. quebraAntes raises that line, leaving more room at
    // the foot.
    const double salto = prt.JumpLine() - d.pagina.quebraAntes;
    QList<Soma> somas = somasDe(d, o);
    QList<int> campos = camposDe();                 // each column's field, found once
    QHash<QString, Impressao::TextoValor> datas{}; // a date's text made once for its rows
    int y = 0;
    QString anterior{};
    bool inicio = true;
    int naViatura = 0; // rows of the current vehicle
    qsizetype grupo = -1; // the vehicle group under way, as the totals number them

    // Runs parallel to o.colunas: entry k belongs to column k. A -1 makes linha print an empty
    // cell.
    QList<int> camposDe() const
    {
        QList<int> c;
        for (const Coluna &coluna : o.colunas) c << indice(d, coluna.campo);
        return c;
    }
    // A page's head takes the row that starts it (the closing totals: the last row's).
    void novaPagina(const Linha *primeira)
    {
        // The footer belongs to the page being left, so it is printed before PNP. The heading then
        // sets y anew, and any height worked out earlier no longer applies.
        Impressoes::RodapeListagem(prt, 10, qint16(d.pagina.direita));
        prt.PNP();
        y = cabecalho(prt, d, f, primeira);
    }
    // With soComVarias, a vehicle with a single row gets no total, which would just repeat that
    // row. naViatura must still hold the closing vehicle's count when this is asked.
    bool comTotal() const { return !somas.isEmpty() && (!d.pagina.totais.soComVarias || naViatura > 1); }
    // A vehicle total is looked up with `grupo` and `anterior`, so it has to be printed before
    // quebra moves them on to the next vehicle.
    void total(const QString &legenda, bool daViatura, int linha)
    {
        const Totais &t = d.pagina.totais;
        prt.PFont(TNR, 8, true);
        if (t.legendaEsquerda) prt.L(legenda, linha, t.xLegenda);
        else prt.r(legenda, linha, t.xLegenda);
        // The group's or the overall sums (none summed: 0).
        const Relatorio::Grupo g = daViatura ? grupoDaViatura(grupo, anterior) : Relatorio::Grupo::geral();
        for (const Soma &s : somas) {
            const Money v = totais.ouZero(g, s.legenda);
            prt.r(s.simples ? Formatos::numero(v) : Formatos::montante(v, s.casas, s.regionais), linha, s.x);
        }
    }
    // The rule under the vehicle's last row.
    void regra() { prt.PLine(y - 4, 10, y - 4, d.pagina.direita, 1); }
    // A new plate closes the vehicle before it and starts its own sums.
    void quebra(const Linha &l)
    {
        const QString placa = placaDe(l, matricula);
        // The first row always goes on, even with an empty plate, so that the numbering starts at
        // 0.
        if (!inicio && placa == anterior) return;
        // Rows without a plate are not closed with a rule and a total, though they still take a
        // group number.
        if (!anterior.trimmed().isEmpty()) {
            // The total and the row after it end above the break line, never on the footer.
            if (y + 5 >= salto) novaPagina(&l);
            // linha has already moved y on by 4. With the last row at 100, y is 104: the rule is
            // drawn at 100, the total at 105, and y becomes 109 for the next row. When soComVarias
            // withholds the total, y moves by 1 only.
            regra();
            if (comTotal()) total(QStringLiteral("Total da Viatura"), true, y + 1);
            y += comTotal() || !d.pagina.totais.soComVarias ? 5 : 1;
        }
        // Counts on for blank plates as well, in step with soma; skipping one would give each
        // later vehicle its neighbour's total.
        ++grupo;
        naViatura = 0;
        anterior = placa;
        inicio = false;
    }
    // Formatos::data remembers just the last date, which is lost when a row has two date columns
    // or the rows run by vehicle. This table keeps every date of the drawing, by its stored text.
    Impressao::TextoValor texto(const Coluna &c, const QVariant &v)
    {
        if (c.tipo != Tipo::Data || !v.isValid()) return celula(c, v);
        const QString guardada = v.toString();
        auto it = datas.constFind(guardada);
        if (it == datas.cend()) it = datas.insert(guardada, celula(c, v));
        return *it;
    }
    void linha(const Linha &l)
    {
        prt.PFont(TNR, d.pagina.tamanhoLinhas);
        for (qsizetype k = 0; k < o.colunas.size(); ++k) {
            const Coluna &c = o.colunas[k];
            const Impressao::TextoValor t = texto(c, campos[k] >= 0 ? l[Posicao{campos[k]}] : QVariant());
            // Right alignment is settled first, so a cell aligned that way is printed whole and
            // its largura isn't used.
            if (Formatos::aDireita(c.tipo) || c.direita) prt.r(t, y, c.x);
            else if (c.largura > 0) prt.L(t, y, c.x, c.largura);
            else prt.L(t, y, c.x);
        }
        // Each row takes 4; the rule and the totals count on y standing one row below the last one
        // printed.
        y += 4;
        ++naViatura;
    }
    // The last vehicle's total and the overall one.
    void fecho(const Linha *ultima)
    {
        if (somas.isEmpty()) return;
        const bool comRegra = o.agrupa && d.pagina.totais.regraNoFecho;
        // Reserves room for the whole closing, so the last vehicle's total and the overall one
        // stay on one page. With salto at 270 and a rule, y 264 fits (totals at 265 and 269),
        // while 265 starts a new page.
        if (y + (o.agrupa ? 4 : 0) + (comRegra ? 1 : 0) >= salto) novaPagina(ultima);
        // With regraNoFecho the last vehicle's total prints even when it has a single row, as
        // comTotal isn't asked on this path.
        if (comRegra) {
            regra();
            total(QStringLiteral("Total da Viatura"), true, y + 1);
            y += 5;
        } else if (o.agrupa && comTotal()) {
            total(QStringLiteral("Total da Viatura"), true, y);
            y += 4;
        }
        total(d.pagina.totais.legendaGeral, false, y);
    }
};

} // namespace

namespace {

// `larga`: the rows are the drawing's own, each let go after it is drawn but the last.
bool desenhaLinhas(cPrinter &prt, const Descricao &d, const FiltrosHistorico &f, QList<Linha> &linhas, const Relatorio::Totais &totais, bool larga,
                   const SobALinha &sob)
{
    Corrida c{prt, d, f, totais};
    // as_const matters here and below: first() or [] on a non-const QList that shares its data
    // would copy the whole list.
    c.y = cabecalho(prt, d, f, linhas.isEmpty() ? nullptr : &std::as_const(linhas).first());
    const qsizetype n = linhas.size();
    for (qsizetype i = 0; i < n; ++i) {
        const Linha &l = std::as_const(linhas)[i];
        // A false answer ends the drawing at once, with neither totals nor footer, and the caller
        // learns of it by the false returned.
        if (!prt.Wait()) return false;
        // The page is checked before the group, so a vehicle's closing lines are placed from an
        // up-to-date y; quebra makes its own check for the extra height they take.
        if (c.y >= c.salto) c.novaPagina(&l);
        if (c.o.agrupa) c.quebra(l);
        c.linha(l);
        // Runs once y has moved below the row. The function passed along starts a page headed by
        // this same row.
        if (sob) sob(prt, l, c.y, [&] { c.novaPagina(&l); });
        // The last row is kept because fecho may still open a page, whose headings can read it.
        if (larga && i + 1 < n) linhas[i].larga();
    }
    c.fecho(linhas.isEmpty() ? nullptr : &std::as_const(linhas).last());
    Impressoes::RodapeListagem(prt, 10, qint16(d.pagina.direita));
    return true;
}

} // namespace

bool desenha(cPrinter &prt, const Descricao &d, const FiltrosHistorico &f, const Lidas &lidas, const SobALinha &sob)
{
    // Copying a QList shares its data, so this costs no rows. The false passed below keeps the
    // loop from letting any go, and the caller can draw the same Lidas again.
    QList<Linha> partilhadas = lidas.linhas; // shared, never written
    return desenhaLinhas(prt, d, f, partilhadas, lidas.totais, false, sob);
}

bool desenha(cPrinter &prt, const Descricao &d, const FiltrosHistorico &f, Lidas &&lidas, const SobALinha &sob)
{
    // Taken into a local, so whatever rows remain are released on return and not when the caller's
    // object ends.
    Lidas proprias = std::move(lidas);
    return desenhaLinhas(prt, d, f, proprias.linhas, proprias.totais, true, sob);
}

// The lateral subquery yields one row at most, so a code repeated in the master table can't
// multiply the movements and their sums. The left join keeps a movement whose code isn't found,
// with a Null description. The arguments become part of the SQL text: names and an expression, not
// values.
QString juncaoPrimeira(const QString &mestre, const QString &alias, const QString &codigo)
{
    return QStringLiteral(" LEFT JOIN LATERAL (SELECT m.Descricao FROM %1 m WHERE m.Codigo = %2 ORDER BY m.NumRegisto LIMIT 1) %3 ON true")
        .arg(mestre, codigo, alias);
}

// A subquery for the select list: the responsible driver comes first, then the lowest
// CondutorOrdem, then the oldest NumRegisto. NULLS LAST is needed because a descending sort in
// PostgreSQL would otherwise start with the nulls. `viatura` is an SQL expression, and no driver
// gives an empty text.
QString primeiroCondutor(const QString &viatura)
{
    return QStringLiteral("COALESCE((SELECT c.Descricao FROM TabCondutores c WHERE c.Codigo = (SELECT vc.Condutor FROM "
                          "TabViaturasCondutores vc WHERE vc.Viatura = %1 ORDER BY vc.ConsideradoResponsavel DESC NULLS LAST, "
                          "vc.CondutorOrdem, vc.NumRegisto LIMIT 1) ORDER BY c.NumRegisto LIMIT 1), '')")
        .arg(viatura);
}

// The `true` is agrupa: rows break and are summed by plate. The first key should therefore be the
// plate, or a vehicle's rows would be split over several groups.
Ordem ordemViatura(const QStringList &chaves, const QList<Legenda> &legendas, const QList<Coluna> &colunas)
{
    return {QStringLiteral("optOrderViaturaData"), QStringLiteral("Ordenação por Matrícula da Viatura e Data do Movimento"), chaves, true,
            legendas, colunas};
}

Ordem ordemData(const QStringList &chaves, const QList<Legenda> &legendas, const QList<Coluna> &colunas)
{
    return {QStringLiteral("optOrderData"), QStringLiteral("Ordenação por Data do Movimento"), chaves, false, legendas, colunas};
}

// Gives the vehicle order at index 0 and the date order at 1, the numbers f.ordem chooses by. The
// same extra headings and columns go to both, so their places must clear the wider of the two
// fixed sets. The read needs the fields Matricula, DataEmissao and DataValidade, or confere
// refuses the description.
QList<Ordem> ordensPorEmissao(const QString &tabela, const QList<Legenda> &legendas, const QList<Coluna> &colunas, const QString &colunaEmissao)
{
    const QString emissao = tabela + u'.' + colunaEmissao;
    return {ordemViatura({QStringLiteral("TabViaturas.Matricula"), emissao},
                         QList<Legenda>{{QStringLiteral("Matrícula"), 10}, {QStringLiteral("Dt Emissão"), 30}, {QStringLiteral("Dt Validade"), 46}} +
                             legendas,
                         QList<Coluna>{{QStringLiteral("Matricula"), 10}, {QStringLiteral("DataEmissao"), 30, 0, Tipo::Data},
                                       {QStringLiteral("DataValidade"), 46, 0, Tipo::Data}} +
                             colunas),
            ordemData({emissao},
                      QList<Legenda>{{QStringLiteral("Dt Emissão"), 10}, {QStringLiteral("Dt validade"), 26}, {QStringLiteral("Matrícula"), 42}} +
                          legendas,
                      QList<Coluna>{{QStringLiteral("DataEmissao"), 10, 0, Tipo::Data}, {QStringLiteral("DataValidade"), 26, 0, Tipo::Data},
                                    {QStringLiteral("Matricula"), 42}} +
                          colunas)};
}

// The time follows the date in the keys, so movements of one day run in the order of their hours.
// Hora has no kind given and prints as stored.
QList<Ordem> ordensPorDataHora(const QString &tabela, const QList<Legenda> &legendas, const QList<Coluna> &colunas)
{
    const QString data = tabela + QStringLiteral(".Data"), hora = tabela + QStringLiteral(".Hora");
    return {ordemViatura({QStringLiteral("TabViaturas.Matricula"), data, hora},
                         QList<Legenda>{{QStringLiteral("Matrícula"), 10}, {QStringLiteral("Data"), 30}, {QStringLiteral("Hora"), 46}} + legendas,
                         QList<Coluna>{{QStringLiteral("Matricula"), 10}, {QStringLiteral("Data"), 30, 0, Tipo::Data}, {QStringLiteral("Hora"), 46}} +
                             colunas),
            ordemData({data, hora},
                      QList<Legenda>{{QStringLiteral("Data"), 10}, {QStringLiteral("Hora"), 26}, {QStringLiteral("Matrícula"), 35}} + legendas,
                      QList<Coluna>{{QStringLiteral("Data"), 10, 0, Tipo::Data}, {QStringLiteral("Hora"), 26}, {QStringLiteral("Matricula"), 35}} +
                          colunas)};
}

// A description with an `impressao` of its own takes over the whole job, and nothing below runs
// for it.
Relatorio::Fim imprime(QObject &janela, const Descricao &d, const FiltrosHistorico &f)
{
    if (d.impressao) return d.impressao(janela, d, f);
    const Relatorio::Leitura leitura = d.consulta.preparacao ? Relatorio::Leitura::ComPreparacao : Relatorio::Leitura::SoLeitura;
    // The frame's drawing is handed the rows, and lets each go once drawn: the preview that
    // follows needs only the pages.
    Lidas lidas;
    // The two functions share `lidas` by reference: the first fills it, the second draws from it.
    // The preparation runs on the same connection just before the read, and its failure stops the
    // report there.
    return Relatorio::corre(
        {.titulo = d.titulo, .janela = janela, .leitura = leitura, .orientacao = d.pagina.orientacao, .saltoAntesDoFim = d.pagina.saltoAntesDoFim},
        [&](DbConnection &cn) -> Result<Relatorio::Lido> {
            if (d.consulta.preparacao)
                if (Status s = d.consulta.preparacao(cn, f); !s) return s.error();
            Result<Lidas> r = le(cn, d, f);
            if (!r) return r.error();
            lidas = std::move(r).value();
            return lidas.linhas.isEmpty() ? Relatorio::Lido::Nada : Relatorio::Lido::Registos;
        },
        [&](cPrinter &prt) -> Result<Relatorio::Desenhado> {
            // A description's own drawing gets the rows without the totals. The frame's takes
            // `lidas` by move, so it is empty afterwards and can't be drawn a second time.
            if (d.pagina.desenho) return d.pagina.desenho(prt, d, f, lidas.linhas);
            return Relatorio::desenhado(desenha(prt, d, f, std::move(lidas)));
        });
}

} // namespace Historico
