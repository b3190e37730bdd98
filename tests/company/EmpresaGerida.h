#pragma once
// A company database of the test named as the program names them ("marvolen" + code), with its
// read-write role and privileges as the schema routine gives them; dropped with its role at the end.
#include "support/TestDb.h"

#include "core/MainMod.h"
#include "db/Papeis.h"
#include "db/SchemaRun.h"
#include "db/VekDBase.h"

#include <gtest/gtest.h>
#include <memory>

// The rows of table `tabela` counted and summed over `colunas` (a select list; every column by
// default), in an order of the bytes alone: the same rows give the same sum in any database.
inline QString somaDe(DbConnection &cn, const QString &tabela, const QString &colunas = QStringLiteral("*"))
{
    return TestDb::scalar(cn, QStringLiteral("SELECT count(*) || ':' || md5(coalesce(string_agg(x::text, '|' ORDER BY x::text COLLATE \"C\"), '')) "
                                             "FROM (SELECT %2 FROM public.%1) x")
                                  .arg(tabela, colunas));
}

// Every table of the database of `cn`, in name order, its rows counted and summed: what a refused
// or cancelled restore leaves alike.
inline QStringList somasDe(DbConnection &cn)
{
    QStringList r;
    for (const QString &t : TestDb::column(cn, QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = 'public' ORDER BY tablename")))
        r << t + QChar(u'=') + somaDe(cn, t);
    return r;
}

struct EmpresaGerida {
    std::unique_ptr<TestDb::FreshDatabase> base;
    QString codigo, papel;

    void cria()
    {
        base = std::make_unique<TestDb::FreshDatabase>(QStringLiteral("marvolen"), TestDb::companyTemplate());
        codigo = base->name().mid(MainMod::ProductPrefix.size());
        papel = Papeis::Escrita(base->name());
        DbConnection cn = base->open();
        SchemaRun run(cn);
        VekDBase::PrivilegiosEmpresa(run, base->name(), false);
        EXPECT_TRUE(run.ok());
    }
    QStringList somas() const
    {
        DbConnection cn = base->open();
        return somasDe(cn);
    }
    // The company and what a restore of it left.
    void apaga()
    {
        if (base) TestDb::dropRestoreLeftovers(base->name());
        base.reset();
        if (!papel.isEmpty()) TestDb::dropLogin(papel);
    }
};
