#pragma once
// A vehicle's accidents and occurrences in the database: the panel's list, one accident with
// its photo, the save of row, photo and documents in one transaction and the delete with its
// documents. The photo belongs to the row (NumRegisto); the documents are kept under the key
// vehicle + driver + date, so two accidents of one vehicle, driver and date share them and
// they go only with the last of those. No widgets; every value bound.
#include "movements/data/DadosMovimentos.h"
#include "movements/data/DocumentosMovimento.h"

#include <QByteArray>

namespace DadosAcidentes {

using DadosMovimentos::Auditoria;
using DadosMovimentos::Resultado;

inline const QString Tabela = QStringLiteral("TabViaturasAcidentes");
inline const QString TabelaDocumentos = QStringLiteral("ACIDENTES");
inline const QString Acidente = QStringLiteral("Acidente");
inline const QString Ocorrencia = QStringLiteral("Ocorrência");

// The documents' key: the vehicle code, the 5-character driver code and "yyyy-mm-dd", joined.
inline QString chave(const QString &viatura, const QString &condutor, const QString &data) { return viatura + condutor + data; }

struct LinhaLista {
    qint64 numRegisto = 0;
    QString condutor, condutorNome, data, hora, zona;
};
// The vehicle's accidents by date (then NumRegisto), with the driver's name ("" for an unknown code).
Result<QList<LinhaLista>> lista(DbConnection &cn, const QString &viatura);

// The accident with every column but its photo (foto); nullopt when gone.
Result<std::optional<Linha>> le(DbConnection &cn, qint64 numRegisto);
// The accident's stored photo: empty for none (a cleared one reads as no picture).
Result<QByteArray> foto(DbConnection &cn, qint64 numRegisto);

struct Gravacao {
    qint64 numRegisto = 0; // 0: a new accident
    Linha linha;           // Viatura, Condutor, Data, Hora, the texts, Despesas, Tipo
    std::optional<QByteArray> foto; // nullopt: the stored photo stays
    QList<DocumentosMovimento::Documento> documentos;
    QList<QByteArray> conteudos; // the "N" documents' bytes, in their order
    Auditoria auditoria;
};
// One Transacao under the vehicle's lock: an altered accident re-read FOR UPDATE (gone: Eliminado,
// nothing written) and updated in place, keeping its stored driver and date; a new one inserted;
// then its photo and its documents under the stored key; the audit line after the commit.
Result<Resultado> grava(DbConnection &cn, const Gravacao &g);

// One Transacao: the accident (gone: Eliminado, no audit line), then its documents when no other
// accident of that vehicle, driver and date remains, the key taken from the stored row.
Result<Resultado> elimina(DbConnection &cn, qint64 numRegisto, const Auditoria &auditoria);

} // namespace DadosAcidentes
