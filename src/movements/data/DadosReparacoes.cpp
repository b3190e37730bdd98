/*
 * Reads, saves and deletes rows of TabViaturasReparacoes together with what hangs from them:
 * lines, photo, documents and stock exits. Header and lines are tied by vehicle plus a text key,
 * not by NumRegisto, so much of the work here is forming that key once and using it unchanged
 * afterwards. An editor first takes a lease through toma, which marks and locks the repair on its
 * own session; elimina tries the same lock and gives up if another session has it. Both grava and
 * elimina take the vehicle's lock before the repair's row, inside one transaction, and a return
 * before the commit reports the reason.
 */
#include "movements/data/DadosReparacoes.h"

#include "core/GetUID.h"
#include "core/MainMod.h"
#include "core/NumerosErro.h"
#include "db/Execucao.h"
#include "db/Libpq.h"
#include "db/Openers.h"
#include "db/Transacao.h"
#include "db/Lista.h"
#include "db/UmRegisto.h"
#include "vehicle/Auto.h"
#include "vehicle/DadosAuto.h"

#include <QTime>
#include <tuple>
#include <utility>

namespace DadosReparacoes {

namespace {

const QString Tabela = QStringLiteral("TabViaturasReparacoes");
// The repair's advisory lock: the lease's (session) and the delete's (transaction) alike.
const QString ChaveBloqueio = QStringLiteral("hashtext('TabViaturasReparacoes'), (?::bigint % 2147483647)::int");

// Turns a null string into an empty one, so a value the caller left unset is bound as ''. In SQL a
// comparison such as Viatura = NULL matches no row, and the text columns are read here with '' as
// their blank.
QString texto(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }

Result<Money> montante(const QVariant &v) { return DadosMovimentos::montante(v); }

// Serialises a name's work for the rest of the transaction (a key, a work-order space).
Status bloqueia(DbConnection &cn, const char *espaco, const QString &nome)
{
    // Waits until the lock is free and keeps it to the end of the transaction, so a check made
    // after this call still holds when the row is written. The space keeps equal names of
    // different kinds apart. Two names whose hashes collide merely wait for each other. An empty
    // name gives one lock for the whole space, which grava uses when work-order numbers are unique
    // across suppliers.
    return Execucao::executa(cn, QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?), hashtext(lower(?)))"),
                             {QLatin1String(espaco), texto(nome)});
}

// Reads the login left in ReparacaoEmUSO. A repair that no longer exists and one without a mark
// both give an empty string.
Result<QString> marca(DbConnection &cn, qint64 numRegisto)
{
    Result<std::optional<QString>> m = Execucao::primeiroValor(
        cn, QStringLiteral("SELECT COALESCE(ReparacaoEmUSO, '') FROM TabViaturasReparacoes WHERE NumRegisto = ?"), {numRegisto});
    if (!m) return m.error();
    return m->value_or(QString()).trimmed();
}

} // namespace

// Any state other than "A" or "F" adds no condition, so open and finished repairs come back
// together. A repair counts as open while DataFim is NULL or empty.
Result<QList<LinhaLista>> lista(DbConnection &cn, const QString &viatura, const QString &estado)
{
    QString condicao;
    if (estado == u"A") condicao = QStringLiteral(" AND COALESCE(r.DataFim, '') = ''");
    else if (estado == u"F") condicao = QStringLiteral(" AND COALESCE(r.DataFim, '') <> ''");
    // The supplier's description comes from a subquery limited to the lowest NumRegisto, so a
    // supplier code present twice can't double the repair's row, and an unknown code gives ''. The
    // total is summed in SQL with NULL as zero: 120.50 of material and no services gives 120.50.
    return Execucao::lista<LinhaLista>(
        cn, QStringLiteral("TabViaturasReparacoes"),
        {QStringLiteral("NumRegisto"), QStringLiteral("NumObra"),
         {QStringLiteral("DescricaoFornecedor"), QStringLiteral("COALESCE((SELECT f.Descricao FROM TabFornecedores f "
                                                                "WHERE f.Codigo = r.Fornecedor ORDER BY f.NumRegisto LIMIT 1), '')")},
         QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Descricao"),
         {QStringLiteral("TotalDespesas"), QStringLiteral("(COALESCE(r.DespesasMaterial, 0) + COALESCE(r.DespesasServicos, 0))::text")},
         QStringLiteral("NumKilometros")},
        QStringLiteral(" r WHERE r.Viatura = ?%1 ORDER BY r.Data, r.NumRegisto").arg(condicao), {texto(viatura)},
        [](const ::Linha &r) -> Result<LinhaLista> {
            LinhaLista l;
            l.numRegisto = r.valor(QStringLiteral("NumRegisto")).toLongLong();
            l.numObra = r.texto(QStringLiteral("NumObra"));
            l.fornecedorDescricao = r.texto(QStringLiteral("DescricaoFornecedor"));
            l.data = r.texto(QStringLiteral("Data"));
            l.hora = r.texto(QStringLiteral("Hora"));
            l.descricao = r.texto(QStringLiteral("Descricao"));
            const Result<Money> total = montante(r.valor(QStringLiteral("TotalDespesas")));
            if (!total) return total.error();
            l.total = *total;
            // Unlike the total, whose failure ends the whole list, a kilometre value that can't be
            // read is shown as zero.
            l.numKilometros = r.montante(QStringLiteral("NumKilometros")).value_or(Money());
            return l;
        });
}

QString textoEmUso(const QString &login, const QString &accao)
{
    return QStringLiteral("Reparação em Uso pelo Utilizador ") + login + QStringLiteral(".\r\nNão pode ") + accao + u'.';
}

// ---- The lease

Arrendamento &Arrendamento::operator=(Arrendamento &&o) noexcept
{
    // The lease already held is released before its connection is overwritten, and assigning a
    // lease to itself leaves it as it is. Setting the source's number to 0 makes its later liberta
    // do nothing, so the lock has one owner.
    if (this != &o) {
        (void)liberta();
        m_cn = std::move(o.m_cn);
        m_numRegisto = std::exchange(o.m_numRegisto, 0);
    }
    return *this;
}

// A destructor can't return the failure, so it is dropped here. Call liberta first where the
// result matters.
Arrendamento::~Arrendamento() { (void)liberta(); }

// A session lock lives as long as its connection, so the lease gets one that nothing else uses. A
// failure to connect returns before any lock is tried.
Result<Arrendamento::Toma> Arrendamento::toma(qint64 numRegisto, const QString &login)
{
    DbConnection cn;
    if (Status s = MainMod::LigaGeral(cn); !s) return s.error();
    return toma(std::move(cn), numRegisto, login);
}

Result<Arrendamento::Toma> Arrendamento::toma(DbConnection cn, qint64 numRegisto, const QString &login)
{
    // A lost network ends the session, and with it the lock, within about a minute and a half.
    for (const char *s : {"SET tcp_keepalives_idle = 60", "SET tcp_keepalives_interval = 10", "SET tcp_keepalives_count = 3"})
        if (Status st = Execucao::executa(cn, QString::fromLatin1(s)); !st) return st.error();
    // The try form answers at once instead of waiting, so the editor can tell the user who has the
    // repair. The id is reduced modulo 2147483647 to fit the int that the two-key lock takes.
    Result<QString> livre =
        Execucao::valorUnico(cn, QStringLiteral("SELECT pg_try_advisory_lock(%1)::text").arg(ChaveBloqueio), {numRegisto});
    if (!livre) return livre.error();
    const bool tomado = *livre == u"true";
    // A session lock isn't dropped by a failed statement or the end of a transaction, so the exits
    // below that don't hand over the lease give it back. It is given back only if this call took
    // it.
    auto solta = [&] {
        if (tomado)
            (void)Execucao::executa(cn, QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(ChaveBloqueio), {numRegisto});
    };
    Result<std::optional<QString>> existe =
        Execucao::primeiroValor(cn, QStringLiteral("SELECT COALESCE(ReparacaoEmUSO, '') FROM TabViaturasReparacoes WHERE NumRegisto = ?"),
                                {numRegisto});
    if (!existe) {
        solta();
        return existe.error();
    }
    Toma t;
    // The row is read whether or not the lock was obtained, so a repair that is gone is reported
    // as Eliminado and not as in use.
    if (!existe->has_value()) {
        solta();
        t.estado = Estado::Eliminado;
        return t;
    }
    // The login can be empty: the holder may have the lock and not yet have written its mark, or
    // the lock may belong to a delete in progress, which writes none.
    if (!tomado) {
        t.estado = Estado::EmUso;
        t.login = (**existe).trimmed();
        return t;
    }
    // Free, or a mark whose session is gone: ours now.
    if (Status s = Execucao::executa(cn, QStringLiteral("UPDATE TabViaturasReparacoes SET ReparacaoEmUSO = ? WHERE NumRegisto = ?"),
                                     {texto(login), numRegisto});
        !s) {
        solta();
        return s.error();
    }
    // The lease is filled in only after the mark is written, and the connection moves into it with
    // the session's lock still held. From here releasing is up to liberta or the destructor.
    t.estado = Estado::Tomado;
    t.arrendamento.m_cn = std::move(cn);
    t.arrendamento.m_numRegisto = numRegisto;
    return t;
}

// The number is set to 0 before anything else, so a second call, such as the destructor's after an
// explicit release, returns success without touching the database.
Status Arrendamento::liberta()
{
    const qint64 n = std::exchange(m_numRegisto, 0);
    if (n == 0 || !m_cn.isOpen()) return {};
    // The mark is blanked while the lock is still held. In the opposite order another session
    // could take the lock and write its login in between, and this update would then wipe that
    // login.
    Status s = Execucao::executa(m_cn, QStringLiteral("UPDATE TabViaturasReparacoes SET ReparacaoEmUSO = '' WHERE NumRegisto = ?"), {n});
    Status u = Execucao::executa(m_cn, QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(ChaveBloqueio), {n});
    m_cn.close();
    // The unlock and the close run even when blanking failed. The first failure is the one
    // returned: the update's if it failed, otherwise the unlock's outcome.
    return s ? u : s;
}

// ---- The delete

Result<Resultado> elimina(DbConnection &cn, qint64 numRegisto, const Auditoria &auditoria)
{
    Transacao t(cn);
    if (!t) return t.status().error();
    // The vehicle has to be known before it can be locked, so this first read is made without a
    // lock. What it finds is used only to choose the vehicle lock, and the row is read again
    // below.
    Result<std::optional<QString>> dono =
        Execucao::primeiroValor(cn, QStringLiteral("SELECT COALESCE(Viatura, '') FROM TabViaturasReparacoes WHERE NumRegisto = ?"),
                                {numRegisto});
    if (!dono) return dono.error();
    if (!dono->has_value()) return Resultado{Desfecho::Eliminado, numRegisto, {}};
    // Taken before the repair's own locks, in the same order as grava, so a save and a delete on
    // one vehicle queue up instead of each waiting for the other. Only a failure stops the delete;
    // the answer itself isn't looked at.
    if (Result<Resposta> b = DadosMovimentos::bloqueiaViatura(cn, **dono); !b) return b.error();
    // PostgreSQL keeps session and transaction advisory locks in one space, so this attempt fails
    // while a lease in another session holds the repair. A lock held by cn's own session doesn't
    // block it. The lock goes away with the transaction.
    Result<QString> livre =
        Execucao::valorUnico(cn, QStringLiteral("SELECT pg_try_advisory_xact_lock(%1)::text").arg(ChaveBloqueio), {numRegisto});
    if (!livre) return livre.error();
    if (*livre != u"true") {
        Result<QString> login = marca(cn, numRegisto);
        if (!login) return login.error();
        return Resultado{Desfecho::Recusado, numRegisto, textoEmUso(*login, QStringLiteral("Eliminar"))};
    }
    // Read again under a row lock, because the repair may have changed or gone between the first
    // read and the locks. The deletes below work from this vehicle and key, not from the earlier
    // values.
    const Result<std::optional<std::pair<QString, QString>>> q = Execucao::primeiro<std::pair<QString, QString>>(
        cn,
        QStringLiteral("SELECT COALESCE(Viatura, '') AS Viatura, COALESCE(Chave, '') AS Chave FROM TabViaturasReparacoes "
                       "WHERE NumRegisto = ? FOR UPDATE"),
        {numRegisto}, [](const Execucao::Registo &x) {
            return std::pair{x.value(QStringLiteral("Viatura")).toString(), x.value(QStringLiteral("Chave")).toString()};
        });
    if (!q) return q.error();
    if (!q->has_value()) return Resultado{Desfecho::Eliminado, numRegisto, {}};
    const auto &[viatura, chave] = **q;
    if (Status s = Execucao::executa(cn, QStringLiteral("DELETE FROM TabViaturasReparacoes WHERE NumRegisto = ?"), {numRegisto}); !s)
        return s.error();
    // A blank key doesn't identify this repair's lines or documents, so in that case only the
    // header is deleted.
    if (!chave.trimmed().isEmpty()) {
        // Another repair of the vehicle with the same key shares its lines and exits: they stay.
        Result<std::optional<QString>> partilhada = Execucao::primeiroValor(
            cn, QStringLiteral("SELECT 1 FROM TabViaturasReparacoes WHERE Viatura = ? AND Chave = ? LIMIT 1"), {viatura, chave});
        if (!partilhada) return partilhada.error();
        if (!partilhada->has_value()) {
            // The header is already deleted at this point, so the sharing check above counted only
            // other repairs. The three statements take the same two parameters in the same order;
            // the second joins them into one key, so vehicle "V1" and key "K9" remove the
            // documents filed under "V1K9".
            const QString dependentes[] = {
                QStringLiteral("DELETE FROM TabViaturasReparacoesLinhas WHERE Viatura = ? AND Chave = ?"),
                QStringLiteral("DELETE FROM HistoricoDocumentos WHERE Tabela = 'REPARACOES' AND Chave = ? || ?"),
                QStringLiteral("DELETE FROM MovProduto WHERE Viatura = ? AND TipoAfecta::text = 'S+' AND ChaveLiga = ?"),
            };
            for (const QString &sql : dependentes)
                if (Status s = Execucao::executa(cn, sql, {viatura, chave}); !s) return s.error();
        }
        // Documents filed under the key alone carry no vehicle, so a repair of any vehicle with
        // that key keeps them. This runs even when the check above found the lines shared.
        if (Status s = Execucao::executa(cn,
                                         QStringLiteral("DELETE FROM HistoricoDocumentos WHERE Tabela = 'REPARACOES' AND Chave = ? "
                                                        "AND NOT EXISTS (SELECT 1 FROM TabViaturasReparacoes o WHERE o.Chave = ?)"),
                                         {chave, chave});
            !s)
            return s.error();
    }
    // Called with the transaction still open, after the deletes have succeeded. An empty callback
    // is skipped.
    if (auditoria) auditoria(t);
    if (Status s = t.commit(); !s) return s.error();
    return Resultado{Desfecho::Feito, numRegisto, {}};
}

// ---- One repair

Result<std::optional<Reparacao>> le(DbConnection &cn, qint64 numRegisto)
{
    // Each column named once, for the SELECT list and for its member.
    static const std::pair<const char *, QString Reparacao::*> textos[] = {
        {"Viatura", &Reparacao::viatura}, {"Fornecedor", &Reparacao::fornecedor}, {"Condutor", &Reparacao::condutor},
        {"NumObra", &Reparacao::numObra}, {"Descricao", &Reparacao::descricao},   {"Data", &Reparacao::data},
        {"Hora", &Reparacao::hora},       {"DataFim", &Reparacao::dataFim},       {"HoraFim", &Reparacao::horaFim},
        {"Chave", &Reparacao::chave},     {"Identifica", &Reparacao::identifica}};
    static const std::pair<const char *, Money Reparacao::*> montantes[] = {{"NumKilometros", &Reparacao::numKilometros},
                                                                            {"DespesasMaterial", &Reparacao::despesasMaterial},
                                                                            {"DespesasServicos", &Reparacao::despesasServicos}};
    // The SELECT list is built from the same tables that later fill the struct, so a new text or
    // amount field needs an entry there and a member in Reparacao. Each column keeps its own name
    // as alias, which is how the reader finds it.
    QStringList colunas{QStringLiteral("NumRegisto")};
    for (const auto &t : textos) colunas << QStringLiteral("COALESCE(%1, '') AS %1").arg(QLatin1String(t.first));
    colunas << QStringLiteral("COALESCE(Interna, 1) AS Interna");
    for (const auto &m : montantes) colunas << QStringLiteral("%1::text AS %1").arg(QLatin1String(m.first));
    Result<std::optional<Reparacao>> lida = Execucao::primeiro<Reparacao>(
        cn, QStringLiteral("SELECT %1 FROM TabViaturasReparacoes WHERE NumRegisto = ?").arg(colunas.join(QStringLiteral(", "))),
        {numRegisto}, [](const Execucao::Registo &x) -> Result<Reparacao> {
            Reparacao r;
            r.numRegisto = x.value(QStringLiteral("NumRegisto")).toLongLong();
            x.textos(r, textos);
            r.interna = x.value(QStringLiteral("Interna")).toInt() != 0;
            if (Status s = x.montantes(r, montantes); !s) return s.error();
            return r;
        });
    if (!lida) return lida.error();
    if (!lida->has_value()) return std::optional<Reparacao>();
    Reparacao r = **lida;
    // This read can write. The new identity is stored before the repair is returned, so the next
    // read finds the same one; if storing fails, the whole read fails.
    if (r.identifica.trimmed().isEmpty()) {
        r.identifica = GetUID::GetUID();
        if (Status s = Execucao::executa(cn, QStringLiteral("UPDATE TabViaturasReparacoes SET Identifica = ? WHERE NumRegisto = ?"),
                                         {r.identifica, numRegisto});
            !s)
            return s.error();
    }
    return std::optional<Reparacao>(r);
}

// A repair that doesn't exist and one without a picture both give empty bytes, so the caller can't
// tell them apart here. Other failures are returned.
Result<QByteArray> foto(DbConnection &cn, qint64 numRegisto)
{
    Result<std::optional<QByteArray>> b = Libpq::leColuna(cn, Tabela, QStringLiteral("Foto"), QStringLiteral("NumRegisto = ?"), {numRegisto});
    if (!b) {
        if (b.error().number == ErrorBox::SemRegistoActual) return QByteArray();
        return b.error();
    }
    return b->value_or(QByteArray());
}

// The two parameters are the vehicle and then the key. Descriptions of technician and intervention
// are looked up at each read, while the part's description is the one stored in the line.
// AccaoRegisto and DataRegisto are constant empty columns, not read from the table.
QString sqlLinhas()
{
    // Builds one lookup that gives '' for an unknown code and a single row for a repeated one. For
    // TabPecas, Peca and Tipo it selects d.Tipo from TabPecas where d.Codigo = l.Peca, lowest
    // NumRegisto first.
    auto descricao = [](const char *tabela, const char *coluna, const char *campo) {
        return QStringLiteral("COALESCE((SELECT d.%3 FROM %1 d WHERE d.Codigo = l.%2 ORDER BY d.NumRegisto LIMIT 1), '')")
            .arg(QLatin1String(tabela), QLatin1String(coluna), QLatin1String(campo));
    };
    return QStringLiteral("SELECT l.NumRegisto, COALESCE(l.Intervencao, '') AS Intervencao, COALESCE(l.Tecnico, '') AS Tecnico, "
                          "%1 AS TecnicoDesc, %2 AS IntervencaoDesc, COALESCE(l.Peca, '') AS Peca, "
                          "COALESCE(l.PecaDesc, '') AS PecaDesc, %3 AS PecaTipo, l.Quantidade, l.Preco, l.Total, "
                          "COALESCE(l.Observacao, '') AS Observacao, COALESCE(l.GuiaData, '') AS GuiaData, "
                          "COALESCE(l.GuiaNumero, '') AS GuiaNumero, l.ProximaRevisao, "
                          "COALESCE(l.DataProximaRevisao, '') AS DataProximaRevisao, '' AS AccaoRegisto, '' AS DataRegisto, l.TxIva "
                          "FROM TabViaturasReparacoesLinhas l WHERE l.Viatura = ? AND l.Chave = ? "
                          "ORDER BY l.Intervencao, l.NumRegisto")
        .arg(descricao("TabTecnicos", "Tecnico", "Descricao"), descricao("TabIntervencoes", "Intervencao", "Descricao"),
             descricao("TabPecas", "Peca", "Tipo"));
}

// Uses the same table tag and key that grava passes when it stores the documents.
Result<QList<Documento>> documentos(DbConnection &cn, const QString &chave)
{
    return DocumentosMovimento::lista(cn, TabelaDocumentos, chave);
}

// Supplier "F001", date "2024-05-10" and time 09:30:15 give "F0012024-05-10093015". There is no
// separator and no vehicle in it, so uniqueness rests on the check in grava. An invalid time adds
// nothing to the key.
QString chave(const QString &fornecedor, const QString &data, const QTime &hora)
{
    return fornecedor + data + hora.toString(QStringLiteral("HHmmss"));
}

// ---- The save

namespace {

// Inserts the row and, for an internal repair, its stock exit, both on the caller's connection and
// so in its transaction. The key and the internal flag are passed apart from g because grava may
// have replaced the values the editor sent.
Status insereLinha(DbConnection &cn, const Gravacao &g, const QString &chaveReparacao, bool interna, const Linha &l,
                   const QString &dataSaida)
{
    const QString sql = QStringLiteral(
        "INSERT INTO TabViaturasReparacoesLinhas (Viatura, Chave, Intervencao, Tecnico, Peca, PecaDesc, Quantidade, Preco, "
        "TxIva, Total, GuiaData, GuiaNumero, Observacao, ProximaRevisao, DataProximaRevisao) "
        "VALUES (?, ?, ?, ?, ?, ?, ?::numeric, ?::numeric, ?::numeric, ?::numeric, ?, ?, ?, ?::numeric, ?)");
    if (Status s = Execucao::executa(cn, sql,
                                     {texto(g.r.viatura), texto(chaveReparacao), texto(l.intervencao), texto(l.tecnico),
                                      texto(l.peca), texto(l.pecaDesc), l.quantidade.toSql(), l.preco.toSql(), l.txIva.toSql(),
                                      l.total.toSql(), texto(l.guiaData), texto(l.guiaNumero), texto(l.observacao),
                                      l.proximaRevisao.toSql(), texto(l.dataProximaRevisao)});
        !s)
        return s;
    // A line without a part (labour typed with no service item) moves no stock.
    if (!interna || l.peca.trimmed().isEmpty()) return {};
    // The exit carries the repair's key and the line's own part, quantity and price. The removal
    // pass in grava later finds the exit by those values, so they must stay equal to what the line
    // stores.
    DadosAuto::MovimentoProduto m = DadosAuto::saidaDeStock(
        QStringLiteral("Repar./Manut."), g.r.viatura, dataSaida, {l.peca, l.pecaDesc, l.quantidade, l.preco, l.total},
        QStringLiteral("Viatura ") + g.r.viatura + QStringLiteral(" // Reparação nº ") + g.r.numObra, chaveReparacao);
    m.strPGuiaData = l.guiaData;
    m.strGuiaNumero = l.guiaNumero;
    if (Result<qint64> n = Auto.LancaMovProduto_lng(m, cn); !n) return n.error();
    return {};
}

} // namespace

// The order matters: locks and refusals first, then the key, the header, the photo, the lines and
// the documents. The later steps need the final key or the NumRegisto that the header insert
// returns.
Result<Resultado> grava(DbConnection &cn, const Gravacao &g)
{
    const Reparacao &r = g.r;
    Transacao t(cn);
    if (!t) return t.status().error();
    Result<Resposta> viatura = DadosMovimentos::bloqueiaViatura(cn, r.viatura);
    if (!viatura) return viatura.error();
    if (*viatura == Resposta::Nao) return Resultado{Desfecho::Eliminado, r.numRegisto, {}};

    QString chaveReparacao;
    bool interna = r.interna;
    // A repair without a number is inserted whatever the mode says.
    const bool novo = g.modo == u"N" || r.numRegisto == 0;
    if (!novo) {
        const Result<std::optional<std::pair<QString, bool>>> q = Execucao::primeiro<std::pair<QString, bool>>(
            cn,
            QStringLiteral("SELECT COALESCE(Chave, '') AS Chave, COALESCE(Interna, 1) AS Interna FROM TabViaturasReparacoes "
                           "WHERE NumRegisto = ? FOR UPDATE"),
            {r.numRegisto}, [](const Execucao::Registo &x) {
                return std::pair{x.value(QStringLiteral("Chave")).toString(), x.value(QStringLiteral("Interna")).toInt() != 0};
            });
        if (!q) return q.error();
        if (!q->has_value()) return Resultado{Desfecho::Eliminado, r.numRegisto, {}};
        // For an existing repair the stored key and internal flag replace those from the editor.
        // The update below doesn't write Interna, so whether lines move stock follows the value
        // already in the database.
        std::tie(chaveReparacao, interna) = **q;
    }

    // The lock comes before the check, so of two saves with the same number the second waits for
    // the first to end before it looks. With 1 the lock covers all repairs, with 2 only those of
    // the supplier, which matches what obraAtribuida counts. With other values numbers may repeat.
    if (g.controlaNumObra == 1 || g.controlaNumObra == 2) {
        if (Status s = bloqueia(cn, "TabViaturasReparacoes.NumObra", g.controlaNumObra == 2 ? r.fornecedor : QString()); !s)
            return s.error();
        Result<Resposta> tomada = obraAtribuida(cn, g.controlaNumObra, r.numObra, r.fornecedor, novo ? 0 : r.numRegisto);
        if (!tomada) return tomada.error();
        if (*tomada == Resposta::Sim) return Resultado{Desfecho::Recusado, r.numRegisto, TextoObraAtribuida};
    }

    QTime hora = g.agora.isValid() ? g.agora : QTime::currentTime();
    // True for a new repair, and also for an existing one stored with a blank key, which gets its
    // key at this save.
    const bool formaChave = chaveReparacao.trimmed().isEmpty();
    if (formaChave) {
        // Two repairs of one supplier and date saved in one second would share it: the second moves on.
        for (int tentativa = 0;; ++tentativa) {
            // If the key ending in 093015 is taken, the next try ends in 093016. The lock is taken
            // before the look-up so that two saves can't both find one key free, and locks on
            // rejected keys stay until the transaction ends. After 23:59:59 the time wraps to
            // 00:00:00 while the date in the key stays the same.
            chaveReparacao = chave(r.fornecedor, r.data, hora);
            if (Status s = bloqueia(cn, "TabViaturasReparacoes.Chave", chaveReparacao); !s) return s.error();
            Result<std::optional<QString>> existe = Execucao::primeiroValor(
                cn, QStringLiteral("SELECT 1 FROM TabViaturasReparacoes WHERE Chave = ? LIMIT 1"), {chaveReparacao});
            if (!existe) return existe.error();
            if (!existe->has_value()) break;
            // A day has 86400 seconds, so by now each time of day has been tried for this supplier
            // and date, and going on would only repeat them.
            if (tentativa >= 86400) return Execucao::falha(QStringLiteral("Não há chave livre para a reparação."));
            hora = hora.addSecs(1);
        }
    }
    // With a key formed just now this is the same time as in the key, including any seconds added.
    // With an older key it is the time of this save and need not match.
    const QString complemento = hora.toString(QStringLiteral("HHmmss"));

    qint64 numRegisto = r.numRegisto;
    // These values are shared by both statements and bound by position, so their order has to
    // match the insert's columns after Chave and the update's SET list. A column added here must
    // go into both.
    const QVariantList comuns{texto(r.identifica), texto(r.condutor), texto(r.hora),   texto(r.data),
                              texto(r.dataFim),    texto(r.horaFim),  texto(r.numObra), texto(r.descricao),
                              r.numKilometros.toSql(), r.despesasMaterial.toSql(), r.despesasServicos.toSql(),
                              complemento, texto(MainMod::Utilizador)};
    if (novo) {
        QVariantList v{texto(r.viatura), texto(r.fornecedor), int(interna ? 1 : 0), chaveReparacao};
        v += comuns;
        Result<QString> n = Execucao::valorUnico(
            cn,
            QStringLiteral("INSERT INTO TabViaturasReparacoes (Viatura, Fornecedor, Interna, Chave, Identifica, Condutor, Hora, "
                           "Data, DataFim, HoraFim, NumObra, Descricao, NumKilometros, DespesasMaterial, DespesasServicos, "
                           "ComplementoChave, Utilizador, DataSys, ReparacaoEmUSO) VALUES (?, ?, ?::smallint, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?::numeric, ?::numeric, ?::numeric, ?, ?, LOCALTIMESTAMP(0), '') RETURNING NumRegisto"),
            v);
        if (!n) return n.error();
        numRegisto = n->toLongLong();
    } else {
        QVariantList v = comuns;
        // A null parameter makes COALESCE(?, Chave) keep the stored key, so a key is written only
        // when it was formed in this save. Changing an existing key would cut the repair off from
        // its lines and documents.
        v << (formaChave ? QVariant(chaveReparacao) : QVariant()) << numRegisto;
        if (Status s = Execucao::executa(
                cn,
                QStringLiteral("UPDATE TabViaturasReparacoes SET Identifica = ?, Condutor = ?, Hora = ?, Data = ?, DataFim = ?, "
                               "HoraFim = ?, NumObra = ?, Descricao = ?, NumKilometros = ?::numeric, DespesasMaterial = ?::numeric, "
                               "DespesasServicos = ?::numeric, ComplementoChave = ?, Utilizador = ?, DataSys = LOCALTIMESTAMP(0), "
                               "Chave = COALESCE(?, Chave) WHERE NumRegisto = ?"),
                v);
            !s)
            return s.error();
    }
    // Written after the header, because a new repair has no row or number before that. An
    // unchanged photo isn't touched.
    if (g.foto.altera)
        if (Status s = Libpq::gravaColuna(cn, Tabela, QStringLiteral("Foto"), g.foto.bytes, QStringLiteral("NumRegisto = ?"), {numRegisto});
            !s)
            return s.error();

    // Removal pass: altered and deleted lines lose their row and their one exit; an altered line
    // goes in again as new, its exit keeping the old date.
    QList<Linha> linhas = g.linhas;
    // Parallel to restantes: the two lists are appended together, and the insertion pass reads
    // them with one index.
    QList<QString> datasSaida;
    QList<Linha> restantes;
    for (Linha l : linhas) {
        const QString accao = l.accao.trimmed().toUpper();
        QString dataSaida;
        // A line with number 0 was never stored, so there is no row or exit to remove. One marked
        // as altered is then simply inserted.
        if ((accao == u"ALTERADO" || accao == u"ELIMINADO") && l.numRegisto != 0) {
            const Result<std::optional<DadosAuto::PecaSaida>> q = Execucao::primeiro<DadosAuto::PecaSaida>(
                cn,
                QStringLiteral("SELECT COALESCE(Peca, '') AS Peca, COALESCE(Quantidade, 0)::text AS Quantidade, "
                               "COALESCE(Preco, 0)::text AS Preco "
                               "FROM TabViaturasReparacoesLinhas WHERE Viatura = ? AND Chave = ? AND NumRegisto = ? FOR UPDATE"),
                {texto(r.viatura), chaveReparacao, l.numRegisto}, [](const Execucao::Registo &x) -> Result<DadosAuto::PecaSaida> {
                    DadosAuto::PecaSaida p;
                    p.codigo = x.value(QStringLiteral("Peca")).toString();
                    Result<Money> qt = x.montante(QStringLiteral("Quantidade")), pr = x.montante(QStringLiteral("Preco"));
                    if (!qt) return qt.error();
                    if (!pr) return pr.error();
                    p.quantidade = *qt;
                    p.preco = *pr;
                    return p;
                });
            if (!q) return q.error();
            if (q->has_value()) {
                const DadosAuto::PecaSaida &antes = **q;
                // The exit is looked up by the part, quantity and price stored in the database,
                // since the editor's line may already have new ones. If the quantity goes from 2
                // to 3, the exit with 2 is removed, its date kept, and the line returns with 3 on
                // that date. Removals finish before insertions start, so a new exit with equal
                // values can't be taken for an old one.
                Result<std::optional<QString>> data =
                    DadosAuto::eliminaSaidaDaLinha(cn, r.viatura, chaveReparacao, antes.codigo, antes.quantidade, antes.preco);
                if (!data) return data.error();
                dataSaida = data->value_or(QString());
                if (Status s = Execucao::executa(cn, QStringLiteral("DELETE FROM TabViaturasReparacoesLinhas WHERE NumRegisto = ?"),
                                                 {l.numRegisto});
                    !s)
                    return s.error();
            }
        }
        if (accao == u"ELIMINADO") continue;
        if (accao == u"ALTERADO") l.accao = QStringLiteral("NOVO");
        restantes.append(l);
        datasSaida.append(dataSaida);
    }
    for (qsizetype i = 0; i < restantes.size(); ++i) {
        // Runs for unmarked lines too, so its index is the position among the lines that weren't
        // deleted, not among those inserted. A failure here ends the save before the commit.
        if (g.passo)
            if (Status s = g.passo(int(i)); !s) return s.error();
        const Linha &l = restantes[i];
        // A line without a mark keeps its row, its number and its exit as they are.
        if (l.accao.trimmed().toUpper() != u"NOVO") continue;
        // The date is empty for a new line and for an altered one whose old exit wasn't found.
        // Both take today's date from the caller.
        const QString dataSaida = datasSaida[i].isEmpty() ? g.hoje : datasSaida[i];
        if (Status s = insereLinha(cn, g, chaveReparacao, interna, l, dataSaida); !s) return s.error();
    }

    // Uses the key settled above, which for a new repair exists only from this save on, so
    // g.r.chave wouldn't do here.
    if (Status s = DocumentosMovimento::grava(cn, TabelaDocumentos, chaveReparacao, g.documentos, g.conteudos); !s)
        return s.error();
    if (g.auditoria) g.auditoria(t);
    if (Status s = t.commit(); !s) return s.error();
    return Resultado{Desfecho::Feito, numRegisto, {}};
}

// ---- Work-order numbers, immobilisations, parts

Result<QString> proximaObra(DbConnection &cn, qint16 controla, const QString &fornecedor)
{
    // Takes no lock, so two editors can be offered the same number. It is a proposal, and grava
    // checks it again under a lock when the repair is saved.
    Result<QString> n = controla >= 2 ? MainMod::ProximoCodigo(QStringLiteral("NumObra"), Tabela, cn, QStringLiteral(" and Fornecedor = ?"),
                                                               {texto(fornecedor)})
                                      : MainMod::ProximoCodigo(QStringLiteral("NumObra"), Tabela, cn);
    if (!n) return n.error();
    // "42" becomes "0000000042". A number already longer than ten digits is left whole.
    return n->rightJustified(10, u'0');
}

Result<Resposta> obraAtribuida(DbConnection &cn, qint16 controla, const QString &numObra, const QString &fornecedor,
                           qint64 numRegisto)
{
    if (controla != 1 && controla != 2) return Resposta::Nao;
    // The repair being saved is left out, so it can keep its own number. A new repair passes 0 to
    // exclude none. A NULL number compares as an empty one.
    QString sql = QStringLiteral("SELECT count(*) FROM TabViaturasReparacoes WHERE COALESCE(NumObra, '') = ? AND NumRegisto <> ?");
    QVariantList v{texto(numObra), numRegisto};
    if (controla == 2) {
        sql += QStringLiteral(" AND Fornecedor = ?");
        v << texto(fornecedor);
    }
    Result<QString> n = Execucao::valorUnico(cn, sql, v);
    if (!n) return n.error();
    return resposta(n->toLongLong() > 0);
}

Result<Resposta> imobilizada(DbConnection &cn, const QString &viatura, const QString &data)
{
    // Dates are compared as text, which gives calendar order only in the form yyyy-mm-dd. Both
    // ends count: from 2024-03-01 to 2024-03-05 covers the 5th but not the 6th. With neither start
    // date filled in, the comparison is NULL and the row doesn't match.
    Result<std::optional<QString>> v = Execucao::primeiroValor(
        cn,
        QStringLiteral("SELECT 1 FROM TabViaturasImobilizacoes WHERE Viatura = ? "
                       "AND COALESCE(NULLIF(DataInicioIntervencao, ''), NULLIF(Data, '')) <= ? "
                       "AND (COALESCE(DataEntrega, '') = '' OR DataEntrega >= ?) LIMIT 1"),
        {texto(viatura), texto(data), texto(data)});
    if (!v) return v.error();
    return resposta(v->has_value());
}

Result<Resposta> controlaImobilizacoes(DbConnection &cn)
{
    Result<std::optional<QString>> v = Execucao::primeiroValor(
        cn, QStringLiteral("SELECT COALESCE(ControlaImobilNasRepara, 0) FROM ParamGeral ORDER BY NumRegisto LIMIT 1"));
    if (!v) return v.error();
    // No parameter row gives an empty string, which converts to 0 and so to a negative answer.
    // Values other than 1 also mean no.
    return resposta(v->value_or(QString()).toInt() == 1);
}

Result<std::optional<Peca>> peca(DbConnection &cn, const QString &codigo)
{
    // When a code is repeated the lowest NumRegisto wins. A price or revision duration that can't
    // be converted fails the whole read instead of returning a part with a wrong amount.
    return Execucao::primeiro<Peca>(
        cn,
        QStringLiteral("SELECT COALESCE(Descricao, '') AS Descricao, COALESCE(Tipo, '') AS Tipo, COALESCE(Diversos, 0) AS Diversos, "
                       "COALESCE(ControloRevisao, 0) AS ControloRevisao, Preco::text AS Preco, RevisaoDuaracao::text AS RevisaoDuaracao "
                       "FROM TabPecas WHERE Codigo = ? ORDER BY NumRegisto LIMIT 1"),
        {texto(codigo)}, [](const Execucao::Registo &x) -> Result<Peca> {
            Peca p;
            p.descricao = x.value(QStringLiteral("Descricao")).toString();
            p.tipo = x.value(QStringLiteral("Tipo")).toString();
            p.diversos = x.value(QStringLiteral("Diversos")).toInt() != 0;
            // Only the value 1 turns revision control on, while for Diversos any value other than
            // zero counts as true.
            p.controloRevisao = x.value(QStringLiteral("ControloRevisao")).toInt() == 1;
            Result<Money> preco = x.montante(QStringLiteral("Preco")), duracao = x.montante(QStringLiteral("RevisaoDuaracao"));
            if (!preco) return preco.error();
            if (!duracao) return duracao.error();
            p.preco = *preco;
            p.revisaoDuracao = *duracao;
            return p;
        });
}

} // namespace DadosReparacoes
