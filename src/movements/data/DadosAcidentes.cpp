/*
 * Reads, saves and deletes the rows of TabViaturasAcidentes, with the photo moved apart from the
 * other columns and the documents reached by a text key instead of the row's number. The reads are
 * single queries that open no transaction. The save and the delete each open one Transacao, read
 * the stored row under lock, build the documents' key from it and commit last, so a failure on the
 * way returns before the commit. The vehicle's lock comes before the accident's row in the save,
 * and the key's lock comes before the search for another accident in the delete.
 */
#include "movements/data/DadosAcidentes.h"

#include "db/Catalogo.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/Libpq.h"
#include "db/Transacao.h"


namespace DadosAcidentes {

using DadosMovimentos::Desfecho;

namespace {

// Callers look the table up before opening a Transacao, so a failed lookup ends the call with
// nothing begun.
Result<const Catalogo::Tabela *> tabela() { return Catalogo::empresa().procura(Tabela); }

// Another accident than `numRegisto` of that vehicle, driver and date.
Result<Resposta> outroComAChave(DbConnection &cn, qint64 numRegisto, const QString &viatura, const QString &condutor,
                                const QString &data)
{
    // COALESCE makes a NULL column equal to an empty text. A plain = on NULL never matches, and a
    // row lacking its driver or date would then be overlooked as a sharer of the documents.
    Result<std::optional<QString>> v = Execucao::primeiroValor(
        cn,
        QStringLiteral("SELECT 1 FROM TabViaturasAcidentes WHERE NumRegisto <> ? AND COALESCE(Viatura, '') = ? "
                       "AND COALESCE(Condutor, '') = ? AND COALESCE(Data, '') = ? LIMIT 1"),
        {numRegisto, viatura, condutor, data});
    if (!v) return v.error();
    return v->has_value() ? Resposta::Sim : Resposta::Nao;
}

} // namespace

Result<QList<LinhaLista>> lista(DbConnection &cn, const QString &viatura)
{
    // The sort uses the raw t.Data, not the COALESCE shown, so an accident with a NULL date comes
    // last although its text is empty.
    const QString sql = QStringLiteral("SELECT t.NumRegisto, COALESCE(t.Condutor, '') AS Condutor, %1 AS CondutorNome, "
                                       "COALESCE(t.Data, '') AS Data, COALESCE(t.Hora, '') AS Hora, COALESCE(t.Zona, '') AS Zona "
                                       "FROM TabViaturasAcidentes t WHERE t.Viatura = ? ORDER BY t.Data, t.NumRegisto")
                            .arg(DadosMovimentos::descricaoDe(QStringLiteral("TabCondutores"), QStringLiteral("Condutor")));
    return Execucao::lista<LinhaLista>(cn, SqlStatement{sql, {viatura}}, {}, [](const Linha &l) {
        // Filled by position: the values must follow LinhaLista's field order, and since all but
        // the first are texts, a swap would still compile.
        return LinhaLista{l.valor(QStringLiteral("NumRegisto")).toLongLong(), l.texto(QStringLiteral("Condutor")), l.texto(QStringLiteral("CondutorNome")), l.texto(QStringLiteral("Data")),
                          l.texto(QStringLiteral("Hora")), l.texto(QStringLiteral("Zona"))};
    });
}

Result<std::optional<Linha>> le(DbConnection &cn, qint64 numRegisto)
{
    Result<const Catalogo::Tabela *> t = tabela();
    if (!t) return t.error();
    // The photo is read apart and in binary (foto): through the row it came a second time, as
    // text twice its size.
    QStringList colunas;
    // The columns come from the catalogue, so one added there is read without a change here; the
    // name is compared without case so that Foto is left out however it is spelt.
    for (const Catalogo::Coluna &c : (*t)->colunas)
        if (c.nome.compare(u"Foto", Qt::CaseInsensitive) != 0) colunas << c.nome;
    return Linhas::carrega(cn, **t, Linhas::Chave::numero(numRegisto), colunas);
}

Result<QByteArray> foto(DbConnection &cn, qint64 numRegisto)
{
    Result<std::optional<QByteArray>> b =
        Libpq::leColuna(cn, Tabela, QStringLiteral("Foto"), QStringLiteral("NumRegisto = ?"), {numRegisto});
    if (!b) {
        // An accident that is gone answers like one without a photo; le is the call that tells the
        // two apart.
        if (b.error().number == Libpq::SemRegisto) return QByteArray();
        return b.error();
    }
    return b->value_or(QByteArray());
}

Result<Resultado> grava(DbConnection &cn, const Gravacao &g)
{
    Result<const Catalogo::Tabela *> t = tabela();
    if (!t) return t.error();
    const QString viatura = g.linha.texto(QStringLiteral("Viatura"));
    Transacao tr(cn);
    if (!tr) return tr.status().error();
    Result<Resposta> existe = DadosMovimentos::bloqueiaViatura(cn, viatura);
    if (!existe) return existe.error();
    // Eliminado therefore stands for a missing vehicle as well as for a missing accident.
    if (*existe == Resposta::Nao) return Resultado{Desfecho::Eliminado, 0, {}};
    qint64 n = g.numRegisto;
    QString condutor = g.linha.texto(QStringLiteral("Condutor")), data = g.linha.texto(QStringLiteral("Data"));
    if (n != 0) {
        Result<std::optional<Linha>> guardada = Linhas::carregaParaAlterar(
            cn, **t, Linhas::Chave::numero(n), {QStringLiteral("Viatura"), QStringLiteral("Condutor"), QStringLiteral("Data")});
        if (!guardada) return guardada.error();
        // Deleted by another user since the editor read it: nothing is written again.
        if (!*guardada) return Resultado{Desfecho::Eliminado, 0, {}};
        // The documents already lie under the stored driver and date, so these replace the
        // editor's before the key is built. With 00012 stored and 00015 sent, the key keeps 00012.
        condutor = (*guardada)->texto(QStringLiteral("Condutor"));
        data = (*guardada)->texto(QStringLiteral("Data"));
        Linha l;
        // The three parts of the key are left out of the update: changing one would part the row
        // from its documents.
        for (const auto &[coluna, valor] : g.linha.valores())
            if (coluna.compare(u"Condutor", Qt::CaseInsensitive) != 0 && coluna.compare(u"Data", Qt::CaseInsensitive) != 0 &&
                coluna.compare(u"Viatura", Qt::CaseInsensitive) != 0)
                l.define(coluna, valor);
        if (Status s = Linhas::actualiza(cn, **t, Linhas::Chave::numero(n), l); !s) return s.error();
    } else {
        Result<std::optional<qint64>> novo = Linhas::insere(cn, **t, g.linha);
        if (!novo) return novo.error();
        // The photo below is written by this number, so the row has to be inserted first.
        n = novo->value_or(0);
    }
    // An empty array is written too and so clears the picture; a nullopt skips the write.
    if (g.foto)
        if (Status s = Libpq::gravaColuna(cn, Tabela, QStringLiteral("Foto"), *g.foto, QStringLiteral("NumRegisto = ?"), {n}); !s)
            return s.error();
    if (Status s = DocumentosMovimento::grava(cn, TabelaDocumentos, chave(viatura, condutor, data), g.documentos, g.conteudos); !s)
        return s.error();
    // Optional, and reached once the row, photo and documents have all been written; it receives
    // the transaction while it is still open.
    if (g.auditoria) g.auditoria(tr);
    if (Status s = tr.commit(); !s) return s.error();
    return Resultado{Desfecho::Feito, n, {}};
}

Result<Resultado> elimina(DbConnection &cn, qint64 numRegisto, const Auditoria &auditoria)
{
    Result<const Catalogo::Tabela *> t = tabela();
    if (!t) return t.error();
    Transacao tr(cn);
    if (!tr) return tr.status().error();
    Result<std::optional<Linha>> guardada = Linhas::carregaParaAlterar(
        cn, **t, Linhas::Chave::numero(numRegisto), {QStringLiteral("Viatura"), QStringLiteral("Condutor"), QStringLiteral("Data")});
    if (!guardada) return guardada.error();
    if (!*guardada) return Resultado{Desfecho::Eliminado, numRegisto, {}};
    // Copied before the delete, which removes the one place the key can be taken from.
    const QString viatura = (*guardada)->texto(QStringLiteral("Viatura")), condutor = (*guardada)->texto(QStringLiteral("Condutor")),
                  data = (*guardada)->texto(QStringLiteral("Data"));
    // Two deletes of accidents sharing the key take turns, so that the later sees the earlier's.
    if (Status s = Execucao::executa(cn, QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"),
                                     {TabelaDocumentos + u'|' + chave(viatura, condutor, data)});
        !s)
        return s.error();
    if (Status s = Linhas::elimina(cn, **t, Linhas::Chave::numero(numRegisto)); !s) return s.error();
    // If accidents 7 and 8 share a key, deleting 7 finds 8 and keeps the documents; deleting 8
    // afterwards finds none and removes them.
    Result<Resposta> outro = outroComAChave(cn, numRegisto, viatura, condutor, data);
    if (!outro) return outro.error();
    if (*outro == Resposta::Nao)
        if (Status s = Execucao::executa(cn, QStringLiteral("DELETE FROM HistoricoDocumentos WHERE Tabela = ? AND Chave = ?"),
                                         {TabelaDocumentos, chave(viatura, condutor, data)});
            !s)
            return s.error();
    if (auditoria) auditoria(tr);
    if (Status s = tr.commit(); !s) return s.error();
    return Resultado{Desfecho::Feito, numRegisto, {}};
}

} // namespace DadosAcidentes
