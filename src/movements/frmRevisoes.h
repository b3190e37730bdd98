#pragma once
// "Histórico de Revisões": the repair lines whose next revision is coming up, for one vehicle or
// the fleet, each with a check box; "&Imprimir" prints the summons notice of the checked lines
// and stores the chosen revision date in each printed line. One copy, a child of the main window.
#include "common/JanelaBase.h"
#include "core/Result.h"

#include <QWidget>

class ListView;
class QFrame;
class QPushButton;

class frmRevisoes : public QWidget {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmRevisoes");
    static inline const QString Legenda = QStringLiteral("Histórico de Revisões");
    static inline const QString Declaracao = QStringLiteral(
        "Imprimir,330/Viatura,0/Matricula,2000/Intervenção,2000/Produto,3000/Registo Actual,1000,D,Valor/"
        "Prx Revisão,1000,D,Valor/Unidade,500/Dt Últ. Intervenção,1000,,Data/");
    static inline const QString LegendaData = QStringLiteral("Data Prevista da Revisão");

    explicit frmRevisoes(QWidget *parent = nullptr);
    ~frmRevisoes() override;

    // The window for the vehicle `viatura` (blank: every vehicle): filled again when open, else
    // made, filled and shown.
    static void Abrir_Revisoes(const QString &viatura);
    // The open window, or null.
    static frmRevisoes *instancia();
    static void registaJanela();

    // Fills the list for `viatura`; false after a failure was told (the list keeps its rows).
    bool preenche(const QString &viatura);
    void Imprimir();
    const QString &viatura() const { return m_viatura; }

    ListView *lvwRevisoes;
    QFrame *linRegua;
    QPushButton *cmdRefresh, *cmdImprimir, *cmdFechar;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    JanelaBase m_janela;
    QString m_viatura;
    bool m_colocada = false;
};
