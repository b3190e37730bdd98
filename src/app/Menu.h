#pragma once
// The main window's menu bar as data: every entry's control name, caption, target window,
// shortcut and the way it opens. The main window builds its menus from this table and runs
// every entry through one gated open.
#include <QList>
#include <QString>

namespace Menu {

enum class Modo {
    Simples,        // gated; the window is shown modeless and brought to the front
    Modal,          // gated; the window is shown modal
    Separada,       // gated; a window of its own (not a child), modeless
    Avisos,         // gated under the alert window's key; runs the due-event check
    Previsoes,      // gated; the forecasts window opens through its own operation
    Revisoes,       // gated; the revisions window opens through its own operation
    Bloquear,       // no gate: the lock screen, modal
    Info,           // no gate: the about box, modal
    LogOff,         // the main window's Log Off
    ActualizaDBase, // the main window's database upgrade, administrators only
    SemAccao,       // no action at all
};

struct Entrada {
    QString controlo; // the menu control's name
    QString titulo;   // caption, with its "&" marks
    QString janela;   // the target window, and the access key's window part; "" for none
    QString atalho;   // "Ctrl+F1", "" for none
    Modo modo = Modo::Simples;
    bool oculta = false; // created hidden, and nothing shows it
};

// A top item of the bar: a menu with entries, or a command on the bar itself (no entries).
struct Topo {
    QString controlo;
    QString titulo;
    QList<Entrada> entradas;
    Entrada comando; // the command's action, when entradas is empty
};

// The bar, top items in order.
const QList<Topo> &barra();

// Whether the entry asks the access right of its window before it acts.
bool comPortao(Modo modo);

// The entry (or bar command) of that control name; null when none.
const Entrada *procura(const QString &controlo);

// The refusal the menu shows (the buttons' own gate says "Acesso Negado !").
inline const QString TextoAcessoNegado = QStringLiteral("Acesso Negado!");
// What an entry whose window is not in this version shows instead: its caption and window.
QString TextoNaoDisponivel(const Entrada &e);

} // namespace Menu
