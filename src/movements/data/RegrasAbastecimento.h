#pragma once
// The fuel fill's rules without a database: the price, quantity and value calculator, the 30-day
// control and the counter-reading checks. The data functions read the history they need; the
// editor and the save both judge it here.
#include "core/Money.h"
#include "core/Result.h"

#include <QString>
#include <optional>

namespace RegrasAbastecimento {

// ---- Calculator
struct Calculo {
    Money preco, quantidade, valor;
};
// Price and quantity give the value; price and value (no quantity) the quantity; no price, value
// and quantity the price; anything else changes nothing. Four decimals.
// A result past the amount range is the error, naming it.
Result<Calculo> calcula(Calculo c);

// ---- 30 days
// The date the control measures from: the last earlier fill, or the last return from an
// immobilisation when that is later; an empty date counts as none.
std::optional<QString> referencia30Dias(const std::optional<QString> &ultimoAbastecimento,
                                        const std::optional<QString> &ultimaEntrega);
// More than 30 calendar days between the reference and the new date ("yyyy-mm-dd" both).
bool excede30Dias(const QString &data, const QString &referencia);
// The refusal, the reference date in the regional short form.
QString mensagem30Dias(const QString &referencia);

// ---- Counter readings
enum class Leitura { Passa, Igual, Inferior };
struct Verificacao {
    Leitura resultado = Leitura::Passa;
    Money ultima; // the reading compared with (the current counter's)
};
// `leitura`: the typed reading of the current counter; `anterior`: the replaced counters' total
// the fill carries; `maiorDoContador`: the highest stored total of the vehicle's earlier fills
// with that same `anterior` (nullopt: none). An exempt vehicle passes everything.
Result<Verificacao> verificaLeitura(Money leitura, Money anterior, const std::optional<Money> &maiorDoContador, bool isento);
// The message of a refusal, or (Igual with the key granted) of the warning.
QString mensagemLeitura(const Verificacao &v, bool igualPermitido);

// The stock exit's link key: the supplier code followed by the date.
inline QString chaveLiga(const QString &fornecedor, const QString &data) { return fornecedor + data; }

} // namespace RegrasAbastecimento
