#pragma once
// "Conteúdo do Ficheiro": the lines of one imported card file with their checks (the original
// content, the fuel lines, the repair lines), the editor of one line in the frame "Manutenção do
// Registo", and the integration of the fuel lines into fuel fills and of the repair lines into
// repairs. Modal over the files window.
#include "common/JanelaBase.h"
#include "fleetcards/DadosFicheirosFrota.h"

#include <QDialog>

class Edatas;
class ListView;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
class Valor;

class frmFicheirosFrotaMANUT : public QDialog {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmFicheirosFrotaMANUT");
    explicit frmFicheirosFrotaMANUT(QWidget *parent = nullptr);
    ~frmFicheirosFrotaMANUT() override;

    // Opens the file `indice` (0 or less keeps the one open) modally; returns when it closes.
    static void AbrirFicheiro(qint64 indice, QWidget *pai = nullptr);
    // The window AbrirFicheiro shows, while it is open.
    static frmFicheirosFrotaMANUT *aberta();

    // The file to show (0 or less keeps the one held), then the load.
    void defineFicheiro(qint64 indice);
    qint64 ficheiro() const { return m_indice; }
    // Clears and refills the three lists for the open file; a failure is shown once. One before
    // the file's first line leaves the lists as they were, one after it leaves them empty.
    void CarregarTAB();
    // The work lists of the last load (the file's lines are kept only as the content list's rows).
    const FicheirosFrota::Conteudo &conteudo() const { return m_conteudo; }

    QGroupBox *fraRegisto = nullptr;
    QLineEdit *txtMatricula = nullptr, *txtHora = nullptr, *txtCodigoProduto = nullptr, *txtDescricaoProduto = nullptr,
              *txtCartao = nullptr, *txtCondutor = nullptr, *txtCodigoPosto = nullptr, *txtDescricaoPosto = nullptr;
    Edatas *edatData = nullptr;
    Valor *evalQuantidade = nullptr, *evalPreco = nullptr, *evalDesconto = nullptr, *evalIva = nullptr, *evalTotal = nullptr,
          *evalKilometros = nullptr;
    QCheckBox *ChkIntegrado = nullptr;
    QToolButton *cmdGravar = nullptr, *cmdCancelar = nullptr;

    QTabWidget *tabPaginas = nullptr;
    ListView *lvwTabela = nullptr, *lvwAbastecimentos = nullptr, *lvwReparacoes = nullptr;
    QToolButton *cmdAlterar = nullptr, *cmdFechar = nullptr, *cmdIntegraAbastecimentos = nullptr, *cmdIntegraReparacoes = nullptr;
    QLineEdit *txtIntervencao = nullptr, *txtTecnico = nullptr;
    QToolButton *cmdIntervencao = nullptr, *cmdTecnico = nullptr;
    QLabel *lblIntervencao = nullptr, *lblTecnico = nullptr;

    // The time the repair keys are formed from; invalid (the default): the time of each line.
    void defineHoraReparacoes(const QTime &t) { m_horaReparacoes = t; }

protected:
    void done(int r) override;

private:
    void abreLinha();
    void gravaLinha();
    void fechaLinha();
    void integraAbastecimentos();
    void integraReparacoes();
    void mostraIntegracao(const Result<FicheirosFrota::Integracao> &r);

    JanelaBase m_janela;
    qint64 m_indice = 0;
    FicheirosFrota::Conteudo m_conteudo;
    // The line open in the frame and the fields' values as it showed them.
    qint64 m_linha = 0;
    struct Mostrado {
        QStringList textos;
        QList<Money> montantes;
        QString data;
        bool integrado = false;
    } m_mostrado;
    QTime m_horaReparacoes;
};
