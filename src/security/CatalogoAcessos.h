#pragma once
// The access-rights catalogue ("Acessos Base"): every access-controlled window and its buttons,
// recorded under user "XX" and company "XXXX" by the administrator's run. A window takes part
// when it is registered (common/Janelas.h: the one call that makes it reachable by name also
// gives the catalogue its maker), so the catalogue holds exactly the windows built.
#include "core/Result.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class DbConnection;
class QProgressBar;
class QWidget;

namespace CatalogoAcessos {

// The windows of the catalogue, in the order their rows are first written.
const QStringList &Janelas();

// Makes the window `nome` for the run: its constructor must load nothing while
// JanelaBase::emRegisto() (MainMod::RegistaAcessos) holds. defineFabrica registers a window that
// is not opened by name (Janelas::registaSoCatalogo).
using Fabrica = std::function<std::unique_ptr<QWidget>()>;
void defineFabrica(const QString &nome, Fabrica fabrica);
void removeFabrica(const QString &nome);
bool temFabrica(const QString &nome);

// The run on an open configuration connection: the program row, then every window of the list
// that has a maker, made hidden and registered through its frame (JanelaBase::registaNoCatalogo).
// The progress bar, when given, runs to 130 and is hidden at the end. MainMod::RegistaAcessos is
// set for the run only. A window that cannot be registered is passed over; the program row that
// cannot be written stops the run with its error. Returns the number of windows registered.
Result<int> Constroi(DbConnection &cfg, QProgressBar *pgBar = nullptr);

} // namespace CatalogoAcessos

namespace MainMod {

// "Criação de Acessos Base": opens the configuration database (its failure shown as number and
// text) and runs the catalogue.
void CriaAcessosBase(QProgressBar *pgBar = nullptr);

} // namespace MainMod
