/*
 * Wraps a combo box and filters its events, so that the window sees a typed character before the
 * list does. A handler of KeyPress may let the key through, replace it, or set it to 0 to drop it.
 * The lock check comes after that signal, so a locked list still reports keys. Tab and Backtab
 * skip both steps, and the focus can move on.
 */
#include "common/controls/ListaEscolha.h"

#include <QComboBox>
#include <QKeyEvent>

ListaEscolha::ListaEscolha(QWidget *parent) : ControloEntrada(parent)
{
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("Combo1"));
    m_combo->setEditable(false);
    m_combo->installEventFilter(this);
    defineEntrada(m_combo);
    ajustaAltura();
}

QSize ListaEscolha::sizeHint() const { return m_combo->sizeHint(); }

void ListaEscolha::ajustaAltura() { setFixedHeight(m_combo->sizeHint().height()); }

void ListaEscolha::resizeEvent(QResizeEvent *) { m_combo->setGeometry(0, 0, width(), height()); }


bool ListaEscolha::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == m_combo) {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->text().size() == 1 && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) {
                const int code = k->text().at(0).unicode();
                int tecla = code;
                emit KeyPress(tecla);
                if (tecla == 0) return true;
                if (tecla != code) {
                    // event() is called directly, which bypasses event filters, so the replaced
                    // key raises no second KeyPress.
                    QKeyEvent outra(QEvent::KeyPress, Qt::Key_unknown, k->modifiers(), QString(QChar(tecla)));
                    m_combo->event(&outra);
                    return true;
                }
            }
            // Locked: the list takes the focus but its choice does not move.
            if (m_locked && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) return true;
        }
        if (m_locked && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick ||
                         e->type() == QEvent::Wheel)) {
            // The press is eaten below, so the focus is given by hand.
            if (e->type() == QEvent::MouseButtonPress) m_combo->setFocus(Qt::MouseFocusReason);
            return true;
        }
    }
    return ControloEntrada::eventFilter(obj, e);
}
