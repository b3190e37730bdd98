#pragma once
// A company open with its parameters and every window of the program registered, as the walks over
// all registered windows want them; what the walk left open is closed after it.
#include "support/EmpresaAberta.h"

#include "app/Janelas.h"
#include "app/frmPrincipal.h"
#include "common/Janelas.h"

class JanelasRegistadas : public EmpresaAberta {
protected:
    void SetUp() override
    {
        EmpresaAberta::SetUp();
        MainMod::EmpresaSeleccionada = u("Transportes do Norte, Lda");
        sql(emp, u("INSERT INTO ParamGeral (CasasDec, CasasDecPrecos, EventosMinutos) VALUES (2, 2, 2)"));
        frmPrincipal::servicos() = {[](int) {}, [] {}, [](const QList<DadosPrincipal::PastaFrota> &) {}};
        App::registaJanelas();
    }
    void TearDown() override
    {
        (void)TestState::fechaJanelas(); // the walk leaves the windows it opened
        (void)TestState::fechaJanelas(); // and what closing them showed (the main window's company selection)
        Janelas::defineArea(nullptr);
        frmPrincipal::servicos() = {};
    }
};
