// The update requests with stand-in components: which generation answers, which calls in which order.
#include "comms/clients/Updates.h"
#include "core/MainMod.h"
#include "support/Text.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace FicheiroUpdatesTest {

namespace {

struct Terminou {};

// The calls made, in order, and the answers to give by operation name.
struct Registo {
    QStringList chamadas;
    QHash<QString, QList<qint32>> respostas; // taken in turn; none: 0 / false
    QSet<QString> falham;                     // answered by an error
    qint32 resposta(const QString &op)
    {
        // The reference lets takeFirst use up the stored answer. With {1, 1} the first two calls
        // get 1 and a third gets 0; an operation without an entry gets an empty list from
        // operator[] and so 0.
        QList<qint32> &r = respostas[op];
        return r.isEmpty() ? 0 : r.takeFirst();
    }
};

Error falha() { return Error(1, u("falhou")); }

class G1 : public Updates::Geracao1 {
public:
    explicit G1(Registo &r) : m_r(r) {}
    Result<Resposta> checkForUpdate(QString &programa) override
    {
        // The call is recorded before the failure check, so a failing call still shows in the
        // order. Only the file name is kept, which leaves the installation folder out of the
        // comparison.
        m_r.chamadas << u("checkForUpdate ") + QFileInfo(programa).fileName();
        if (m_r.falham.contains(u("checkForUpdate"))) return falha();
        return resposta(m_r.resposta(u("checkForUpdate")) != 0);
    }
    Result<qint32> startUpdate(QString &, qintptr &) override
    {
        m_r.chamadas << u("startUpdate");
        return m_r.resposta(u("startUpdate"));
    }
    // This call has no number to give back, only success or an error, so a started client update
    // cannot be told from one that did not start. The table expects the program to go on after it.
    Status startClientUpdate(qintptr &) override
    {
        m_r.chamadas << u("startClientUpdate");
        return {};
    }
    Result<qint32> startWBrelkinUpdate(QString &, qintptr &) override
    {
        m_r.chamadas << u("startWBrelkinUpdate");
        return m_r.resposta(u("startWBrelkinUpdate"));
    }
    Registo &m_r;
};

class G2 : public Updates::Geracao2 {
public:
    explicit G2(Registo &r) : m_r(r) {}
    Result<Resposta> Init(const QString &, const QString &, quint16, quint16, quint16, const QString &reservado) override
    {
        // The reserved text is appended to the name, so an expected plain "Init6" also proves that
        // it arrived empty. The digit is the number of parameters and tells this Init from
        // generation three's "Init5".
        m_r.chamadas << u("Init6") + reservado;
        if (m_r.falham.contains(u("Init"))) return falha();
        return resposta(m_r.resposta(u("Init")) != 0);
    }
    Result<Resposta> ProcessaUpdates(bool a, bool b, bool c) override
    {
        // The three flags become digits in parameter order, so "ProcessaUpdates 010" means that
        // only b was true.
        m_r.chamadas << u("ProcessaUpdates %1%2%3").arg(int(a)).arg(int(b)).arg(int(c));
        return resposta(m_r.resposta(u("ProcessaUpdates")) != 0);
    }
    Status VerificaNovasActualizacoes(bool &maisNova, bool &, bool &, QString &versao) override
    {
        m_r.chamadas << u("VerificaNovasActualizacoes");
        // The two other flags are left as the caller passed them.
        maisNova = true;
        versao = u("3.2.047");
        return {};
    }
    Registo &m_r;
};

class G3 : public Updates::Geracao3 {
public:
    explicit G3(Registo &r) : m_r(r) {}
    Result<Resposta> Init(const QString &, const QString &, quint16, quint16, quint16) override
    {
        m_r.chamadas << u("Init5");
        return resposta(m_r.resposta(u("Init")) != 0);
    }
    Result<Resposta> ProcessaUpdates(bool a, bool b, bool c) override
    {
        m_r.chamadas << u("ProcessaUpdates %1%2%3").arg(int(a)).arg(int(b)).arg(int(c));
        return resposta(m_r.resposta(u("ProcessaUpdates")) != 0);
    }
    Registo &m_r;
};

class Actualizacoes : public ::testing::Test {
protected:
    // The handler must throw rather than return, so that control leaves the request at the point
    // where the program would have ended, and no later call is recorded.
    void SetUp() override { MainMod::setExitHandler([](int) { throw Terminou{}; }); }
    void TearDown() override
    {
        // The handler and the factories are held outside the fixture, and the factories capture
        // its address. Both are cleared here so that nothing reaches a destroyed Registo.
        MainMod::setExitHandler({});
        Updates::instala({});
    }
    // Which generations are present: "123", "23", "3", "".
    void presentes(const char *g)
    {
        // A generation not named keeps an empty factory, which stands for a component that is not
        // installed. Each factory call makes a new object, but all of them write to the same r, so
        // the order holds across objects.
        Updates::Fornecedores f;
        const QString s = QString::fromLatin1(g);
        if (s.contains(u'1')) f.geracao1 = [this] { return std::make_unique<G1>(r); };
        if (s.contains(u'2')) f.geracao2 = [this] { return std::make_unique<G2>(r); };
        if (s.contains(u'3')) f.geracao3 = [this] { return std::make_unique<G3>(r); };
        Updates::instala(f);
    }
    // True when the request ended the program.
    bool pede(bool programa, bool cliente)
    {
        try {
            Updates::ActualizaAplicacao(programa, cliente);
        } catch (const Terminou &) {
            return true;
        }
        return false;
    }
    Registo r;
};

TEST_F(Actualizacoes, RequestsByGeneration)
{
    // The rows show the lowest generation present answering: "123" goes to one, "23" to two. In
    // generation two a clear program flag gives two requests, 100 and then 001, and the second is
    // skipped if the first ends the program. In "g2 both clear" ProcessaUpdates answers 0 and then
    // 1, yet termina is false: a start by the second request does not end the program.
    struct Caso {
        const char *nome, *geracoes;
        bool programa, cliente;
        QHash<QString, QList<qint32>> respostas;
        QStringList chamadas;
        bool termina;
    } casos[] = {
        {"nothing installed", "", true, false, {}, {}, false},
        {"g1 program, started", "123", true, false, {{u("checkForUpdate"), {1}}, {u("startUpdate"), {1}}},
         {u("checkForUpdate WMarvolenTest"), u("startUpdate")}, true},
        {"g1 program, not started", "12", true, false, {{u("checkForUpdate"), {1}}, {u("startUpdate"), {0}}},
         {u("checkForUpdate WMarvolenTest"), u("startUpdate")}, false},
        {"g1 program, none available", "1", true, false, {}, {u("checkForUpdate WMarvolenTest")}, false},
        {"g1 client never ends", "1", false, true, {{u("checkForUpdate"), {1}}},
         {u("checkForUpdate quarnwactualizacoes.exe"), u("startClientUpdate")}, false},
        {"g1 remote support, started", "1", false, false, {{u("checkForUpdate"), {1}}, {u("startWBrelkinUpdate"), {7}}},
         {u("checkForUpdate wbrelkin.exe"), u("startWBrelkinUpdate")}, true},
        {"g2 program", "23", true, true, {{u("Init"), {1}}, {u("ProcessaUpdates"), {0}}},
         {u("Init6"), u("ProcessaUpdates 010")}, false},
        {"g2 program started", "2", true, false, {{u("Init"), {1}}, {u("ProcessaUpdates"), {1}}},
         {u("Init6"), u("ProcessaUpdates 010")}, true},
        {"g2 both clear: two requests", "2", false, false, {{u("Init"), {1, 1}}, {u("ProcessaUpdates"), {0, 1}}},
         {u("Init6"), u("ProcessaUpdates 100"), u("Init6"), u("ProcessaUpdates 001")}, false},
        {"g2 client flag not read", "2", false, true, {{u("Init"), {1, 1}}},
         {u("Init6"), u("ProcessaUpdates 100"), u("Init6"), u("ProcessaUpdates 001")}, false},
        {"g2 first ends, no second", "2", false, false, {{u("Init"), {1, 1}}, {u("ProcessaUpdates"), {1}}},
         {u("Init6"), u("ProcessaUpdates 100")}, true},
        {"g2 not ready", "2", true, false, {}, {u("Init6")}, false},
        {"g3 any flags ask for the program", "3", false, true, {{u("Init"), {1}}, {u("ProcessaUpdates"), {1}}},
         {u("Init5"), u("ProcessaUpdates 010")}, true},
        {"g3 not ready", "3", false, false, {}, {u("Init5")}, false},
    };
    for (Caso &c : casos) {
        r = Registo{};
        r.respostas = c.respostas;
        presentes(c.geracoes);
        const bool terminou = pede(c.programa, c.cliente);
        EXPECT_EQ(terminou, c.termina) << c.nome;
        QStringList chamadas = r.chamadas;
        // The executable's own name, whatever the test program is called.
        for (QString &s : chamadas)
            if (s.startsWith(u("checkForUpdate ")) && !s.endsWith(u(".exe"))) s = u("checkForUpdate WMarvolenTest");
        EXPECT_EQ(chamadas, c.chamadas) << c.nome;
    }
}

TEST_F(Actualizacoes, AFailingCallIsARefusal)
{
    r.falham = {u("checkForUpdate")};
    presentes("1");
    EXPECT_FALSE(pede(true, false));
    EXPECT_EQ(r.chamadas.size(), 1);
    r = Registo{};
    r.falham = {u("Init")};
    presentes("2");
    EXPECT_FALSE(pede(false, false));
    // An error from Init refuses only its own request. The second one is still tried, hence two
    // Init6 entries and no ProcessaUpdates.
    EXPECT_EQ(r.chamadas, (QStringList{u("Init6"), u("Init6")}));
}

TEST_F(Actualizacoes, AvailableVersionFromGenerationTwoOnly)
{
    bool nova = false, b = false, c = false;
    QString versao;
    // "13" has generations on both sides of the missing one, and neither is asked: the record
    // stays empty.
    for (const char *g : {"", "13"}) {
        presentes(g);
        Updates::VersaoDisponivel(nova, b, c, versao);
        EXPECT_FALSE(nova) << g;
        EXPECT_TRUE(versao.isEmpty()) << g;
        EXPECT_TRUE(r.chamadas.isEmpty()) << g;
    }
    presentes("2");
    Updates::VersaoDisponivel(nova, b, c, versao);
    EXPECT_FALSE(nova);
    // With no answer set, Init gives 0, so the version query is never reached and nova stays
    // false.
    EXPECT_EQ(r.chamadas, QStringList{u("Init6")});
    r = Registo{};
    r.respostas[u("Init")] = {1};
    Updates::VersaoDisponivel(nova, b, c, versao);
    EXPECT_TRUE(nova);
    // Only the last three characters of "3.2.047" are compared, which leaves the form of the
    // leading part open.
    EXPECT_EQ(versao.right(3), u("047"));
    EXPECT_EQ(r.chamadas, (QStringList{u("Init6"), u("VerificaNovasActualizacoes")}));
}

} // namespace

} // namespace FicheiroUpdatesTest
