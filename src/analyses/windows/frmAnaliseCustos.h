#pragma once
// "Análise de Custos": what the filtered vehicles cost per calendar year and, for one vehicle and
// year, per month, each as a list and a chart; a double-click on a month opens its expense lines
// (frmAnaliseCustosDespesas). The lists and charts are drawn from the figures the load read
// (AnaliseCustos::Anual and one year's months), and so is the printout.
#include "common/JanelaBase.h"
#include "analyses/AnaliseCustos.h"

#include <QWidget>
#include <array>
#include <optional>

class Grafico;
class ListView;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;

class frmAnaliseCustos : public QWidget {
    Q_OBJECT
public:
    explicit frmAnaliseCustos(QWidget *parent = nullptr);

    // The analysis windows and the value map under their names (the expense lines for the catalogue only).
    static void registaJanelas();

    // The load ("&Carregar Dados", and once when the window first shows).
    void carrega();

    QTabWidget *tabPagina = nullptr;
    QFrame *fraGeral = nullptr, *fraListas = nullptr;
    ListView *lvwAnaliseGeral = nullptr, *lvwAnaliseAnual = nullptr, *lvwAnaliseMensal = nullptr;
    Grafico *chrGraficoAnual = nullptr, *chrGraficoMensal = nullptr;
    QProgressBar *prgEvolucao = nullptr;
    QToolButton *cmdImprimir = nullptr, *cmdFechar = nullptr;
    QPushButton *cmdCarregar = nullptr, *cmdFechar2 = nullptr;
    std::array<QLineEdit *, 10> codigos{};
    std::array<QPushButton *, 10> botoes{};
    std::array<QLabel *, 10> descricoes{};

    const AnaliseCustos::Anual &figuras() const { return m_anual; }

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    AnaliseCustos::Selecao selecao() const;
    void vistaAnual();
    void vistaMensal();
    void limpaVistas();
    void abreDespesas();
    void imprime();

    JanelaBase m_janela;
    AnaliseCustos::Anual m_anual;
    int m_viatura = -1;                                // the vehicle of the yearly view
    QList<std::pair<QString, Money>> m_anos;           // the yearly list's rows
    std::optional<std::array<Money, 12>> m_meses;      // the monthly list's figures
    bool m_abriu = false;
};
