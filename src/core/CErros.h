#pragma once
// Gathers error texts so that a routine can report several failures in one box.
#include <QStringList>
#include <optional>

class CErros {
public:
    CErros() = default;
    ~CErros() { Count = 0; }

    // A counter kept by the caller; only creation and CleanErros set it (to 0).
    qint16 Count = 0;

    // The gathered texts; none until CleanErros runs or a collection is assigned.
    std::optional<QStringList> colErros;

    void CleanErros();
    // Every text followed by a carriage return, in one critical box. False, and no box,
    // when there is no collection yet.
    bool ShowErros() const;
};
