#pragma once
// The vehicle record's section tree and the panels its sections open, as data: the 25 nodes in
// their order, the dispatch table (panel window and the order of its opening arguments), and the
// registry where each panel's folder registers how it opens. No widgets: a panel is opened with
// the record window as a plain pointer.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace Seccoes {

struct No {
    QString chave, texto, etiqueta;
    QString pai;    // the parent node's key; "" at the top level
    bool negrito = true;
};
// The nodes in the order the tree holds them (the walk's order: index 0 is the first).
const QList<No> &nos();

// How a panel's opening takes its arguments after the record window.
enum class Ordem { ModoCodigo, CodigoModo };
struct Painel {
    QString janela;
    Ordem ordem;
};
// The dispatch table, in its order.
const QList<Painel> &paineis();
// The panel of a node's tag, compared in upper case; nullopt for none.
std::optional<Painel> painelDaEtiqueta(const QString &etiqueta);

// A panel's opening as its own folder declares it: (record window, first, second) with the
// arguments in the panel's order.
using Abertura = std::function<void(QWidget *registo, const QString &primeiro, const QString &segundo)>;
// Registers the panel `janela` (one of paineis()); replaces an earlier registration.
void regista(const QString &janela, Abertura abertura);
void remove(const QString &janela);
bool registado(const QString &janela);
// Opens the panel with the record's mode and code in the order the table gives; false when no
// panel of that name is registered (nothing is called).
bool abre(const QString &janela, QWidget *registo, const QString &modo, const QString &codigo);

} // namespace Seccoes
