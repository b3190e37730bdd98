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
    void apaga()
    {
        base.reset();
        if (!papel.isEmpty()) TestDb::dropLogin(papel);
    }
};
