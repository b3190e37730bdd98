// The program's look: its screen font and Qt's own texts in Portuguese.
#include "ui/Aparencia.h"

#include <QApplication>
#include <QFontInfo>
#include <gtest/gtest.h>


namespace FicheiroAparenciaTest {

TEST(Aparencia, TheNarrowFontAndQtsOwnTextsInPortuguese)
{
    const QFont antes = QApplication::font();
    ASSERT_TRUE(Aparencia::aplica()) << "qt6-translations-l10n is not installed";
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QApplication::font().pointSize(), 8);
    // The context menu of every text box and the buttons of Qt's own dialogs.
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Copiar"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    QApplication::setFont(antes);
}

} // namespace FicheiroAparenciaTest

