// The editor of one card line in the content window: only what the user changed is written,
// negatives typed become 0, typed hours, the line selected again after the reload, a line another
// user deleted meanwhile.
#include "Frota.h"

#include "support/Shots.h"

#include "common/controls/Edatas.h"
#include "common/controls/Valor.h"
#include "fleetcards/DadosFicheirosFrota.h"
#include "fleetcards/windows/frmFicheirosFrotaMANUT.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>


namespace FicheiroLinhaTest {

namespace {

class Linha_ : public Frota {
protected:
    qint64 f = 0;
    QList<qint64> n;
    void SetUp() override
    {
        Frota::SetUp();
        f = importa({linha("ZZ-99-ZZ"), linha("AA-00-BB"), linha("AA-00-BB", "00002")});
        n = linhas(f);
        valores(n[1], "40", "1.4567", "-2", "13.8");
        empresa.exec({u("UPDATE MovFileLinhas SET DataSys = '2020-01-01', Utilizador = 'outro'")});
    }
    QString guardada(qint64 numero)
    {
        return empresa.scalar(u("SELECT concat_ws('|', Matricula, Data, Hora, Quantidade, Preco, Desconto, ValorIva, Total, Kilometros, "
                                "Integrado, RegistoMexido) FROM MovFileLinhas WHERE NumRegisto = %1").arg(numero));
    }
    void abre(frmFicheirosFrotaMANUT &w, int linhaDaLista)
    {
        w.defineFicheiro(f);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.lvwTabela->setSelectedRow(linhaDaLista);
        w.cmdAlterar->click();
        ASSERT_TRUE(w.fraRegisto->isVisible());
    }
    // Types `texto` into `campo` as a user, then leaves it with Tab.
    static void escreve(QWidget *campo, const QString &texto)
    {
        campo->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents(); // entering selects the whole text
        for (QChar c : texto) QTest::keyClick(QApplication::focusWidget(), char(c.unicode()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
};

} // namespace

TEST_F(Linha_, AnUnchangedSaveWritesOnlyTheMarkAndTheStamps)
{
    const QString antes = guardada(n[1]);
    frmFicheirosFrotaMANUT w;
    abre(w, 1);
    EXPECT_FALSE(w.tabPaginas->isEnabled());
    // The frame shows the amounts rounded to two decimals, the negative as it is stored.
    EXPECT_EQ(w.evalPreco->valor().toString(), u("1.4600"));
    EXPECT_EQ(w.evalDesconto->valor().toString(), u("-2.0000"));
    EXPECT_EQ(w.txtMatricula->text(), u("AA-00-BB        "));
    TestShots::guarda(&w, u("frmFicheirosFrotaMANUT_linha"));
    // Another user integrates the line meanwhile: the untouched box does not undo it.
    empresa.exec({u("UPDATE MovFileLinhas SET Integrado = 'S' WHERE NumRegisto = %1").arg(n[1])});
    w.cmdGravar->click();
    EXPECT_FALSE(w.fraRegisto->isVisible());
    EXPECT_TRUE(w.tabPaginas->isEnabled());
    QString depois = antes;
    depois.replace(u("|N|N"), u("|S|S"));
    EXPECT_EQ(guardada(n[1]), depois);
    EXPECT_EQ(empresa.scalar(u("SELECT Utilizador || '|' || (DataSys > '2020-01-01') FROM MovFileLinhas WHERE NumRegisto = %1").arg(n[1])),
              login.nome + u("|true"));
    // Reloaded and selected again: now blue, with the user's note.
    EXPECT_EQ(w.lvwTabela->selectedRow(), 1);
    EXPECT_EQ(w.lvwTabela->rows()->text(1, 17), FicheirosFrota::TextoAlterado);
    EXPECT_EQ(w.lvwTabela->rows()->color(1), QColor(0, 0, 255));
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Linha_, WhatTheUserChangesIsWrittenAndCheckedOnTheReload)
{
    frmFicheirosFrotaMANUT w;
    abre(w, 0);
    // The plate corrected to a vehicle's: the line leaves the faulty ones and is offered for a fill.
    escreve(w.txtMatricula, u("aa-00-bb"));
    escreve(w.evalQuantidade, u("-5"));
    EXPECT_EQ(w.evalQuantidade->valor(), Money());
    escreve(w.evalTotal, u("12.345"));
    w.cmdGravar->click();
    EXPECT_EQ(guardada(n[0]), u("aa-00-bb|2026-03-05|08:15|0.0000|1.5000|0.0500|13.8000|12.3500|2300|N|S"));
    EXPECT_EQ(w.lvwTabela->rows()->text(0, 17),
              u("Inconsistência de Informação:   Sem Quantidade "));

    // Ticking the mark takes a sound line out of the work lists without creating anything.
    ASSERT_EQ(w.lvwReparacoes->rowCount(), 1);
    w.lvwTabela->setSelectedRow(2);
    w.cmdAlterar->click();
    w.ChkIntegrado->setChecked(true);
    w.cmdGravar->click();
    EXPECT_EQ(w.lvwReparacoes->rowCount(), 0);
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TabViaturasReparacoes")), u("0"));

    // Cancel writes nothing.
    const QString antes = guardada(n[1]);
    w.lvwTabela->setSelectedRow(1);
    w.cmdAlterar->click();
    escreve(w.txtCartao, u("123"));
    w.cmdCancelar->click();
    EXPECT_FALSE(w.fraRegisto->isVisible());
    EXPECT_EQ(guardada(n[1]), antes);
}

TEST_F(Linha_, TypedHoursAreFormattedOrRefused)
{
    frmFicheirosFrotaMANUT w;
    abre(w, 1);
    struct Caso {
        const char *tecleado, *fica;
        bool recusada;
    };
    for (const Caso &c : {Caso{"1430", "14:30", false}, Caso{"9:5", "09:05", false}, Caso{"10:60", "11:00", false},
                          Caso{"25:00", "25:00", true}, Caso{"10:75", "10:75", true}}) {
        messages.clear();
        escreve(w.txtHora, QString::fromLatin1(c.tecleado));
        EXPECT_EQ(w.txtHora->text(), QString::fromLatin1(c.fica)) << c.tecleado;
        EXPECT_EQ(messages.texts(), c.recusada ? QStringList{u("Hora Inválida!")} : QStringList()) << c.tecleado;
        EXPECT_EQ(w.txtHora->hasFocus(), c.recusada) << c.tecleado;
    }
    messages.clear();
}

TEST_F(Linha_, ALineDeletedMeanwhileIsToldAndNothingIsWritten)
{
    frmFicheirosFrotaMANUT w;
    abre(w, 1);
    empresa.exec({u("DELETE FROM MovFileLinhas WHERE NumRegisto = %1").arg(n[1])});
    escreve(w.txtCartao, u("123"));
    w.cmdGravar->click();
    EXPECT_EQ(messages.texts(), QStringList{u("Esse Registo foi Eliminado por Outro Utilizador !")});
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM MovFileLinhas WHERE Indice = %1").arg(f)), u("2"));
    EXPECT_EQ(w.lvwTabela->rowCount(), 2);
    EXPECT_FALSE(w.fraRegisto->isVisible());

    // Gone before it is opened: told, the frame stays hidden, the lists reloaded.
    messages.clear();
    empresa.exec({u("DELETE FROM MovFileLinhas WHERE NumRegisto = %1").arg(n[2])});
    w.lvwTabela->setSelectedRow(1);
    w.cmdAlterar->click();
    EXPECT_EQ(messages.texts(), QStringList{u("Esse Registo foi Eliminado por Outro Utilizador !")});
    EXPECT_FALSE(w.fraRegisto->isVisible());
    EXPECT_EQ(w.lvwTabela->rowCount(), 1);
    messages.clear();
}

TEST_F(Linha_, TheSaveAsksItsKeyWithTheCompanyFlag)
{
    recusaDireito(frmFicheirosFrotaMANUT::Nome, u("cmdGravar"));
    const QString antes = guardada(n[1]);
    frmFicheirosFrotaMANUT w;
    abre(w, 1);
    escreve(w.txtCartao, u("123"));
    w.cmdGravar->click();
    EXPECT_EQ(messages.texts(), QStringList{u("Acesso Negado !")});
    EXPECT_EQ(guardada(n[1]), antes);
    EXPECT_TRUE(w.fraRegisto->isVisible());
    messages.clear();
}

} // namespace FicheiroLinhaTest

