#pragma once
// What the generic dialogs store: a picture column cleared, and documents kept whole in
// HistoricoDocumentos. No widgets; each returns its error.
#include "core/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

class DbConnection;
class Transacao;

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

// The largest file one bytea value holds; a larger one is refused before it is read.
inline constexpr qint64 MaximoBytesDocumento = 0x3FFFFFFF - 4;

struct OpcoesDocumento {
    QString formatoData = QStringLiteral("dd-MM-yyyy"); // how DataFicheiro is kept
    // Given the transaction before its commit (the audit line goes there, to run after it).
    std::function<void(Transacao &)> antesDoCommit{};
};

// Reads the file whole and stores it in a new row of HistoricoDocumentos, in one transaction;
// the row's number. A file above MaximoBytesDocumento is error 7, nothing read.
Result<qint64> GuardaDocumento(DbConnection &cn, const QString &tabela, const QString &chave, const QString &caminho,
                               const OpcoesDocumento &opcoes = {});
// The owner's documents (without their bytes), by DataFicheiro, then number.
Result<QList<DocumentoGuardado>> ListaDocumentos(DbConnection &cn, const QString &tabela, const QString &chave);
// Deletes the document in one transaction (`antesDoCommit` as above); Nao when it was gone
// already (nothing deleted, nothing given to the hook).
Result<Resposta> EliminaDocumento(DbConnection &cn, qint64 numRegisto, const std::function<void(Transacao &)> &antesDoCommit = {});
// The row's facts and, in `bytes`, the file as stored.
Result<DocumentoGuardado> LeDocumento(DbConnection &cn, qint64 numRegisto, QByteArray &bytes);

} // namespace DadosDialogos
