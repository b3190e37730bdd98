// Every window the registry opens and every generic dialog, made offscreen in the program's own
// font: no label, check box, option button or push button shows a caption wider than its control.
#include "common/dialogs/Modal.h"
#include "JanelasRegistadas.h"
#include "support/EmpresaAberta.h"
#include "support/Legendas.h"
#include "support/Shots.h"

#include "app/Janelas.h"
#include "app/frmPrincipal.h"
#include "common/dialogs/Procura.h"
#include "common/dialogs/frmDocumentos.h"
#include "common/dialogs/frmProcessando.h"
#include "common/dialogs/frmRequestPassword.h"
#include "common/dialogs/frmTeclado.h"
#include "common/dialogs/frmVerFoto.h"
#include "common/lookups/WPesqTabelas.h"
#include "common/lookups/frmWPesq.h"
#include "company/frmCriaEmpresa.h"
#include "core/Windows.h"
#include "print/preview/WVSExportPDF.h"
#include "print/preview/WVSFind.h"
#include "print/preview/WVSPrint.h"
#include "print/preview/WVSProcessando.h"
#include "security/frmAcessos.h"
#include "security/frmCriaUtilizador.h"
#include "security/frmLoginRegServers.h"
#include "security/frmPassword.h"
#include "security/frmUtilizadores.h"
#include "ui/ListView.h"
#include "ui/frmMsgBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyleOptionButton>


namespace FicheiroCaptionsTest {

namespace {

// The windows and captions looked at, so that a check that finds nothing to look at fails.
QSet<QString> g_janelas;
int g_legendas = 0;

// "<window>/<control> "<caption>" <needed> > <has>" for each caption wider than its room.
QStringList cortadas(QWidget *janela, const QString &nome)
{
    g_janelas.insert(nome);
    const TestLegendas::Visto v = TestLegendas::cortadas(janela, nome);
    g_legendas += v.legendas;
    return v.cortadas;
}

class Captions : public JanelasRegistadas {
protected:
    // The windows `abre` showed: new visible windows of their own and the children of any area.
    QStringList verifica(const QString &nome, const std::function<void()> &abre)
    {
        const QWidgetList antes = QApplication::topLevelWidgets();
        // A modal window is looked at while it is up, then cancelled; the watch of a window that
        // was not modal outlives this call and must then do nothing.
        struct Vigia {
            bool activa = true;
            QStringList r;
        };
        auto vigia = std::make_shared<Vigia>();
        Modal::quandoAbrir([vigia, nome](QDialog *d) {
            if (!vigia->activa) return;
            vigia->r << cortadas(d, nome);
            TestShots::guarda(d, u("legendas-") + nome);
            d->done(QDialog::Rejected); // also a window whose Esc and close box do nothing
        });
        abre();
        QCoreApplication::processEvents();
        vigia->activa = false;
        QStringList r = vigia->r;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible()) continue;
            if (!antes.contains(w) || w->property("marvolenVisto").toString() != nome) {
                w->setProperty("marvolenVisto", nome);
                r << cortadas(w, nome + u'/' + w->objectName());
            }
        }
        return r;
    }
};

TEST_F(Captions, EveryRegisteredWindowShowsItsCaptionsWhole)
{
    const QStringList nomes = Windows::nomes();
    ASSERT_FALSE(nomes.isEmpty());
    g_janelas.clear();
    g_legendas = 0;
    QStringList cortes;
    for (const QString &n : nomes) {
        SCOPED_TRACE(n.toStdString());
        cortes << verifica(n, [&] { EXPECT_TRUE(Windows::abre(n)); });
    }
    EXPECT_TRUE(cortes.isEmpty()) << cortes.join(u'\n').toStdString();
    // The login, the company selection, the main window and the others were really looked at.
    EXPECT_GE(g_janelas.size(), nomes.size() - 2) << QStringList(g_janelas.values()).join(u' ').toStdString();
    EXPECT_GT(g_legendas, 60);
}

TEST_F(Captions, EveryGenericDialogShowsItsCaptionsWhole)
{
    WVSPrint preview;
    preview.setWindowTitle(u("Listagem de Marcas"));
    ListView lista;
    lista.addColumn(u("Código"), 1200);
    lista.addColumn(u("Descrição"), 3000);
    const std::pair<const char *, std::function<QWidget *()>> dialogos[] = {
        {"frmWPesq", [] { return frmWPesq::instancia(); }},
        {"WPesqTabelas", [] { return new WPesqTabelas; }},
        {"frmDocumentos", [] { return new frmDocumentos; }},
        {"frmPassword", [] { return new frmPassword; }},
        {"frmRequestPassword", [] { return new frmRequestPassword; }},
        {"frmTeclado", [] { return new frmTeclado; }},
        {"frmVerFoto", [] { return new frmVerFoto; }},
        {"frmProcessando", [] { return new frmProcessando; }},
        {"frmMsgBox", [] { return new frmMsgBox; }},
        {"WVSPrint", [] { return new WVSPrint; }},
        {"WVSExportPDF", [&] { return new WVSExportPDF(preview); }},
        {"WVSFind", [&] { return new WVSFind(preview); }},
        {"WVSProcessando", [] { return new WVSProcessando; }},
        {"frmLoginRegServers", [] { return new frmLoginRegServers; }},
        {"frmUtilizadores", [] { return new frmUtilizadores; }},
        {"frmCriaUtilizador", [] { return new frmCriaUtilizador; }},
        {"frmCriaEmpresa", [] { return new frmCriaEmpresa; }},
        {"frmAcessos", [] { return new frmAcessos; }},
    };
    QStringList cortes;
    for (const auto &[nome, faz] : dialogos) {
        SCOPED_TRACE(nome);
        QWidget *w = faz();
        ASSERT_NE(w, nullptr);
        w->show();
        QCoreApplication::processEvents();
        cortes << cortadas(w, u(nome));
        TestShots::guarda(w, u("legendas-") + u(nome));
        w->close();
        if (w != frmWPesq::instancia()) delete w;
    }
    // The browse filter shows one frame at a time under its chooser, each with captions and controls of its own.
    {
        WPesqTabelas filtro;
        for (QFrame *f : {filtro.fraText, filtro.fraData, filtro.fraEsel, filtro.fraValor}) {
            filtro.mostraFrame(f);
            filtro.show();
            QCoreApplication::processEvents();
            ASSERT_TRUE(f->isVisibleTo(&filtro)) << f->objectName().toStdString();
            // Nor is a control of the frame cut by it.
            for (QWidget *w : f->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                EXPECT_TRUE(f->rect().contains(w->geometry())) << w->objectName().toStdString();
            cortes << cortadas(&filtro, u("WPesqTabelas/") + f->objectName());
            TestShots::guarda(&filtro, u("legendas-WPesqTabelas-") + f->objectName());
        }
        filtro.close();
    }
    // The find dialog of a list opens modally through its one entry.
    cortes << verifica(u("WProcura"), [&] { (void)WProcura::ShowWprocura(&lista, 2); });
    EXPECT_TRUE(cortes.isEmpty()) << cortes.join(u'\n').toStdString();
}

// The check itself finds a cut caption, and a wrapped text that needs more lines than it has.
TEST_F(Captions, ACaptionWiderThanItsControlIsFound)
{
    QWidget w;
    w.setObjectName(u("janela"));
    auto *b = new QPushButton(u("Cancelar Pesquisa &x"), &w);
    b->setObjectName(u("cmdCurto"));
    b->setGeometry(0, 0, 40, 20);
    auto *c = new QCheckBox(u("Só Ocorrencias no Princípio da Frase"), &w);
    c->setObjectName(u("chkCurto"));
    c->setGeometry(0, 30, 60, 20);
    auto *l = new QLabel(u("&Procurar na Coluna :"), &w);
    l->setObjectName(u("lblCurto"));
    l->setGeometry(0, 60, 30, 20);
    auto *ok = new QLabel(u("A &Frase :"), &w);
    ok->setObjectName(u("lblBom"));
    ok->setGeometry(0, 90, 300, 20);
    auto *q = new QLabel(u("um texto longo que se parte em várias linhas e não cabe em duas"), &w);
    q->setObjectName(u("lblQuebra"));
    q->setWordWrap(true);
    q->setGeometry(0, 120, 60, 20);
    w.show();
    const QStringList r = cortadas(&w, u("janela"));
    ASSERT_EQ(r.size(), 4) << r.join(u'\n').toStdString();
    for (const char *n : {"cmdCurto", "chkCurto", "lblCurto", "lblQuebra"}) EXPECT_TRUE(r.join(u' ').contains(u(n))) << n;
}

} // namespace

} // namespace FicheiroCaptionsTest

