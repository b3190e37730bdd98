#pragma once
// The stock movement editor ("Movimentação de Peças"): one manual row of the stock journal,
// modeless over the stock movements browse, in mode "N", "A" or "V". Its save is one Transacao
// through Auto.LancaMovProduto_lng; the order-point check, the browse's list row and, for a new
// entry, the supplier-ledger posting follow the commit.
#include "common/JanelaEditor.h"
#include "core/Money.h"

#include <functional>

class CListViewManager;
class Edatas;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SelOpta;
class Valor;

class frmMovProdutoIns : public JanelaEditor {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmMovProdutoIns");
    static inline const QString ListaTipos = QStringLiteral(
        "E+:Entrada (Compras a Fornecedores / Outros);E-:Devolução de Entrada (Devolução a Fornecedores / Outros);"
        "S+:Saída;S-:Devolução de Saída;");

    // What the supplier-ledger posting window is given for a new entry.
    struct Integracao {
        QString fornecedor;
        QString data; // as the date field shows it (day-month-year)
        Money liquido; // quantity x unit price, without VAT, not rounded to the amount decimals
        Money taxa;
        QString observacao;
        QString tipo; // "E+" or "E-"
    };
    using Integra = std::function<void(QWidget *pai, const Integracao &)>;
    static inline const QString JanelaIntegracao = QStringLiteral("frmMovProdutoIntegraMovFornece");
    // The posting window, installed by the program (none: a notice that it is not available).
    static Integra defineIntegracao(Integra i); // returns the one it replaces

    explicit frmMovProdutoIns(QWidget *parent = nullptr);

    // Opens the editor over `pai` (locked until it closes); `lista`, when given, receives the saved
    // row. Returns at once.
    static void ShowIns(QWidget *pai, CListViewManager *lista, const QString &modo, qint64 numRegisto);

    // Recomputes the VAT amount, the total and the final price from the fields.
    void CalcularTotal();

    Edatas *edatData = nullptr;
    QLineEdit *txtNumero = nullptr;
    SelOpta *eselTipoMovimento = nullptr;
    QLineEdit *txtPeca = nullptr;
    QPushButton *cmdPeca = nullptr;
    QLabel *lblPeca = nullptr;
    QLineEdit *txtFornecedor = nullptr;
    QPushButton *cmdFornecedor = nullptr;
    QLabel *lblFornecedor = nullptr;
    Valor *evalQuantidade = nullptr;
    Valor *evalPreco = nullptr;
    Valor *evalIvaTaxa = nullptr;
    Valor *evalIvaValor = nullptr;
    Valor *evalTotal = nullptr;
    QPlainTextEdit *txtObservacao = nullptr;
    QLabel *lblExistencia = nullptr;
    QLabel *lblLocalizacao = nullptr;
    QLabel *lblPrecoFinal = nullptr;
    QPushButton *cmdGravar = nullptr;
    QPushButton *cmdCancelar = nullptr;

protected:
    Status prepara() override;
    Status grava() override;
    void novoRegisto() override;

private:
    // The part's checks and what it fills in; true when the code is accepted.
    bool validaPeca(bool lista = false);
    bool validaFornecedor(bool lista = false);
    void integra();

    CListViewManager *m_lista = nullptr;
};
