#pragma once
// "Manutenção de Registos - Abastecimentos": one fuel fill of a vehicle added or altered, with
// the calculator, the date, 30-day and reading checks, and the fuel's stock exit in the save.
#include "movements/data/DadosAbastecimentos.h"
#include "movements/EditorMovimento.h"

class Edatas;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Valor;

class frmTabViaturas_AbastecimentosINS : public EditorMovimento {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_AbastecimentosINS");
    static inline const QString Titulo = QStringLiteral("Manutenção de Registos - Abastecimentos");

    explicit frmTabViaturas_AbastecimentosINS(QWidget *parent = nullptr);

    QLineEdit *txtCombustivel, *txtFornecedor, *txtCondutor, *txtNumCartao;
    QPushButton *cmdCombustivel, *cmdFornecedor, *cmdCondutor;
    QLabel *lblCombustivel, *lblFornecedor, *lblCondutor, *lblUnidadeContagem;
    Edatas *edatData;
    Valor *evalQuantidade, *evalPreco, *evalValor, *evalNumKilometros, *evalNumKilometrosAnterior;
    QPlainTextEdit *txtObservacao;
    QPushButton *cmdCalcular, *cmdGravar, *cmdCancelar, *cmdMaisDeUmMes, *cmdContaGemIgualUltRecolha;

    bool ignora30Dias() const { return m_ignora30Dias; }
    void Calcular();
    void MaisDeUmMes();

protected:
    Status prepara() override;
    Status verifica() override;
    Status grava() override;

private:
    // The fuel's lookup and then its master price; false keeps the focus in the field.
    bool validaCombustivel();
    bool validaCondutor();
    Result<DadosAbastecimentos::Abastecimento> doEcra() const;
    DadosAbastecimentos::Controlos controlos() const;

    bool m_ignora30Dias = false;
    std::optional<DadosAbastecimentos::Abastecimento> m_carregado;
};
