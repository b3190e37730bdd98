#pragma once
// "Mapa Configurável de Valores de Viaturas": the filters and the period, the break options, the
// saved layouts and the layout editor (the columns list of the catalogue, ticked, ordered, sized
// and captioned), and the printout of the chosen layout. The pages' click rules act only on a
// page the user picks (a tab clicked), never on one shown from code.
#include "common/JanelaBase.h"
#include "analyses/MapaConfiguravel.h"

#include <QWidget>
#include <array>

class Edatas;
class Inteiro;
class ListView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

class frmImpMapaConfViaturas : public QWidget {
    Q_OBJECT
public:
    explicit frmImpMapaConfViaturas(QWidget *parent = nullptr);

    static inline const QString Nome = QStringLiteral("frmImpMapaConfViaturas");

    QTabWidget *ssTabMain = nullptr, *ssTabConfigura = nullptr;
    std::array<QLineEdit *, 10> codigos{};
    std::array<QLabel *, 10> descricoes{};
    Edatas *edatDataInicial = nullptr, *edatDataFinal = nullptr;
    QCheckBox *chkQuebraEstab = nullptr, *chkQuebraDepartamento = nullptr, *chkQuebraSeccao = nullptr, *chkQuebraCateg = nullptr,
              *chkMudaPag = nullptr;
    ListView *lvwModelos = nullptr, *lvwColunasDisp = nullptr;
    QPushButton *cmdAdicionar = nullptr, *cmdAlterar = nullptr, *cmdEliminar = nullptr, *cmdGravar = nullptr, *cmdProximoCodigo = nullptr,
                *cmdUp = nullptr, *cmdDown = nullptr;
    QLineEdit *txtCodigo = nullptr, *txtDescricao = nullptr, *txtDescricaoColuna = nullptr;
    QRadioButton *optPortrait = nullptr, *optLandscape = nullptr;
    Inteiro *eintFontSize = nullptr, *eintComprimento = nullptr;
    QToolButton *cmdImprimir = nullptr, *cmdFechar = nullptr;

    const QList<MapaConf::Coluna> &colunas() const { return m_colunas; }

    // The buttons' actions after their gates (public for the page rules and the tests).
    void adiciona();
    void altera();
    bool grava();
    void elimina();
    void proximoCodigo();
    void move(int passo);
    void imprime();

private:
    void carregaModelos(const QString &seleccionar = {});
    bool carregaModelo();
    void mostraColunas(int seleccionada);
    void colunaSeleccionada();
    void paginaEscolhida(int pagina);
    void paginaConfiguraEscolhida(int pagina);
    void mostraEditor();

    JanelaBase m_janela;
    QList<MapaConf::Coluna> m_colunas;
    QList<std::pair<QString, QString>> m_modelos;
    bool m_aMostrar = false;
};
