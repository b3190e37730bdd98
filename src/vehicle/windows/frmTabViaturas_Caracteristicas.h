#pragma once
// The record's "Características do Livrete" section: the registration document of the vehicle,
// six classification codes of their master tables, the registration date, the free texts of the
// document (numbers, tyres, weights, seats, doors, displacement, stored as typed), the ownership
// reserve with its entity, and notes.
#include "vehicle/windows/PainelSeccao.h"

class Edatas;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmTabViaturas_Caracteristicas : public PainelSeccao {
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_Caracteristicas");
    static void ShowIns(QWidget *pai, const QString &modo, const QString &codigo)
    {
        PainelSeccao::mostra<frmTabViaturas_Caracteristicas>(pai, modo, codigo);
    }
    frmTabViaturas_Caracteristicas();

    QLineEdit *txtMarca = nullptr, *txtModelo = nullptr, *txtTipo = nullptr, *txtCategoria = nullptr, *txtCor = nullptr,
              *txtCombustivel = nullptr;
    QLabel *lblMarca = nullptr, *lblModelo = nullptr, *lblTipo = nullptr, *lblCategoria = nullptr, *lblCor = nullptr,
           *lblCombustivel = nullptr;
    QPushButton *cmdMarca = nullptr, *cmdModelo = nullptr, *cmdTipo = nullptr, *cmdCategoria = nullptr, *cmdCor = nullptr,
                *cmdCombustivel = nullptr;
    Edatas *edatDataMatricula = nullptr;
    QLineEdit *txtNumeroMotor = nullptr, *txtPneusFrente = nullptr, *txtPneusRetaguarda = nullptr, *txtNumeroChassis = nullptr,
              *txtTara = nullptr, *txtPesoBruto = nullptr, *txtCilindrada = nullptr, *txtLotacao = nullptr,
              *txtNumeroPortas = nullptr;
    QCheckBox *chkReservaPropriedade = nullptr;
    QLineEdit *txtReservaPropriedade_Entidade = nullptr;
    QPlainTextEdit *txtObservacaoLivrete = nullptr;

protected:
    QStringList colunas() const override;
    void mostra(const Linha &v) override;
    std::optional<Linha> linhaAGravar() override;

private:
    struct Campo {
        QString coluna;
        QLineEdit *txt;
    };
    QList<Campo> m_codigos; // make, model, type, category, colour, fuel
    QList<Campo> m_textos;  // the document's free texts and the reserve's entity
};
