#pragma once
// The documents a movement keeps whole in HistoricoDocumentos under its table's name and its key
// (repairs, accidents): the editor's list read, and its marks written inside the movement's save.
// No widgets; every value bound, the file bytes binary.
#include "core/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>

class DbConnection;

namespace DocumentosMovimento {

struct Documento {
    qint64 numRegisto = 0;              // 0: added in this edit
    QString nome, data, caminho, accao; // data "yyyy-mm-dd"; accao "", "N" or "E"
};

// The documents of `tabela` ("REPARACOES", "ACIDENTES") under `chave`, in NumRegisto order;
// none for a blank key.
Result<QList<Documento>> lista(DbConnection &cn, const QString &tabela, const QString &chave);

// Inside the caller's Transacao, in list order: "E" deletes the stored document (of that table
// only), "N" appends one under `chave` with the next of `conteudos` (read by the editor before
// the save); unmarked rows are left alone.
Status grava(DbConnection &cn, const QString &tabela, const QString &chave, const QList<Documento> &documentos,
             const QList<QByteArray> &conteudos);

} // namespace DocumentosMovimento
