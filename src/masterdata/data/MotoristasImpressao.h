#pragma once
// "Ficha de entidade": one driver's stored data on one page, always to the preview.
#include "core/Result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QObject;
class cPrinter;
class DbConnection;

namespace Condutores {

// What the sheet prints of a stored driver: the twelve values beside their labels (dates in the
// regional form) and, per stored licence category, its description (none for a code the table no
// longer holds, which still takes its line).
struct Ficha {
    QStringList valores;
    QList<std::optional<QString>> categorias;
};

// The sheet of the stored driver `codigo`; nullopt when there is no such row. Reads committed
// rows, without locks of its own.
Result<std::optional<Ficha>> leFicha(DbConnection &cn, const QString &codigo);
// Draws the sheet on a started printer (the company's name and the footer only, without a row).
void desenhaFicha(cPrinter &prt, const std::optional<Ficha> &ficha);
// The record's "&Imprimir Dados": the sheet of `codigo` in the preview titled `titulo`, on the
// report run held by `janela`. A connection or a read that fails is told and nothing is shown;
// so is a printer that cannot start.
void imprimeFicha(QObject &janela, const QString &titulo, const QString &codigo);

} // namespace Condutores
