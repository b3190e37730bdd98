// Table locks between two sessions of a working login: seen by every session, waited for without
// holding up the event loop, gone with the holder's connection, one table per connection.
#include "Helpers.h"
#include "support/GlobalState.h"

#include "core/MainMod.h"
#include "db/LocksTabelas.h"

#include <QElapsedTimer>
#include <QTimer>


namespace FicheiroLocksTabelasTest {

namespace {

class Locks : public TestState::Test {
protected:
    void SetUp() override { TestDb::useSuperuser(); }
};

using helpers::Company;

TEST_F(Locks, TwoSessionsSeeWaitForAndTakeOverALock)
{
    Company company;
    helpers::TestLogin user(company.role());
    LocksTabelas::Ligacao a(user.open(company.db.name())), b(user.open(company.db.name()));
    EXPECT_EQ(*b.SQLCheckLock(u("TabViaturas")), Resposta::Sim);

    ASSERT_TRUE(a.ActivaLock(u("TabViaturas")));
    for (LocksTabelas::Ligacao *l : {&a, &b}) EXPECT_EQ(*l->SQLCheckLock(u(" tabviaturas")), Resposta::Nao);
    EXPECT_EQ(*b.SQLCheckLock(u("TabMarcas")), Resposta::Sim);

    // The second session waits its time, serving events meanwhile, and does not get it.
    bool servido = false;
    QTimer::singleShot(30, [&] { servido = true; });
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_FALSE(b.ActivaLock(u("TabViaturas"), 300));
    EXPECT_GE(relogio.elapsed(), 300);
    EXPECT_TRUE(servido);
    EXPECT_EQ(*b.SQLCheckLock(u("TabViaturas")), Resposta::Nao);

    // Released by a session that does not hold it: nothing happens.
    b.DesActivaLock(u("TabViaturas"));
    EXPECT_EQ(*a.SQLCheckLock(u("TabViaturas")), Resposta::Nao);
    a.DesActivaLock(u("TabViaturas"));
    EXPECT_EQ(*b.SQLCheckLock(u("TabViaturas")), Resposta::Sim);
    ASSERT_TRUE(b.ActivaLock(u("TabViaturas"), 0));

    // A holder whose connection ends while another waits: the waiter gets it.
    QTimer::singleShot(100, [&] { b.ligacao().close(); });
    relogio.restart();
    EXPECT_TRUE(a.ActivaLock(u("TabViaturas"), 10000));
    EXPECT_LT(relogio.elapsed(), 10000);
    EXPECT_EQ(*a.SQLCheckLock(u("TabViaturas")), Resposta::Nao);
}

TEST_F(Locks, AConnectionHoldsOneTableAtATime)
{
    Company company;
    helpers::TestLogin user(company.role());
    LocksTabelas::Ligacao a(user.open(company.db.name())), b(user.open(company.db.name()));
    ASSERT_TRUE(a.ActivaLock(u("TabMarcas")));
    // Taken again it is not held twice: letting it go once frees it.
    ASSERT_TRUE(a.ActivaLock(u("TABMARCAS")));
    ASSERT_TRUE(a.ActivaLock(u("TabModelos")));
    EXPECT_EQ(*b.SQLCheckLock(u("TabMarcas")), Resposta::Sim);
    EXPECT_EQ(*b.SQLCheckLock(u("TabModelos")), Resposta::Nao);
    EXPECT_TRUE(b.ActivaLock(u("TabMarcas"), 0));
    a.DesActivaLock(u("TabModelos"));
    EXPECT_EQ(*b.SQLCheckLock(u("TabModelos")), Resposta::Sim);
}

TEST_F(Locks, ALockConnectionThatCannotOpenHoldsNothing)
{
    LocksTabelas::Ligacao l;
    MainMod::BaseDadosEmpresa = u("marvolen_nao_existe");
    EXPECT_FALSE(l.ActivaLock(u("TabViaturas"), 0));
    EXPECT_FALSE(l.SQLCheckLock(u("TabViaturas")).ok());
}

} // namespace

} // namespace FicheiroLocksTabelasTest

