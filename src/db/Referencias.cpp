/*
 * Finds whether a master table's code is still used and words the place for the user. constroi
 * builds the fixed list once, tabela shares it, and procura picks an entry by its key. primeiroUso
 * hands the entry's references one by one to uso, which checks the names against the catalogue,
 * runs one query and makes a caption from the row found. The currency reference goes to
 * usoEmCadaEmpresa instead, which opens the company databases in turn. An error is a different
 * answer from "no use", and callers must keep the two apart before deleting anything.
 */
#include "db/Referencias.h"

#include "core/MainMod.h"
#include "db/Catalogo.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/UmRegisto.h"

#include <QVariant>

namespace Referencias {

namespace {

// These captions stop after the arrow, and fecha adds the value and the closing bracket. constroi
// copies them on its first call, so tabela() must not be called from another file's static
// initialiser, which may run before they are set.
const QString Viaturas = QStringLiteral("Tabela de Viaturas (Matrícula -> ");
const QString Abastecimentos = QStringLiteral("Histórico de Abastecimentos (Viatura -> ");
const QString Reparacoes = QStringLiteral("Histórico de Reparações (Viatura -> ");
const QString Trabalhos = QStringLiteral("Histórico de Trabalhos Realizados (Viatura -> ");
const QString Estabelecimentos = QStringLiteral("Tabela de Estabelecimentos (Código -> ");
const QString Feriados = QStringLiteral("Tabela de Feriados (Descrição -> ");

// Table and column names are read as Latin-1, so keep them plain ASCII; captions, which carry
// accents, come in as QString.
Referencia ref(const char *tabela, const char *coluna, const QString &lugar, const char *mostrada,
               Forma forma = Forma::Igual)
{
    return {QString::fromLatin1(tabela), QString::fromLatin1(coluna), lugar, QString::fromLatin1(mostrada), forma};
}

// A vehicle's column: the vehicle is named by its registration.
Referencia viatura(const char *coluna) { return ref("TabViaturas", coluna, Viaturas, "Matricula"); }

// Keys must be upper case, since procura raises only the text it is given and then compares
// exactly. A caption ending in an open bracket needs a column to show, or CadaEmpresa, which
// closes it with the company's code; a caption that is the whole place, like "Histórico de
// Produtos", goes with an empty one. The order inside an entry decides which use the user is told
// of.
QList<Entrada> constroi()
{
    return {
        {QStringLiteral("CAMBIOS"),
         {ref("ParamGeral", "Cambio", QStringLiteral("Parâmetros Gerais (Empresa "), "", Forma::CadaEmpresa)}},
        {QStringLiteral("TABCATEGORIAS"),
         {viatura("Categoria"),
          ref("TabCondutores", "CartaCategorias", QStringLiteral("Tabela de Condutores (Código -> "), "Codigo", Forma::Contem)}},
        {QStringLiteral("TABCENTROSCUSTO"), {viatura("CentroCusto")}},
        {QStringLiteral("TABCONCELHOS"),
         {viatura("Concelho"), ref("TabEstabelecimentos", "Concelho", Estabelecimentos, "Codigo"),
          ref("Feriados", "Concelho", Feriados, "Descricao")}},
        {QStringLiteral("TABDISTRITOS"),
         {viatura("Distrito"), ref("TabEstabelecimentos", "Distrito", Estabelecimentos, "Codigo"),
          ref("Feriados", "Distrito", Feriados, "Descricao")}},
        {QStringLiteral("TABFREGUESIAS"), {viatura("Freguesia")}},
        {QStringLiteral("TABCORES"), {viatura("Cor")}},
        {QStringLiteral("TABSECCOES"), {viatura("Seccao")}},
        {QStringLiteral("TABDEPARTAMENTOS"), {viatura("Departamento")}},
        {QStringLiteral("TABESTABELECIMENTOS"), {viatura("Estabelecimento")}},
        {QStringLiteral("TABMARCAS"),
         {viatura("Marca"), ref("TabPecas", "Marca", QStringLiteral("Tabela de Peças (Código -> "), "Codigo")}},
        {QStringLiteral("TABMODELOS"),
         {viatura("Modelo"), ref("TabPecas", "Modelo", QStringLiteral("Tabela de Peças (Código -> "), "Codigo")}},
        {QStringLiteral("TABPECAS"),
         {ref("TabViaturasPecas", "Peca", QStringLiteral("Tabela de Viaturas (Código -> "), "Viatura"),
          ref("TabViaturasReparacoesLinhas", "Peca", Reparacoes, "Viatura"),
          ref("MovProduto", "PecaCodigo", QStringLiteral("Histórico de Produtos"), "")}},
        {QStringLiteral("TABSEGUROS"),
         {ref("TabViaturasSeguros", "Seguradora", QStringLiteral("Histórico de Seguros (Viatura -> "), "Viatura")}},
        {QStringLiteral("TABCOMBUSTIVEIS"),
         {viatura("Combustivel"), ref("TabViaturasAbastecimentos", "Combustivel", Abastecimentos, "Viatura")}},
        {QStringLiteral("TABCONDUTORES"),
         {ref("TabViaturasCondutores", "Condutor", QStringLiteral("Histórico de Condutores (Viatura -> "), "Viatura"),
          ref("TabViaturasTrabalho", "Condutor", Trabalhos, "Viatura"),
          // Fuel fills carry the driver too, but do not keep a driver from being deleted.
          ref("TabViaturasAcidentes", "Condutor", QStringLiteral("Histórico de Acidentes (Viatura -> "), "Viatura")}},
        // The caption says "Viatura" but shows the registration, as the users know it.
        {QStringLiteral("TABESTADOSCONSERVACAO"),
         {ref("TabViaturas", "EstadoConservacao", QStringLiteral("Tabela de Viaturas (Viatura -> "), "Matricula")}},
        {QStringLiteral("TABFORNECEDORES"),
         {viatura("FornecedorAquisicao"), ref("TabViaturasAbastecimentos", "Fornecedor", Abastecimentos, "Viatura"),
          ref("TabViaturasContratos", "Fornecedor", QStringLiteral("Histórico de Contratos (Viatura -> "), "Viatura"),
          ref("TabViaturasInspeccoes", "Fornecedor", QStringLiteral("Histórico de Inspecções (Viatura -> "), "Viatura"),
          ref("TabViaturasReparacoes", "Fornecedor", Reparacoes, "Viatura"),
          ref("TabViaturasPecas", "Fornecedor", QStringLiteral("Histórico de Peças e Acessórios (Viatura -> "), "Viatura")}},
        {QStringLiteral("TABINTERVENCOES"), {ref("TabViaturasReparacoesLinhas", "Intervencao", Reparacoes, "Viatura")}},
        {QStringLiteral("TABITINERARIOS"), {ref("TabViaturasTrabalho", "Itinerario", Trabalhos, "Viatura")}},
        {QStringLiteral("TABTECNICOS"),
         {ref("TabViaturasReparacoesLinhas", "Tecnico", QStringLiteral("Tabela de Reparações (Viatura -> "), "Viatura")}},
        {QStringLiteral("TABRESPONSAVEIS"),
         {ref("TabViaturasResponsaveis", "Responsavel", QStringLiteral("Tabela de Responsáveis (Viatura -> "), "Viatura"),
          ref("TabViaturasAluguer", "Responsavel", QStringLiteral("Histórico de Aluguer / Empréstimos (Viatura -> "), "Viatura")}},
        {QStringLiteral("TABTIPOSSERVICOS"),
         {ref("TabViaturasTiposServico", "TipoServico", QStringLiteral("Tabela de Tipos de Serviço (Viatura -> "), "Viatura"),
          ref("TabViaturasTrabalho", "TipoServico", Trabalhos, "Viatura")}},
        {QStringLiteral("TABTIPOSVIATURAS"), {viatura("Tipo")}},
        {QStringLiteral("TABCATEGORIASPROF"),
         {ref("TabTecnicos", "CategoriaProfis", QStringLiteral("Tabela de Técnicos (Código -> "), "Codigo"),
          ref("TabCondutores", "CategoriaProfis", QStringLiteral("Tabela de Condutores (Código -> "), "Codigo")}},
    };
}

// The declared names of a table and of its columns, or an error naming what the catalogue lacks.
struct Nomes {
    QString tabela;
    QStringList colunas;
};

// The columns come back in the order asked, which callers rely on: index 0 is the column holding
// the code, index 1 the one shown.
Result<Nomes> nomes(const Catalogo::Esquema &esquema, const QString &tabela, const QStringList &colunas)
{
    const Result<const Catalogo::Tabela *> t = esquema.procura(tabela);
    if (!t) return t.error();
    Nomes out{(*t)->nome, {}};
    for (const QString &c : colunas) {
        const Catalogo::Coluna *col = (*t)->coluna(c);
        if (!col) return Execucao::falha(QStringLiteral("A tabela %1 não tem a coluna %2").arg(out.tabela, c));
        out.colunas << col->nome;
    }
    // Names cannot be bound like values and go into the SQL as text, so even the catalogue's own
    // spelling must pass this check first.
    if (!nomeSqlValido(out.tabela)) return Execucao::falha(QStringLiteral("Nome inválido: \"%1\"").arg(out.tabela));
    for (const QString &c : out.colunas)
        if (!nomeSqlValido(c)) return Execucao::falha(QStringLiteral("Nome inválido: \"%1\"").arg(c));
    return out;
}

// "Tabela de Cores (Código -> " with "AZ" gives "Tabela de Cores (Código -> AZ)".
QString fecha(const QString &lugar, const QString &valor) { return lugar + valor + u')'; }

// The currencies: the first ParamGeral row of every company database, one open at a time.
Result<std::optional<Uso>> usoEmCadaEmpresa(DbConnection &config, const Referencia &r, const QString &codigo)
{
    // Both sets of names are checked before any company is opened, so a catalogue mismatch comes
    // back as an error and is not taken for a company using the currency.
    const Result<Nomes> empresas = nomes(Catalogo::configuracao(), QStringLiteral("Empresas"), {QStringLiteral("Codigo")});
    if (!empresas) return empresas.error();
    const Result<Nomes> parametros = nomes(Catalogo::empresa(), r.tabela, {r.coluna});
    if (!parametros) return parametros.error();

    const QString codigo0 = empresas->colunas[0];
    const Result<QStringList> codigos = Execucao::lista<QString>(
        config, SqlStatement{QStringLiteral("SELECT %1 FROM %2 ORDER BY NumRegisto").arg(codigo0, empresas->tabela), {}}, {},
        [&codigo0](const Linha &l) { return l.texto(codigo0); });
    if (!codigos) return codigos.error();
    const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY NumRegisto LIMIT 1").arg(parametros->colunas[0], parametros->tabela);
    for (const QString &empresa : *codigos) {
        // Made before connecting, because a failed connection, a failed read and a match all
        // report it: company 001 gives "Parâmetros Gerais (Empresa 001)".
        const QString lugar = fecha(r.lugar, empresa);
        DbConnection cn;
        // A company that cannot be read may well use the currency: it counts as a use.
        if (Status s = Execucao::abre(cn, MainMod::ProductPrefix + empresa, TimeoutEmpresas); !s) return std::optional(Uso{lugar, s.error()});
        const Result<std::optional<QString>> v = Execucao::primeiroValor(cn, sql);
        if (!v) return std::optional(Uso{lugar, v.error()});
        // Both sides are raised here, so "eur" matches "EUR". A company whose query yields no
        // value does not count as a use, and the search goes on to the next.
        if (v->has_value() && (**v).toUpper() == codigo.toUpper()) return std::optional(Uso{lugar, {}});
    }
    return std::optional<Uso>();
}

} // namespace

// Built on the first call and kept until the program ends, so the references and the pointers
// procura gives out stay valid.
const QList<Entrada> &tabela()
{
    static const QList<Entrada> t = constroi();
    return t;
}

const Entrada *procura(const QString &chave)
{
    // " tabCores " becomes "TABCORES" and finds its entry.
    const QString k = chave.trimmed().toUpper();
    for (const Entrada &e : tabela())
        if (e.chave == k) return &e;
    return nullptr;
}

// For the TABCORES entry and code "AZ" this runs SELECT Matricula AS Mostrada FROM TabViaturas
// WHERE Cor = ? ORDER BY NumRegisto LIMIT 1 with "AZ" bound. A row showing 11-22-AA gives "Tabela
// de Viaturas (Matrícula -> 11-22-AA)"; no row gives nullopt.
Result<std::optional<Uso>> uso(DbConnection &config, DbConnection &empresa, const Referencia &r, const QString &codigo)
{
    // Must come first: this form reads every company through `config`, not the one already open in
    // `empresa`.
    if (r.forma == Forma::CadaEmpresa) return usoEmCadaEmpresa(config, r, codigo);

    // The order matters below: the column compared with the code goes first, the shown one second
    // and only when there is one.
    QStringList colunas{r.coluna};
    if (!r.mostrada.isEmpty()) colunas << r.mostrada;
    const Result<Nomes> n = nomes(Catalogo::empresa(), r.tabela, colunas);
    if (!n) return n.error();
    // With nothing to show, the query still selects NULL, because the row's existence alone proves
    // the use; its value is then ignored in favour of the bare caption.
    const QString mostrada = r.mostrada.isEmpty() ? QStringLiteral("NULL") : n->colunas[1];
    // For Contem, strpos gives a position from 1, or 0 when the code is absent. Any stretch of the
    // text counts, so "C" is found in "B, CE" at position 4.
    const QString &coluna = n->colunas[0];
    // Contem compares the plain text, so that letter case matters there.
    const QString condicao = r.forma == Forma::Contem
                                 ? QStringLiteral("btrim(%1::text) <> '' AND strpos(%1::text, ?) > 0").arg(coluna)
                                 : QStringLiteral("%1 = ?").arg(coluna);
    // The lowest NumRegisto decides which row is named, so the same data gives the same answer.
    // Each table listed for this path therefore needs that column.
    const Result<std::optional<QString>> v = Execucao::primeiro<QString>(
        empresa, QStringLiteral("SELECT %1 AS Mostrada FROM %2 WHERE %3 ORDER BY NumRegisto LIMIT 1").arg(mostrada, n->tabela, condicao),
        {codigo}, [](const Execucao::Registo &l) { return l.value(QStringLiteral("Mostrada")).toString(); });
    if (!v) return v.error();
    // An empty result is no use at all, unlike a row whose shown column is Null, which still
    // counts.
    if (!*v) return std::optional<Uso>();
    return std::optional(Uso{r.mostrada.isEmpty() ? r.lugar : fecha(r.lugar, **v), {}});
}

Result<std::optional<Uso>> primeiroUso(DbConnection &config, DbConnection &empresa, const Entrada &entrada, const QString &codigo)
{
    for (const Referencia &r : entrada.referencias) {
        Result<std::optional<Uso>> u = uso(config, empresa, r, codigo);
        // An error stops the search just as a find does. nullopt is thus returned only after every
        // reference was looked up without failure, which is what makes it a sound ground for
        // deleting.
        if (!u || u->has_value()) return u;
    }
    return std::optional<Uso>();
}

} // namespace Referencias
