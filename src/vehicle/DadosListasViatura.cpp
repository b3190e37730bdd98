/*
 * Reads and saves what is attached to a vehicle: its lists of service types, responsibles and
 * drivers, and the parts mounted on it. Three fixed descriptors give the table and column names
 * from which one shared reader and one shared writer build their SQL, while the parts have
 * functions of their own. Both writers follow the same path: open a transaction, lock the
 * vehicle's row, change the attached rows, run the caller's hook, commit. An error or a vanished
 * vehicle returns before the commit.
 */
#include "vehicle/DadosListasViatura.h"

#include "core/ErrorBox.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Transacao.h"
#include "db/Lista.h"
#include "vehicle/DadosPaineis.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace DadosListasViatura {

namespace {

// Values that travel as one bound JSON text: a set of any size in one statement.
QString json(const QJsonArray &a) { return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact)); }

QString json(const QStringList &l) { return json(QJsonArray::fromStringList(l)); }

// The vehicle's row locked until the transaction ends; Nao when it is gone.
Result<Resposta> bloqueia(DbConnection &cn, const QString &viatura)
{
    // Call it only once a transaction is open, since the lock lasts no longer than that. A second
    // save of the same vehicle waits here, so the deletes and inserts of two saves do not
    // interleave.
    Result<std::optional<QString>> v = Execucao::primeiroValor(
        cn, QStringLiteral("SELECT NumRegisto FROM TabViaturas WHERE Codigo = ? ORDER BY NumRegisto FOR UPDATE"), {viatura});
    if (!v) return v.error();
    return v->has_value() ? Resposta::Sim : Resposta::Nao;
}

// The terms carry the alias "a", so the query using them must give the list table that alias.
// Responsibles sort by "a.ResponsavelOrdem, a.Responsavel, a.NumRegisto"; a list without an order
// column falls back to the order of insertion.
QString ordemDe(const Lista &l)
{
    if (l.colunaOrdem.isEmpty()) return QStringLiteral("a.NumRegisto");
    return QStringLiteral("a.%1, a.%2, a.NumRegisto").arg(l.colunaOrdem, l.coluna);
}

} // namespace

const Lista &tiposServico()
{
    // The empty third value means no order column, which both the sorting and the insert test for.
    // These names are spliced into SQL as identifiers, which cannot be bound, so they must stay
    // fixed literals.
    static const Lista l{QStringLiteral("TabViaturasTiposServico"), QStringLiteral("TipoServico"), QString(),
                         QStringLiteral("TabTiposServicos"), false};
    return l;
}

const Lista &responsaveis()
{
    static const Lista l{QStringLiteral("TabViaturasResponsaveis"), QStringLiteral("Responsavel"),
                         QStringLiteral("ResponsavelOrdem"), QStringLiteral("TabResponsaveis"), false};
    return l;
}

const Lista &condutores()
{
    // The final true makes the reader and the writer include ConsideradoResponsavel, a column the
    // other two lists do not use.
    static const Lista l{QStringLiteral("TabViaturasCondutores"), QStringLiteral("Condutor"),
                         QStringLiteral("CondutorOrdem"), QStringLiteral("TabCondutores"), true};
    return l;
}

// Assigned rows come first, in their saved order, then the remaining master rows by code. With A,
// B and C in the master and only B assigned, the result is B, A, C.
Result<QList<LinhaLista>> le(DbConnection &cn, const Lista &lista, const QString &viatura)
{
    // The description is a subquery, not a join: a code repeated in the master does not multiply
    // the assigned row, and a code gone from the master still leaves it listed.
    QList<Execucao::ColunaLista> colunas{
        QStringLiteral("NumRegisto"), lista.coluna,
        {QStringLiteral("DescricaoMestre"),
         QStringLiteral("SELECT m.Descricao FROM %1 m WHERE m.Codigo = a.%2 ORDER BY m.NumRegisto LIMIT 1").arg(lista.mestre, lista.coluna)}};
    if (lista.comResponsavel) colunas << QStringLiteral("ConsideradoResponsavel");
    const Result<QList<LinhaLista>> atribuidas = Execucao::lista<LinhaLista>(
        cn, lista.tabela, colunas, QStringLiteral(" a WHERE a.Viatura = ? ORDER BY %1").arg(ordemDe(lista)), {viatura},
        [&lista](const Linha &a) {
            LinhaLista l;
            l.numRegisto = a.valor(QStringLiteral("NumRegisto")).toLongLong();
            l.codigo = a.texto(lista.coluna);
            l.descricao = a.texto(QStringLiteral("DescricaoMestre"));
            if (lista.comResponsavel) {
                l.responsavel = a.texto(QStringLiteral("ConsideradoResponsavel")).trimmed();
                // A blank mark reads as "N", the same value the unassigned rows get below.
                if (l.responsavel.isEmpty()) l.responsavel = QStringLiteral("N");
            }
            l.atribuida = true;
            return l;
        });
    if (!atribuidas) return atribuidas;
    const Result<QList<LinhaLista>> outras = Execucao::lista<LinhaLista>(
        cn, lista.mestre, {QStringLiteral("Codigo"), QStringLiteral("Descricao")},
        QStringLiteral(" m WHERE NOT EXISTS (SELECT 1 FROM %1 a WHERE a.Viatura = ? AND a.%2 = m.Codigo) ORDER BY m.Codigo, m.NumRegisto")
            .arg(lista.tabela, lista.coluna),
        {viatura}, [&lista](const Linha &m) {
            LinhaLista l;
            l.codigo = m.texto(QStringLiteral("Codigo"));
            l.descricao = m.texto(QStringLiteral("Descricao"));
            if (lista.comResponsavel) l.responsavel = QStringLiteral("N");
            return l;
        });
    if (!outras) return outras;
    return *atribuidas + *outras;
}

// The list is replaced whole: codes absent from `linhas` lose their row, and an empty `linhas`
// clears the list.
Result<Estado> substitui(DbConnection &cn, const Lista &lista, const QString &viatura, const QList<Atribuicao> &linhas,
                         const std::optional<Linha> &colunasViatura, const std::function<void(Transacao &)> &antesDoCommit)
{
    // Checked before the transaction opens, so a refusal takes no lock and writes nothing.
    if (linhas.size() > MaximoLinhas)
        return Error{ErrorBox::Overflow, QStringLiteral("Não pode gravar mais de %1 linhas seleccionadas.").arg(MaximoLinhas)}.at();
    Transacao t(cn);
    if (!t) return t.status().error();
    Result<Resposta> existe = bloqueia(cn, viatura);
    if (!existe) return existe.error();
    // A vanished vehicle is a normal result, not an error, so callers have to test the state as
    // well as success.
    if (*existe == Resposta::Nao) return Estado::Eliminado;
    // Written on the same connection inside the open transaction, so the vehicle's own columns and
    // the list are committed together.
    if (colunasViatura) {
        Result<DadosPaineis::Estado> e = DadosPaineis::grava(cn, viatura, *colunasViatura);
        if (!e) return e.error();
    }
    if (Status s = Execucao::executa(cn, QStringLiteral("DELETE FROM %1 WHERE Viatura = ?").arg(lista.tabela), {viatura}); !s)
        return s.error();
    if (!linhas.isEmpty()) {
        QJsonArray a;
        for (const Atribuicao &l : linhas) a.append(QJsonObject{{QStringLiteral("c"), l.codigo}, {QStringLiteral("r"), l.responsavel}});
        QString colunas = QStringLiteral("Viatura, ") + lista.coluna;
        // `colunas` and `valores` must grow in step, as the insert pairs them by position.
        QString valores = QStringLiteral("?, x.v->>'c'");
        if (!lista.colunaOrdem.isEmpty()) {
            colunas += QStringLiteral(", ") + lista.colunaOrdem;
            // The position is stored as zero-filled text so that it sorts as a number: 2 becomes
            // "00002" and comes before "00010". lpad cuts longer text, turning 100000 into
            // "10000", so MaximoLinhas must not exceed 99999.
            valores += QStringLiteral(", lpad(x.n::text, 5, '0')");
        }
        if (lista.comResponsavel) {
            colunas += QStringLiteral(", ConsideradoResponsavel");
            valores += QStringLiteral(", x.v->>'r'");
        }
        // In list order: the identity numbers follow it, and the service types keep no other order.
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM jsonb_array_elements(?::jsonb) WITH ORDINALITY "
                                           "AS x(v, n) ORDER BY x.n")
                                .arg(lista.tabela, colunas, valores);
        // The vehicle fills the placeholder in the select list and the JSON the one in the FROM
        // clause, which comes later in the text.
        if (Status s = Execucao::executa(cn, sql, {viatura, json(a)}); !s) return s.error();
    }
    // The hook runs after all the writes and before the commit, so what it does on this connection
    // belongs to the same transaction.
    if (antesDoCommit) antesDoCommit(t);
    if (Status s = t.commit(); !s) return s.error();
    return Estado::Gravado;
}

// The inner joins drop a part whose brand or model has no master row. Sorting by description and
// then code keeps each brand's and model's parts together, even when two brands share a
// description.
Result<QList<PecaArvore>> arvore(DbConnection &cn)
{
    // Each column named by its table: the brand's and the model's have the same names.
    return Execucao::lista<PecaArvore>(
        cn, QStringLiteral("TabPecas"),
        {{QStringLiteral("PecaTipo"), QStringLiteral("p.Tipo")}, {QStringLiteral("PecaMarca"), QStringLiteral("p.Marca")},
         {QStringLiteral("MarcaDescricao"), QStringLiteral("ma.Descricao")}, {QStringLiteral("PecaModelo"), QStringLiteral("p.Modelo")},
         {QStringLiteral("ModeloDescricao"), QStringLiteral("mo.Descricao")}, {QStringLiteral("PecaCodigo"), QStringLiteral("p.Codigo")},
         {QStringLiteral("PecaDescricao"), QStringLiteral("p.Descricao")}},
        QStringLiteral(" p JOIN TabMarcas ma ON ma.Codigo = p.Marca JOIN TabModelos mo ON mo.Codigo = p.Modelo "
                       "WHERE p.Tipo IN ('P', 'A') "
                       "ORDER BY p.Tipo, ma.Descricao, ma.Codigo, mo.Descricao, mo.Codigo, p.Descricao, p.Codigo"),
        {}, [](const Linha &l) {
            PecaArvore p;
            p.tipo = l.texto(QStringLiteral("PecaTipo")).toUpper();
            p.marca = l.texto(QStringLiteral("PecaMarca"));
            p.marcaDescricao = l.texto(QStringLiteral("MarcaDescricao"));
            p.modelo = l.texto(QStringLiteral("PecaModelo"));
            p.modeloDescricao = l.texto(QStringLiteral("ModeloDescricao"));
            p.codigo = l.texto(QStringLiteral("PecaCodigo"));
            p.descricao = l.texto(QStringLiteral("PecaDescricao"));
            return p;
        });
}

Result<QList<PecaMontada>> montadas(DbConnection &cn, const QString &viatura)
{
    return Execucao::lista<PecaMontada>(cn, QStringLiteral("TabViaturasPecas"), {QStringLiteral("Peca"), QStringLiteral("Fornecedor")},
                                        QStringLiteral(" WHERE Viatura = ? ORDER BY Peca, NumRegisto"), {viatura}, [](const Linha &l) {
                                            return PecaMontada{l.texto(QStringLiteral("Peca")), l.texto(QStringLiteral("Fornecedor"))};
                                        });
}

// Unlike the lists, parts are changed in place, and only those in `daArvore` can be removed. With
// 1, 2 and 9 mounted, a tree of 1, 2, 3 and marks on 2 and 3, part 1 is deleted, 2 stays, 3 is
// inserted and 9 is untouched.
Result<Estado> substituiPecas(DbConnection &cn, const QString &viatura, const QStringList &daArvore,
                              const QStringList &marcadas, const std::optional<QString> &fornecedor,
                              const QString &fornecedorNovas, const std::function<void(Transacao &)> &antesDoCommit)
{
    Transacao t(cn);
    if (!t) return t.status().error();
    Result<Resposta> existe = bloqueia(cn, viatura);
    if (!existe) return existe.error();
    if (*existe == Resposta::Nao) return Estado::Eliminado;
    const QString arvoreJson = json(daArvore), marcadasJson = json(marcadas);
    // Each use of this fragment adds one placeholder, so the delete, which uses it twice, binds
    // the tree and then the marks. The citext cast makes codes match regardless of case.
    const QString conjunto = QStringLiteral("(SELECT jsonb_array_elements_text(?::jsonb)::citext)");
    if (Status s = Execucao::executa(
            cn, QStringLiteral("DELETE FROM TabViaturasPecas WHERE Viatura = ? AND Peca IN %1 AND Peca NOT IN %1").arg(conjunto),
            {viatura, arvoreJson, marcadasJson});
        !s)
        return s.error();
    // Without a supplier, parts already mounted keep theirs. This runs before the insert, so it
    // touches only rows that were there already.
    if (fornecedor) {
        if (Status s = Execucao::executa(
                cn, QStringLiteral("UPDATE TabViaturasPecas SET Fornecedor = ? WHERE Viatura = ? AND Peca IN %1").arg(conjunto),
                {*fornecedor, viatura, marcadasJson});
            !s)
            return s.error();
    }
    // Adds only marked parts not yet mounted, with the given supplier or else `fornecedorNovas`.
    // The vehicle is bound twice, for the new row and for the NOT EXISTS test.
    if (Status s = Execucao::executa(
            cn, QStringLiteral("INSERT INTO TabViaturasPecas (Viatura, Peca, Fornecedor) SELECT ?, x.p, ? "
                               "FROM jsonb_array_elements_text(?::jsonb) WITH ORDINALITY AS x(p, n) "
                               "WHERE NOT EXISTS (SELECT 1 FROM TabViaturasPecas v WHERE v.Viatura = ? AND v.Peca = x.p::citext) "
                               "ORDER BY x.n"),
            {viatura, fornecedor.value_or(fornecedorNovas), marcadasJson, viatura});
        !s)
        return s.error();
    if (antesDoCommit) antesDoCommit(t);
    if (Status s = t.commit(); !s) return s.error();
    return Estado::Gravado;
}

} // namespace DadosListasViatura
