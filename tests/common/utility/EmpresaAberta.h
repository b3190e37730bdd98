#pragma once
// A test with a logged-in user and an open company: a fresh copy of the company template.
#include "support/GlobalState.h"
#include "support/TestDb.h"

#include "db/Connection.h"

class EmpresaAberta : public TestState::Test {
protected:
    explicit EmpresaAberta(const char *prefixo) : company(QString::fromLatin1(prefixo), TestDb::companyTemplate()) {}
    void SetUp() override
    {
        state.login();
        state.openCompany(QStringLiteral("0001"), company.name());
        cn = company.open();
    }
    TestDb::FreshDatabase company;
    DbConnection cn;
};
