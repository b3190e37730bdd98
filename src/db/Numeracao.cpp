/*
 * Guards the numbering of restored tables: one routine moves a table's identities past the rows it
 * now holds, the other checks the sequences that no identity owns. Both read the catalogue first
 * and refuse with the same message when too few numbers are left. Identities are altered one by
 * one, so a failure at a later column leaves the earlier restarts for the caller's rollback.
 */
#include "db/Numeracao.h"

#include "core/NumerosErro.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"

namespace Numeracao {

namespace {

Error semLugar(const QString &oQue, const QString &numero)
{
    return Error{ErrorBox::FalhaGeral, TextoSemLugar.arg(oQue, numero)};
}

} // namespace

Status reinicia(DbConnection &cn, const QString &tabela)
{
    // An identifier cannot be a bound value and is spliced into the SQL below, so it is checked
    // first.
    if (!nomeSqlValido(tabela)) return Execucao::falha(QStringLiteral("Nome de tabela inválido: \"%1\"").arg(tabela));
    struct Identidade {
        QString coluna, fim;
    };
    // The internal dependency ('i') ties an identity to its sequence; a serial column's is 'a' and
    // does not match. A table without identities gives an empty list and succeeds unchanged.
    const Result<QList<Identidade>> identidades = Execucao::lista<Identidade>(
        cn,
        SqlStatement{QStringLiteral("SELECT a.attname::text AS nome, s.seqmax::text AS fim FROM pg_catalog.pg_attribute a "
                                    "JOIN pg_catalog.pg_depend d ON d.refobjid = a.attrelid AND d.refobjsubid = a.attnum AND d.deptype = 'i' "
                                    "AND d.classid = 'pg_catalog.pg_class'::pg_catalog.regclass "
                                    "JOIN pg_catalog.pg_sequence s ON s.seqrelid = d.objid "
                                    "WHERE a.attrelid = ?::pg_catalog.regclass AND a.attidentity <> '' AND NOT a.attisdropped ORDER BY a.attnum"),
                     {QStringLiteral("public.") + tabela.toLower()}},
        {}, [](const Linha &l) { return Identidade{l.texto(QStringLiteral("nome")), l.texto(QStringLiteral("fim"))}; });
    if (!identidades) return identidades.error();
    for (const Identidade &i : *identidades) {
        if (!nomeSqlValido(i.coluna)) return Execucao::falha(QStringLiteral("Nome de coluna inválido: \"%1\"").arg(i.coluna));
        // An empty table counts as 0, so its numbering restarts at 1.
        const Result<QString> maior = Execucao::valorUnico(cn, QStringLiteral("SELECT coalesce(max(%1), 0)::text FROM public.%2").arg(i.coluna, tabela));
        if (!maior) return maior.error();
        bool ok = false, okFim = false;
        const qint64 n = maior->toLongLong(&ok);
        const qint64 fim = i.fim.toLongLong(&okFim);
        if (!ok || !okFim) return Execucao::falha(QStringLiteral("Número inválido em %1.%2: \"%3\"").arg(tabela, i.coluna, *maior));
        // Subtracting from the end avoids the overflow n + Folga would meet near the top of
        // qint64. With an end of 9223372036854775807, the highest number accepted is
        // 9223372032559808511; passing here also keeps n + 1 in range.
        if (n > fim - Folga) return semLugar(QStringLiteral("a coluna %1.%2").arg(tabela, i.coluna), *maior);
        if (Status s = Execucao::executa(cn, QStringLiteral("ALTER TABLE public.%1 ALTER COLUMN %2 RESTART WITH %3").arg(tabela, i.coluna).arg(n + 1)); !s)
            return s;
    }
    return {};
}

Status sequenciasComFolga(DbConnection &cn)
{
    struct Sequencia {
        QString nome, valor;
    };
    // A sequence not yet used has a null last value, so the comparison leaves it out and it
    // passes.
    const Result<QList<Sequencia>> perto = Execucao::lista<Sequencia>(
        cn,
        SqlStatement{QStringLiteral("SELECT c.relname::text AS nome, v.ultimo::text AS valor FROM pg_catalog.pg_sequence s "
                                    "JOIN pg_catalog.pg_class c ON c.oid = s.seqrelid "
                                    "CROSS JOIN LATERAL pg_catalog.pg_sequence_last_value(c.oid) v(ultimo) "
                                    "WHERE c.relnamespace = 'public'::pg_catalog.regnamespace AND NOT EXISTS ("
                                    "SELECT 1 FROM pg_catalog.pg_depend d WHERE d.objid = c.oid AND d.deptype = 'i' "
                                    "AND d.classid = 'pg_catalog.pg_class'::pg_catalog.regclass) "
                                    "AND v.ultimo > s.seqmax - ? ORDER BY 1"),
                     {Folga}},
        {}, [](const Linha &l) { return Sequencia{l.texto(QStringLiteral("nome")), l.texto(QStringLiteral("valor"))}; });
    if (!perto) return perto.error();
    if (!perto->isEmpty()) return semLugar(QStringLiteral("a sequência %1").arg(perto->first().nome), perto->first().valor);
    return {};
}

} // namespace Numeracao
