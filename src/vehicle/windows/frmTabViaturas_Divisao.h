#pragma once
// The record's "Divisão" section: where the vehicle belongs in the organisation (establishment,
// department, section, cost centre) and in the country's places (district, municipality,
// parish), seven independent codes of their master tables, and notes.
#include "vehicle/windows/PainelSeccao.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmTabViaturas_Divisao : public PainelSeccao {
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_Divisao");
    static void ShowIns(QWidget *pai, const QString &modo, const QString &codigo)
    {
        PainelSeccao::mostra<frmTabViaturas_Divisao>(pai, modo, codigo);
    }
    frmTabViaturas_Divisao();

    QLineEdit *txtEstabelecimento = nullptr, *txtDepartamento = nullptr, *txtSeccao = nullptr, *txtDistrito = nullptr,
              *txtConcelho = nullptr, *txtFreguesia = nullptr, *txtCentroCusto = nullptr;
    QLabel *lblEstabelecimento = nullptr, *lblDepartamento = nullptr, *lblSeccao = nullptr, *lblDistrito = nullptr,
           *lblConcelho = nullptr, *lblFreguesia = nullptr, *lblCentroCusto = nullptr;
    QPushButton *cmdEstabelecimento = nullptr, *cmdDepartamento = nullptr, *cmdSeccao = nullptr, *cmdDistrito = nullptr,
                *cmdConcelho = nullptr, *cmdFreguesia = nullptr, *cmdCentroCusto = nullptr;
    QPlainTextEdit *txtObservacaoDivisao = nullptr;

protected:
    QStringList colunas() const override;
    void mostra(const Linha &v) override;
    std::optional<Linha> linhaAGravar() override;

private:
    struct Codigo {
        QString coluna;
        QLineEdit *txt;
    };
    QList<Codigo> m_codigos;
};
