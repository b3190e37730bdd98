/*
 * Seeds the company database for the events tests and reads back the audit lines. The lower
 * fixture writes vehicles and events straight through SQL, so no window takes part in preparing
 * them; the upper one adds a shown main window whose MDI area is handed to Janelas. Each SetUp
 * runs its base's first, because the inserts need the company that the base opens. The area and
 * the window names are registered outside the fixture object, so TearDown takes them back.
 */
#pragma once
// An events test: the session fixture (a working login, the company open) with two vehicles.
#include "support/Sessao.h"
#include "support/Text.h"

#include "common/Janelas.h"
#include "core/MainMod.h"
#include "events/JanelasEventos.h"
#include "events/frmTabEventos.h"
#include "events/frmTabEventosIns.h"
#include "events/frmTabEventos_AVISOS.h"
#include "events/frmTabEventos_PREVISAO.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace TesteEventos {

class ComViaturas : public TestSessao::ComEmpresa {
protected:
    QWidget chamador; // the window the editor opens over
    void SetUp() override
    {
        ComEmpresa::SetUp();
        empresa.exec({u("INSERT INTO TabViaturas (Codigo, Descricao, Matricula) VALUES "
                        "('0000000001', 'Camião Volvo', '11-AA-22'), ('0000000002', 'Carrinha Ford', '33-BB-44')")});
        chamador.setWindowTitle(u("Histórico de Eventos Programados"));
        chamador.show();
    }
    // An event as another session stores it; its NumRegisto.
    qint64 evento(const QString &codigo, const QString &viatura, const QString &assunto, const QString &identifica = {},
                  const QString &aviso = u("2024-05-06"), const QString &execucao = u("2024-05-10"))
    {
        // The multi-argument arg() fills all places in one pass, so an assunto such as "100% pago"
        // is not read again for place markers. Places go by number, not position: identifica is %4
        // though it stands last. Values land inside quoted literals, so a quote in one must come
        // doubled.
        return empresa
            .scalar(u("INSERT INTO TabEventos (Codigo, Viatura, Assunto, Descricao, Aviso_Data, Aviso_Hora, Execucao_Data, "
                      "Execucao_Hora, InibirMensagens, Executado, Identifica) VALUES ('%1', '%2', '%3', 'Texto', '%5', "
                      "'08:00', '%6', '09:30', 'N', 'N', '%4') RETURNING NumRegisto")
                        .arg(codigo, viatura, assunto, identifica, aviso, execucao))
            .toLongLong();
    }
    QStringList auditoria()
    {
        // concat_ws leaves out a NULL column together with its separator, so later fields then
        // move one place left.
        return config.column(u("SELECT concat_ws('|', Modulo, Accao, Conteudo, FormCaption) FROM LogGeral ORDER BY NumRegisto"));
    }
};

// The same with the events windows registered in a main window's area.
class NaArea : public ComViaturas {
protected:
    QMainWindow principal;
    // Has no parent until setCentralWidget makes principal its owner.
    QMdiArea *area = new QMdiArea;
    void SetUp() override
    {
        ComViaturas::SetUp();
        principal.setCentralWidget(area);
        principal.resize(1200, 800);
        principal.show();
        Janelas::defineArea(area);
        Eventos::registaJanelas();
    }
    void TearDown() override
    {
        // subWindowList() returns its own list, so deleting windows while walking it is sound.
        for (QMdiSubWindow *s : area->subWindowList()) delete s;
        Janelas::defineArea(nullptr);
        for (const QString &n : {frmTabEventos::Nome, frmTabEventos_AVISOS::Nome, frmTabEventosIns::Nome, frmTabEventos_PREVISAO::Nome})
            Janelas::remove(n);
        // Carries out pending deleteLater() calls now; with no event loop running they could
        // outlast the test.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace TesteEventos
