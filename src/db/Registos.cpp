/*
 * Does generic work on the tables the catalogue declares: counts rows, fills Nulls, copies rows
 * between databases and lists columns, besides reading one value from a given query. Callers'
 * table and column names pass through tabela and coluna, and the declared name found there is what
 * enters the SQL. onde adds the caller's condition as written, with its values bound apart.
 * duplica reads everything from the source first and then writes in one transaction on the
 * destination.
 */
#include "db/Registos.h"

#include "core/Money.h"
#include "core/NumerosErro.h"
#include "db/Catalogo.h"
#include "db/Execucao.h"
#include "db/Libpq.h"
#include "db/Lista.h"
#include "db/Linha.h"
#include "db/Transacao.h"
#include "db/UmRegisto.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

using Catalogo::Coluna;
using Catalogo::Tabela;
using Catalogo::Tipo;

namespace Registos {

namespace {

constexpr qint32 Falha = ErrorBox::FalhaGeral;
constexpr qint32 Transbordo = ErrorBox::Overflow;
constexpr qint32 ColunaInexistente = ErrorBox::ColunaInexistente; // item not found in the collection

// The location has to be a default argument: it is then evaluated where erro is called, so the
// error points at that place and not at this function.
Error erro(qint32 numero, const QString &texto, const std::source_location &l = std::source_location::current())
{
    return Error(numero, texto).at(l);
}

// The pointer returned belongs to the table's own declaration, and duplica compares such pointers
// to recognise a column.
Result<const Coluna *> coluna(const Tabela &t, const QString &nome)
{
    const Coluna *c = t.coluna(nome.trimmed());
    if (!c || !nomeSqlValido(c->nome))
        return erro(Falha, QStringLiteral("A coluna %1 não existe na tabela %2").arg(nome, t.nome));
    return c;
}

// " WHERE <a> AND (<condition>)" of the parts given; "" when there is none.
QString onde(const QStringList &partes, const Condicao &c)
{
    QStringList todas = partes;
    // The brackets keep an OR of the caller's inside its own part: NumRegisto > 0 AND (a = 1 OR b
    // = 2). Without them AND would bind first, and rows with b = 2 would pass whatever their
    // number.
    if (!c.sql.trimmed().isEmpty()) todas << QStringLiteral("(") + c.sql + QStringLiteral(")");
    return todas.isEmpty() ? QString() : QStringLiteral(" WHERE ") + todas.join(QStringLiteral(" AND "));
}

// The texts of column `coluna` of every row, Nulls left out.
Result<QStringList> textos(DbConnection &cn, const QString &sql, const QString &coluna)
{
    QStringList r;
    const Status s = Execucao::percorre(cn, SqlStatement{sql, {}}, {}, [&](const Linha &l) -> Status {
        if (!l.nulo(coluna)) r << l.texto(coluna);
        return {};
    });
    if (!s) return s.error();
    return r;
}

bool eNumero(Tipo t)
{
    return t == Tipo::Numerico || t == Tipo::Inteiro16 || t == Tipo::Inteiro32 || t == Tipo::Inteiro64;
}

} // namespace

// The company catalogue is asked first, so a name declared in both means the company's table. A
// name in neither goes to procura, whose result is what the caller gets.
Result<const Tabela *> tabela(const QString &nome)
{
    const QString n = nome.trimmed();
    const Tabela *t = Catalogo::empresa().tabela(n);
    if (!t) t = Catalogo::configuracao().tabela(n);
    if (!t) return Catalogo::empresa().procura(n);
    if (!nomeSqlValido(t->nome)) return erro(Falha, QStringLiteral("Nome de tabela inválido: %1").arg(t->nome));
    return t;
}

Result<qint64> conta(DbConnection &cn, const QString &nome, const Condicao &c)
{
    Result<const Tabela *> t = tabela(nome);
    if (!t) return t.error();
    const Result<std::optional<qint64>> n = Execucao::primeiro<qint64>(
        cn, QStringLiteral("SELECT count(*) AS Contagem FROM %1%2").arg((*t)->nome, onde({}, c)), c.valores,
        [](const Execucao::Registo &r) { return r.value(QStringLiteral("Contagem")).toLongLong(); });
    if (!n) return n.error();
    // A count yields one row even on an empty table, so no row at all is treated as a failure and
    // not as zero.
    if (!*n) return erro(Falha, QStringLiteral("A contagem de %1 não devolveu nenhum valor").arg((*t)->nome));
    return **n;
}

// For a numeric Preco and a text Obs this runs SET Preco = COALESCE(Preco, 0), Obs = COALESCE(Obs,
// '') WHERE NumRegisto > 0 AND (Preco IS NULL OR Obs IS NULL). COALESCE leaves values already
// there as they are, so one statement serves all the columns.
Result<qint64> limpaNulos(DbConnection &cn, const Tabela &t, const Condicao &c)
{
    if (!nomeSqlValido(t.nome)) return erro(Falha, QStringLiteral("Nome de tabela inválido: %1").arg(t.nome));
    QStringList sets, nulos;
    for (const Coluna &col : t.colunas) {
        if (col.identidade || !nomeSqlValido(col.nome)) continue;
        QString vazio;
        if (eNumero(col.tipo)) vazio = QStringLiteral("0");
        else if (col.texto()) vazio = QStringLiteral("''");
        else continue; // timestamps, booleans, floating point and binary columns keep their Null
        sets << QStringLiteral("%1 = COALESCE(%1, %2)").arg(col.nome, vazio);
        nulos << col.nome + QStringLiteral(" IS NULL");
    }
    // An UPDATE with an empty SET list is not valid SQL, so a table with nothing to fill ends here
    // with zero rows.
    if (sets.isEmpty()) return qint64(0);
    QStringList partes;
    if (t.numRegisto()) partes << QStringLiteral("NumRegisto > 0");
    // Only rows with something to fill are touched, so the count returned is of rows that really
    // had a Null.
    partes << QStringLiteral("(") + nulos.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    QSqlQuery q = cn.query();
    if (Status s = execBound(q, QStringLiteral("UPDATE %1 SET %2%3").arg(t.nome, sets.join(QStringLiteral(", ")), onde(partes, c)),
                             c.valores);
        !s)
        return s.error();
    return qint64(q.numRowsAffected());
}

// Returns the number of the last row inserted, or 0 when nothing was selected or every row was
// skipped. `d` is also written to: a blank valorChave comes back holding the key used.
Result<qint64> duplica(DbConnection &origem, DbConnection &destino, const Tabela &t, Duplicacao &d)
{
    if (!nomeSqlValido(t.nome)) return erro(Falha, QStringLiteral("Nome de tabela inválido: %1").arg(t.nome));
    const Coluna *chave = nullptr;
    if (!d.campoChave.trimmed().isEmpty()) {
        Result<const Coluna *> c = coluna(t, d.campoChave);
        if (!c) return c.error();
        chave = *c;
    }
    // Pictures and files travel in binary (Libpq), each named by its row's number; a table
    // without one moves them with the other columns.
    const Coluna *numero = t.numRegisto();
    QStringList nomes, binarias;
    for (const Coluna &c : t.colunas) {
        if (!nomeSqlValido(c.nome)) continue;
        // A binary key column stays among the ordinary ones, because its value is replaced in the
        // copy. Binary columns are set apart only when the table has a row number, so `numero` is
        // not null wherever `binarias` has entries.
        if (numero && c.tipo == Tipo::Binario && &c != chave) binarias << c.nome;
        else nomes << c.nome;
    }

    // Every source row is read before the first is written: the two connections may be one.
    struct Fonte {
        // binarios runs parallel to `binarias`: entry i is the content of column i, nullopt for
        // Null.
        Linha linha;
        QList<std::optional<QByteArray>> binarios;
    };
    // The values as the driver gives them, each under its declared name; the binary columns read
    // once the rows are all in, on the same connection.
    const QString ordem = numero ? QStringLiteral(" ORDER BY NumRegisto") : QString();
    Result<QList<Fonte>> lidas = Execucao::lista<Fonte>(
        origem,
        SqlStatement{QStringLiteral("SELECT %1 FROM %2%3%4").arg(nomes.join(QStringLiteral(", ")), t.nome, onde({}, d.origem), ordem),
                     d.origem.valores},
        {}, [&nomes](const Linha &l) {
            Fonte f;
            // Matched by position: the SELECT is joined from this same list, so value i belongs to
            // nomes[i]. A column added to the query but not to the list would shift the values.
            for (qsizetype i = 0; i < nomes.size(); ++i) f.linha.define(nomes[i], l.valores()[i].second);
            return f;
        });
    if (!lidas) return lidas.error();
    QList<Fonte> linhas = std::move(lidas).value();
    for (Fonte &f : linhas)
        for (const QString &b : binarias) {
            Result<std::optional<QByteArray>> bytes =
                Libpq::leColuna(origem, t.nome, b, QStringLiteral("NumRegisto = ?"), {f.linha.valor(numero->nome)});
            if (!bytes) return bytes.error();
            f.binarios << *bytes;
        }
    // Left before a transaction is opened on the destination.
    if (linhas.isEmpty()) return qint64(0);

    // valorChave is text, so a key of another type is cast to be compared: an integer 12 is looked
    // up as '12'.
    const QString existe = chave ? QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                                       .arg(t.nome, chave->texto() ? chave->nome : QStringLiteral("CAST(%1 AS text)").arg(chave->nome))
                                 : QString();
    // From here on, each return before the commit leaves the copy uncommitted, so the destination
    // gets the whole set or nothing.
    Transacao tr(destino);
    if (!tr) return tr.status().error();
    qint64 ultimo = 0;
    for (const auto &[fonte, binarios] : linhas) {
        Linha copia;
        for (const auto &[nome, v] : fonte.valores()) {
            const Coluna *c = t.coluna(nome);
            // An identity column that is itself the key is let through, as its value is set below.
            if (c && c->identidade && c != chave) continue; // the destination numbers its rows
            copia.define(nome, v);
        }
        if (chave) {
            // Taken once, from the first row when the caller gave none, and kept for the rows that
            // follow.
            if (d.valorChave.trimmed().isEmpty()) d.valorChave = fonte.valor(chave->nome).toString();
            if (d.soSeNaoExiste) {
                // Asked on the destination inside the open transaction, so rows inserted earlier
                // in this loop count too: two source rows under one key give one copy.
                const Result<std::optional<QString>> ja = Execucao::primeiroValor(destino, existe, {d.valorChave});
                if (!ja) return ja.error();
                if (ja->has_value()) continue;
            }
            copia.define(chave->nome, d.valorChave);
        }
        Result<std::optional<qint64>> n = Linhas::insere(destino, t, copia);
        if (!n) return n.error();
        // Without a number the new row cannot be addressed, so its binary columns are not written
        // and `ultimo` keeps its value.
        if (!n->has_value()) continue;
        ultimo = **n;
        for (qsizetype i = 0; i < binarias.size(); ++i) {
            if (!binarios[i]) continue; // the new row's column is Null already
            // Addressed by the number the destination has just given, not the source row's.
            if (Status s = Libpq::gravaColuna(destino, t.nome, binarias[i], binarios[i], QStringLiteral("NumRegisto = ?"), {ultimo}); !s)
                return s.error();
        }
    }
    if (Status s = tr.commit(); !s) return s.error();
    return ultimo;
}

Result<QList<std::pair<QString, QString>>> codigosEDescricoes(DbConnection &cn, const QString &nome)
{
    Result<const Tabela *> t = tabela(nome);
    if (!t) return t.error();
    // Checked beforehand, so a table lacking either column gives an error naming it instead of a
    // failed query.
    for (const char *c : {"Codigo", "Descricao"})
        if (Result<const Coluna *> col = coluna(**t, QString::fromLatin1(c)); !col) return col.error();
    return Execucao::lista<std::pair<QString, QString>>(
        cn, SqlStatement{QStringLiteral("SELECT Codigo, Descricao FROM %1 ORDER BY Codigo").arg((*t)->nome), {}}, {}, [](const Linha &l) {
            return std::pair{l.texto(QStringLiteral("Codigo")), l.texto(QStringLiteral("Descricao"))};
        });
}

// With campo "Codigo" and ordem "Descricao" the list holds the descriptions in their own order;
// campo must exist and is read, but is not returned.
Result<QStringList> valoresDeColuna(DbConnection &cn, const QString &nome, const QString &campo, const QString &ordem)
{
    Result<const Tabela *> t = tabela(nome);
    if (!t) return t.error();
    Result<const Coluna *> c = coluna(**t, campo);
    if (!c) return c.error();
    Result<const Coluna *> o = coluna(**t, ordem);
    if (!o) return o.error();
    // The ordering column is the one listed: where it is not the column asked for, both are read.
    return textos(cn, QStringLiteral("SELECT %2 AS Valor, %3 AS Outra FROM %1 ORDER BY %2").arg((*t)->nome, (*o)->nome, (*c)->nome),
                  QStringLiteral("Valor"));
}

// UNION drops repeats within each column as well as between the two: A, B, B and B, C give A, B,
// C. The server must be able to bring both columns to one type.
Result<QStringList> valoresDeDuasColunas(DbConnection &cn, const QString &nome, const QString &campo,
                                         const QString &nome2, const QString &campo2)
{
    Result<const Tabela *> t = tabela(nome);
    if (!t) return t.error();
    Result<const Coluna *> c = coluna(**t, campo);
    if (!c) return c.error();
    Result<const Tabela *> t2 = tabela(nome2);
    if (!t2) return t2.error();
    Result<const Coluna *> c2 = coluna(**t2, campo2);
    if (!c2) return c2.error();
    return textos(cn, QStringLiteral("SELECT %2 AS CampoRet FROM %1 WHERE %2 IS NOT NULL\nUNION\n"
                                     "SELECT %4 AS CampoRet FROM %3 WHERE %4 IS NOT NULL\nORDER BY CampoRet")
                          .arg((*t)->nome, (*c)->nome, (*t2)->nome, (*c2)->nome),
                  QStringLiteral("CampoRet"));
}

// No row and a Null value both come back as nullopt, so a caller cannot tell them apart; a column
// absent from the result is an error.
Result<std::optional<QVariant>> valor(DbConnection &cn, const QString &sql, const QVariantList &valores, const QString &campo)
{
    const Result<std::optional<QSqlRecord>> linha = Execucao::primeiroRegisto(cn, sql, valores);
    if (!linha) return linha.error();
    if (!*linha) return std::optional<QVariant>();
    const QSqlRecord &r = **linha;
    const int i = r.indexOf(campo);
    if (i < 0) return erro(ColunaInexistente, QStringLiteral("Coluna inexistente: \"%1\"").arg(campo));
    if (r.isNull(i)) return std::optional<QVariant>();
    // A field declared Double whose value is text marks a numeric. Text columns holding digits and
    // true floating-point values fail one half of that test and pass through unchanged.
    const QVariant v = r.value(i);
    // numeric arrives as text (high precision): an amount.
    if (r.field(i).metaType().id() == QMetaType::Double && v.typeId() == QMetaType::QString) {
        const std::optional<Money> m = Money::fromSql(v);
        // An amount Money cannot hold is refused as an overflow, so it never reaches the caller as
        // plain text.
        if (!m) return erro(Transbordo, QStringLiteral("O valor %1 de %2 não cabe num montante").arg(v.toString(), campo));
        return std::optional<QVariant>(QVariant::fromValue(*m));
    }
    return std::optional<QVariant>(v);
}

} // namespace Registos
