#include "support/GlobalState.h"

#include "core/MainMod.h"
#include "db/Connection.h"
#include "support/TestDb.h"

#include <QSqlQuery>

namespace TestState {

// What LimpaContexto leaves alone: the configuration database's name, the regional values and
// the list option.
struct GlobalState::Saved {
    QString configDatabase = MainMod::ConfigDatabase;
    QString decimal = MainMod::SeparadorDecimal, milhares = MainMod::SeparadorMilhares,
            agrupamento = MainMod::Agrupamento, formatoData = MainMod::FormatoData,
            separadorData = MainMod::SeparadorData, separadorDataLido = MainMod::SeparadorDataLido,
            separadorHoras = MainMod::SeparadorHoras;
    bool lvwOpcao = MainMod::LvwOpcao;

    void restore() const
    {
        MainMod::ConfigDatabase = configDatabase;
        MainMod::SeparadorDecimal = decimal;
        MainMod::SeparadorMilhares = milhares;
        MainMod::Agrupamento = agrupamento;
        MainMod::FormatoData = formatoData;
        MainMod::SeparadorData = separadorData;
        MainMod::SeparadorDataLido = separadorDataLido;
        MainMod::SeparadorHoras = separadorHoras;
        MainMod::LvwOpcao = lvwOpcao;
    }
};

GlobalState::GlobalState(Msg::RecordingMessages::Mode mode) : messages(mode), m_saved(std::make_unique<Saved>())
{
    MainMod::LimpaContexto();
}

GlobalState::~GlobalState()
{
    MainMod::LimpaContexto();
    m_saved->restore();
}

void GlobalState::login(const QString &login)
{
    TestDb::useSuperuser();
    MainMod::Utilizador = login;
    MainMod::UtilizadorActivo = login;
}

void GlobalState::grantAdministrator(DbConnection &config)
{
    ASSERT_FALSE(MainMod::Utilizador.isEmpty()) << "log in first";
    QSqlQuery q = config.query();
    const Status st = execBound(q, QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES (?, 1, 1)"),
                                {MainMod::Utilizador});
    ASSERT_TRUE(st.ok()) << st.error().text.toStdString();
}

void GlobalState::openCompany(const QString &codigo, const QString &database, const QString &nome)
{
    MainMod::SeleccionaEmpresa(codigo, nome);
    MainMod::BaseDadosEmpresa = database;
    MainMod::DescEmpresa = nome;
}

void installMessageFailures()
{
    Msg::RecordingMessages::setFailureHook(
        [](const QString &fault) { ADD_FAILURE() << "message service: " << fault.toStdString(); });
}

} // namespace TestState
