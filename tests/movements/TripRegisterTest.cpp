// The touch-screen trip register as drivers use it: a trip opened and closed in two visits with
// the on-screen keyboard, keypad and calendar pressed by mouse, the driver's password (right,
// wrong, differing in case, none, a value kept in clear), the reset for the next driver, a
// replaced counter, refusals without a message, and two terminals opening one vehicle's trip.
#include "JanelasDeMovimentos.h"
#include "support/FormasRegionais.h"
#include "support/Shots.h"

#include "common/EDiv.h"
#include "common/JanelaBase.h"
#include "common/controls/Edatas.h"
#include "common/controls/Valor.h"
#include "common/controls/frmCalendario.h"
#include "common/dialogs/frmTeclado.h"
#include "core/HashPassword.h"
#include "core/MainMod.h"
#include "db/CSql.h"
#include "db/Openers.h"
#include "movements/data/DadosTrabalhos.h"
#include "movements/frmTabViaturas_TrabalhoINS_AUTO.h"
#include "support/TestDb.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <thread>


namespace FicheiroTripRegisterTest {

namespace {

using Registo = frmTabViaturas_TrabalhoINS_AUTO;

// Presses, by mouse, the keys of each on-screen keyboard as it shows, in turn; "Enter" ends one.
class Teclas {
public:
    explicit Teclas(QList<QStringList> vezes) : m_vezes(std::move(vezes))
    {
        m_t.setInterval(5);
        QObject::connect(&m_t, &QTimer::timeout, [this] {
            auto *k = qobject_cast<frmTeclado *>(QApplication::activeModalWidget());
            if (!k || !k->isVisible() || m_vezes.isEmpty()) return;
            m_t.stop();
            legendas << k->windowTitle();
            mascarado << (k->txtResultado->echoMode() == QLineEdit::Password);
            for (const QString &tecla : m_vezes.takeFirst()) {
                if (tecla == u"CAPS" || tecla == u"NOCAPS") {
                    if (k->chkCapsLock->isChecked() != (tecla == u"CAPS")) QTest::mouseClick(k->chkCapsLock, Qt::LeftButton);
                    continue;
                }
                QPushButton *b = k->tecla(tecla == u"." ? u("cmdPonto") : u("cmd") + tecla.toUpper());
                EXPECT_TRUE(b) << tecla.toStdString();
                if (b) QTest::mouseClick(b, Qt::LeftButton);
            }
            QTest::mouseClick(k->cmdEnter, Qt::LeftButton);
            if (!m_vezes.isEmpty()) m_t.start();
        });
        m_t.start();
    }
    ~Teclas() { EXPECT_TRUE(m_vezes.isEmpty()) << m_vezes.size() << " keyboards not shown"; }
    QStringList legendas;
    QList<bool> mascarado;

private:
    QList<QStringList> m_vezes;
    QTimer m_t;
};

// The keys of a text: capitals on (or off), then each character.
QStringList letras(const char *texto, bool maiusculas = true)
{
    QStringList r{maiusculas ? u("CAPS") : u("NOCAPS")};
    for (const char *c = texto; *c; ++c) r << QString(QChar::fromLatin1(*c));
    return r;
}
QStringList digitos(const char *texto) { return letras(texto, false).mid(1); }

class Viagens : public JanelasMovimentos {
protected:
    void SetUp() override
    {
        JanelasMovimentos::SetUp();
        empresa.exec({u("INSERT INTO TabTiposServicos (Codigo, Descricao) VALUES ('SERV1', 'Transporte')"),
                      u("INSERT INTO TabViaturasTiposServico (Viatura, TipoServico) VALUES ('V1', 'SERV1')"),
                      u("INSERT INTO TabItinerarios (Codigo, Descricao, TotalKilometros) VALUES ('ITIN1', 'Lisboa - Porto', 300)"),
                      u("INSERT INTO TabViaturasCondutores (Viatura, Condutor) VALUES ('V1', 'COND1')"),
                      u("INSERT INTO TabViaturas (Codigo, Descricao, Matricula, UnidadeContagem, TotalUnidadesAnterior) VALUES "
                        "('V2', 'Trator', '33-BB-44', 'H', 0)")});
        abastecimento("2024-03-01", "40", "1000");
        abastecimento("2024-03-05", "30", "1300");
    }
    void TearDown() override
    {
        if (HasFailure()) ADD_FAILURE() << "shown: " << messages.texts().join(u" / ").toStdString();
        JanelasMovimentos::TearDown();
    }
    void password(const QString &p) { empresa.exec({u("UPDATE TabCondutores SET Password = '%1' WHERE Codigo = 'COND1'").arg(p)}); }
    QString viagens()
    {
        return empresa.scalar(u("SELECT COALESCE(string_agg(concat_ws('|', NumRegisto, Estado, KmSaida, KmEntrada, "
                                "NumKilometrosAnterior, NumKilometros, Consumo, DataFinal, HoraIda), ' ' ORDER BY NumRegisto), '') "
                                "FROM TabViaturasTrabalho"));
    }
    // A trip typed straight into the fields, as leaving each runs its follow-up.
    static void escreve(Registo &w, const char *viatura, const char *saida, const char *entrada = "0")
    {
        w.txtViatura->setText(u(viatura));
        EXPECT_TRUE(w.validaViatura());
        w.txtCondutor->setText(u("COND1"));
        w.txtTipoServico->setText(u("SERV1"));
        w.txtItinerario->setText(u("ITIN1"));
        w.edatData->setConteudoAMD(u("2024-03-10"));
        w.evalKmSaida->setValor(m(saida));
        w.evalKmEntrada->setValor(m(entrada));
        w.calculaDistancia();
    }
};

TEST_F(Viagens, ADriverOpensAndClosesATripInTwoVisitsByTouch)
{
    password(Passwords::hash(u("abc1")));
    Registo w;
    w.show();
    EXPECT_EQ(w.edatData->ConteudoAMD(), TestState::Hoje.date().toString(u("yyyy-MM-dd")));
    {
        Teclas t({letras("V1"), letras("COND1"), letras("SERV1"), letras("ITIN1"), digitos("0830"), digitos("500"), letras("abc1", false)});
        QTest::mouseClick(w.Tecla_Viatura, Qt::LeftButton);
        EXPECT_EQ(w.lblViatura->text(), u("Carrinha"));
        EXPECT_EQ(w.lblUnidadeSaida->text(), u("Leitura Saída - Km"));
        QTest::mouseClick(w.Tecla_Condutor, Qt::LeftButton);
        EXPECT_EQ(w.lblCondutor->text(), u("Rui"));
        QTest::mouseClick(w.Tecla_Servico, Qt::LeftButton);
        QTest::mouseClick(w.Tecla_Itenerario, Qt::LeftButton);
        EXPECT_EQ(w.lblItinerario->text(), u("Lisboa - Porto"));
        auto *cal = new QTimer;
        cal->setInterval(5);
        QObject::connect(cal, &QTimer::timeout, cal, [cal] {
            auto *c = qobject_cast<frmCalendario *>(QApplication::activeModalWidget());
            if (!c || !c->isVisible()) return;
            cal->stop();
            c->MthCalendario->setSelectedDate(QDate(2024, 3, 10));
            QTest::mouseClick(c->cmdSelecionar, Qt::LeftButton);
        });
        cal->start();
        QTest::mouseClick(w.Tecla_DataIni, Qt::LeftButton);
        delete cal;
        EXPECT_EQ(w.edatData->ConteudoAMD(), u("2024-03-10"));
        QTest::mouseClick(w.Tecla_HoraIni, Qt::LeftButton);
        EXPECT_EQ(w.txtHoraIda->text(), u("08:30"));
        QTest::mouseClick(w.Tecla_LeituraSaida, Qt::LeftButton);
        EXPECT_EQ(w.evalKmSaida->valor(), m("500"));
        TestShots::guarda(&w, u("registo-trabalhos"));
        QTest::mouseClick(w.cmdGravar, Qt::LeftButton); // the password, lower case
        EXPECT_EQ(t.legendas.last(), Registo::LegendaPassword);
        EXPECT_TRUE(t.mascarado.last());
    }
    EXPECT_EQ(viagens(), u("%1|A|500.0000|0.0000|0.0000|0.0000|0.0000||08:30").arg(empresa.scalar(u("SELECT max(NumRegisto) FROM TabViaturasTrabalho"))));
    // Emptied for the next driver.
    EXPECT_EQ(w.txtViatura->text(), u(""));
    EXPECT_EQ(w.lblCondutor->text(), u(""));
    EXPECT_EQ(w.txtHoraIda->text(), u("00:00"));
    EXPECT_EQ(w.evalKmSaida->valor(), m("0"));
    EXPECT_EQ(w.lblUnidadeSaida->text(), u("Leitura Saída"));
    // The design's dashed caption, as much of it as the label shows.
    EXPECT_TRUE(w.lblUnidadeTotal->text().startsWith(u("Total ---")) && w.lblUnidadeTotal->text().endsWith(u("->")));
    EXPECT_LE(w.lblUnidadeTotal->minimumSizeHint().width(), w.lblUnidadeTotal->width());

    // The return: the same vehicle brings the trip back.
    {
        Teclas t({letras("V1"), digitos("620"), letras("abc1", false)});
        QTest::mouseClick(w.Tecla_Viatura, Qt::LeftButton);
        EXPECT_EQ(w.txtCondutor->text(), u("COND1"));
        EXPECT_EQ(w.evalKmSaida->valor(), m("500"));
        EXPECT_EQ(w.txtHoraIda->text(), u("08:30"));
        QTest::mouseClick(w.Tecla_LeituraEntrada, Qt::LeftButton);
        EXPECT_EQ(w.evalNumKilometros->valor(), m("120"));
        QTest::mouseClick(w.cmdGravar, Qt::LeftButton);
    }
    const QString n = empresa.scalar(u("SELECT max(NumRegisto) FROM TabViaturasTrabalho"));
    EXPECT_EQ(viagens(), u("%1|F|500.0000|620.0000|0.0000|120.0000|12.0000||08:30").arg(n)) << "the same row, closed";
    EXPECT_EQ(auditoria(2), (QStringList{u("MV|N|Registo de Trabalhos Realizados|V1 - Carrinha"),
                                         u("MV|A|Registo de Trabalhos Realizados|V1 - Carrinha")}));
}

TEST_F(Viagens, ThePasswordIsTheDriversExactlyAndAValueKeptInClearIsRefused)
{
    const struct {
        QString guardada;
        const char *escrita; // nullptr: no keyboard expected
        bool grava;
    } casos[] = {
        {Passwords::hash(u("abc1")), "abc1", true},
        {Passwords::hash(u("abc1")), "abd1", false},
        {Passwords::hash(u("abc1")), "ABC1", false},     // letter case counts
        {QString(), nullptr, true},                       // a driver without a password is not asked
        {u("abc1"), "abc1", false},                       // never compared as clear text
    };
    for (const auto &c : casos) {
        empresa.exec({u("DELETE FROM TabViaturasTrabalho")});
        password(c.guardada);
        messages.clear();
        Registo w;
        w.show();
        escreve(w, "V1", "500");
        {
            QList<QStringList> vezes;
            if (c.escrita) vezes << letras(c.escrita, QString::fromLatin1(c.escrita).at(0).isUpper());
            Teclas t(vezes);
            w.cmdGravar->click();
        }
        EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TabViaturasTrabalho")).toInt(), c.grava ? 1 : 0) << c.guardada.toStdString();
        EXPECT_EQ(messages.texts(), c.grava ? QStringList() : QStringList{Registo::PasswordInvalida});
        if (!c.grava) {
            EXPECT_EQ(w.txtViatura->text(), u("V1")) << "the fields kept";
        }
    }
}

TEST_F(Viagens, AVehicleWithoutAnOpenTripEmptiesTheTripAndBadInputOnlyMovesTheFocus)
{
    Registo w;
    w.show();
    escreve(w, "V1", "500");
    w.cmdGravar->click();
    w.txtViatura->setText(u("V1"));
    ASSERT_TRUE(w.validaViatura());
    EXPECT_EQ(w.txtCondutor->text(), u("COND1"));
    w.txtViatura->setText(u("V2"));
    ASSERT_TRUE(w.validaViatura());
    EXPECT_EQ(w.txtCondutor->text(), u("")) << "no fields of the other vehicle's trip";
    EXPECT_EQ(w.evalKmSaida->valor(), m("0"));
    EXPECT_EQ(w.lblUnidadeSaida->text(), u("Leitura Saída - H"));
    // A return below the departure, and an unknown vehicle: refused without a message.
    escreve(w, "V1", "500", "400");
    w.cmdGravar->click();
    w.txtViatura->setText(u("ZZ"));
    w.cmdGravar->click();
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TabViaturasTrabalho WHERE Estado = 'F'")).toInt(), 0);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(Viagens, AReplacedCounterStoresCumulativeReadingsAndShowsTheCurrentOnes)
{
    empresa.exec({u("UPDATE TabViaturas SET TotalUnidadesAnterior = 100000 WHERE Codigo = 'V1'")});
    Registo w;
    w.show();
    escreve(w, "V1", "500");
    w.cmdGravar->click();
    EXPECT_TRUE(viagens().contains(u("|A|100500.0000|0.0000|100000.0000|"))) << viagens().toStdString();
    // The counter is replaced again meanwhile: the trip keeps the count it opened with.
    empresa.exec({u("UPDATE TabViaturas SET TotalUnidadesAnterior = 200000 WHERE Codigo = 'V1'")});
    w.txtViatura->setText(u("V1"));
    ASSERT_TRUE(w.validaViatura());
    EXPECT_EQ(w.evalKmSaida->valor(), m("500"));
    w.evalKmEntrada->setValor(m("620"));
    w.calculaDistancia();
    w.cmdGravar->click();
    EXPECT_TRUE(viagens().contains(u("|F|100500.0000|100620.0000|100000.0000|120.0000|"))) << viagens().toStdString();
}

// Under each desktop's shape, every text of the table as a departure reading: its keys on the
// keypad (pressed where the keypad has them, else typed into its box) and typed into the reading
// field give what the field's keys give, a second point dropped (the keypad's keys are the
// field's, never a text read again); pasted into the field or the keypad's box, the number the
// text reads as, or the refusal naming the field. The field keeps one decimal.
TEST_F(Viagens, EachShapesReadingsByTheKeypadTypedOrPastedAreTheTablesNumbers)
{
    Registo w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    Valor *campo = w.evalKmSaida;
    QLineEdit *caixa = campo->Text1();
    auto noCampo = [&](const char *v) { return EDiv.ArredondaValSeCabe(m(v), campo->Decimais(), 1).value_or(Money()); };
    auto recusa = [](const TestFormas::Texto &t) {
        return QStringList{u("\"%1\" não é um número válido para «Leitura Saída»!").arg(t.qtexto())};
    };
    for (int k = 0; k < TestFormas::NFormas; ++k) {
        TestFormas::Formas[k].aplica();
        for (const TestFormas::Texto &t : TestFormas::Textos) {
            SCOPED_TRACE(std::string(TestFormas::Formas[k].nome) + " \"" + t.texto + "\"");
            const char *teclas = t.teclado[k];
            if (teclas && teclas[0] != '-') {
                frmTeclado teclado(&w);
                teclado.preparaNumero(campo->legenda());
                teclado.show();
                for (const char *c = t.texto; *c; ++c) {
                    if (t.noTeclado()) QTest::mouseClick(teclado.tecla(*c == '.' ? u("cmdPonto") : u("cmd") + QChar::fromLatin1(*c)), Qt::LeftButton);
                    else QTest::keyClick(teclado.txtResultado, *c);
                }
                campo->poeTeclas(teclado.txtResultado->text());
                EXPECT_EQ(campo->valor(), noCampo(teclas)) << "keypad: " << teclado.txtResultado->text().toStdString();
                caixa->setFocus();
                caixa->selectAll();
                QTest::keyClick(caixa, Qt::Key_Backspace);
                for (const char *c = t.texto; *c; ++c) QTest::keyClick(caixa, *c);
                w.txtObservacao->setFocus(); // left for a field that checks nothing
                EXPECT_EQ(campo->valor(), noCampo(teclas)) << "typed";
                EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u'|').toStdString();
            }
            const char *lido = t.lido[k];
            campo->setValor(m("7"));
            caixa->setFocus();
            caixa->selectAll();
            QGuiApplication::clipboard()->setText(t.qtexto());
            caixa->paste();
            w.txtObservacao->setFocus();
            EXPECT_EQ(campo->valor(), noCampo(lido ? lido : "7")) << "pasted";
            EXPECT_EQ(messages.texts(), lido ? QStringList() : recusa(t));
            messages.clear();
            frmTeclado teclado(&w);
            teclado.preparaNumero(campo->legenda());
            teclado.show();
            teclado.txtResultado->paste();
            EXPECT_EQ(teclado.txtResultado->text(), lido ? u(lido) : QString()) << "pasted into the keypad";
            EXPECT_EQ(messages.texts(), lido ? QStringList() : recusa(t));
            messages.clear();
        }
    }
    // Through the register: the keypad opened by its key, pressed, and the trip saved.
    for (int k = 0; k < TestFormas::NFormas; ++k) {
        TestFormas::Formas[k].aplica();
        for (const char *texto : {"12.345.678", "1234.5"}) {
            const TestFormas::Texto &t = TestFormas::texto(texto);
            SCOPED_TRACE(std::string(TestFormas::Formas[k].nome) + " \"" + t.texto + "\" on the register's keypad");
            empresa.exec({u("DELETE FROM TabViaturasTrabalho")});
            w.txtObservacao->setFocus();
            escreve(w, "V1", "1");
            {
                Teclas premidas({digitos(t.texto)});
                QTest::mouseClick(w.Tecla_LeituraSaida, Qt::LeftButton);
            }
            EXPECT_EQ(campo->valor(), noCampo(t.teclado[k]));
            w.cmdGravar->click();
            EXPECT_EQ(empresa.scalar(u("SELECT KmSaida::text FROM TabViaturasTrabalho")), noCampo(t.teclado[k]).toString());
        }
    }
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(Viagens, TwoTerminalsOpeningOneVehiclesTripAtOnceLeaveOneOpenTrip)
{
    DadosTrabalhos::Viagem v;
    v.data = u("2024-03-10");
    v.condutor = u("COND1");
    v.tipoServico = u("SERV1");
    v.itinerario = u("ITIN1");
    v.kmSaida = m("500");
    // The first terminal holds the vehicle while the second saves.
    DbConnection a;
    ASSERT_TRUE(MainMod::LigaGeral(a));
    ASSERT_TRUE(a.db().transaction());
    QSqlQuery trava = a.query();
    ASSERT_TRUE(trava.exec(u("SELECT 1 FROM TabViaturas WHERE Codigo = 'V1' FOR UPDATE")));
    Result<DadosTrabalhos::FimViagem> segundo = Error(0, u("não correu"));
    std::thread t([&] {
        DbConnection b;
        if (!MainMod::LigaGeral(b)) return;
        segundo = DadosTrabalhos::gravaViagem(b, u("V1"), v, u("Registo de Trabalhos Realizados"));
    });
    // Give the second terminal time to reach the lock, then the first opens its trip.
    EXPECT_TRUE(TestWait::until([&] { return TestDb::esperamPor(a) == 1; }));
    QSqlQuery ins = a.query();
    ASSERT_TRUE(ins.exec(u("INSERT INTO TabViaturasTrabalho (Viatura, Data, Estado, KmSaida, KmEntrada, NumKilometrosAnterior) "
                           "VALUES ('V1', '2024-03-10', 'A', 400, 0, 0)")));
    ASSERT_TRUE(a.db().commit());
    t.join();
    ASSERT_TRUE(segundo) << segundo.error().text.toStdString();
    EXPECT_EQ(*segundo, DadosTrabalhos::FimViagem::Aberta);
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TabViaturasTrabalho WHERE Estado = 'A'")).toInt(), 1);
    EXPECT_EQ(empresa.scalar(u("SELECT KmSaida::text FROM TabViaturasTrabalho")), u("500.0000"));
}

// Older data may hold two open trips of one vehicle: the load and the save take the same one, the
// earliest made (whatever start dates were typed), and the next visit brings the other.
TEST_F(Viagens, OfTwoOpenTripsOfOneVehicleTheEarliestMadeIsLoadedAndClosed)
{
    auto aberta = [&](const char *data, const char *hora, const char *saida) {
        return empresa
            .scalar(u("INSERT INTO TabViaturasTrabalho (Viatura, Data, DataFinal, HoraIda, HoraVolta, Condutor, TipoServico, Itinerario, "
                      "KmSaida, KmEntrada, NumKilometrosAnterior, NumKilometros, Consumo, Custo, Estado) VALUES ('V1', '%1', '', '%2', "
                      "'00:00', 'COND1', 'SERV1', 'ITIN1', %3, 0, 0, 0, 0, 0, 'A') RETURNING NumRegisto")
                        .arg(u(data), u(hora), u(saida)))
            .toLongLong();
    };
    const qint64 primeira = aberta("2024-03-04", "08:00", "300");
    const qint64 segunda = aberta("2024-03-02", "09:00", "400");
    auto estados = [&] {
        return empresa.column(u("SELECT concat_ws('|', NumRegisto, Estado, KmSaida, KmEntrada) FROM TabViaturasTrabalho ORDER BY NumRegisto"));
    };
    Registo w;
    w.show();
    w.txtViatura->setText(u("V1"));
    ASSERT_TRUE(w.validaViatura());
    EXPECT_EQ(w.edatData->ConteudoAMD(), u("2024-03-04"));
    EXPECT_EQ(w.txtHoraIda->text(), u("08:00"));
    EXPECT_EQ(w.evalKmSaida->valor(), m("300"));
    w.evalKmEntrada->setValor(m("350"));
    w.calculaDistancia();
    w.cmdGravar->click();
    EXPECT_EQ(estados(), (QStringList{u("%1|F|300.0000|350.0000").arg(primeira), u("%1|A|400.0000|0.0000").arg(segunda)}));
    w.txtViatura->setText(u("V1"));
    ASSERT_TRUE(w.validaViatura());
    EXPECT_EQ(w.edatData->ConteudoAMD(), u("2024-03-02"));
    EXPECT_EQ(w.evalKmSaida->valor(), m("400"));
    w.evalKmEntrada->setValor(m("450"));
    w.calculaDistancia();
    w.cmdGravar->click();
    EXPECT_EQ(estados(), (QStringList{u("%1|F|300.0000|350.0000").arg(primeira), u("%1|F|400.0000|450.0000").arg(segunda)}));
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u'|').toStdString();
}

// A save stopped on its way is told, writes nothing and keeps the trip as typed; once the obstacle
// goes, the same trip saves. "&Gravar" asks its key and, like every data button, refuses a blocked
// company; a connection may fail at the press (the server gone), or be cut while the driver types
// the password or inside the write.
TEST_F(Viagens, ASaveStoppedByItsKeyABlockedCompanyOrAFailedConnectionKeepsTheTripAsTyped)
{
    const QString base = empresa.scalar(u("SELECT current_database()"));
    // Ends the working login's sessions on the company database.
    auto cortaSessoes = [&] {
        empresa.exec({u("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = '%1' AND datname = '%2'")
                           .arg(login.nome, base)});
    };
    // While the password keyboard shows, the session is cut; then the driver presses Enter.
    QTimer teclado;
    teclado.setInterval(5);
    QObject::connect(&teclado, &QTimer::timeout, [&] {
        auto *k = qobject_cast<frmTeclado *>(QApplication::activeModalWidget());
        if (!k || !k->isVisible()) return;
        teclado.stop();
        cortaSessoes();
        QTest::mouseClick(k->cmdEnter, Qt::LeftButton);
    });
    const struct {
        const char *nome;
        std::function<void()> impede, liberta;
        QString primeiro; // what is told first
        int mostradas;    // how many messages
    } casos[] = {
        {"key refused", [&] { recusaDireito(Registo::Nome, u("cmdGravar")); }, [&] { config.exec({u("DELETE FROM Acessos")}); },
         JanelaBase::TextoAcessoNegado, 1},
        {"company blocked", [&] { ASSERT_TRUE(Sql.SetReadOnly(emp, true).ok()); },
         [&] { ASSERT_TRUE(Sql.SetReadOnly(emp, false).ok()); }, JanelaBase::TextoEmpresaBloqueada, 1},
        {"server gone",
         [&] {
             MainMod::Servidor = u("127.0.0.1:1");
             messages.answerAlert(0); // the key's check
             messages.answerAlert(0); // the company's state
         },
         [&] { MainMod::Servidor = TestDb::server(); }, u("Ocorreu um erro ao tentar abrir uma conecção (Config)"), 4},
        {"cut at the password",
         [&] {
             password(Passwords::hash(u("abc1")));
             teclado.start();
         },
         [&] { password(QString()); }, u("Ocorreu um Falha!"), 1},
        {"cut inside the write",
         [&] {
             empresa.exec({u("CREATE FUNCTION corta() RETURNS trigger LANGUAGE plpgsql AS "
                             "$$ BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $$"),
                           u("CREATE TRIGGER corta BEFORE INSERT OR UPDATE ON TabViaturasTrabalho FOR EACH ROW EXECUTE FUNCTION corta()")});
         },
         [&] { empresa.exec({u("DROP TRIGGER corta ON TabViaturasTrabalho"), u("DROP FUNCTION corta()")}); }, u("Ocorreu um Falha!"), 1},
    };
    Registo w;
    w.show();
    int gravadas = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        empresa.exec({u("DELETE FROM TabViaturasTrabalho")});
        escreve(w, "V1", "500");
        w.txtHoraIda->setText(u("07:45"));
        w.txtObservacao->setPlainText(u("carga"));
        messages.clear();
        c.impede();
        w.cmdGravar->click();
        teclado.stop();
        ASSERT_EQ(messages.entries.size(), c.mostradas) << messages.texts().join(u" / ").toStdString();
        const QString primeiro = messages.entries[0].kind == Msg::RecordingMessages::Entry::Alert ? messages.entries[0].title
                                                                                                  : messages.entries[0].text;
        EXPECT_TRUE(primeiro.startsWith(c.primeiro)) << primeiro.toStdString();
        EXPECT_EQ(messages.entries.last().icon, Msg::Icon::Critical);
        EXPECT_EQ(viagens(), u(""));
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.txtViatura->text(), u("V1"));
        EXPECT_EQ(w.lblViatura->text(), u("Carrinha"));
        EXPECT_EQ(w.txtCondutor->text(), u("COND1"));
        EXPECT_EQ(w.txtItinerario->text(), u("ITIN1"));
        EXPECT_EQ(w.edatData->ConteudoAMD(), u("2024-03-10"));
        EXPECT_EQ(w.txtHoraIda->text(), u("07:45"));
        EXPECT_EQ(w.evalKmSaida->valor(), m("500"));
        EXPECT_EQ(w.txtObservacao->toPlainText(), u("carga"));
        c.liberta();
        messages.clear();
        w.cmdGravar->click();
        EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u" / ").toStdString();
        EXPECT_TRUE(viagens().contains(u("|A|500.0000|0.0000|0.0000|0.0000|")) && viagens().endsWith(u("|07:45")))
            << viagens().toStdString();
        ++gravadas;
    }
    EXPECT_EQ(auditoria(gravadas).size(), gravadas);
}

} // namespace

} // namespace FicheiroTripRegisterTest

