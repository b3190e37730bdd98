#pragma once
// The record's "Estado Actual" section: the conservation state, whether the vehicle is in
// service or written off, transferred or sold (with the write-off's date, value, counter total,
// entity and notes), its two fuel-card numbers and the immobilised flag, which only a vehicle in
// service can carry.
#include "vehicle/windows/PainelSeccao.h"

class Edatas;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class Valor;

class frmTabViaturas_EstadoActual : public PainelSeccao {
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_EstadoActual");
    static void ShowIns(QWidget *pai, const QString &modo, const QString &codigo)
    {
        PainelSeccao::mostra<frmTabViaturas_EstadoActual>(pai, modo, codigo);
    }
    frmTabViaturas_EstadoActual();

    QLineEdit *txtEstado = nullptr;
    QLabel *lblEstado = nullptr;
    QPushButton *cmdEstado = nullptr;
    QRadioButton *optNoActivo = nullptr, *optAbatida = nullptr, *optTransferida = nullptr, *optAlienada = nullptr;
    QCheckBox *chkImobilizada = nullptr;
    QFrame *fraAbate = nullptr;
    Edatas *edatDataAbate = nullptr;
    Valor *evalTotalAbate = nullptr;
    Valor *evalTotalUnidadesAbate = nullptr;
    QLabel *lblUnidadeContagem = nullptr;
    QLineEdit *txtEntidadeAbate = nullptr;
    QPlainTextEdit *txtObservacaoAbates = nullptr;
    QLineEdit *txtNumCartaoGALP = nullptr;
    QLineEdit *txtNumCartaoRepsol = nullptr;

    // The kind of the selected option: "" in service, "B" written off, "T" transferred, "L" sold.
    QString tipoAbate() const;

protected:
    QStringList colunas() const override;
    void mostra(const Linha &v) override;
    std::optional<Linha> linhaAGravar() override;

private:
    void regras();
};
