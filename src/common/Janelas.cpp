#include "common/Janelas.h"

#include "core/Windows.h"

#include <QDialog>
#include <QHash>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>

namespace Janelas {

namespace {

QPointer<QMdiArea> g_area;

QList<Registo> &lista()
{
    static QList<Registo> l;
    return l;
}

// The names of the list in lower case: a registration asks it, not every name before it, whether
// it replaces one (the start-up registers some 140, each once).
QSet<QString> &nomes()
{
    static QSet<QString> n;
    return n;
}

bool mesmoNome(const QString &a, const QString &b) { return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0; }

QHash<QString, QPointer<QWidget>> &abertas()
{
    static QHash<QString, QPointer<QWidget>> h;
    return h;
}

void paraAFrente(QWidget *w)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
        if (sub->isMinimized()) sub->showNormal();
        sub->show();
        sub->raise();
        if (QMdiArea *a = sub->mdiArea()) a->setActiveSubWindow(sub);
        return;
    }
    w->show();
    w->raise();
    w->activateWindow();
}

bool tamanhoFixo(const QWidget *w)
{
    if (w->layout() && w->layout()->sizeConstraint() == QLayout::SetFixedSize) return true;
    return w->minimumSize() == w->maximumSize();
}

void guarda(Registo r)
{
    if (nomes().contains(r.nome.toLower()))
        lista().removeIf([&](const Registo &x) { return mesmoNome(x.nome, r.nome); });
    else
        nomes().insert(r.nome.toLower());
    lista().append(std::move(r));
}

QWidget *abreUnica(const QString &nome, Forma forma, const Fabrica &fabrica, Opcoes opcoes)
{
    if (QWidget *w = aberta(nome)) {
        paraAFrente(w);
        return w;
    }
    QWidget *w = fabrica(nullptr);
    if (!w) return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose);
    abertas().insert(nome.toLower(), w);
    QMdiSubWindow *sub = nullptr;
    if (forma == Forma::Filha && g_area) {
        const Qt::WindowFlags molduraFixa = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        sub = tamanhoFixo(w) ? g_area->addSubWindow(w, molduraFixa) : g_area->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
    }
    paraAFrente(w);
    // After the first show, where the frame restored the saved place.
    if (opcoes.lugar == Lugar::CantoDaArea) {
        if (sub) sub->move(0, 0);
        else if (w->isWindow() && w->parentWidget()) w->move(w->parentWidget()->window()->mapToGlobal(QPoint(0, 0)));
    }
    return w;
}

// One copy of the window: asked again, the open one comes to the front.
void registaUnica(const QString &nome, Forma forma, Fabrica fabrica, Opcoes opcoes)
{
    Windows::registra(nome, [nome, fabrica, forma, opcoes] { abreUnica(nome, forma, fabrica, opcoes); });
    guarda({nome, forma, opcoes, std::move(fabrica)});
}

} // namespace

void registaFilha(const QString &nome, Fabrica fabrica, Opcoes opcoes)
{
    registaUnica(nome, Forma::Filha, std::move(fabrica), opcoes);
}

void registaSeparada(const QString &nome, Fabrica fabrica, Opcoes opcoes)
{
    registaUnica(nome, Forma::Separada, std::move(fabrica), opcoes);
}

void registaModal(const QString &nome, std::function<QDialog *(QWidget *pai)> fabrica, Opcoes opcoes)
{
    Windows::registra(nome, [nome, fabrica] {
        QDialog *d = fabrica(g_area ? g_area->window() : nullptr);
        if (!d) return;
        QPointer<QDialog> dialogo(d);
        abertas().insert(nome.toLower(), d);
        d->exec();
        delete dialogo.data();
    });
    guarda({nome, Forma::Modal, opcoes, [fabrica](QWidget *pai) -> QWidget * { return fabrica(pai); }});
}

void registaComAbertura(const QString &nome, std::function<void()> abre, Fabrica fabrica, Opcoes opcoes)
{
    Windows::registra(nome, std::move(abre));
    guarda({nome, Forma::Propria, opcoes, std::move(fabrica)});
}

QWidget *abreFilha(const QString &nome, const Fabrica &fabrica, Opcoes opcoes)
{
    return abreUnica(nome, Forma::Filha, fabrica, opcoes);
}

void registaSoCatalogo(const QString &nome, Fabrica fabrica)
{
    guarda({nome, Forma::SoCatalogo, {}, std::move(fabrica)});
}

void remove(const QString &nome)
{
    const auto i = std::find_if(lista().cbegin(), lista().cend(), [&](const Registo &r) { return mesmoNome(r.nome, nome); });
    if (i == lista().cend()) return;
    if (i->forma != Forma::SoCatalogo) Windows::remove(nome);
    lista().erase(i);
    nomes().remove(nome.toLower());
}

QList<Registo> registadas() { return lista(); }

const Registo *procura(const QString &nome)
{
    if (!nomes().contains(nome.toLower())) return nullptr;
    for (const Registo &r : lista())
        if (mesmoNome(r.nome, nome)) return &r;
    return nullptr;
}

void defineArea(QMdiArea *a) { g_area = a; }
QMdiArea *area() { return g_area; }

QWidget *aberta(const QString &nome)
{
    const QPointer<QWidget> w = abertas().value(nome.toLower());
    return w.data();
}

} // namespace Janelas
