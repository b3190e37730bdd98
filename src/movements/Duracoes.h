#pragma once
// A date plus a duration, as the movement editors propose an end date: days as they come;
// months and years keep the day of the month, and a shorter target month gives its last day
// (31-01-2024 plus one month is 29-02-2024, 29-02-2024 plus one year 28-02-2025). No day is
// taken off: one year from 15-03-2024 is 15-03-2025. Pure: no database, no widgets.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace Duracoes {

enum class Unidade { Dias, Meses, Anos };

struct Duracao {
    int quantidade = 0;
    Unidade unidade = Unidade::Dias;
};

// `inicio` plus `d`; nullopt for an invalid start or an end past 31-12-9999 (or before year 1).
std::optional<QDate> soma(const QDate &inicio, const Duracao &d);

// The insurance editor's proposals, in their order: "1 Mês" ... "3 Anos".
const QStringList &propostas();
// The duration of one of the proposals, compared exactly (case too); nullopt for any other text.
std::optional<Duracao> daProposta(const QString &texto);

} // namespace Duracoes
