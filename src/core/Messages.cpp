#include "core/Messages.h"

#include "core/Log.h"

#include <cstdlib>

namespace Msg {

namespace {

// A program without windows has no one to ask: a notice goes to the log, and a question or a
// picker stops the program, since nothing may answer in the user's place.
class NoService : public Service {
public:
    Answer box(const QString &text, Buttons buttons, Icon, const QString &title) override
    {
        if (buttons != Buttons::Ok) refuse(text);
        qCWarning(lcCore).noquote() << titleOr(title) + QStringLiteral(": ") + text;
        return Answer::Ok;
    }
    int alert(const QString &title, const QStringList &) override { refuse(title); }

private:
    [[noreturn]] static void refuse(const QString &asked)
    {
        qCCritical(lcCore).noquote() << QStringLiteral("no message service installed to answer: ") + asked;
        std::abort();
    }
};

NoService g_none;
Service *g_service = &g_none;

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
void install(Service *s) { g_service = s ? s : &g_none; }

QString titleOr(const QString &title) { return title.isEmpty() ? QString::fromLatin1(AppTitle) : title; }

Answer box(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    return g_service->box(text, buttons, icon, title);
}

int alert(const QString &title, const QStringList &options) { return g_service->alert(title, options); }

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
