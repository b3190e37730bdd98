#pragma once
// A logged-in user with a company open (support/EmpresaAberta.h), the configuration
// database's connection for the audit lines, and sessions of the same company in threads of
// their own, for the work that several users do at once.
#include "support/EmpresaAberta.h"
#include "db/Openers.h"
#include "support/Wait.h"
#include "support/Montantes.h"

#include <functional>
#include <thread>

class EmpresaAuto : public EmpresaAberta {
protected:
    explicit EmpresaAuto(const char *prefixo) : EmpresaAberta(prefixo) {}
    DbConnection cfg;

    void SetUp() override
    {
        EmpresaAberta::SetUp();
        cfg = config.open();
    }
    // Runs `f` on a company connection of its own, in a thread of its own.
    static std::thread sessao(std::function<void(DbConnection &)> f)
    {
        return std::thread([f = std::move(f)] {
            DbConnection cn;
            const Status s = MainMod::LigaGeral(cn);
            EXPECT_TRUE(s) << s.error().text.toStdString();
            if (s) f(cn);
        });
    }
    // Waits until `n` sessions of the company wait for a lock; asked from a session of its own,
    // since one inside a transaction keeps its first view of the activity.
    void esperaBloqueio(int n)
    {
        DbConnection vigia = empresa.open();
        ASSERT_TRUE(TestWait::until([&] {
            return TestDb::scalar(vigia, u("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                           "AND wait_event_type = 'Lock'")) == QString::number(n);
        })) << "no session waits";
    }
};
