/*
 * Loads and saves single events through the table description in the catalogue, which each
 * operation but proximoCodigo looks up first. A missing row is reported as an empty optional,
 * apart from real errors. Saving does the write and the audit entry around one transaction, and
 * the caller gets back the record number.
 */
#include "events/data/DadosEventos.h"

#include "db/AuditLog.h"
#include "db/Catalogo.h"
#include "db/Linha.h"
#include "db/Openers.h"
#include "db/Transacao.h"

namespace DadosEventos {

namespace {

// le treats only "S" as true, so both sides must keep to this pair.
QString sn(bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); }

} // namespace

Result<std::optional<Evento>> le(DbConnection &cn, qint64 numRegisto)
{
    Result<const Catalogo::Tabela *> t = Catalogo::empresa().procura(Tabela);
    if (!t) return t.error();
    const Result<std::optional<Linha>> l = Linhas::carrega(cn, **t, Linhas::Chave::numero(numRegisto));
    if (!l) return l.error();
    if (!*l) return std::optional<Evento>();
    const Linha &r = **l;
    Evento e;
    e.codigo = r.texto(QStringLiteral("Codigo"));
    e.viatura = r.texto(QStringLiteral("Viatura"));
    e.assunto = r.texto(QStringLiteral("Assunto"));
    e.descricao = r.texto(QStringLiteral("Descricao"));
    e.avisoData = r.texto(QStringLiteral("Aviso_Data"));
    e.avisoHora = r.texto(QStringLiteral("Aviso_Hora"));
    e.execucaoData = r.texto(QStringLiteral("Execucao_Data"));
    e.execucaoHora = r.texto(QStringLiteral("Execucao_Hora"));
    e.identifica = r.texto(QStringLiteral("Identifica"));
    // Anything but "S", an empty value included, reads as false and is stored as "N" on the next
    // save.
    e.inibirMensagens = r.texto(QStringLiteral("InibirMensagens")) == u"S";
    e.executado = r.texto(QStringLiteral("Executado")) == u"S";
    return std::optional<Evento>(e);
}

Result<QString> proximoCodigo(DbConnection &cn) { return MainMod::ProximoCodigo(QStringLiteral("Codigo"), Tabela, cn); }

Result<Resposta> existeCodigo(DbConnection &cn, const QString &codigo)
{
    Result<const Catalogo::Tabela *> t = Catalogo::empresa().procura(Tabela);
    if (!t) return t.error();
    // Only NumRegisto is requested, since just the row's presence matters.
    const Result<std::optional<Linha>> l =
        Linhas::carrega(cn, **t, Linhas::Chave::codigo(codigo), {QStringLiteral("NumRegisto")});
    if (!l) return l.error();
    return l->has_value() ? Resposta::Sim : Resposta::Nao;
}

// Mode "N" inserts; any other value updates the row `numRegisto`. An empty result means that the
// row to update no longer exists, with nothing written.
Result<std::optional<qint64>> grava(DbConnection &cn, const QString &modo, qint64 numRegisto, const Evento &e)
{
    Result<const Catalogo::Tabela *> t = Catalogo::empresa().procura(Tabela);
    if (!t) return t.error();
    Linha l;
    l.define(QStringLiteral("Identifica"), e.identifica);
    l.define(QStringLiteral("Viatura"), e.viatura);
    l.define(QStringLiteral("Assunto"), e.assunto);
    l.define(QStringLiteral("Descricao"), e.descricao);
    l.define(QStringLiteral("Aviso_Data"), e.avisoData);
    l.define(QStringLiteral("Aviso_Hora"), e.avisoHora);
    l.define(QStringLiteral("Execucao_Data"), e.execucaoData);
    l.define(QStringLiteral("Execucao_Hora"), e.execucaoHora);
    l.define(QStringLiteral("InibirMensagens"), sn(e.inibirMensagens));
    l.define(QStringLiteral("Executado"), sn(e.executado));
    // Opened before the first write; each early return below leaves without reaching the commit.
    Transacao tr(cn);
    if (!tr) return tr.status().error();
    qint64 n = numRegisto;
    if (modo == u"N") {
        // The code is set only on insertion, so an update never changes the stored one, even
        // though e.codigo still appears in the audit text.
        l.define(QStringLiteral("Codigo"), e.codigo);
        const Result<std::optional<qint64>> novo = Linhas::insere(cn, **t, l);
        if (!novo) return novo.error();
        // An insertion that yields no number is returned as 0.
        n = novo->value_or(0);
    } else {
        // The row is fetched for alteration inside the transaction before it is updated, which is
        // how a deleted record is noticed.
        const Result<std::optional<Linha>> actual =
            Linhas::carregaParaAlterar(cn, **t, Linhas::Chave::numero(numRegisto), {QStringLiteral("NumRegisto")});
        if (!actual) return actual.error();
        if (!*actual) return std::optional<qint64>();
        if (Status s = Linhas::actualiza(cn, **t, Linhas::Chave::numero(numRegisto), l); !s) return s.error();
    }
    // Handed to the transaction before the commit and only once the write has succeeded. Code "12"
    // with subject "Revisão" is logged as "12 - Revisão".
    SPMod::GravaLogDepoisDoCommit(tr, QStringLiteral("MV"), modo, e.codigo + QStringLiteral(" - ") + e.assunto,
                                  LegendaAuditoria, QStringLiteral("0"));
    if (Status s = tr.commit(); !s) return s.error();
    return std::optional<qint64>(n);
}

} // namespace DadosEventos
