#pragma once
// The upgrade of the configuration database and of a list of company databases in one run, with
// each database's real outcome. No widgets: the window shows what the callbacks and the summary say.
#include "core/Result.h"

#include <QList>
#include <QString>
#include <functional>

class DbConnection;
namespace VekDBase {
struct Relatorio;
}

namespace ActualizaTodas {

struct Alvo {
    QString codigo, nome;
};

enum class Resultado {
    Actualizada,   // every step succeeded; the version is stamped
    ComFalhas,     // the schema routine reported failures (the version is not stamped)
    SemLigacao,    // the database did not open
    MaisRecente,   // a newer program stamped it: nothing touched, and the run stopped there
    NaoProcessada, // the run stopped before it
};

struct Linha {
    QString codigo; // "" for the configuration database
    QString nome;   // "MarvolenConfig", or code + "-" + name
    Resultado resultado = Resultado::NaoProcessada;
    QString detalhe; // the error or the schema routine's report, when it did not upgrade
};

struct Resumo {
    Linha configuracao;
    QList<Linha> empresas;
    bool parou = false; // stopped early (a newer database, or the user's cancel)
    // At least one company database upgraded.
    bool actualizouEmpresas() const;
    // Every database of the run upgraded, and the run went to its end.
    bool completo() const;
    // The outcome of one company; nullptr when it was not in the run.
    const Linha *empresa(const QString &codigo) const;
    // One text for the user: "Actualização Efectuada!" only when complete, else every database's outcome.
    QString texto() const;
};

// The schema routine's outcome as a line of a summary.
void Regista(Linha &l, const VekDBase::Relatorio &r);
// The summary's text over `linhas`: "Actualização Efectuada!" when `completo`, otherwise the
// outcome of every line, one to a line.
QString Texto(const QList<const Linha *> &linhas, bool completo);
// No statement time-out on `cn`: a long upgrade must not meet the connect's bound.
Status SemLimite(DbConnection &cn);

// What the window is told while the run goes.
struct Observador {
    // Before each company: its line of progress ("code-name"). False stops the run there.
    std::function<bool(const QString &linha)> antes;
    // A company database that did not open (the run goes on).
    std::function<void(const Alvo &, const Error &)> semLigacao;
    // A company database newer than the program (the run stops).
    std::function<void(const Alvo &)> maisRecente;
};

// The configuration database on `cfg`, then each company in order, each on a connection of its
// own opened with a `timeoutLigacao`-second connect time-out (its statements without one).
Resumo Executa(DbConnection &cfg, const QList<Alvo> &alvos, const Observador &obs, int timeoutLigacao = 5);

} // namespace ActualizaTodas
