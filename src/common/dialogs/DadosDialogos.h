#pragma once
// What the generic dialogs store: a picture column cleared, and documents kept whole in
// HistoricoDocumentos. No widgets; each returns its error.
#include "core/Result.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>

class DbConnection;

namespace DadosDialogos {

// Sets the picture column of the row under the condition to Null, in one transaction. Table and
// column are the program's own names; the condition's "?" take `valores`. Error 3021 when no
// row answers the condition.
Status RemoveImagem(DbConnection &cn, const QString &tabela, const QString &coluna, const QString &condicao,
                    const QVariantList &valores);

// A document stored whole: the owner's kind (`Tabela`) and key, the file's name, date
// ("dd-mm-yyyy"), size and path, and its bytes.
struct DocumentoGuardado {
    qint64 numRegisto = 0;
    QString tabela, chave, nomeFicheiro, dataFicheiro, caminho;
    qint64 tamanho = 0;
};

// Reads the file whole and stores it in a new row of HistoricoDocumentos, in one transaction;
// the row's number.
Result<qint64> GuardaDocumento(DbConnection &cn, const QString &tabela, const QString &chave, const QString &caminho);
// The row's facts and, in `bytes`, the file as stored.
Result<DocumentoGuardado> LeDocumento(DbConnection &cn, qint64 numRegisto, QByteArray &bytes);

} // namespace DadosDialogos
