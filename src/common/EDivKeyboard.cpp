// The keyboard convention of every input window: one application-wide event filter, active in
// the windows that asked for it.
#include "common/EDiv.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

namespace {

const char *const PropriedadeConvencao = "marvolenConvencaoTeclado";

bool naConvencao(const QWidget *w)
{
    const QWidget *win = w->window();
    return win && win->property(PropriedadeConvencao).toBool();
}

// The Tag of the control: its own, or that of the nearest control around it that has one
// (the line edit inside a spin box or an input control takes the Tag of the whole).
QString tagDe(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        const QVariant t = p->property("Tag");
        if (t.isValid()) return t.toString();
        if (p->isWindow()) break;
    }
    return QString();
}

bool tagNumerica(const QString &tag)
{
    bool ok = false;
    tag.trimmed().toLongLong(&ok);
    if (!ok) tag.trimmed().toDouble(&ok);
    return ok;
}

bool caixaDeTexto(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
        qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w))
        return true;
    const auto *cb = qobject_cast<const QComboBox *>(w);
    return cb && cb->isEditable();
}

void selecionaTudo(QWidget *w)
{
    if (auto *le = qobject_cast<QLineEdit *>(w)) le->selectAll();
    else if (auto *sb = qobject_cast<QAbstractSpinBox *>(w)) sb->selectAll();
    else if (auto *te = qobject_cast<QTextEdit *>(w)) te->selectAll();
    else if (auto *pe = qobject_cast<QPlainTextEdit *>(w)) pe->selectAll();
    else if (auto *cb = qobject_cast<QComboBox *>(w); cb && cb->lineEdit()) cb->lineEdit()->selectAll();
}

// Moves the focus the way Tab and Shift+Tab do, from whatever control has it: the key goes to
// the window (or MDI sub-window) around the control, whose focus chain decides, so that a
// multi-line text box does not take it as a tab character.
void moveFoco(bool seguinte)
{
    QWidget *f = QApplication::focusWidget();
    if (!f) return;
    QWidget *alvo = f;
    while (alvo->parentWidget() && !alvo->isWindow() && alvo->windowType() != Qt::SubWindow) alvo = alvo->parentWidget();
    QKeyEvent tecla(QEvent::KeyPress, seguinte ? Qt::Key_Tab : Qt::Key_Backtab,
                    seguinte ? Qt::NoModifier : Qt::ShiftModifier, seguinte ? QStringLiteral("\t") : QString());
    QApplication::sendEvent(alvo, &tecla);
}

class ConvencaoTecladoFilter : public QObject {
public:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn) {
            auto *w = qobject_cast<QWidget *>(obj);
            if (w && caixaDeTexto(w) && naConvencao(w)) {
                // After the event that brought the focus: a mouse press would otherwise place
                // the caret over the selection.
                QTimer::singleShot(0, w, [w] { if (w->hasFocus()) selecionaTudo(w); });
            }
            return false;
        }
        if (e->type() != QEvent::KeyPress || m_enviando) return false;
        auto *w = qobject_cast<QWidget *>(obj);
        // Only the first delivery, to the focus widget: a key its control ignored travels on
        // to the parents and must reach them unchanged.
        if (!w || w != QApplication::focusWidget() || !naConvencao(w)) return false;
        auto *k = static_cast<QKeyEvent *>(e);
        int code = 0;
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            code = 13;
        else if (k->key() == Qt::Key_Escape)
            code = 27;
        else if (k->text().size() == 1)
            code = k->text().at(0).unicode();
        else
            return false;
        const int antes = code;
        EDiv.ControlEnter(code, tagDe(w));
        if (code == antes) return false;
        if (code == 0) return true;
        // The key becomes another character: type that one instead.
        QKeyEvent outra(QEvent::KeyPress, code == 96 ? Qt::Key_QuoteLeft : Qt::Key_unknown,
                        k->modifiers() & ~Qt::ShiftModifier, QString(QChar(code)));
        m_enviando = true;
        QApplication::sendEvent(w, &outra);
        m_enviando = false;
        return true;
    }

private:
    bool m_enviando = false;
};

// Owned by the application; gone with it.
QPointer<ConvencaoTecladoFilter> g_filtro;

} // namespace

void CEDiv::ConvencaoTeclado(QWidget *janela)
{
    if (!janela) return;
    janela->window()->setProperty(PropriedadeConvencao, true);
    if (!g_filtro) {
        g_filtro = new ConvencaoTecladoFilter;
        g_filtro->setParent(qApp);
        qApp->installEventFilter(g_filtro);
    }
}

void CEDiv::ControlEnter(int &KeyAscii, const QString &Tag)
{
    if (KeyAscii == 39) { // apostrophe: typed as a backquote, which no SQL text takes as a quote
        KeyAscii = 96;
        return;
    }
    for (int dropped : {126, 94, 96, 180, 168}) // ~ ^ ` ´ ¨
        if (KeyAscii == dropped) KeyAscii = 0;
    if ((KeyAscii == 13 || KeyAscii == 27) && tagNumerica(Tag)) {
        moveFoco(KeyAscii == 13);
        KeyAscii = 0;
    }
}

void CEDiv::Sel(QWidget *txt)
{
    if (!txt) return;
    txt->setFocus(Qt::OtherFocusReason);
    selecionaTudo(txt);
}
