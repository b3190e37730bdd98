#pragma once
// Errors as values: the error number and text that the message box shows.
#include <QString>
#include <optional>
#include <source_location>
#include <type_traits>
#include <utility>

struct Error {
    Error() = default;
    Error(qint32 n, QString t, QString d = QString(), QString w = QString())
        : number(n), text(std::move(t)), detail(std::move(d)), where(std::move(w)) {}

    qint32 number = 0;
    QString text;
    // What the box does not show but a log or a support request needs (the statement, the file).
    QString detail;
    // Where it arose: "file:line function", filled by the helpers that make errors.
    QString where;

    // The same error, marked with the place that made it (kept when already marked).
    Error at(const std::source_location &loc = std::source_location::current()) const;
};

namespace ResultDetail {
// A failed value() is a programming error: stop at once, also in release builds.
[[noreturn]] void valueOfError(const Error &e);
}

template <typename T>
class [[nodiscard]] Result {
    // A yes/no answer that can fail reads wrongly: `if (r)` means "ok", not "yes".
    static_assert(!std::is_same_v<std::remove_cv_t<T>, bool>,
                  "Result<bool> is ambiguous; return Result<Resposta> or a named enum");

public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Error error) : m_error(std::move(error)) {}

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T &value() const & { check(); return *m_value; }
    T &value() & { check(); return *m_value; }
    T &&value() && { check(); return std::move(*m_value); }
    const T &operator*() const & { check(); return *m_value; }
    const T *operator->() const { check(); return &*m_value; }
    const Error &error() const { return m_error; }

private:
    void check() const { if (!m_value) ResultDetail::valueOfError(m_error); }
    std::optional<T> m_value;
    Error m_error;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : m_failed(true), m_error(std::move(error)) {}
    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const Error &error() const { return m_error; }

private:
    bool m_failed = false;
    Error m_error;
};

using Status = Result<void>;

// A yes/no answer as a value of its own, for questions that can fail (Result<Resposta>).
enum class Resposta { Nao, Sim };
inline Resposta resposta(bool b) { return b ? Resposta::Sim : Resposta::Nao; }
