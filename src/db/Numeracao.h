#pragma once
// The numbers a restored table gives from here on: each identity restarted past the highest number
// the table keeps, and no identity or sequence so near its end that new rows would soon find no
// number (a copy's record number of 9223372036854775806 would take the last one at the next save).
#include "core/Result.h"

#include <QString>

class DbConnection;

namespace Numeracao {

// The numbers that must stay free after the highest one a table or sequence holds.
inline constexpr qint64 Folga = qint64(1) << 32;

// The refusal of a copy whose numbers are at their end (%1 the column or sequence, %2 its number),
// with what the administrator can do about it.
inline const QString TextoSemLugar = QStringLiteral(
    "A cópia de segurança tem %1 no número %2, sem lugar para os números dos registos que se seguem: não foi reposta e nada mudou. "
    "Reponha uma cópia de segurança anterior, ou, na base de dados de onde esta veio, dê a esses registos números mais baixos "
    "(a exportação da empresa para um arquivo e a sua importação, em \"Transferências de Empresas\", numeram de novo os "
    "registos de cada tabela a partir de 1) e faça uma cópia nova.");

// Every identity of `tabela` restarted right after its highest number (a restart, unlike setval,
// goes back with the caller's transaction); refused, naming the table and column, when that
// number leaves fewer than Folga numbers before the identity's end.
Status reinicia(DbConnection &cn, const QString &tabela);
// Every sequence of public that belongs to no identity (their restart is `reinicia`'s) keeps
// Folga numbers before its end; the error names the first that does not.
Status sequenciasComFolga(DbConnection &cn);

} // namespace Numeracao
