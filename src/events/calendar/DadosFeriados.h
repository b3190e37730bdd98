#pragma once
// The holidays (Feriados): a year's rows with their places' names, the year view's style and tip
// per day, one row read, saved and deleted, and the chooser's rows of one day.
#include "core/Result.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

class DbConnection;

namespace Feriados {

struct Linha {
    qint64 numRegisto = 0;
    int ano = 0, mes = 0, dia = 0;
    QString descricao, distrito, concelho;
    QString distritoDesc, concelhoDesc; // "" when the code has no row
    bool local() const { return !distrito.isEmpty() || !concelho.isEmpty(); }
};

// The rows of year `ano` (Ano 0 or ano) with their places' names, by Mes, Dia, NumRegisto.
Result<QList<Linha>> doAno(const DbConnection &cn, int ano);

// The year view's styles.
inline const QString EstiloNormal = QStringLiteral("Normal"), EstiloVarios = QStringLiteral("VAR");
struct Estilo {
    QString nome;
    quint32 fundo;                // Windows colour value (red in the low byte)
    std::optional<quint32> texto; // none set
    QString legenda;
};
const QList<Estilo> &estilos(); // VAR, FA_G, FA_R, FF_G, FF_R (the legend's order apart from VAR)

struct DiaAno {
    QString estilo;
    QString dica;
};
// Per date "yyyy-mm-dd" of year `ano`: the style (one holiday by its kind, two or more "VAR") and
// the tip (each holiday's entry, joined by " / "); a day the year lacks gets nothing.
QMap<QString, DiaAno> diasDoAno(int ano, const QList<Linha> &linhas);
// A holiday's entry in a tip: its description and, when local, its places' names in parentheses.
QString entrada(const Linha &l);

// One row by its number; nullopt when gone.
Result<std::optional<Linha>> le(const DbConnection &cn, qint64 numRegisto);

struct Registo {
    int ano = 0, mes = 0, dia = 0; // Ano 0: every year
    QString descricao, distrito, concelho;
};
// Saves one holiday in one transaction: mode "A" re-reads the row FOR UPDATE and writes it, a row
// gone meanwhile (or mode "N") is inserted as new; `modo` becomes the action done ("N" or "A") and
// `numRegisto` the stored row's. The audit line ("TB", the action, `dataMostrada`, "Feriado :")
// after the commit.
Status grava(DbConnection &cn, QString &modo, qint64 &numRegisto, const Registo &r, const QString &dataMostrada);

// The chooser's answer ("12;15") as record numbers: empty parts skipped, any other that is no
// positive integer refused.
Result<QList<qint64>> numeros(const QString &escolha);
// Deletes the rows in one transaction; the audit line ("TB", "E", `dia`, "Feriados") after the
// commit for each row deleted (a row already gone writes none). Answers the rows deleted.
Result<int> elimina(DbConnection &cn, const QList<qint64> &numRegistos, const QString &dia);

// The chooser's list query and its values for one day "yyyy-mm-dd": Descricao, TodosAnos,
// DistritoComp, ConcelhoComp, NumRegisto, by Descricao.
QString sqlEscolha();
QVariantList valoresEscolha(const QString &dia);

} // namespace Feriados
