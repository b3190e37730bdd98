#pragma once
// The drivers' data (no widgets): the driver record's row, its licence categories and its
// occurrence history, the save of all of it with the photo in one Transacao, and the delete of
// a driver's occurrences that the browse window runs inside the row's own delete.
#include "core/Result.h"
#include "masterdata/data/DadosTabelas.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DbConnection;

namespace Condutores {

inline const QString MensagemDuplicado = QStringLiteral("Condutor já Existente !");
inline const QString LegendaAuditoria = QStringLiteral("Tabela de Condutores");

// The columns the record shows (the password never: it is kept as a hash and never read back).
struct Condutor {
    QString codigo, descricao, morada, localidade, codigoPostal, email, telefones, dataNascimento, categoriaProfis,
        cartaNumero, cartaLocalidade, cartaDataValidade, cartaEmitidaEm, cartaCategorias, cartaObservacao,
        numCartaoRepsol, numCartaoGalp, idCondutorGalp, idCondutorRepsol;
};
struct Ocorrencia {
    QString data; // "yyyy-mm-dd"
    QString texto;
};
struct Categoria {
    QString codigo, descricao;
};

// The row of `numRegisto`; nullopt when there is none.
Result<std::optional<Condutor>> carrega(DbConnection &cn, qint64 numRegisto);
// The driver's occurrences in date order (then as stored).
Result<QList<Ocorrencia>> ocorrencias(DbConnection &cn, const QString &codigo);
// The vehicle categories, in code order: the licence categories one can hold.
Result<QList<Categoria>> categorias(DbConnection &cn);
// The stored photo's bytes; empty for none (Null, empty or the removed picture).
Result<QByteArray> foto(DbConnection &cn, const QString &codigo);

// CartaCategorias: each code followed by CR LF, and back (blanks taken out, empty parts dropped).
QString textoCategorias(const QStringList &codigos);
QStringList codigosCategorias(const QString &texto);

// What a save writes besides the columns.
enum class Foto { Mantem, Remove, Grava };
struct Gravacao {
    Condutor condutor;
    std::optional<QString> password; // typed in this opening ("" removes it); nullopt keeps the stored one
    Foto foto = Foto::Mantem;
    QByteArray bytesFoto;            // for Foto::Grava
    QList<Ocorrencia> ocorrencias;   // the whole history, in list order
};
// One Transacao: mode Novo inserts the driver (the code trimmed and filled; an existing one is
// refused with "Condutor já Existente !" and Tabelas::erroDuplicado()), mode Altera locks the row
// and rewrites it (a row gone is error 3021); the password as its hash, the photo, and the
// history replaced whole. The audit entry ("TB", the mode, code " - " name, "Tabela de
// Condutores") follows the commit. The row's NumRegisto.
Result<qint64> grava(DbConnection &cn, Tabelas::Modo modo, qint64 numRegisto, const Gravacao &g);

// Deletes the driver's occurrences (inside the caller's transaction).
Status eliminaOcorrencias(DbConnection &cn, const QString &codigo);

// Whether the typed password is the driver's: the trip register's check. A driver without a
// password, or without a row, is refused.
Result<Resposta> confere(DbConnection &cn, const QString &codigo, const QString &password);

// The table as its data functions know it: widths, messages, fields, the windows' names; the
// windows' description (descricao()) is this one with its record editor.
const Tabelas::Descricao &descricaoDados();

} // namespace Condutores
