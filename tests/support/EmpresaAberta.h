#pragma once
// A logged-in user with a company open: a configuration database of its own and a company
// database, both fresh copies of the run's templates, named in the context; `cn` is open on the
// company.
#include "core/MainMod.h"
#include "support/GlobalState.h"
#include "support/TestDb.h"
#include "support/Text.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

class EmpresaAberta : public TestState::Test {
protected:
    explicit EmpresaAberta(const char *prefixo = "emp") : empresa(QString::fromLatin1(prefixo), TestDb::companyTemplate()) {}

    TestDb::FreshDatabase config{QStringLiteral("cfg"), TestDb::configTemplate()};
    TestDb::FreshDatabase empresa;
    DbConnection emp; // on the company; closed before the databases are dropped

    void SetUp() override
    {
        MainMod::ConfigDatabase = config.name();
        state.login(QStringLiteral("joao"));
        state.openCompany(QStringLiteral("0001"), empresa.name());
        emp = empresa.open();
    }

    // One statement with its values bound, failing the test when it fails.
    static void sql(DbConnection &cn, const QString &s, const QVariantList &v = {})
    {
        QSqlQuery q = cn.query();
        const Status st = execBound(q, s, v);
        ASSERT_TRUE(st) << s.toStdString() << ": " << st.error().text.toStdString();
    }

    // The texts of the recorded boxes and pickers, in order (a picker by its title).
    QStringList mostrado() const
    {
        QStringList out;
        for (const auto &e : messages.entries) out << (e.kind == Msg::RecordingMessages::Entry::Alert ? e.title : e.text);
        return out;
    }

    // What a connection that does not open shows: the opener's picker (`picker`, answered
    // with cancel), then the error number and description, critical icon.
    void expectLigacaoFalhada(const QString &picker) const
    {
        const QStringList m = mostrado();
        ASSERT_EQ(m.size(), 2);
        EXPECT_EQ(m[0], picker);
        EXPECT_EQ(m[1], QString::number(MainMod::ErroNumero) + u'\r' + MainMod::ErroDescricao);
        EXPECT_EQ(messages.entries[1].icon, Msg::Icon::Critical);
    }

    // One error box, the failure's own text (holding `contem`), never a refusal.
    void expectErroMostrado(const QString &contem) const
    {
        ASSERT_EQ(messages.entries.size(), 1);
        const QString &texto = messages.entries[0].text;
        EXPECT_TRUE(texto.startsWith(u("Ocorreu um Falha!"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(contem, Qt::CaseInsensitive)) << texto.toStdString();
        EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    }

    static inline const QString PickerConfig = u("Ocorreu um erro ao tentar abrir uma conecção (Config)");
    static inline const QString PickerGeral = u("Ocorreu um erro ao tentar abrir uma conecção (Geral)");
};
