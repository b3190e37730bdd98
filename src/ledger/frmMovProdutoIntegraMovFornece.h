#pragma once
// "Integração no WTelvoria - Conta Corrente de Fornecedores": after a new stock entry is saved,
// the same purchase as a supplier document of the business-management product, checked against
// that product's users and rights, prefilled from the entry and posted by "&Integrar". The window
// writes nothing but the document; the stock entry is already stored and stays as it is.
#include "common/JanelaBase.h"
#include "core/Money.h"

#include <QDialog>
#include <array>

class Edatas;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Valor;

class frmMovProdutoIntegraMovFornece : public QDialog {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmMovProdutoIntegraMovFornece");
    // Said, before the link's error, when the business-management database does not open.
    static inline const QString TextoNaoIntegrado =
        QStringLiteral("O movimento foi gravado, mas não foi integrado na conta corrente do fornecedor: não foi possível ligar à "
                       "base de dados do WTelvoria.");

    explicit frmMovProdutoIntegraMovFornece(QWidget *parent = nullptr);

    // The opening checks, then the window modal over `pai`; returns once it has closed (at once
    // when a check refuses). `dataEntrada` as the date field shows it; `afectaStk` "E+" or "E-".
    static void Abrir(QWidget *pai, const QString &fornecedor, const QString &dataEntrada, Money liquido, Money taxaIva,
                      const QString &observacao, const QString &afectaStk);
    // Called by Abrir; tests open the window through it and then show it themselves.
    bool prepara(const QString &fornecedor, const QString &dataEntrada, Money liquido, Money taxaIva, const QString &observacao,
                 const QString &afectaStk);

    // The line and document totals from the fields.
    void Totais();

    QLabel *lblUtilizador = nullptr;
    QLineEdit *txtFornecedor = nullptr;
    QPushButton *cmdFornecedor = nullptr;
    QLabel *lblFornecedor = nullptr;
    QLineEdit *txtTipo = nullptr;
    QPushButton *cmdTipo = nullptr;
    QLabel *lblTipo = nullptr;
    QCheckBox *chkComIVA = nullptr;
    Edatas *edatDataFor = nullptr;
    QLineEdit *txtNumeroFor = nullptr;
    Edatas *edatData = nullptr;
    QLineEdit *txtNumero = nullptr;
    QLineEdit *txtObsExtracto = nullptr;
    QPlainTextEdit *txtObserva = nullptr;
    std::array<QLineEdit *, 4> txtTabIVA{};
    std::array<QPushButton *, 4> cmdTabIVA{};
    std::array<QLabel *, 4> lblTabIVA{};
    std::array<QLabel *, 4> lblTaxaIVA{};
    std::array<Valor *, 4> evalValor{}, evalDesconto{}, evalIVA{}, evalTotal{};
    Valor *evalTotal_Incidencia = nullptr;
    Valor *evalTotal_Desconto = nullptr;
    Valor *evalTotal_IVA = nullptr;
    Valor *evalTotal_Total = nullptr;
    QPushButton *cmdIntegrar = nullptr;
    QPushButton *cmdCancelar = nullptr;

    // The product's user code of the login (what the posting writes as its user).
    const QString &codigoUtilizador() const { return m_codigoUtilizador; }

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    bool validaTipo(bool lista);
    void modoIva(bool comIva);
    // A line's VAT rate: kept as the amount and shown in the regional form.
    void mostraTaxa(int i, Money taxa);
    std::array<Money, 4> m_taxaIva{};
    void integra();
    JanelaBase m_janela;
    QString m_afectaStk;
    QString m_codigoUtilizador;
};
