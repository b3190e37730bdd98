#pragma once
// "Exportação de Viaturas para WKrimbo": the mapping of one vehicle onto the used-vehicle
// product's Viaturas and HistSitViaturas rows, its proposed values corrected by the user (codes
// looked up in the product's own tables), and "&Exportar", which writes both rows in one
// transaction of the product's database, or nothing. Modal; no connection is held while it is
// open.
#include "common/JanelaBase.h"
#include "vehicle/DadosExportacao.h"

#include <QDialog>

class ListView;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class frmTabViaturas_Exporta : public QDialog {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_Exporta");
    explicit frmTabViaturas_Exporta(QWidget *parent = nullptr);

    // The list built for vehicle `codigo`, then the window shown modally until it is closed.
    static void Abrir_Exportacao(const QString &codigo);
    static void registaJanela();

    // The opening's work: both connections, the list. False when the window must not show (the
    // reason was told).
    bool carrega(const QString &codigo);
    // Appends one mapping row, completing a looked-up code's description and the target's code.
    void CarregaCamposNoLVW(const Exportacao::Campo &campo);

    // The handlers, as the buttons run them.
    void AlterarRegisto();
    void Exportar();
    void Pesquisa();
    void Actualiza();
    void CancelaEdicao();
    // The edit box's check (when it is left): never keeps the focus.
    void VerificaValor();

    QFrame *fraGeral = nullptr, *fraTabela = nullptr;
    ListView *lvwTabela = nullptr;
    QPushButton *cmdAlterarRegisto = nullptr, *cmdExportar = nullptr, *cmdCancelar = nullptr;
    QLabel *lblCaption = nullptr, *lblDescricao = nullptr, *lblLegenda = nullptr;
    QLineEdit *txtCodigo = nullptr;
    QPushButton *cmdPesquisa = nullptr, *cmdREG_Actualiza = nullptr, *cmdREG_Cancelar = nullptr;

    // The mapping as the list holds it (sub-item by sub-item).
    Exportacao::Campo campo(int linha) const;

private:
    // A target connection as the window opens its own: company or configuration database.
    bool ligaAlvo(DbConnection &cn, bool config);

    JanelaBase m_janela{this, Nome};
    int m_linhaEditada = -1;
    QString m_separador, m_milhares;
    QString m_recusado; // the number the value check last told; not told again as the button acts
    bool m_ocupado = false;
};
