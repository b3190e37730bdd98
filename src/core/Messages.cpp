#include "core/Messages.h"

#include "core/Icons.h"
#include "core/Twips.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

namespace Msg {

namespace {
QtService g_qt;
Service *g_service = &g_qt;

QString titleOr(const QString &title) { return title.isEmpty() ? QString::fromLatin1(AppTitle) : title; }

Answer firstButton(Buttons b)
{
    switch (b) {
    case Buttons::Ok:
    case Buttons::OkCancel: return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Answer::Yes;
    case Buttons::RetryCancel: return Answer::Retry;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
    }
    return Answer::Ok;
}
} // namespace

Service &service() { return *g_service; }
void install(Service *s) { g_service = s ? s : &g_qt; }

Answer box(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    return g_service->box(text, buttons, icon, title);
}

int alert(const QString &title, const QStringList &options) { return g_service->alert(title, options); }

Answer QtService::box(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    QMessageBox mb(QApplication::activeWindow());
    mb.setWindowTitle(titleOr(title));
    mb.setText(text);
    switch (icon) {
    case Icon::None: mb.setIcon(QMessageBox::NoIcon); break;
    case Icon::Critical: mb.setIcon(QMessageBox::Critical); break;
    case Icon::Exclamation: mb.setIcon(QMessageBox::Warning); break;
    case Icon::Information: mb.setIcon(QMessageBox::Information); break;
    case Icon::Question: mb.setIcon(QMessageBox::Question); break;
    }
    struct B { QMessageBox::StandardButton sb; Answer a; const char *caption; };
    QList<B> list;
    switch (buttons) {
    case Buttons::Ok: list = {{QMessageBox::Ok, Answer::Ok, "OK"}}; break;
    case Buttons::OkCancel: list = {{QMessageBox::Ok, Answer::Ok, "OK"}, {QMessageBox::Cancel, Answer::Cancel, "Cancelar"}}; break;
    case Buttons::YesNo: list = {{QMessageBox::Yes, Answer::Yes, "&Sim"}, {QMessageBox::No, Answer::No, "&Não"}}; break;
    case Buttons::YesNoCancel:
        list = {{QMessageBox::Yes, Answer::Yes, "&Sim"}, {QMessageBox::No, Answer::No, "&Não"}, {QMessageBox::Cancel, Answer::Cancel, "Cancelar"}};
        break;
    case Buttons::RetryCancel: list = {{QMessageBox::Retry, Answer::Retry, "&Repetir"}, {QMessageBox::Cancel, Answer::Cancel, "Cancelar"}}; break;
    case Buttons::AbortRetryIgnore:
        list = {{QMessageBox::Abort, Answer::Abort, "&Abortar"}, {QMessageBox::Retry, Answer::Retry, "&Repetir"}, {QMessageBox::Ignore, Answer::Ignore, "&Ignorar"}};
        break;
    }
    QMessageBox::StandardButtons sbs;
    for (const B &b : list) sbs |= b.sb;
    mb.setStandardButtons(sbs);
    for (const B &b : list) mb.button(b.sb)->setText(QString::fromUtf8(b.caption));
    const int r = mb.exec();
    for (const B &b : list)
        if (r == b.sb) return b.a;
    return list.size() > 1 ? Answer::Cancel : list.first().a;
}

namespace {

// The option picker "WAlert1": one row per option in a list without header, "&Selecionar"
// (also a double click on a row, or Enter) answers the row's number, "&Cancelar", Esc and the
// close box answer 0. Laid out in twips as the program's windows are.
class WAlert1 : public QDialog {
public:
    static constexpr int Margem = 120, LarguraLista = 3600, AlturaLinha = 300;
    static constexpr int AlturaBotao = 375, LarguraBotao = 1215, Intervalo = 100, Folga = 700;

    WAlert1(QWidget *parent, const QString &titulo, const QStringList &opcoes) : QDialog(parent)
    {
        setObjectName(QStringLiteral("WAlert1"));
        setWindowTitle(titulo);
        MainMod::IconeForm(this);

        List1 = new QTreeWidget(this);
        List1->setObjectName(QStringLiteral("List1"));
        List1->setColumnCount(1);
        List1->setHeaderHidden(true);
        List1->setRootIsDecorated(false);
        List1->setUniformRowHeights(true);
        List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
        List1->setFrameShape(QFrame::NoFrame);
        List1->setColumnWidth(0, Twips::paraPixelsX(LarguraLista, this));
        const int alturaLinha = Twips::paraPixelsY(AlturaLinha, this);
        for (const QString &o : opcoes) {
            auto *item = new QTreeWidgetItem(List1, {o});
            item->setSizeHint(0, QSize(0, alturaLinha));
        }

        GravarG = new QPushButton(QStringLiteral("&Selecionar"), this);
        GravarG->setObjectName(QStringLiteral("GravarG"));
        GravarG->setDefault(true);
        CancelarG = new QPushButton(QStringLiteral("&Cancelar"), this);
        CancelarG->setObjectName(QStringLiteral("CancelarG"));
        connect(GravarG, &QPushButton::clicked, this, &WAlert1::seleciona);
        connect(CancelarG, &QPushButton::clicked, this, &QDialog::reject);
        connect(List1, &QTreeWidget::itemDoubleClicked, this, &WAlert1::seleciona);

        dispoe(int(opcoes.size()));
        if (List1->topLevelItemCount() > 0) List1->setCurrentItem(List1->topLevelItem(0));
        List1->setFocus();
    }

    int resposta() const { return m_resposta; }

private:
    // The list as tall as its rows (no taller than the screen allows), the buttons under it.
    void dispoe(int linhas)
    {
        const QRect ecra = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
        const int maxLista = qMax(Twips::dePixelsY(ecra.height(), this) - AlturaBotao - Folga - Margem, AlturaLinha);
        const int alturaLista = qMin(linhas * AlturaLinha, maxLista);
        const int topoBotoes = Margem + alturaLista + Intervalo;
        const int largura = Margem + LarguraLista + Margem;
        auto px = [this](int x, int y, int w, int h) {
            return QRect(Twips::paraPixelsX(x, this), Twips::paraPixelsY(y, this), Twips::paraPixelsX(w, this),
                         Twips::paraPixelsY(h, this));
        };
        List1->setGeometry(px(Margem, Margem, LarguraLista, alturaLista));
        GravarG->setGeometry(px(largura - Margem - 2 * LarguraBotao - Intervalo, topoBotoes, LarguraBotao, AlturaBotao));
        CancelarG->setGeometry(px(largura - Margem - LarguraBotao, topoBotoes, LarguraBotao, AlturaBotao));
        setFixedSize(Twips::paraPixelsX(largura, this), Twips::paraPixelsY(alturaLista + AlturaBotao + Folga, this));
    }

    // Centred on the screen with its frame, which is known once the window is shown.
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        const QRect ecra = screen() ? screen()->geometry() : QRect();
        const QSize f = frameGeometry().size();
        move(ecra.x() + (ecra.width() - f.width()) / 2, ecra.y() + (ecra.height() - f.height()) / 2);
    }

    void seleciona()
    {
        QTreeWidgetItem *item = List1->currentItem();
        m_resposta = item ? List1->indexOfTopLevelItem(item) + 1 : 0;
        accept();
    }

    QTreeWidget *List1 = nullptr;
    QPushButton *GravarG = nullptr;
    QPushButton *CancelarG = nullptr;
    int m_resposta = 0;
};

} // namespace

int QtService::alert(const QString &title, const QStringList &options)
{
    WAlert1 dlg(QApplication::activeWindow(), title, options);
    return dlg.exec() == QDialog::Accepted ? dlg.resposta() : 0;
}

namespace {
RecordingMessages::FailureHook g_failureHook = nullptr;

QString buttonsName(Buttons b)
{
    switch (b) {
    case Buttons::Ok: return QStringLiteral("Ok");
    case Buttons::OkCancel: return QStringLiteral("OkCancel");
    case Buttons::YesNo: return QStringLiteral("YesNo");
    case Buttons::YesNoCancel: return QStringLiteral("YesNoCancel");
    case Buttons::RetryCancel: return QStringLiteral("RetryCancel");
    case Buttons::AbortRetryIgnore: return QStringLiteral("AbortRetryIgnore");
    }
    return QString();
}
} // namespace

void RecordingMessages::setFailureHook(FailureHook hook) { g_failureHook = hook; }

RecordingMessages::RecordingMessages(Mode mode) : m_previous(g_service), m_mode(mode) { g_service = this; }

RecordingMessages::~RecordingMessages()
{
    g_service = m_previous;
    if (m_mode != Mode::Strict) return;
    if (!m_boxAnswers.empty())
        fault(QStringLiteral("%1 scripted box answer(s) never asked").arg(m_boxAnswers.size()));
    if (!m_alertAnswers.empty())
        fault(QStringLiteral("%1 scripted picker answer(s) never asked").arg(m_alertAnswers.size()));
}

void RecordingMessages::fault(const QString &text)
{
    m_faults << text;
    if (g_failureHook) g_failureHook(text);
}

Answer RecordingMessages::box(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    entries.append({Entry::Box, text, titleOr(title), icon, buttons, {}});
    // A box with only Ok asks nothing: it takes no scripted answer.
    if (buttons == Buttons::Ok) return Answer::Ok;
    if (m_boxAnswers.empty()) {
        if (m_mode == Mode::Strict)
            fault(QStringLiteral("unscripted question (%1): \"%2\"").arg(buttonsName(buttons), text));
        return firstButton(buttons);
    }
    Answer a = m_boxAnswers.front();
    m_boxAnswers.pop_front();
    return a;
}

int RecordingMessages::alert(const QString &title, const QStringList &options)
{
    entries.append({Entry::Alert, QString(), title, Icon::None, Buttons::Ok, options});
    if (m_alertAnswers.empty()) {
        if (m_mode == Mode::Strict)
            fault(QStringLiteral("unscripted picker \"%1\": %2").arg(title, options.join(QStringLiteral(" | "))));
        return 0;
    }
    int a = m_alertAnswers.front();
    m_alertAnswers.pop_front();
    return a;
}

QStringList RecordingMessages::texts() const
{
    QStringList out;
    for (const Entry &e : entries) out << (e.kind == Entry::Box ? e.text : e.title);
    return out;
}

} // namespace Msg
