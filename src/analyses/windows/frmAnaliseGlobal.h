#pragma once
// "Análise Global": every vehicle with a check box; each tick or untick recomputes, for the ticked
// ones, the time their records span, the units they ran and what they cost, into the lists
// TEMPOS, UNIDADES and CUSTOS. The lists and the printout are drawn from the same figures.
#include "common/JanelaBase.h"
#include "analyses/AnaliseGlobal.h"

#include <QWidget>

class ListView;
class QToolButton;

class frmAnaliseGlobal : public QWidget {
    Q_OBJECT
public:
    explicit frmAnaliseGlobal(QWidget *parent = nullptr);

    ListView *lvwViaturas = nullptr, *lvwAnaliseTempos = nullptr, *lvwAnaliseUnidades = nullptr, *lvwAnaliseCustos = nullptr;
    QToolButton *cmdImprimir = nullptr, *cmdFechar = nullptr;
    const AnaliseGlobal::Resultados &resultados() const { return m_resultados; }

private:
    void calcula(int linha);
    void mostra();
    void imprime();

    JanelaBase m_janela;
    AnaliseGlobal::Resultados m_resultados;
};
