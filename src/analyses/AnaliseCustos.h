#pragma once
// The cost analysis's figures: what each selected vehicle cost per calendar year, and one
// vehicle's year per month. Every figure is the vehicle computations' total of fuel fills,
// accidents, inspections, repairs and insurances (Auto.Custos_Totais_cur), taken in one grouped
// read (the years' with their range, DadosAuto::custosAnuais; a year's months, Auto.Custos_Agrupados);
// the lists, charts and printout are drawn from these Money values.
#include "core/Money.h"
#include "core/Result.h"
#include "vehicle/DadosAuto.h"

#include <QList>
#include <QMap>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class DbConnection;

namespace AnaliseCustos {

struct LinhaViatura {
    QString codigo;
    QString matricula;
    QString viatura;         // Matricula, " - ", Descricao
    int anoAquisicao = 0;    // 0: no acquisition date, or not a date
    QMap<int, Money> custos; // the years with a movement
    Money total;             // over the years of the range from the acquisition's on

    // A year cell: none before the acquisition year, " " for no cost, else the formatted cost.
    std::optional<QString> celula(int ano) const;
    Money custo(int ano) const { return custos.value(ano); }
};

struct Anual {
    // The years from the fleet's earliest to its latest movement of the five kinds; none (ultimo
    // below primeiro) when it has none.
    int primeiro = 0, ultimo = -1;
    QList<LinhaViatura> viaturas; // by code
    QList<int> anos() const;
};

// The year of a stored "yyyy-mm-dd", 0 when it is empty or not a date.
int anoDe(const QString &data);

// The ten filters' columns with the codes as typed (blank ones already left out).
using Selecao = QList<DadosAuto::Escolha>;

// Called after each vehicle: done and total.
using Progresso = std::function<void(int feito, int total)>;

// The vehicles that pass the selection (NumRegisto above 0) with their years, on one connection.
Result<Anual> leAnual(DbConnection &cn, const Selecao &selecao, const Progresso &progresso = {});

// One vehicle's twelve months of a year, January first.
Result<std::array<Money, 12>> leMensal(DbConnection &cn, const QString &codigo, int ano);

// "Análise de Custos do Ano " followed by the year.
QString tituloMensal(const QString &ano);
inline const QString TituloAnualInicial = QString::fromUtf8("Descrição da Viatura");
inline const QString TituloMensalInicial = QString::fromUtf8("Análise de Custos do Ano xxxx");
// The monthly chart's fixed labels.
const QStringList &rotulosMeses();

} // namespace AnaliseCustos
