#pragma once
// The totals a report prints, summed once in its reader and kept by whose they are (the group)
// and by the heading the page gives their column. Every sum goes through Money::Conta; the first
// that leaves the amount's range is the one error the report answers, named as the user reads the
// page: "O total de «Despesa» da viatura 11-AA-22 excede o valor máximo!". After it nothing more
// is added, so the reader may walk on and ask once at its end.
//
//     Relatorio::Totais t;
//     const Relatorio::Grupo g = Relatorio::Grupo::viatura(matricula);
//     for (const Linha &l : linhas) { t.soma(g, "Despesa", l.despesa); t.soma(Relatorio::Grupo::geral(), "Despesa", l.despesa); }
//     if (Status s = t.estado(); !s) return s.error();   // before the destination question
//     prt.r(Formatos::montante(t.ouZero(g, "Despesa")), y, 190);
#include "core/Money.h"
#include "core/Result.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

namespace Relatorio {

// Whose a total is: what sets it apart from the report's other groups, and how the message names
// it after the heading (" da viatura 11-AA-22", " (HISTÓRICO DE ACIDENTES / OCORRÊNCIAS) da
// viatura MT-A", " da marca M1", " da peça X01"). The report's overall total is `todo`.
struct Grupo {
    QString chave;
    QString nome;
    bool todo = false;

    // A vehicle's group, named by its plate; `chave` tells apart two groups of one plate.
    static Grupo viatura(const QString &matricula, const QString &chave = {});
    // A part's group, named by its code.
    static Grupo peca(const QString &codigo);
    // The report's overall total: "O total geral de «X»".
    static Grupo geral();
};

// "O total de «Despesa» da viatura 11-AA-22", "O total geral de «Despesa»": what error 6 names.
QString nomeDoTotal(const Grupo &g, const QString &legenda);
// "O valor de «Unidades» de Março de 2024 da viatura 11-AA-22": a row's figure by its heading.
QString nomeDoValor(const QString &legenda, const QString &de);

class Totais {
public:
    // Adds a row's value to the group's total under the heading; a Null adds nothing.
    void soma(const Grupo &g, const QString &legenda, const std::optional<Money> &valor);
    // The total made otherwise (a distance, the last reading less the first; an average of two
    // totals): a failed answer is the report's failure, named as the total.
    void define(const Grupo &g, const QString &legenda, Money::Conta valor);
    // A total the server summed, as its numeric text (Null: none); one past the range is the failure.
    void lido(const Grupo &g, const QString &legenda, const QVariant &texto);
    // A row's figure: its amount, or none when it failed (the first failure is kept, named by
    // nomeDoValor).
    std::optional<Money> figura(const QString &legenda, const QString &de, Money::Conta valor);

    // The total, none where no value was added (or after the failure).
    std::optional<Money> total(const Grupo &g, const QString &legenda) const;
    Money ouZero(const Grupo &g, const QString &legenda) const { return total(g, legenda).value_or(Money()); }
    // The first failure as the one error message (6, or 11 for a division by zero), or none.
    Status estado() const;
    bool falhou() const { return m_falha.has_value(); }

private:
    static QString chave(const Grupo &g, const QString &legenda);
    void falha(const Error &e);

    QHash<QString, Money> m_totais;
    std::optional<Error> m_falha;
};

} // namespace Relatorio
