/*
 * Puts a test inside a live main window: SetUp installs the output that keeps the printed document
 * and names the MDI area before the history windows are registered, and TearDown takes these away
 * again after closing the windows. A test opens a window by name through abre, then reads the
 * focus, the kept document or the audit rows.
 */
#pragma once
// The fixture of the history report windows' tests: a working user on a fresh company, a main
// window with its MDI area, every history window registered, the printed document kept.
#include "support/SaidaGuardada.h"
#include "support/Sessao.h"
#include "support/Text.h"

#include "common/Janelas.h"
#include "core/MainMod.h"
#include "core/Windows.h"
#include "print/Saida.h"
#include "reports/Historicos.h"
#include "reportwindows/frmHistorico.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <gtest/gtest.h>

namespace TestJanelaHistorico {

using Historico::Descricao;

class Janela : public TestSessao::ComEmpresa {
protected:
    TestSaida::Guarda saida;
    QMainWindow principal;
    QMdiArea *area = new QMdiArea;

    void SetUp() override
    {
        ComEmpresa::SetUp();
        MainMod::CasasDec = 2;
        MainMod::MostraFiltrosCab = u("N");
        Impressao::instalaSaida(&saida);
        principal.setCentralWidget(area);
        principal.resize(1200, 800);
        principal.show();
        ::Janelas::defineArea(area);
        frmHistorico::registaJanelas();
    }
    void TearDown() override
    {
        area->closeAllSubWindows();
        // Runs deletions still queued by the closing, while the area and the registrations are in
        // place.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ::Janelas::defineArea(nullptr);
        for (const Descricao *d : Historicos::todos() + Historicos::comDesenhoProprio()) ::Janelas::remove(d->janela);
        Impressao::instalaSaida(nullptr);
    }
    frmHistorico *abre(const QString &nome)
    {
        Windows::abre(nome);
        frmHistorico *w = qobject_cast<frmHistorico *>(::Janelas::aberta(nome));
        EXPECT_NE(w, nullptr) << nome.toStdString();
        if (w) {
            // Qt gives a focus widget only to the active window, so the focus checks depend on
            // this.
            QApplication::setActiveWindow(&principal);
            w->activateWindow();
        }
        return w;
    }
    static QWidget *foco() { return QApplication::focusWidget(); }
    // True also when a child of a composite box holds the focus.
    static bool focoEm(QWidget *w) { return foco() == w || (foco() && w->isAncestorOf(foco())); }
    int auditoria() { return config.scalar(u("SELECT count(*) FROM LogGeral WHERE Modulo = 'G' AND Accao = 'P'")).toInt(); }
};

} // namespace TestJanelaHistorico
