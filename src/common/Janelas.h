#pragma once
// The one way a window is registered: under its name for the menus and the other windows
// (core/Windows.h) and, together, in the access catalogue, so that no window opens from a menu
// without its buttons known to the rights. A window with no access keys of its own (the login,
// the about box) says so.
//
//     Janelas::registaFilha(QStringLiteral("frmTabMarcas"), [](QWidget *) { return new frmTabMarcas; },
//                           {Janelas::Lugar::CantoDaArea});
//
// A child window opens inside the main window's area (QMdiArea), once: asked again, the open one
// comes to the front. A window of its own opens once too; a modal one is made for each opening.
#include <QList>
#include <QString>
#include <functional>

class QDialog;
class QMdiArea;
class QWidget;

namespace Janelas {

// Makes the window; `pai` is the main window for a modal one, null otherwise. The same maker
// serves the catalogue run, while JanelaBase::emRegisto() holds (the window loads nothing).
using Fabrica = std::function<QWidget *(QWidget *pai)>;

enum class Forma {
    Filha,     // a child in the main window's area, one copy
    Separada,  // a window of its own, one copy
    Modal,     // a modal dialog, one per opening
    Propria,   // opened by a function of its own (registaComAbertura)
    SoCatalogo // not opened by name: only its rights are catalogued
};

// Where a child window is put when it opens: its saved place, or the area's top left corner
// (the browse windows).
enum class Lugar { Guardado, CantoDaArea };

// Whether the window's rights are in the access catalogue (every access-checked window) or it
// has none (login, about box, lock screen, company selection).
enum class Acessos { NoCatalogo, Nenhum };

struct Opcoes {
    Lugar lugar = Lugar::Guardado;
    Acessos acessos = Acessos::NoCatalogo;
};

struct Registo {
    QString nome;
    Forma forma = Forma::Filha;
    Opcoes opcoes;
    Fabrica fabrica;
};

void registaFilha(const QString &nome, Fabrica fabrica, Opcoes opcoes = {});
void registaSeparada(const QString &nome, Fabrica fabrica, Opcoes opcoes = {});
void registaModal(const QString &nome, std::function<QDialog *(QWidget *pai)> fabrica, Opcoes opcoes = {});
// A window whose opening is a function of its own (a new copy per call, a road with questions);
// `fabrica` makes it for the catalogue.
void registaComAbertura(const QString &nome, std::function<void()> abre, Fabrica fabrica, Opcoes opcoes = {});
// For a window registered with its own opening that lives as a child: the open copy brought to
// the front, or a new one made by `fabrica` and shown in the area; null when none was made.
QWidget *abreFilha(const QString &nome, const Fabrica &fabrica, Opcoes opcoes = {});
// Only the rights: a window opened by another window, never by name (an editor).
void registaSoCatalogo(const QString &nome, Fabrica fabrica);
void remove(const QString &nome);

// Every registration, in the order made; the one of `nome` (any case), or null.
QList<Registo> registadas();
const Registo *procura(const QString &nome);

// Where child windows open (the main window's area; null: as windows of their own).
void defineArea(QMdiArea *area);
QMdiArea *area();

// The open window registered under `nome` (a child's content or a window of its own); null
// when it is not open.
QWidget *aberta(const QString &nome);

} // namespace Janelas
