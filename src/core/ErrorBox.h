#pragma once
// The program-wide box for failures an operation did not foresee, and the one mapping of
// file, system and runtime failures to the error numbers that box and its callers test.
#include "core/Money.h"
#include "core/NumerosErro.h"
#include "core/Result.h"

#include <QFileDevice>
#include <QString>
#include <exception>
#include <optional>

namespace ErrorBox {


// The box's text: "Caminho Inválido!" for 76, "Ocorreu um Falha!" otherwise; a right the server
// refused is said as every refusal of the program is, "Acesso Negado!".
QString Texto(qint32 numero, const QString &descricao);
// The words a refused right is shown in, whatever the box's form: "Acesso Negado!" for the
// program's own refusal the server raised (SQLSTATE 42501); none for any other error.
std::optional<QString> recusa(qint32 numero, const QString &descricao);
// Shows it, critical icon, application title, one OK button.
void Erros(qint32 numero, const QString &descricao);
// The same for an error value, through Msg::erro (its detail and place logged).
void Erros(const Error &e);

// A failed system call on `path` (errno value); a missing folder is 76, a missing file in an
// existing folder 53.
Error deErrno(int err, const QString &path);
// What a throwing member raised, by its runtime number: overflow_error 6 (amounts, numbers read
// from text), domain_error 11 (the amount type raises it only for a division by zero),
// out_of_range 9, invalid_argument 5, bad_alloc 7, anything else 51.
Error deExcepcao(const std::exception &e);

// A total or value the amount type cannot hold, named by what it is ("O total de Despesas"):
// error 6, "<what> excede o valor máximo!"; below the range "<what> é inferior ao valor mínimo!".
Error excedeMaximo(const QString &oQue);
Error inferiorAoMinimo(const QString &oQue);
// The one of the two for a number's text that the amount type cannot read, by its sign.
Error foraDoIntervalo(const QString &numero, const QString &oQue);
// The amount of an arithmetic answer (Money::soma, diferenca, produto, quociente, a running
// total), or its failure named by what it is: one of the two above, or a division by zero, 11.
Result<Money> cabe(Money::Conta c, const QString &oQue);

// A failed QFile/QSaveFile operation on `path`.
Error deFicheiro(QFileDevice::FileError err, const QString &path, const QString &texto);

} // namespace ErrorBox
