/*
 * Builds in memory the tables, columns, keys and indexes that the schema steps describe, without a
 * server. constroi runs the steps through a SchemaRun bound to an Esquema, whose methods parse the
 * SQL definitions into Coluna, Tabela and Indice entries. Failures of the run are passed to the
 * Esquema, and procura returns the error of its state before looking for a table. Each finished
 * schema is a static built on first use and then shared read-only, so callers may keep pointers
 * into it.
 */
#include "db/Catalogo.h"

#include "core/NumerosErro.h"
#include "db/CompanySchema.h"
#include "db/ConfigSchema.h"
#include "db/SchemaRun.h"

#include <QRegularExpression>

namespace Catalogo {

namespace {

Error erro(const QString &texto, const QString &detalhe = QString())
{
    return Error(ErrorBox::FalhaGeral, texto, detalhe).at();
}

// Parts of a list split at the commas outside parentheses and quotes.
QStringList partes(const QString &lista)
{
    QStringList out;
    QString actual;
    int nivel = 0;
    bool aspas = false;
    for (QChar ch : lista) {
        if (ch == u'"') aspas = !aspas;
        else if (!aspas && ch == u'(') ++nivel;
        else if (!aspas && ch == u')') --nivel;
        // In "a numeric(18,2), b text" the first comma is at level 1 and stays in its piece; the
        // second, at level 0, splits. The quotes themselves are kept.
        if (ch == u',' && nivel == 0 && !aspas) {
            out << actual.trimmed();
            actual.clear();
        } else {
            actual += ch;
        }
    }
    // An empty last piece is dropped, so "a," gives one piece, while the empty middle of "a,,b" is
    // kept.
    if (!actual.trimmed().isEmpty()) out << actual.trimmed();
    return out;
}

QRegularExpression semCaso(const QString &padrao)
{
    return QRegularExpression(padrao, QRegularExpression::CaseInsensitiveOption);
}

} // namespace

// The type alone, without collation, identity or nullability. largura is the length of a varchar
// but the precision of a numeric or a timestamp.
QString Coluna::tipoSql() const
{
    switch (tipo) {
    case Tipo::Citext: return QStringLiteral("citext");
    case Tipo::Texto: return QStringLiteral("text");
    case Tipo::Varchar: return QStringLiteral("varchar(%1)").arg(largura);
    case Tipo::Numerico: return QStringLiteral("numeric(%1,%2)").arg(largura).arg(decimais);
    case Tipo::Inteiro16: return QStringLiteral("smallint");
    case Tipo::Inteiro32: return QStringLiteral("integer");
    case Tipo::Inteiro64: return QStringLiteral("bigint");
    case Tipo::Real: return QStringLiteral("double precision");
    case Tipo::Logico: return QStringLiteral("boolean");
    case Tipo::DataHora: return QStringLiteral("timestamp(%1)").arg(largura);
    case Tipo::Binario: return QStringLiteral("bytea");
    }
    return QString();
}

// Changes only what the text decides: name and identity are never cleared, and nullability stays
// when the text does not mention it. When the text is not recognised, c is left untouched and the
// answer is false.
bool Coluna::aplicaTipo(Coluna &c, const QString &tipo)
{
    // The type, then what may follow it in a column definition.
    static const QRegularExpression re = semCaso(QStringLiteral(
        "^(citext|text|bytea|smallint|int2|integer|int4|int|bigint|int8|boolean|bool|double precision|float8"
        "|timestamp\\s*\\((\\d+)\\)(?:\\s+without time zone)?"
        "|(?:varchar|character varying)\\s*\\((\\d+)\\)"
        "|(?:numeric|decimal)\\s*\\((\\d+)\\s*,\\s*(\\d+)\\))"
        "(?:\\s+COLLATE\\s+\"?(\\w+)\"?)?"
        "(\\s+GENERATED\\s+(?:BY\\s+DEFAULT|ALWAYS)\\s+AS\\s+IDENTITY)?"
        "(?:\\s+(NOT\\s+)?(NULL))?"
        "(?:\\s+DEFAULT\\s+.*)?$"));
    // The code below reads the groups by number, so a new group in the pattern shifts them: 2
    // timestamp precision, 3 varchar length, 4 and 5 numeric, 6 collation, 7 identity, 8 NOT, 9
    // NULL. A bare "numeric" or "timestamp" does not match.
    const QRegularExpressionMatch m = re.match(tipo.simplified());
    if (!m.hasMatch()) return false;
    const QString t = m.captured(1).toLower();
    c.largura = c.decimais = 0;
    if (t == u"citext") c.tipo = Tipo::Citext;
    else if (t == u"text") c.tipo = Tipo::Texto;
    else if (t == u"bytea") c.tipo = Tipo::Binario;
    else if (t == u"smallint" || t == u"int2") c.tipo = Tipo::Inteiro16;
    else if (t == u"integer" || t == u"int4" || t == u"int") c.tipo = Tipo::Inteiro32;
    else if (t == u"bigint" || t == u"int8") c.tipo = Tipo::Inteiro64;
    else if (t == u"boolean" || t == u"bool") c.tipo = Tipo::Logico;
    else if (t == u"double precision" || t == u"float8") c.tipo = Tipo::Real;
    else if (m.capturedLength(2) > 0) { c.tipo = Tipo::DataHora; c.largura = m.captured(2).toInt(); }
    else if (m.capturedLength(3) > 0) { c.tipo = Tipo::Varchar; c.largura = m.captured(3).toInt(); }
    else { c.tipo = Tipo::Numerico; c.largura = m.captured(4).toInt(); c.decimais = m.captured(5).toInt(); }
    // A changed type takes the collation it names, or its type's own.
    c.colacao = m.captured(6);
    if (m.capturedLength(7) > 0) c.identidade = true;
    // "NOT NULL" fills groups 8 and 9 and gives false; "NULL" fills only 9 and gives true. Either
    // must stand before DEFAULT, which takes the rest of the text.
    if (m.capturedLength(9) > 0) c.nula = m.capturedLength(8) == 0;
    // An identity column never holds nulls on the server, whatever the text says.
    if (c.identidade) c.nula = false;
    return true;
}

// "Valor numeric(18,4) NOT NULL" gives nome "Valor", largura 18, decimais 4 and nula false. The
// name must be a plain word, since a quoted one does not match.
std::optional<Coluna> Coluna::daDefinicao(const QString &definicao)
{
    static const QRegularExpression re(QStringLiteral("^(\\w+)\\s+(.+)$"));
    const QRegularExpressionMatch m = re.match(definicao.simplified());
    if (!m.hasMatch()) return std::nullopt;
    Coluna c;
    c.nome = m.captured(1);
    if (!aplicaTipo(c, m.captured(2))) return std::nullopt;
    return c;
}

const Coluna *Tabela::coluna(const QString &nomeColuna) const
{
    for (const Coluna &c : colunas)
        if (c.nome.compare(nomeColuna, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// The column of the first unique index made on a single entry, in order of creation. The primary
// key is not considered.
const Coluna *Tabela::codigo() const
{
    for (const Indice &i : indices)
        if (i.unico && i.colunas.size() == 1) return coluna(i.colunas.first());
    return nullptr;
}

// Only a key or unique index of this one column counts: with a key of (A, B), neither A nor B is
// unique by itself.
bool Tabela::chaveUnica(const QString &nomeColuna) const
{
    if (chave.size() == 1 && chave.first().compare(nomeColuna, Qt::CaseInsensitive) == 0) return true;
    for (const Indice &i : indices)
        if (i.unico && i.colunas.size() == 1 && i.colunas.first().compare(nomeColuna, Qt::CaseInsensitive) == 0) return true;
    return false;
}

const Tabela *Esquema::tabela(const QString &nome) const
{
    for (const Tabela &t : m_tabelas)
        if (t.nome.compare(nome, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

Result<const Tabela *> Esquema::procura(const QString &nome) const
{
    // A schema that failed to build answers with its own error, not with a misleading "table does
    // not exist".
    if (!m_estado) return m_estado.error();
    if (const Tabela *t = tabela(nome)) return t;
    return erro(QStringLiteral("A tabela %1 não existe").arg(nome));
}

Tabela *Esquema::existente(const QString &nome)
{
    // The cast is sound because this method is not const and the tables belong to this object. The
    // pointer holds only until another table is added.
    return const_cast<Tabela *>(tabela(nome));
}

Status Esquema::criaTabela(const QString &tabela, const QString &definicoes)
{
    // A table already there counts as success and stays as it is; the new definitions are not even
    // parsed.
    if (existente(tabela)) return {};
    Tabela t;
    t.nome = tabela;
    t.base = m_base;
    static const QRegularExpression pk = semCaso(QStringLiteral("^CONSTRAINT\\s+(\\w+)\\s+PRIMARY\\s+KEY\\s*\\((.*)\\)$"));
    for (const QString &d : partes(definicoes)) {
        if (const QRegularExpressionMatch m = pk.match(d); m.hasMatch()) {
            t.nomeChave = m.captured(1);
            t.chave = partes(m.captured(2));
            continue;
        }
        const std::optional<Coluna> c = Coluna::daDefinicao(d);
        if (!c) return erro(QStringLiteral("Definição de coluna não reconhecida em %1: %2").arg(tabela, d));
        if (t.coluna(c->nome)) return erro(QStringLiteral("A coluna %1.%2 está repetida").arg(tabela, c->nome));
        t.colunas << *c;
    }
    // Checked after the loop because the constraint may come before its columns. Each key name
    // takes the spelling of the column's definition.
    for (QString &k : t.chave) {
        const Coluna *c = t.coluna(k);
        if (!c) return erro(QStringLiteral("A coluna %1.%2 da chave não existe").arg(tabela, k));
        k = c->nome;
    }
    // Added only when everything was understood, so a refused definition leaves no partial table.
    m_tabelas << t;
    return {};
}

Status Esquema::acrescentaColuna(const QString &tabela, const QString &definicao)
{
    Tabela *t = existente(tabela);
    if (!t) return erro(QStringLiteral("A tabela %1 não existe").arg(tabela));
    const std::optional<Coluna> c = Coluna::daDefinicao(definicao);
    if (!c) return erro(QStringLiteral("Definição de coluna não reconhecida em %1: %2").arg(tabela, definicao));
    // A repeated column keeps its first definition and still counts as success.
    if (!t->coluna(c->nome)) t->colunas << *c;
    return {};
}

Status Esquema::alteraColuna(const QString &tabela, const QString &coluna, const QString &tipo)
{
    Tabela *t = existente(tabela);
    const Coluna *c = t ? t->coluna(coluna) : nullptr;
    if (!c) return erro(QStringLiteral("A coluna %1.%2 não existe").arg(tabela, coluna));
    // Starting from a copy keeps what the new type leaves unsaid: a NOT NULL varchar(20) changed
    // to "varchar(50)" takes length 50 and stays NOT NULL.
    Coluna novo = *c;
    if (!Coluna::aplicaTipo(novo, tipo)) return erro(QStringLiteral("Tipo não reconhecido em %1.%2: %3").arg(tabela, coluna, tipo));
    *const_cast<Coluna *>(c) = novo;
    return {};
}

Status Esquema::chavePrimaria(const QString &tabela, const QString &nome, const QString &colunas)
{
    Tabela *t = existente(tabela);
    if (!t) return erro(QStringLiteral("A tabela %1 não existe").arg(tabela));
    // The first key stands; a later one is accepted without being checked or applied.
    if (!t->chave.isEmpty()) return {};
    QStringList k;
    for (const QString &n : partes(colunas)) {
        const Coluna *c = t->coluna(n);
        if (!c) return erro(QStringLiteral("A coluna %1.%2 da chave não existe").arg(tabela, n));
        k << c->nome;
    }
    t->nomeChave = nome;
    t->chave = k;
    return {};
}

Status Esquema::indice(const QString &tabela, const QString &nome, const QString &colunas, bool unico)
{
    Tabela *t = existente(tabela);
    if (!t) return erro(QStringLiteral("A tabela %1 não existe").arg(tabela));
    const QString n = SchemaRun::indexName(tabela, nome);
    // Indexes are recognised by built name alone: a second one of the same name is skipped even
    // when its columns differ.
    for (const Indice &i : t->indices)
        if (i.nome == n) return {};
    Indice i{n, {}, unico};
    // Groups: the opening calls, the column, its optional cast, the closing parentheses.
    // "upper(lower(Nome))" has two of each parenthesis, so it passes the count below.
    static const QRegularExpression expressao(QStringLiteral("^((?:\\w+\\()+)(\\w+)(?:::(\\w+))?(\\)+)$"));
    for (const QString &c : partes(colunas)) {
        // An expression of one column (sha256(Ficheiro), lower(Utilizador::text)) is kept as
        // the server writes it back, its column checked.
        if (const QRegularExpressionMatch m = expressao.match(c); m.hasMatch() && m.captured(1).count(u'(') == m.captured(4).size()) {
            const Coluna *col = t->coluna(m.captured(2));
            if (!col) return erro(QStringLiteral("A coluna %1.%2 do índice não existe").arg(tabela, m.captured(2)));
            // A text function reaches a citext column through its cast, as the server keeps it.
            QString tipo = m.captured(3);
            if (tipo.isEmpty() && col->tipo == Tipo::Citext) tipo = QStringLiteral("text");
            // On a citext column Codigo, "lower(codigo)" is stored as "lower(Codigo::text)"; on a
            // varchar one, as "lower(Codigo)".
            i.colunas << m.captured(1) + col->nome + (tipo.isEmpty() ? QString() : QStringLiteral("::") + tipo) + m.captured(4);
            continue;
        }
        // Anything else must be exactly a column name: "Codigo DESC" or a function of two
        // arguments ends in the error below.
        const Coluna *col = t->coluna(c);
        if (!col) return erro(QStringLiteral("A coluna %1.%2 do índice não existe").arg(tabela, c));
        i.colunas << col->nome;
    }
    t->indices << i;
    return {};
}

namespace {
// The steps of one kind of database, followed without a server.
template <typename Passos>
Esquema constroi(Base base, Passos passos)
{
    Esquema e(base);
    SchemaRun run(e);
    passos(run);
    // The failed step takes the place of the error's detail, so the message tells where the schema
    // broke.
    for (const SchemaRun::Failure &f : run.failures()) e.falhou(Error(f.error.number, f.error.text, f.step, f.error.where));
    return e;
}
} // namespace

const Esquema &empresa()
{
    static const Esquema e = constroi(Base::Empresa, [](SchemaRun &run) { CompanySchema::Passos(run, false); });
    return e;
}

const Esquema &configuracao()
{
    static const Esquema e = constroi(Base::Configuracao, [](SchemaRun &run) { ConfigSchema::Passos(run); });
    return e;
}

const Esquema &de(Base base) { return base == Base::Empresa ? empresa() : configuracao(); }

// The schema as it stands after the first step alone. Both are built on the first call, whichever
// base is asked for.
const Esquema &primeiroPasso(Base base)
{
    static const Esquema e = constroi(Base::Empresa, [](SchemaRun &run) { CompanySchema::PrimeiroPasso(run); });
    static const Esquema c = constroi(Base::Configuracao, [](SchemaRun &run) { ConfigSchema::PrimeiroPasso(run); });
    return base == Base::Empresa ? e : c;
}

} // namespace Catalogo
