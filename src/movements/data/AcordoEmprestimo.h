#pragma once
// The loan agreement of one rental: one portrait page of bold captions and framed value boxes
// (the company, the vehicle under repair and the work, the driver and the additional driver,
// delivery and return, the lent vehicle with its readings and fuel, the company's general
// conditions, the employee in charge, the declaration, signature and observations), drawn
// through the printer object. Reads only; no widgets.
#include "core/Result.h"
#include "db/Linha.h"

#include <QString>
#include <optional>

class DbConnection;
class cPrinter;

namespace AcordoEmprestimo {

// What the page prints: the company's lines and conditions, the rental's row, the lent
// vehicle and the responsible's name ("" where not found).
struct Dados {
    QString morada, codigoPostal, telefone, fax, contribuinte, condicoes;
    Linha aluguer;
    QString viaturaDescricao, viaturaMatricula, responsavel;
};
// The agreement's values; nullopt when the rental is gone.
Result<std::optional<Dados>> le(DbConnection &cn, qint64 numRegisto);

// The page on a printer whose document was begun: margins 0, the header at line 10, column
// 5, then the blocks below the line it returns. The conditions stop above the employee block.
void desenha(cPrinter &prt, const Dados &d);

} // namespace AcordoEmprestimo
