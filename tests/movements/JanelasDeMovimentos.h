#pragma once
// The movement windows as a working user sees them: a vehicle with a fuel and its stock part, a
// supplier and a driver; the superuser's connections `emp` and `cfg` set up and inspect the two
// databases; a modal editor driven step by step each time it shows.
#include "common/controls/Edatas.h"
#include "core/Money.h"
#include "db/Connection.h"
#include "events/frmTabEventosIns.h"
#include "movements/EditorMovimento.h"
#include "support/Sessao.h"
#include "support/Text.h"
#include "support/Wait.h"
#include "support/Montantes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTimer>
#include <functional>

class JanelasMovimentos : public TestSessao::ComEmpresa {
protected:
    DbConnection &emp = empresa.cn();
    DbConnection &cfg = config.cn();

    void SetUp() override
    {
        TestSessao::ComEmpresa::SetUp();
        // Codes as typed ("V1"): a company without its parameter row pads vehicle codes.
        empresa.exec({u("INSERT INTO ParamGeral (ZerarViatura) VALUES ('N')"),
                      u("INSERT INTO TabViaturas (Codigo, Descricao, Matricula, Combustivel, UnidadeContagem, TotalUnidadesAnterior, "
                        "ViaturaSemControloContagem) VALUES ('V1', 'Carrinha', '11-AA-22', 'GASOL', 'Km', 0, 0)"),
                      u("INSERT INTO TabPecas (Codigo, Descricao) VALUES ('GAS', 'Gasóleo a granel')"),
                      u("INSERT INTO TabCombustiveis (Codigo, Descricao, Peca, Preco) VALUES ('GASOL', 'Gasóleo', 'GAS', 1.5), "
                        "('SCHUM', 'Sem chumbo', '', 1.8)"),
                      u("INSERT INTO TabFornecedores (Codigo, Descricao, TipoFicheiro) VALUES ('FORNECED01', 'Bomba A', '1'), "
                        "('FORNECED02', 'Bomba B', '0')"),
                      u("INSERT INTO TabCondutores (Codigo, Descricao, NumCartaoGalp, NumCartaoRepsol) "
                        "VALUES ('COND1', 'Rui', 'GALP-1', 'REP-1')")});
    }
    // What the event editor shows when `botao` opens it: subject, vehicle, warning date and
    // hour, description; the event is not saved.
    static QStringList evento(QAbstractButton *botao)
    {
        QStringList visto;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            frmTabEventosIns *e = frmTabEventosIns::aberto();
            if (!e || QApplication::activeModalWidget() != e || !visto.isEmpty()) return;
            visto << e->txtAssunto->text() << e->txtViatura->text() << e->edatDataAviso->ConteudoAMD() << e->txtHoraAviso->text()
                  << e->txtDescricao->toPlainText().remove(u'\r');
            e->reject();
        });
        vigia.start(5);
        botao->click();
        return visto;
    }
    static OrigemMovimento origem(const char *titulo)
    {
        return {u("V1"), u("Carrinha"), u("11-AA-22"), u(titulo)};
    }
    qint64 abastecimento(const char *data, const char *quantidade, const char *km, const char *fornecedor = "FORNECED01")
    {
        empresa.exec({u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, Valor, Preco, NumKilometros, "
                        "NumKilometrosAnterior, Fornecedor, Combustivel, Condutor) VALUES ('V1', '%1', %2, %2 * 1.5, 1.5, %3, 0, "
                        "'%4', 'GASOL', 'COND1')")
                          .arg(u(data), u(quantidade), u(km), u(fornecedor)),
                      u("INSERT INTO MovProduto (Viatura, Data, TipoAfecta, PecaCodigo, Quantidade, Total, ChaveLiga) "
                        "VALUES ('V1', '%1', 'S+', 'GAS', %2, %2 * 1.5, '%3%1')")
                          .arg(u(data), u(quantidade), u(fornecedor))});
        return empresa.scalar(u("SELECT max(NumRegisto) FROM TabViaturasAbastecimentos")).toLongLong();
    }
    QString abastecimentos()
    {
        return empresa.scalar(u("SELECT COALESCE(string_agg(Data || '|' || Fornecedor || '|' || Quantidade::text || '|' || "
                                "NumKilometros::text, ' ' ORDER BY Data, NumRegisto), '') FROM TabViaturasAbastecimentos"));
    }
    QString saidas()
    {
        return empresa.scalar(u("SELECT COALESCE(string_agg(ChaveLiga || '|' || Quantidade::text, ' ' ORDER BY NumRegisto), '') "
                                "FROM MovProduto"));
    }
    // Module|action|form caption|record of each audit line, once `n` are written.
    QStringList auditoria(int n)
    {
        EXPECT_TRUE(TestWait::until([&] { return config.scalar(u("SELECT count(*) FROM LogGeral")).toInt() >= n; }));
        return config.column(u("SELECT concat_ws('|', Modulo, Accao, FormCaption, Conteudo) FROM LogGeral ORDER BY NumRegisto"));
    }

    // Runs each step on the editor in turn as it is shown modally (a refused save shows it again).
    static JanelaEditor::Resultado executa(JanelaEditor &e, QList<std::function<void()>> passos)
    {
        JanelaEditor::Resultado r = JanelaEditor::Resultado::NaoAberto;
        corre(e, std::move(passos), [&] { r = e.executa(); });
        return r;
    }
    // The same for a dialog that `abre` shows modally (and may show again).
    static void corre(QDialog &e, QList<std::function<void()>> passos, const std::function<void()> &abre)
    {
        auto *t = new QTimer;
        t->setInterval(5);
        auto restantes = std::make_shared<QList<std::function<void()>>>(std::move(passos));
        QObject::connect(t, &QTimer::timeout, t, [t, &e, restantes] {
            if (QApplication::activeModalWidget() != &e || !e.isVisible()) return;
            if (restantes->isEmpty()) {
                ADD_FAILURE() << "the editor is shown again: " << e.windowTitle().toStdString();
                e.reject();
                return;
            }
            const std::function<void()> passo = restantes->takeFirst();
            t->stop();
            passo();
            t->start();
        });
        t->start();
        abre();
        delete t;
        EXPECT_TRUE(restantes->isEmpty()) << restantes->size() << " steps not run";
    }
};
