#pragma once
// Month and weekday selectors: a drop-down of the twelve months (Mes 1-12) or of the seven
// weekdays (Dia 1-7, Sunday 1). A new selector opens on the current month or today's weekday.
#include "common/controls/ListaEscolha.h"

#include <QVariant>
#include <optional>

class ComboMes : public ListaEscolha {
    Q_OBJECT
public:
    explicit ComboMes(QWidget *parent = nullptr);
    // The number of the month selected; nullopt with none.
    std::optional<int> Mes() const;
    // A value that is not a number from 1 to 12 selects January.
    void setMes(const QVariant &v);
    QString DMes() const;
    void setDMes(const QString &) {}

signals:
    // A month was selected (by the user or by code), and once more after every setMes.
    void Click();
};

class ComboSem : public ListaEscolha {
    Q_OBJECT
public:
    explicit ComboSem(QWidget *parent = nullptr);
    std::optional<int> Dia() const;
    // A value that is not a number from 1 to 7 selects Sunday. No event.
    void setDia(const QVariant &v);
    QString dsemana() const;
    void setdsemana(const QString &) {}
};
