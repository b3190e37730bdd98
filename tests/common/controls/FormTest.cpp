// One of each control on a form, as a window lays them out: sizes, alignment and fonts; with
// MARVOLEN_SHOTS set to a folder, the form and the open picker are saved there as PNG.
#include "Form.h"
#include "support/Shots.h"

#include "common/controls/Decimal.h"
#include "common/controls/EHoras.h"
#include "common/controls/Edatas.h"
#include "common/controls/Inteiro.h"
#include "common/controls/MesDia.h"
#include "common/controls/SelOpta.h"
#include "common/controls/Valor.h"
#include "common/controls/frmCalendario.h"

#include "ui/Twips.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QTimer>


namespace FicheiroFormTest {

namespace {

// Puts one of each control on a form, fills them, and measures the result once the window is shown
// and laid out. Values are set before show(), and geometry is read after the resize has been
// processed. The date field then lends its text to the modal calendar, which a queued callback
// inspects and confirms, and the answer is written back to the field.
class EveryControl : public ControlForm {};

TEST_F(EveryControl, LaidOutOnAForm)
{
    dlg.setWindowTitle(u8("Controlos de Entrada"));
    auto *f = new QFormLayout;
    // The rows sit in a nested layout, so the text box and buttons that show() appends come below
    // them.
    layout->addLayout(f);
    auto *edat = new Edatas(&dlg);
    auto *ehor = new EHoras(&dlg);
    auto *eval = new Valor(&dlg);
    auto *deci = new Decimal(&dlg);
    auto *eint = new Inteiro(&dlg);
    auto *esel = new SelOpta(&dlg);
    auto *ecbm = new ComboMes(&dlg);
    auto *ecbs = new ComboSem(&dlg);
    f->addRow(u8("Data :"), edat);
    f->addRow(u8("Hora Início :"), ehor);
    f->addRow(u8("Valor :"), eval);
    f->addRow(u8("Câmbio :"), deci);
    f->addRow(u8("Ano :"), eint);
    f->addRow(u8("Tipo :"), esel);
    f->addRow(u8("Mês :"), ecbm);
    f->addRow(u8("Dia da Semana :"), ecbs);
    edat->setConteudoAMD(u8("2024-03-05"));
    ehor->setHora(u8("09:30"));
    eval->setValor(*Money::parse(u8("1234567.5")));
    deci->setDecimais(6);
    deci->setValor(1.95583);
    eint->setValor(2024);
    ASSERT_TRUE(esel->setLista(u8("C:Consumível;P:Peça;A:Acessório;S:Serviço;")).ok());
    show();
    dlg.resize(360, dlg.sizeHint().height());
    // The resize must be processed before any geometry is read, or the sizes checked could be the
    // earlier ones.
    QCoreApplication::processEvents();

    // Converted for this screen, not fixed in pixels: at 96 dots per inch 315 twips are 21 pixels.
    const int minima = Twips::paraPixelsY(315, &dlg);
    for (QWidget *w : std::initializer_list<QWidget *>{edat, ehor, eval, deci, eint, esel, ecbm, ecbs}) {
        EXPECT_GE(w->height(), minima) << w->metaObject()->className();
        // A child's geometry is relative to its own parent, so only direct children can be
        // compared with the control's rectangle.
        for (QWidget *parte : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (parte->isVisible()) {
                EXPECT_TRUE(w->rect().contains(parte->geometry())) << w->metaObject()->className() << " "
                                                                 << parte->objectName().toStdString();
            }
    }
    // The spin buttons stand against the right edge, 240 twips wide, as high as the field.
    for (QWidget *w : std::initializer_list<QWidget *>{edat, ehor, eint}) {
        // The hour field names its buttons differently from the other two.
        QWidget *botoes = w->findChild<QWidget *>(w == ehor ? u8("updHora") : u8("UpDown1"));
        ASSERT_NE(botoes, nullptr);
        // QRect::right() is left + width - 1, so a part that ends flush in a control 100 wide has
        // right edge 99.
        EXPECT_EQ(botoes->geometry().right(), w->width() - 1);
        EXPECT_EQ(botoes->width(), Twips::paraPixelsX(240, w));
        EXPECT_EQ(botoes->height(), w->height());
    }
    EXPECT_TRUE(eval->Text1()->alignment() & Qt::AlignRight);
    EXPECT_TRUE(deci->Text1()->alignment() & Qt::AlignRight);
    EXPECT_TRUE(eint->Text1()->alignment() & Qt::AlignRight);
    EXPECT_EQ(eval->Text1()->text(), u8("1,234,567.50"));
    // The six decimals are an upper limit: 1.95583 is shown without a padding zero, while the
    // value field above fills 1234567.5 up to two decimals.
    EXPECT_EQ(deci->Text1()->text(), u8("1.95583"));
    EXPECT_EQ(esel->Combo1()->width(), esel->width());
    EXPECT_EQ(ecbm->height(), ecbm->Combo1()->height());
    // The text fits: the shown date is not cut.
    EXPECT_GE(edat->txtData()->width(), edat->txtData()->fontMetrics().horizontalAdvance(edat->Conteudo()));

    TestShots::guarda(&dlg, u8("controls-form"));

    // If no picker is open when the callback runs, it returns early and its checks are skipped;
    // this flag makes that a failure.
    bool visto = false;
    // Queued before the picker opens because Calendario() does not return until the window closes.
    // The callback runs inside the picker's event loop, and its click on cmdSelecionar ends the
    // wait.
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<frmCalendario *>(QApplication::activeModalWidget());
        if (!w) return;
        visto = true;
        EXPECT_EQ(w->size(), QSize(Twips::paraPixelsX(5115, w), Twips::paraPixelsY(4815, w)));
        EXPECT_EQ(w->MthCalendario->selectedDate(), QDate(2024, 3, 5));
        EXPECT_TRUE(w->rect().contains(w->cmdCancelar->geometry()));
        TestShots::guarda(w, u8("controls-picker"));
        w->cmdSelecionar->click();
    });
    // The date goes out and comes back in display form, "05-03-2024"; confirming without another
    // choice must leave the stored form as it was.
    edat->setConteudo(frmCalendario::Calendario(edat->Conteudo(), u8("Data de Aviso"), &dlg));
    EXPECT_TRUE(visto);
    EXPECT_EQ(edat->ConteudoAMD(), u8("2024-03-05"));
}

} // namespace

} // namespace FicheiroFormTest

