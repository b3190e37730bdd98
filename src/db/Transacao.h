#pragma once
// The unit of work: every save runs inside one Transacao.
//
//     Transacao t(cn);
//     if (!t) return t.status();
//     if (Status s = gravaLinhas(cn, ...); !s) return s;   // the destructor rolls back
//     SPMod::GravaLogDepoisDoCommit(t, ...);                // the audit line, once the data is kept
//     return t.commit();
//
// A guard opened while another is open on the same connection is a savepoint of it: its
// commit releases the savepoint and hands its after-commit actions to the outer guard; its
// rollback undoes only its own work. The actions run once, after the outermost commit, and never
// after a rollback or a failed commit.
#include "core/Result.h"
#include "db/Connection.h"

#include <QString>
#include <functional>
#include <vector>

class [[nodiscard]] Transacao {
public:
    explicit Transacao(DbConnection &cn);
    ~Transacao();
    Transacao(const Transacao &) = delete;
    Transacao &operator=(const Transacao &) = delete;

    // Whether the guard began (BEGIN or SAVEPOINT); its failure otherwise.
    bool ok() const { return m_inicio.ok(); }
    explicit operator bool() const { return ok(); }
    const Status &status() const { return m_inicio; }

    // Keeps the work. An outer guard then runs the after-commit actions; a failed commit rolls back.
    [[nodiscard]] Status commit();
    // Undoes the work now (the destructor does the same when commit was not called).
    void rollback();

    // An action to run once the outermost transaction has committed.
    void depoisDoCommit(std::function<void()> accao);

    // 1 for the outermost guard, 2 for a savepoint inside it, ...
    int profundidade() const { return m_profundidade; }
    // How many guards are open on the connection now (0: none, it is in autocommit).
    static int profundidade(const DbConnection &cn);

private:
    void fecha();

    DbConnection *m_cn;
    QString m_ligacao;
    Transacao *m_exterior = nullptr;
    int m_profundidade = 0;
    bool m_aberta = false;
    Status m_inicio;
    std::vector<std::function<void()>> m_accoes;
};
