/*
 * Copies one vehicle and its current situation from the company database into a second, target
 * database. Two constant tables describe the target columns and how each gets its first value;
 * constroi walks them to build an editable list, translating lookup codes by matching their
 * descriptions in the target. The caller's edited values then go to exporta, which checks every
 * column name against the target's own schema and writes the vehicle row, then its history row, in
 * one transaction. The reference and movement numbers in the list are only a preview: exporta
 * reads them again under a lock. Table and column names are joined into SQL text, so they pass the
 * name checks or the catalogue first, while values are bound.
 */
#include "vehicle/DadosExportacao.h"

#include "core/DataCurta.h"
#include "core/MainMod.h"
#include "core/Regional.h"
#include "db/Catalogo.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/Linha.h"
#include "db/Openers.h"
#include "db/Registos.h"
#include "db/Transacao.h"
#include "db/UmRegisto.h"

#include <QHash>

namespace Exportacao {

namespace {

// How constroi fills a field. Nada leaves it blank, Copia takes the stored text, Data shortens it,
// Numero rewrites it in regional form and Zero gives "0". Referencia and Movimento ask the target
// for its next number, and Hoje takes the caller's date. Procura sets only the source side,
// because its target code comes from the later description match.
enum class Inicial { Nada, Copia, Data, Numero, Zero, Referencia, Movimento, Hoje, Procura };

// One target column as constant data. No pointer is null: an empty string stands for "none", and
// the code tests for it that way. The two captions hold accented text and are read as UTF-8; the
// other strings are plain ASCII and are read as Latin-1.
struct Linha_ {
    const char *legenda, *coluna;
    qint16 tamanho;
    const char *tipo, *obrigatorio, *podeAlterar;
    Inicial inicial;
    const char *origem;  // this program's column
    // auxOrigem is this program's lookup table and auxDestino the target's. With auxDestino alone,
    // as for TipoCaixa, constroi tries no match and the code stays blank; only with both is a
    // target code proposed.
    const char *auxOrigem, *auxDestino, *legendaEdicao;
};

using I = Inicial;
// clang-format off
const Linha_ LinhasViaturas[] = {
    {"Matrícula", "Matricula", 12, "Texto", "S", "N", I::Copia, "Matricula", "", "", ""},
    {"Data da Matrícula", "DataMatricula", 10, "Data", "N", "S", I::Data, "DataMatricula", "", "", ""},
    {"Arquivo", "Arquivo", 50, "Texto", "N", "S", I::Nada, "", "", "", ""},
    {"Marca", "Marca", 3, "Texto", "S", "S", I::Procura, "Marca", "TabMarcas", "Marcas", ""},
    {"Modelo", "Modelo", 3, "Texto", "S", "S", I::Procura, "Modelo", "TabModelos", "Modelos", ""},
    {"Tipo", "Tipo", 3, "Texto", "S", "S", I::Procura, "Tipo", "TabTiposViaturas", "TipoViatura", ""},
    {"Categoria", "Categoria", 3, "Texto", "S", "S", I::Procura, "Categoria", "TabCategorias", "Categorias", ""},
    {"Cor", "Cor", 2, "Texto", "S", "S", I::Procura, "Cor", "TabCores", "Cores", ""},
    {"Tipo Combustível", "Combustivel", 2, "Texto", "S", "S", I::Procura, "Combustivel", "TabCombustiveis", "Combustiveis", ""},
    {"Ano de Fabrico", "AnoFabrico", 4, "Inteiro", "S", "S", I::Nada, "", "", "", ""},
    {"Número de Quadro", "NumeroQuadro", 25, "Texto", "N", "S", I::Copia, "NumeroChassis", "", "", ""},
    {"Número de Motor", "NumeroMotor", 25, "Texto", "N", "S", I::Copia, "NumeroMotor", "", "", ""},
    {"Tara", "Tara", 10, "Valor", "N", "S", I::Numero, "Tara", "", "", ""},
    {"Peso Bruto", "PesoBruto", 10, "Valor", "N", "S", I::Numero, "PesoBruto", "", "", ""},
    {"Peso Bruto Circ. Nacional", "PesoBrutoCircNacional", 10, "Valor", "N", "S", I::Zero, "", "", "", ""},
    {"Peso Bruto Conjunto", "PesoBrutoConjunto", 10, "Valor", "N", "S", I::Zero, "", "", "", ""},
    {"Peso Bruto Reb. c/ Travão", "PesoBrutoRebTravao", 10, "Valor", "N", "S", I::Zero, "", "", "", ""},
    {"Peso Bruto Reb. s/ Travão", "PesoBrutoRebsTravao", 10, "Valor", "N", "S", I::Zero, "", "", "", ""},
    {"Peso Máximo no Eixo 1", "PesoMaximoEixo1", 10, "Valor", "N", "S", I::Zero, "", "", "", ""},
    {"Peso Máximo no Eixo 2", "PesoMaximoEixo2", 10, "Valor", "N", "S", I::Zero, "", "", "", ""},
    {"Peso Máximo no Eixo 3", "PesoMaximoEixo3", 10, "Valor", "N", "S", I::Zero, "", "", "", ""},
    {"Peso Máximo no Eixo 4", "PesoMaximoEixo4", 10, "Valor", "N", "S", I::Zero, "", "", "", ""},
    {"Peso Máximo no Eixo 5", "PesoMaximoEixo5", 10, "Valor", "N", "S", I::Zero, "", "", "", ""},
    {"Cilindrada", "Cilindrada", 10, "Valor", "N", "S", I::Numero, "Cilindrada", "", "", ""},
    {"Voltagem", "Voltagem", 10, "Valor", "N", "S", I::Zero, "", "", "", ""},
    {"Potência", "Potencia", 10, "Valor", "N", "S", I::Zero, "", "", "", ""},
    {"Nível Sonoro", "NivelSonoro", 10, "Valor", "N", "S", I::Zero, "", "", "", ""},
    {"Nível Sonoro - Rotação", "NivelSonoroRotacao", 10, "Valor", "N", "S", I::Zero, "", "", "", ""},
    {"Emissões de CO2", "EmissoesCO2", 10, "Valor", "N", "S", I::Zero, "", "", "", ""},
    {"Emissões de CO", "EmissoesCO", 10, "Valor", "N", "S", I::Zero, "", "", "", ""},
    {"Emissões de Partículas", "EmissoesParticulas", 10, "Valor", "N", "S", I::Zero, "", "", "", ""},
    {"Pneumáticos - Frente", "PneusFrente", 20, "Texto", "N", "S", I::Copia, "PneusFrente", "", "", ""},
    {"Pneumáticos - Retaguarda", "PneusRetaguarda", 20, "Texto", "N", "S", I::Copia, "PneusRetaguarda", "", "", ""},
    {"Distância entre Eixos", "DistEixos", 10, "Valor", "N", "S", I::Zero, "", "", "", ""},
    {"Tipo de Caixa", "TipoCaixa", 2, "Texto", "S", "S", I::Nada, "", "", "TipoCaixa", ""},
    {"Número de Portas", "NumeroPortas", 2, "Inteiro", "N", "S", I::Numero, "NumeroPortas", "", "", ""},
    {"Número de Lugares Sentados", "LugaresSentados", 10, "Valor", "N", "S", I::Numero, "Lotacao", "", "", ""},
    {"Número de Lugares Em Pé", "LugaresEmPe", 10, "Valor", "N", "S", I::Zero, "", "", "", ""},
    {"Comp. Máximo Caixa de Carga", "CompMaxCaixaCarga", 10, "Valor", "N", "S", I::Zero, "", "", "", ""},
    {"Poder de Elevação", "PoderElevacao", 10, "Valor", "N", "S", I::Zero, "", "", "", ""},
    {"Código das Chaves", "CodigoChaves", 20, "Texto", "N", "S", I::Nada, "", "", "", ""},
    {"Código de Arranque", "CodigoArranque", 20, "Texto", "N", "S", I::Nada, "", "", "", ""},
    {"Código do Rádio", "CodigoRadio", 20, "Texto", "N", "S", I::Nada, "", "", "", ""},
    {"Nº. Homolugação Nacional", "NumHomolugacaoNacional", 20, "Texto", "N", "S", I::Nada, "", "", "", ""},
    {"Nº. Homolugação Modelo", "NumHomolugacaoModelo", 20, "Texto", "N", "S", I::Nada, "", "", "", ""},
    {"Anotações Especiais", "AnotacoesEspeciais", 1000, "Memo", "N", "S", I::Copia, "ObservacaoLivrete", "", "", ""},
    {"Observações", "Observacoes", 1000, "Memo", "N", "S", I::Copia, "Observacao", "", "", ""},
    {"Versão", "Versao", 50, "Texto", "N", "S", I::Nada, "", "", "", ""},
    {"Potência de Fábrica", "PotenciaFabrica", 10, "Valor", "N", "S", I::Zero, "", "", "", ""},
    {"Referência", "Referencia", 10, "Texto", "N", "N", I::Referencia, "", "", "", ""},
    {"Destaque na WEB", "WebDestaque", 1, "Inteiro", "N", "N", I::Zero, "", "", "", ""},
    {"Enviada para a WEB", "WebEnviada", 1, "Inteiro", "N", "N", I::Zero, "", "", "", ""},
    {"Número Eixos Mot.", "NumeroEixosMotores", 4, "Inteiro", "N", "S", I::Zero, "", "", "", ""},
    {"Comprimento da Caixa", "ComprimentoCaixa", 10, "Valor", "N", "S", I::Zero, "", "", "", ""},
    {"Altura da Caixa", "AlturaCaixa", 10, "Valor", "N", "S", I::Zero, "", "", "", ""},
    {"Antepara", "Antepara", 1, "Inteiro", "N", "S", I::Zero, "", "", "", "Valor a introduzir (0 - Sem Antepara / 1 - Com Antepara)"},
    {"País de Procedência", "PaisProcedencia", 2, "Texto", "N", "S", I::Nada, "", "", "", ""},
    {"Matrícula Anterior", "MatriculaAnterior", 12, "Texto", "N", "S", I::Nada, "", "", "", ""},
    {"Data da Matrícula Anterior", "DataMatriculaAnterior", 10, "Data", "N", "S", I::Nada, "", "", "", ""},
    {"Data Validade da Matrícula Anterior", "DataFimValidadeMatriculaAnterior", 10, "Data", "N", "S", I::Nada, "", "", "", ""},
    {"Data de Transmissão", "DataTransmissao", 10, "Data", "N", "S", I::Nada, "", "", "", ""},
    {"Número do Documento Único", "NumDocUnico", 7, "Texto", "N", "S", I::Nada, "", "", "", ""},
    {"Data do Documento Único", "DataDocUnico", 10, "Data", "N", "S", I::Nada, "", "", "", ""},
    {"Motor Wankel", "MotorWankel", 1, "Inteiro", "N", "S", I::Zero, "", "", "", "Valor a introduzir (0 - Sem Motor Wankel / 1 - Com Motor Wankel)"},
};
// The source columns here are also read from TabViaturas, as for the vehicle lines: constroi loads
// a single record for both tables. The history's Viatura column has no line because exporta fills
// it with the plate.
const Linha_ LinhasHistorico[] = {
    {"Situação Actual - Número do Movimento", "NumeroMov", 10, "Numerico", "S", "N", I::Movimento, "", "", "", ""},
    {"Situação Actual - Data", "Data", 10, "Data", "S", "S", I::Hoje, "", "", "", ""},
    {"Situação Actual - Situação", "Situacao", 3, "Texto", "S", "S", I::Nada, "", "", "SitViaturas", ""},
    {"Situação Actual - Estado", "Estado", 2, "Texto", "N", "S", I::Procura, "EstadoConservacao", "TabEstadosConservacao", "Estados", ""},
    {"Situação Actual - Proprietário", "Proprietario", 5, "Texto", "N", "S", I::Nada, "", "", "Entidades", ""},
    {"Situação Actual - Responsável", "Responsavel", 5, "Texto", "N", "S", I::Nada, "", "", "Entidades", ""},
    {"Situação Actual - Vendedor", "Vendedor", 5, "Texto", "N", "S", I::Nada, "", "", "Entidades", ""},
    {"Situação Actual - Valor Previsto p/ Venda", "ValorPrevistoVenda", 10, "Valor", "N", "S", I::Zero, "", "", "", ""},
    {"Situação Actual - Localização", "Localizacao", 3, "Texto", "N", "S", I::Nada, "", "", "Localizacoes", ""},
};
// clang-format on

struct Definida {
    // Points into one of the two constant arrays, which live as long as the program, so nothing is
    // owned or freed.
    const Linha_ *l;
    QString tabela;
};

// Vehicle lines first, then history lines, each in array order. mapa and constroi both walk this
// list, so their results have the same fields at the same positions.
QList<Definida> definidas()
{
    QList<Definida> d;
    // The loop variable has to stay a reference: its address is stored, and the address of a copy
    // would dangle after each turn.
    for (const Linha_ &l : LinhasViaturas) d.append({&l, Viaturas});
    for (const Linha_ &l : LinhasHistorico) d.append({&l, Historico});
    return d;
}

// Fills only the fixed part of a field. The source text, target value and description stay at
// their defaults until constroi sets them.
Campo campoDe(const Definida &d)
{
    Campo c;
    c.legenda = QString::fromUtf8(d.l->legenda);
    c.tabela = d.tabela;
    c.coluna = QString::fromLatin1(d.l->coluna);
    c.tamanho = d.l->tamanho;
    c.tipo = QString::fromLatin1(d.l->tipo);
    c.obrigatorio = QString::fromLatin1(d.l->obrigatorio);
    c.podeAlterar = QString::fromLatin1(d.l->podeAlterar);
    c.auxOrigem = QString::fromLatin1(d.l->auxOrigem);
    c.auxDestino = QString::fromLatin1(d.l->auxDestino);
    c.legendaEdicao = QString::fromUtf8(d.l->legendaEdicao);
    return c;
}

// The tables this program may touch in the target, and those of its own it describes codes with.
bool tabelaDoAlvo(const QString &t)
{
    // A closed list, compared without case because the server folds unquoted names to lower case.
    // A new lookup table named in auxDestino must be added here too, or colunasDoAlvo refuses it
    // and constroi fails on that field.
    static const QStringList nomes{Viaturas,           Historico,          QStringLiteral("Marcas"),  QStringLiteral("Modelos"),
                                   QStringLiteral("TipoViatura"), QStringLiteral("Categorias"), QStringLiteral("Cores"),
                                   QStringLiteral("Combustiveis"), QStringLiteral("TipoCaixa"), QStringLiteral("SitViaturas"),
                                   QStringLiteral("Estados"), QStringLiteral("Localizacoes"), Entidades};
    return nomes.contains(t, Qt::CaseInsensitive);
}

// The target's columns of `tabela` (lower-case name, type name), checked to exist.
Result<QHash<QString, QString>> colunasDoAlvo(DbConnection &alvo, const QString &tabela)
{
    // Runs before anything is read, since callers later place this same name in SQL text that
    // cannot bind it.
    if (!tabelaDoAlvo(tabela) || !nomeSqlValido(tabela))
        return Execucao::falha(QStringLiteral("Tabela do WKrimbo desconhecida: \"%1\"").arg(tabela));
    QHash<QString, QString> c;
    const Status s = Execucao::percorre(
        alvo,
        SqlStatement{QStringLiteral("SELECT lower(column_name::text) AS nome, udt_name::text AS tipo, is_identity::text AS identidade "
                                    "FROM information_schema.columns "
                                    "WHERE table_schema = current_schema() AND table_name = lower(?) ORDER BY ordinal_position"),
                     {tabela}},
        {}, [&c](const Linha &l) -> Status {
            // An identity column is stored under the made-up type "identity" in place of its real
            // one, so that tabelaParaLimpeza can recognise it from the same map.
            c.insert(l.texto(QStringLiteral("nome")),
                     l.texto(QStringLiteral("identidade")) == u"YES" ? QStringLiteral("identity") : l.texto(QStringLiteral("tipo")));
            return {};
        });
    if (!s) return s.error();
    // The schema query gives no rows, rather than an error, for a table that is not in the current
    // schema, so an empty map is what reveals it.
    if (c.isEmpty()) return Execucao::falha(QStringLiteral("A tabela \"%1\" não existe no WKrimbo").arg(tabela));
    return c;
}

// The gate for column names that will be joined into SQL. The map's keys are lower case, so
// "NumeroMov" is looked up as "numeromov". The first bad name ends the check with an error, and an
// empty list passes.
Status confirmaColunas(const QHash<QString, QString> &existentes, const QString &tabela, const QStringList &colunas)
{
    for (const QString &c : colunas)
        if (!nomeSqlValido(c) || !existentes.contains(c.toLower()))
            return Execucao::falha(QStringLiteral("A coluna \"%1\" não existe em %2 no WKrimbo").arg(c, tabela));
    return {};
}

// Takes the server's internal type names, so a char(n) column arrives as "bpchar". The "identity"
// mark and the empty string that a missing column gives both count as not text.
bool tipoTexto(const QString &udt)
{
    return udt == u"text" || udt == u"varchar" || udt == u"bpchar" || udt == u"citext" || udt == u"name";
}

// The target table as the null clean-up reads it.
Catalogo::Tabela tabelaParaLimpeza(const QString &nome, const QHash<QString, QString> &colunas)
{
    using Catalogo::Tipo;
    // Only the name, the identity mark and the type are filled in. The columns follow the hash's
    // order, which is arbitrary, so nothing may depend on their position.
    Catalogo::Tabela t;
    t.nome = nome;
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) {
        Catalogo::Coluna c;
        c.nome = it.key();
        const QString &u = it.value();
        if (u == u"identity") c.identidade = true, c.tipo = Tipo::Inteiro64;
        else if (tipoTexto(u)) c.tipo = Tipo::Texto;
        else if (u == u"numeric") c.tipo = Tipo::Numerico;
        else if (u == u"int2") c.tipo = Tipo::Inteiro16;
        else if (u == u"int4") c.tipo = Tipo::Inteiro32;
        else if (u == u"int8") c.tipo = Tipo::Inteiro64;
        else if (u == u"float4" || u == u"float8") c.tipo = Tipo::Real;
        else if (u == u"bool") c.tipo = Tipo::Logico;
        else if (u == u"bytea") c.tipo = Tipo::Binario;
        else c.tipo = Tipo::DataHora; // dates and times, and anything else, keep their Null
        t.colunas << c;
    }
    return t;
}

// Makes a text literal inside a LIKE pattern whose escape character is the backslash. The
// backslash itself is escaped too, otherwise one in the text would swallow the character after it.
// For example, "50%_a" becomes "50\%\_a".
QString escapaLike(const QString &t)
{
    QString r;
    for (QChar ch : t) {
        if (ch == u'\\' || ch == u'%' || ch == u'_') r += u'\\';
        r += ch;
    }
    return r;
}

// The plain form of a number ("-15000.50") with `separador` for its point, without trailing zeros.
QString numeroRegional(QString t, const QString &separador)
{
    // Zeros are cut only after a point has been found, otherwise "1500" would shrink to "15".
    // "-15000.50" becomes "-15000.5", and "12.00" loses its zeros and then the bare point, giving
    // "12".
    if (t.contains(u'.')) {
        while (t.endsWith(u'0')) t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
    }
    // Cutting "-0.00" leaves "-0", which must not be shown with a sign.
    if (t == u"-0") t = QStringLiteral("0");
    return t.replace(u'.', separador.isEmpty() ? QStringLiteral(".") : separador);
}

} // namespace

// The field definitions alone, without values and without touching a database.
QList<Campo> mapa()
{
    QList<Campo> m;
    for (const Definida &d : definidas()) m << campoDe(d);
    return m;
}

// The entities table keeps its description in Nome, the other lookup tables in Descricao. Searches
// and code lookups in the target both take the column from here, so they agree on it.
QString colunaDescricao(const QString &tabelaDestino)
{
    return tabelaDestino.compare(Entidades, Qt::CaseInsensitive) == 0 ? QStringLiteral("Nome") : QStringLiteral("Descricao");
}

// Blank text counts as zero, while text that LeEscrito cannot read is an error for the caller to
// handle. A reading of "12.50" with "," as the decimal separator comes back as "12,5".
Result<QString> numeroInicial(const QString &texto, const QString &campo, const QString &decimal, const QString &milhares)
{
    if (texto.trimmed().isEmpty()) return QStringLiteral("0");
    const Result<QString> lido = MainMod::LeEscrito(texto, campo, decimal, milhares);
    if (!lido) return lido.error();
    return numeroRegional(*lido, decimal);
}

Result<QString> inteiroInicial(const QString &texto, const QString &campo, const QString &decimal, const QString &milhares)
{
    if (texto.trimmed().isEmpty()) return QStringLiteral("0");
    const Result<QString> lido = MainMod::LeEscrito(texto, campo, decimal, milhares);
    if (!lido) return lido.error();
    // The upper limit is inclusive: 32000 is kept and 32001 becomes "0" without an error. Negative
    // numbers have no such limit.
    return lido->toDouble() > 32000 ? QStringLiteral("0") : numeroRegional(*lido, decimal);
}

// The table name placed in the SQL is the catalogue's, not the argument, so an unknown table fails
// before any query. When a code is repeated the row with the lowest NumRegisto wins, and a code
// with no row gives an empty text, not an error.
Result<QString> descricaoOrigem(DbConnection &empresa, const QString &tabela, const QString &codigo)
{
    Result<const Catalogo::Tabela *> t = Catalogo::empresa().procura(tabela);
    if (!t) return t.error();
    const Result<std::optional<QString>> d = Execucao::primeiroValor(
        empresa, QStringLiteral("SELECT Descricao FROM %1 WHERE Codigo = ? ORDER BY NumRegisto LIMIT 1").arg((*t)->nome), {codigo});
    if (!d) return d.error();
    return d->value_or(QString());
}

// Finds the first row, by Codigo, whose `coluna` contains `texto` in any letter case, and returns
// its `resultado` column; no match gives an empty text. The cast lets columns that are not text be
// searched as well. An empty `texto` makes the pattern "%%", which matches every row with a value,
// so callers should rule it out first.
Result<QString> valorDestino(DbConnection &alvo, const QString &tabela, const QString &coluna, const QString &texto,
                             const QString &resultado)
{
    const Result<QHash<QString, QString>> c = colunasDoAlvo(alvo, tabela);
    if (!c) return c.error();
    // Codigo is checked along with the two requested columns because the query sorts by it.
    if (Status s = confirmaColunas(*c, tabela, {coluna, resultado, QStringLiteral("Codigo")}); !s) return s.error();
    const Result<std::optional<QString>> v = Execucao::primeiroValor(
        alvo, QStringLiteral("SELECT %3 FROM %1 WHERE CAST(%2 AS text) ILIKE ? ESCAPE '\\' ORDER BY Codigo LIMIT 1")
                  .arg(tabela, coluna, resultado),
        {QStringLiteral("%") + escapaLike(texto) + QStringLiteral("%")});
    if (!v) return v.error();
    return v->value_or(QString());
}

// Exact lookup by code, unlike the "contains" search of valorDestino. A code the target does not
// have gives nullopt, which is kept apart from a failed query.
Result<std::optional<Codigo>> codigoDestino(DbConnection &alvo, const QString &tabela, const QString &codigo)
{
    const Result<QHash<QString, QString>> c = colunasDoAlvo(alvo, tabela);
    if (!c) return c.error();
    const QString descricao = colunaDescricao(tabela);
    if (Status s = confirmaColunas(*c, tabela, {QStringLiteral("Codigo"), descricao}); !s) return s.error();
    return Execucao::primeiro<Codigo>(alvo, QStringLiteral("SELECT Codigo, %2 FROM %1 WHERE Codigo = ? LIMIT 1").arg(tabela, descricao), {codigo},
                                      [&descricao](const Execucao::Registo &l) {
                                          return Codigo{l.value(QStringLiteral("Codigo")).toString(), l.value(descricao).toString()};
                                      });
}

// Pads with zeros on the left to ten characters, the size of the Referencia field: "123" becomes
// "0000000123". A longer number is not cut. Nothing is reserved by the call, so the number is only
// sure while exporta's lock is held.
Result<QString> proximaReferencia(DbConnection &alvo)
{
    Result<QString> r = MainMod::ProximoCodigo(QStringLiteral("Referencia"), Viaturas, alvo);
    if (!r) return r.error();
    return r->rightJustified(10, u'0');
}

// Left unpadded, unlike the reference.
Result<QString> proximoMovimento(DbConnection &alvo) { return MainMod::ProximoCodigo(QStringLiteral("NumeroMov"), Historico, alvo); }

// Builds the list to be edited, without inserting anything. nullopt means there is no vehicle with
// that code; an error means that a read failed. `hoje` goes into the movement's date exactly as
// given, so the caller chooses its format.
Result<std::optional<QList<Campo>>> constroi(DbConnection &empresa, DbConnection &alvo, const QString &codigo,
                                             const QString &hoje)
{
    Result<const Catalogo::Tabela *> tv = Catalogo::empresa().procura(QStringLiteral("TabViaturas"));
    if (!tv) return tv.error();
    QStringList lidas;
    // Lines with an empty source column have nothing to read from the vehicle's record.
    for (const Definida &d : definidas())
        if (*d.l->origem) lidas << QString::fromLatin1(d.l->origem);
    lidas << QStringLiteral("Observacao");
    // A column can be named more than once, as Observacao is here, and has to be read just once.
    lidas.removeDuplicates();
    const Result<std::optional<Linha>> v = Linhas::carrega(empresa, **tv, Linhas::Chave::codigo(codigo), lidas);
    if (!v) return v.error();
    if (!v->has_value()) return std::optional<QList<Campo>>();
    const Linha &viatura = **v;
    const QString sep = MainMod::SeparadorDecimal, milhares = MainMod::SeparadorMilhares;
    QList<Campo> lista;
    for (const Definida &d : definidas()) {
        Campo c = campoDe(d);
        // The text is empty for lines without a source column, which would otherwise ask the
        // record for a column with no name.
        const QString guardado = *d.l->origem ? viatura.texto(QString::fromLatin1(d.l->origem)) : QString();
        switch (d.l->inicial) {
        case Inicial::Nada:
            break;
        case Inicial::Copia:
            c.origem = c.destino = guardado;
            break;
        case Inicial::Data:
            c.origem = c.destino = MainMod::DataCurta(guardado);
            break;
        case Inicial::Numero: {
            c.origem = guardado;
            const Result<QString> n = numeroInicial(guardado, c.legenda, sep, milhares);
            // A stored text that does not read as a number does not stop the list: it is carried
            // over as it stands, for the user to correct.
            c.destino = n ? *n : guardado;
            break;
        }
        case Inicial::Zero:
            c.destino = QStringLiteral("0");
            break;
        case Inicial::Referencia: {
            // A failure here ends the whole list, since this number comes from the target and has
            // no stored text to fall back on.
            const Result<QString> r = proximaReferencia(alvo);
            if (!r) return r.error();
            c.destino = *r;
            break;
        }
        case Inicial::Movimento: {
            const Result<QString> r = proximoMovimento(alvo);
            if (!r) return r.error();
            c.destino = *r;
            break;
        }
        case Inicial::Hoje:
            c.destino = hoje;
            break;
        case Inicial::Procura:
            c.origem = guardado;
            break;
        }
        // A code of this program: shown with its description, and matched by that description in
        // the target's lookup table.
        if (!c.auxOrigem.trimmed().isEmpty()) {
            const Result<QString> desc = descricaoOrigem(empresa, c.auxOrigem, c.origem);
            if (!desc) return desc.error();
            // The code stays visible even when it has no description: "XX" without a row is shown
            // as "XX - ".
            c.origem = c.origem + QStringLiteral(" - ") + *desc;
            // A blank description must not reach valorDestino, where it would match everything and
            // propose the table's first code. The target code is then left empty.
            if (!c.auxDestino.trimmed().isEmpty() && !desc->trimmed().isEmpty()) {
                const QString coluna = colunaDescricao(c.auxDestino);
                const Result<QString> cod = valorDestino(alvo, c.auxDestino, coluna, *desc, QStringLiteral("Codigo"));
                if (!cod) return cod.error();
                // Same filter and order as the search just above, so while codes are not repeated
                // the name belongs to the code already found. For a description "Azul", a target
                // row "Azul Metalizado" can be the match, and showing its name lets the user see
                // that.
                const Result<QString> nome = valorDestino(alvo, c.auxDestino, coluna, *desc, coluna);
                if (!nome) return nome.error();
                c.destino = *cod;
                c.descricao = *nome;
            }
        }
        lista << c;
    }
    return std::optional<QList<Campo>>(lista);
}

// Read through the target's configuration connection, which is a separate argument from the `alvo`
// connection used by the other functions here.
Result<QString> codigoUtilizador(DbConnection &configAlvo, const QString &login)
{
    return MainMod::DevolveCampo(QStringLiteral("UserManagement"), QStringLiteral("Codigo"), QStringLiteral("LoginName"), login,
                                 configAlvo);
}

// Adds the vehicle and its first history movement together. A plate already in the target is not
// an error but a Resultado carrying a Recusa, so the caller can tell a refusal from a failure.
// `separador` is the decimal separator the values were written with.
Result<Resultado> exporta(DbConnection &alvo, const QString &matricula, const QList<Valor> &valores, const QString &separador)
{
    // Both schemas are read before the transaction opens, so a missing table or column is reported
    // without taking the lock.
    const Result<QHash<QString, QString>> colV = colunasDoAlvo(alvo, Viaturas);
    if (!colV) return colV.error();
    const Result<QHash<QString, QString>> colH = colunasDoAlvo(alvo, Historico);
    if (!colH) return colH.error();

    // Only the three numeric types are converted: "1234,5" with "," goes over as "1234.5", while a
    // comma inside a text such as an observation is left alone.
    auto paraAlvo = [&](const Valor &v) {
        // Numbers go over with the point the server reads.
        const bool numero = v.tipo.compare(u"Valor", Qt::CaseInsensitive) == 0 ||
                            v.tipo.compare(u"Numerico", Qt::CaseInsensitive) == 0 ||
                            v.tipo.compare(u"Inteiro", Qt::CaseInsensitive) == 0;
        QString t = v.valor;
        if (numero && !separador.isEmpty() && separador != u".") t.replace(separador, QStringLiteral("."));
        return t;
    };
    // Each name list runs parallel to its value list, position by position. The reference (first
    // of the vehicle's) and the movement number (second of the history's) have only a place held
    // here, because they can be read only under the lock. Moving these entries means changing the
    // indexes used further down.
    QStringList colunasV{QStringLiteral("Referencia")}, colunasH{QStringLiteral("Viatura"), QStringLiteral("NumeroMov")};
    QVariantList valoresV{QVariant()}, valoresH{matricula, QVariant()};
    // Values are sorted by table and the others are passed over. Blank vehicle values are left out
    // of the INSERT, so the column takes its default or Null and is then handled by the clean-up;
    // history values are kept even when empty.
    for (const Valor &v : valores) {
        if (v.tabela.compare(Viaturas, Qt::CaseInsensitive) == 0) {
            // The reference is the export's, whatever the list showed.
            if (v.coluna.compare(u"Referencia", Qt::CaseInsensitive) == 0 || v.valor.trimmed().isEmpty()) continue;
            colunasV << v.coluna;
            valoresV << paraAlvo(v);
        } else if (v.tabela.compare(Historico, Qt::CaseInsensitive) == 0) {
            // Both columns are already at the head of the list, and the server rejects an INSERT
            // that names a column twice.
            if (v.coluna.compare(u"NumeroMov", Qt::CaseInsensitive) == 0 || v.coluna.compare(u"Viatura", Qt::CaseInsensitive) == 0)
                continue;
            colunasH << v.coluna;
            // An empty value is empty text where the target keeps text, Null elsewhere (the
            // clean-up then gives a number 0).
            if (v.valor.isEmpty() && !tipoTexto(colH->value(v.coluna.toLower()))) valoresH << QVariant(QMetaType::fromType<QString>());
            else valoresH << paraAlvo(v);
        }
    }
    // The names come from the caller's values and go into the INSERT as text, so this check has to
    // stay ahead of both inserts.
    if (Status s = confirmaColunas(*colV, Viaturas, colunasV); !s) return s.error();
    if (Status s = confirmaColunas(*colH, Historico, colunasH); !s) return s.error();
    // These names are not among the inserted columns by necessity, yet the plate query, the
    // RETURNING clause and the clean-up conditions depend on them.
    if (Status s = confirmaColunas(*colV, Viaturas, {QStringLiteral("Matricula"), QStringLiteral("NumRegisto")}); !s) return s.error();
    if (Status s = confirmaColunas(*colH, Historico, {QStringLiteral("NumRegisto")}); !s) return s.error();

    Transacao t(alvo);
    if (!t) return t.status().error();
    // Every export of this program waits here for the one before it, so the numbers read below
    // are never taken twice; the lock ends with the transaction.
    if (Status s = Execucao::executa(alvo, QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {qint64(0x4d61727645787056)}); !s)
        return s.error();
    // Asked only after the lock is held. Asked earlier, two exports of the same plate could both
    // find no row and both insert it.
    const Result<std::optional<QString>> existe =
        Execucao::primeiroValor(alvo, QStringLiteral("SELECT 1 FROM Viaturas WHERE Matricula = ? LIMIT 1"), {matricula});
    if (!existe) return existe.error();
    if (existe->has_value()) return Resultado{std::nullopt, Recusa::MatriculaExistente};

    Exportada e;
    // Read again even though the list showed one, since another export may have taken that number
    // while the user was editing.
    const Result<QString> ref = proximaReferencia(alvo);
    if (!ref) return ref.error();
    e.referencia = *ref;
    valoresV[0] = e.referencia;
    // Builds one marker per column, so three columns give "?, ?, ?", and `vals` must have the same
    // length and order. Returns the NumRegisto the server gave the new row, which the clean-up
    // needs to find it.
    auto insere = [&](const QString &tabela, const QStringList &colunas, const QVariantList &vals) -> Result<qint64> {
        QStringList marcas;
        for (qsizetype i = 0; i < colunas.size(); ++i) marcas << QStringLiteral("?");
        const Result<std::optional<QString>> n = Execucao::primeiroValor(
            alvo, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING NumRegisto")
                      .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
            vals);
        if (!n) return n.error();
        return n->value_or(QString()).toLongLong();
    };
    Result<qint64> nv = insere(Viaturas, colunasV, valoresV);
    if (!nv) return nv.error();
    e.viatura = *nv;
    const Catalogo::Tabela limpaV = tabelaParaLimpeza(Viaturas, *colV);
    // The condition limits the clean-up to the row just inserted, so vehicles already in the
    // target keep their Nulls.
    if (Result<qint64> l = Registos::limpaNulos(alvo, limpaV, {QStringLiteral("NumRegisto = ?"), {e.viatura}}); !l)
        return l.error();

    // Still under the lock taken above, which is what keeps two exports from getting the same
    // movement number.
    const Result<QString> mov = proximoMovimento(alvo);
    if (!mov) return mov.error();
    e.numeroMov = *mov;
    valoresH[1] = e.numeroMov;
    // The history row is tied to its vehicle by the plate in Viatura, not by the NumRegisto
    // returned from the first insert.
    Result<qint64> nh = insere(Historico, colunasH, valoresH);
    if (!nh) return nh.error();
    e.historico = *nh;
    const Catalogo::Tabela limpaH = tabelaParaLimpeza(Historico, *colH);
    if (Result<qint64> l = Registos::limpaNulos(alvo, limpaH, {QStringLiteral("NumRegisto = ?"), {e.historico}}); !l)
        return l.error();
    // Reached only when both rows and both clean-ups succeeded; every earlier failure returns
    // without committing, so a vehicle is not committed without its movement.
    if (Status s = t.commit(); !s) return s.error();
    return Resultado{e, std::nullopt};
}

} // namespace Exportacao
