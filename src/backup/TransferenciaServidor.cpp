/*
 * Copies the rows of one database into another over two connections, and offers the connecting and
 * checking that come before. Two entry points pass a base and two filters to one routine, which
 * walks the source's tables with a transaction open on each side and streams each chosen table
 * from a cursor on the source into a load on the target. The target commits once, at the end, so a
 * failure in one table leaves none of them changed.
 */
#include "backup/Arquivo.h"
#include "backup/ArquivoTabelas.h"

#include "db/CSql.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Libpq.h"
#include "db/Transacao.h"

#include <QVariant>

namespace Arquivo {

namespace {

using namespace Tabelas;

// Rows read from the source per round trip while the target loads them.
constexpr int LinhasPorLeitura = 500;

// Empties the target's table and loads it from the source's rows, the columns both have (those
// the source session may read), NumRegisto left to the target. Runs inside both transactions.
Status copiaTabela(DbConnection &origem, DbConnection &destino, const TabelaBD &fonte, const TabelaBD &alvo)
{
    // The two lists run in step: item i is the same column in each side's own spelling, so a value
    // fetched at position i lands in the right column of the target.
    QStringList lidas, escritas;
    for (const ColunaBD &c : fonte.colunas) {
        if (!c.legivel || c.nome.compare(u"NumRegisto", Qt::CaseInsensitive) == 0) continue;
        const ColunaBD *a = alvo.coluna(c.nome);
        if (!a) continue; // a column the target lacks is passed over
        lidas << c.nome;
        escritas << a->nome;
    }
    // With no column in common there is nothing to select, so no cursor is declared and no loader
    // is passed.
    if (lidas.isEmpty()) return esvaziaECarrega(destino, alvo.nome, {});
    return esvaziaECarrega(destino, alvo.nome, [&]() -> Status {
        const QString ordem = fonte.coluna(QStringLiteral("NumRegisto")) ? QStringLiteral(" ORDER BY NumRegisto") : QString();
        // A cursor without WITH HOLD exists only inside a transaction, so the caller must have
        // opened one on the source before.
        if (Status s = Execucao::executa(origem, QStringLiteral("DECLARE marvolen_copia NO SCROLL CURSOR FOR SELECT %1 FROM %2%3")
                                                     .arg(lidas.join(QStringLiteral(", ")), fonte.nome, ordem));
            !s)
            return s;
        // The source's texts go to the target as they are: both sessions use the same forms.
        std::optional<Libpq::Linhas> lote;
        int linha = 0;
        const QString busca = QStringLiteral("FETCH %1 FROM marvolen_copia").arg(LinhasPorLeitura);
        // Gives one row a call. The batch and the position live outside it and carry over between
        // calls: 1200 rows come as fetches of 500, 500 and 200, and the short third batch ends the
        // copy without another round trip.
        Result<qint64> n = Libpq::copia(destino, alvo.nome, escritas, [&](QVariantList &valores) -> Result<Libpq::Proxima> {
            if (!lote || linha >= lote->quantas()) {
                if (lote && lote->quantas() < LinhasPorLeitura) return Libpq::Proxima::Fim;
                Result<Libpq::Linhas> r = Libpq::consulta(origem, busca);
                if (!r) return r.error();
                lote = *r;
                linha = 0;
                // Reached when the table is empty or its rows are an exact multiple of the batch
                // size, where no short batch has announced the end.
                if (lote->quantas() == 0) return Libpq::Proxima::Fim;
            }
            for (int c = 0; c < lote->colunas(); ++c) {
                if (lote->nulo(linha, c)) {
                    // A null QVariant keeps NULL apart from an empty text, which takes the other
                    // branch.
                    valores << QVariant();
                } else {
                    const QByteArrayView v = lote->valor(linha, c);
                    valores << QString::fromUtf8(v.data(), v.size());
                }
            }
            ++linha;
            return Libpq::Proxima::Linha;
        });
        if (!n) return n.error();
        // The next table declares a cursor of the same name in the same transaction, so this one
        // has to be closed first.
        return Execucao::executa(origem, QStringLiteral("CLOSE marvolen_copia"));
    });
}

// The source's tables that `toma` lets through, each named in the status line, copied when
// `escreve` says so and the target has it; all in one transaction on the target.
Status copiaTabelas(DbConnection &origem, DbConnection &destino, Catalogo::Base base, Progresso &p,
                    const std::function<bool(const QString &)> &toma, const std::function<bool(const QString &)> &escreve)
{
    // The target's tables first: what it lacks is passed over, never tried.
    Result<QList<TabelaBD>> alvos = tabelas(destino, base);
    if (!alvos) return alvos.error();
    // Held open across all the tables because each cursor needs it. It is never committed, as the
    // source is only read.
    Transacao leitura(origem);
    if (!leitura) return leitura.status();
    if (Status s = instantaneo(origem); !s) return s;
    Result<QList<TabelaBD>> fontes = tabelas(origem, base);
    if (!fontes) return fontes.error();
    Transacao t(destino);
    if (!t) return t.status();
    if (Status s = formasDeTexto(destino); !s) return s;
    for (const TabelaBD &f : *fontes) {
        if (!toma(f.nome)) continue;
        p.info(QStringLiteral("Copiando Dados da Tabela (") + f.nome + u')');
        // A table taken but not written has already shown in the progress by now.
        if (!escreve(f.nome)) continue;
        const TabelaBD *alvo = nullptr;
        for (const TabelaBD &a : *alvos)
            if (a.nome.compare(f.nome, Qt::CaseInsensitive) == 0) alvo = &a;
        if (!alvo) continue;
        if (Status s = copiaTabela(origem, destino, f, *alvo); !s) return s; // both roll back
    }
    return t.commit();
}

} // namespace

Status LigaServidor(DbConnection &cn, const QString &servidor, const QString &baseDados, const QString &login,
                    const QString &password, int ligacao)
{
    if (Status s = Sql.CreateDBConnection(cn, servidor, baseDados, login, password, ligacao, AutenticacaoDoContexto()); !s) return s;
    // Zero turns the server's time limit per statement off for this session, so a long load is not
    // cut short.
    return Execucao::executa(cn, QStringLiteral("SET statement_timeout = 0"));
}

Status LigaOrigem(DbConnection &cn, const QString &baseDados, int ligacao)
{
    if (Status s = Execucao::abre(cn, baseDados, ligacao); !s) return s;
    return Execucao::executa(cn, QStringLiteral("SET statement_timeout = 0"));
}

Result<Resposta> MesmoServidor(DbConnection &a, DbConnection &b)
{
    // The identifier belongs to the whole cluster, so two databases of one server give Sim. A
    // query that fails comes back as an error, not as Nao.
    const QString sql = QStringLiteral("SELECT system_identifier::text FROM pg_control_system()");
    const Result<QString> ia = Execucao::valorUnico(a, sql);
    if (!ia) return ia.error();
    const Result<QString> ib = Execucao::valorUnico(b, sql);
    if (!ib) return ib.error();
    return *ia == *ib ? Resposta::Sim : Resposta::Nao;
}

Result<Resposta> ExisteBaseDadosDestino(const QString &baseDados, const QString &servidor, const QString &login,
                                        const QString &password)
{
    DbConnection cn;
    // Connects to the postgres database, since the one asked about may not exist.
    if (Status s = LigaServidor(cn, servidor, QStringLiteral("postgres"), login, password, 120); !s) return s.error();
    const Result<std::optional<QString>> r =
        Execucao::primeiroValor(cn, QStringLiteral("SELECT 1 FROM pg_database WHERE datname = lower(?)"), {baseDados});
    if (!r) return r.error();
    return r->has_value() ? Resposta::Sim : Resposta::Nao;
}

Status CopiaConfiguracao(DbConnection &origem, DbConnection &destino, Progresso &p)
{
    // The first filter decides which tables are named in the progress; the second lets only
    // ImagensOficiais be written.
    return copiaTabelas(origem, destino, Catalogo::Base::Configuracao, p, TabelaTransferivel,
                        [](const QString &t) { return t.compare(u"ImagensOficiais", Qt::CaseInsensitive) == 0; });
}

Status CopiaEmpresa(DbConnection &origem, DbConnection &destino, Progresso &p)
{
    return copiaTabelas(
        origem, destino, Catalogo::Base::Empresa, p, [](const QString &t) { return t.compare(u"DTPROPERTIES", Qt::CaseInsensitive) != 0; },
        [](const QString &) { return true; });
}

} // namespace Arquivo
