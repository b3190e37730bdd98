#pragma once
// The expense lines of one vehicle in one calendar month (opened by the cost analysis with a
// double-click on a month, modal): every fuel fill, accident, inspection, repair and insurance
// of the month, and their printout with the total.
#include "common/JanelaBase.h"
#include "analyses/AnaliseDespesas.h"

#include <QDialog>

class ListView;
class QToolButton;

class frmAnaliseCustosDespesas : public QDialog {
    Q_OBJECT
public:
    explicit frmAnaliseCustosDespesas(QWidget *parent = nullptr);

    // Fills the window for the vehicle, the four-digit year and the month ("1" to "12") and shows
    // it modally until it is closed. A read that fails is shown and the window does not open.
    static void Abrir_Despesas(const QString &codigo, const QString &ano, const QString &mes, QWidget *parent = nullptr);

    // The same steps apart (tests): false when the read failed (its error shown).
    bool preenche(const QString &codigo, const QString &ano, const QString &mes);

    ListView *lvwDespesas = nullptr;
    QToolButton *cmdImprimir = nullptr, *cmdFechar = nullptr;
    const AnaliseDespesas::Despesas &despesas() const { return m_despesas; }

private:
    void imprime();

    JanelaBase m_janela;
    AnaliseDespesas::Despesas m_despesas;
};
