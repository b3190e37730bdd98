#pragma once
// The text prompt of the message service: a text asked with a question and a proposed answer.
// The program installs the Qt one (ui/QtPrompt.h); tests install a RecordingPrompt that records
// each question and answers from a script. Without one nothing may answer in the user's place:
// the question is logged and the program stops, as the message service does.
#include <QList>
#include <QString>
#include <deque>
#include <optional>

namespace Msg {

class Prompt {
public:
    virtual ~Prompt() = default;
    // The answer typed; nullopt when cancelled.
    virtual std::optional<QString> input(const QString &question, const QString &title, const QString &proposed) = 0;
};

// The installed prompt. Not owned; null puts the default back.
Prompt &prompt();
void installPrompt(Prompt *p);
inline std::optional<QString> input(const QString &question, const QString &title, const QString &proposed)
{
    return prompt().input(question, title, proposed);
}

// Records every question and answers from a script (first in, first out). An unscripted
// question answers as cancelled, and it and any answer never asked are kept in faults().
class RecordingPrompt : public Prompt {
public:
    struct Entry {
        QString question, title, proposed;
    };
    RecordingPrompt();           // installs itself
    ~RecordingPrompt() override; // puts the previous one back
    RecordingPrompt(const RecordingPrompt &) = delete;
    RecordingPrompt &operator=(const RecordingPrompt &) = delete;

    // The next answer: a text, or nullopt for Cancel.
    void answer(const std::optional<QString> &text) { m_answers.push_back({text.has_value(), text.value_or(QString())}); }
    std::optional<QString> input(const QString &question, const QString &title, const QString &proposed) override;

    QList<Entry> entries;
    // The unscripted questions, and the answers left over (counted when asked).
    QList<QString> faults() const;

private:
    Prompt *m_previous = nullptr;
    std::deque<std::pair<bool, QString>> m_answers; // answered, text
    QList<QString> m_faults;
};

} // namespace Msg
