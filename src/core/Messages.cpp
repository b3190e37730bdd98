#include "core/Messages.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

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

int QtService::alert(const QString &title, const QStringList &options)
{
    QDialog dlg(QApplication::activeWindow());
    dlg.setObjectName(QStringLiteral("WAlert1"));
    dlg.setWindowTitle(title);
    auto *layout = new QVBoxLayout(&dlg);
    auto *list = new QListWidget(&dlg);
    list->addItems(options);
    if (!options.isEmpty()) list->setCurrentRow(0);
    layout->addWidget(list);
    auto *bb = new QDialogButtonBox(&dlg);
    QPushButton *sel = bb->addButton(QStringLiteral("&Selecionar"), QDialogButtonBox::AcceptRole);
    bb->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    sel->setDefault(true);
    layout->addWidget(bb);
    QObject::connect(bb, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(bb, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dlg, &QDialog::accept);
    if (dlg.exec() != QDialog::Accepted || list->currentRow() < 0) return 0;
    return list->currentRow() + 1;
}

RecordingMessages::RecordingMessages() : m_previous(g_service) { g_service = this; }
RecordingMessages::~RecordingMessages() { g_service = m_previous; }

Answer RecordingMessages::box(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    entries.append({Entry::Box, text, titleOr(title), icon, buttons, {}});
    if (m_boxAnswers.empty()) return firstButton(buttons);
    Answer a = m_boxAnswers.front();
    m_boxAnswers.pop_front();
    return a;
}

int RecordingMessages::alert(const QString &title, const QStringList &options)
{
    entries.append({Entry::Alert, QString(), title, Icon::None, Buttons::Ok, options});
    if (m_alertAnswers.empty()) return 0;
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
