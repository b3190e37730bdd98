// The about box's texts and its opening from the menu through the program's registrations, and
// the background window's fit for the sizes the main window can take.
#include "app/Janelas.h"
#include "app/frmAbout.h"
#include "app/frmImagemNova.h"
#include "app/frmPrincipal.h"
#include "support/GlobalState.h"
#include "support/Shots.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "core/Windows.h"
#include "db/Versao.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>


namespace FicheiroAboutBackgroundTest {

namespace {

TEST(AboutBox, TitleAndVersionTexts)
{
    EXPECT_EQ(frmAbout::TextoVersao(4, 0, 131), u("Versão 4.0.131"));
    EXPECT_EQ(frmAbout::TextoTitulo(QString()), u("WMarvolen 2000 -  SQL Prov. - 2000"));
    EXPECT_EQ(frmAbout::TextoTitulo(u("   ")), u("WMarvolen 2000 -  SQL Prov. - 2000"));
    EXPECT_EQ(frmAbout::TextoTitulo(u("2008")), u("WMarvolen 2000 -  SQL Prov. - 2008"));
}

class AboutWindow : public TestState::Test {};

TEST_F(AboutWindow, ShowsTheProgramsVersionAndClosesWithOk)
{
    MainMod::VersaoSQL = u("2005");
    frmAbout f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const MainMod::NumerosVersao v = MainMod::VersaoPrograma();
    EXPECT_EQ(f.windowTitle(), u("Informações WMarvolen"));
    EXPECT_EQ(f.lblTitle->text(), u("WMarvolen 2000 -  SQL Prov. - 2005"));
    EXPECT_EQ(f.lblVersion->text(), u("Versão %1.%2.%3").arg(v.maior).arg(v.menor).arg(v.revisao));
    EXPECT_TRUE(f.isModal());
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(f.cmdOK->text(), u("OK"));
    TestShots::guarda(&f, u("frmAbout"));
    QTest::mouseClick(f.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

// "&Info..." through the registrations the program makes: the about box, modal, without a gate.
TEST_F(AboutWindow, InfoOpensTheAboutBoxModalThroughTheRegistrations)
{
    App::registaJanelas();
    frmPrincipal w; // not loaded: no database is needed for Info
    w.show();
    QString visto;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        QWidget *d = QApplication::activeModalWidget();
        if (!d) return;
        visto = d->objectName();
        modal = d->isModal();
        if (auto *ok = d->findChild<QPushButton *>(u("cmdOK"))) ok->click();
    });
    w.accao(u("Informa"))->trigger();
    EXPECT_EQ(visto, u("frmAbout"));
    EXPECT_TRUE(modal);
    EXPECT_TRUE(messages.entries.isEmpty());
    for (const char *n : {"WMenu", "frmPrincipal", "frmAbout", "frmBloquear", "frmAlteraPassword"}) Windows::remove(u(n));
}

struct CasoAjuste {
    int largura, altura;
    QRect janela, imagem;
};

TEST(Background, FitsTheMainWindowWithTheLargePictureOnlyAboveBothLimits)
{
    const CasoAjuste casos[] = {
        // The smallest main window: the small picture, its top 5500/2 - 3770/2 - 500 = 365.
        {11000, 7000, {0, 0, 10500, 5500}, {10500 / 2 - 2490, 365, 4980, 3770}},
        {12000, 9600, {0, 0, 11500, 8100}, {11500 / 2 - 3735, 8100 / 2 - 5655 / 2 - 500, 7470, 5655}},
        // A window exactly 10000 wide keeps the small picture; so does one exactly 8000 high.
        {10500, 9500, {0, 0, 10000, 8000}, {10000 / 2 - 2490, 8000 / 2 - 1885 - 500, 4980, 3770}},
        {10501, 9501, {0, 0, 10001, 8001}, {10001 / 2 - 3735, 8001 / 2 - 5655 / 2 - 500, 7470, 5655}},
        {20000, 9000, {0, 0, 19500, 7500}, {19500 / 2 - 2490, 7500 / 2 - 1885 - 500, 4980, 3770}},
    };
    for (const CasoAjuste &c : casos) {
        const frmImagemNova::Ajuste a = frmImagemNova::calcula(c.largura, c.altura);
        EXPECT_EQ(a.janela, c.janela) << c.largura << "x" << c.altura;
        EXPECT_EQ(a.imagem, c.imagem) << c.largura << "x" << c.altura;
    }
}

TEST(Background, TheProductPictureHasItsShape)
{
    const QImage i = frmImagemNova::imagemProduto();
    EXPECT_EQ(i.size(), QSize(502, 425));
    // Not one colour: something is drawn on it.
    EXPECT_NE(i.pixel(251, 70), i.pixel(5, 5));
}

} // namespace

} // namespace FicheiroAboutBackgroundTest

