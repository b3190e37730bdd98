#pragma once
// The rows of TabEventos as the event windows read and write them; no widgets.
#include "core/Result.h"

#include <QString>
#include <optional>

class DbConnection;

namespace DadosEventos {

static inline const QString Tabela = QStringLiteral("TabEventos");
static inline const QString LegendaAuditoria = QStringLiteral("Tabela de Eventos");

struct Evento {
    QString codigo, viatura, assunto, descricao;
    QString avisoData, avisoHora, execucaoData, execucaoHora; // "yyyy-mm-dd", "hh:mm"
    QString identifica;
    bool inibirMensagens = false, executado = false;
};

// The row of `numRegisto`; nullopt when there is none.
Result<std::optional<Evento>> le(DbConnection &cn, qint64 numRegisto);
// The proposal for a new code: the highest all-digit code plus one.
Result<QString> proximoCodigo(DbConnection &cn);
Result<Resposta> existeCodigo(DbConnection &cn, const QString &codigo);

// Writes the event in one Transacao: a new row ("N"), or the row of `numRegisto` re-read under
// a row lock and rewritten ("A"). The row's NumRegisto; nullopt when the row to alter is gone.
// The audit line ("MV", the mode, code - subject) follows the commit.
Result<std::optional<qint64>> grava(DbConnection &cn, const QString &modo, qint64 numRegisto, const Evento &e);

} // namespace DadosEventos
