#pragma once
// "Manutenção de Registos" of one repair line: intervention, technician, item, quantity, price,
// VAT for a miscellaneous item, value, delivery note, notes and next-revision reading. It writes
// the line into the repair editor's list with its mark ("Novo", "Alterado"); nothing reaches
// the database until the repair is saved.
#include "common/JanelaBase.h"

#include "core/Money.h"

#include <QDialog>

class Edatas;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Valor;
class frmTabViaturas_ReparacoresINS;

class frmTabViaturas_ReparacoresINS_PECAS : public QDialog {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_ReparacoresINS_PECAS");
    static inline const QString Titulo = QStringLiteral("Manutenção de Registos");
    static inline const QString TextoSemImobilizacao = QStringLiteral("Não existe Imobilização registada para esta data!");

    frmTabViaturas_ReparacoresINS_PECAS(const QString &modo, const QString &viatura, frmTabViaturas_ReparacoresINS *editor,
                                        QWidget *parent = nullptr);
    ~frmTabViaturas_ReparacoresINS_PECAS() override;

    // Mode "N" adds a line to the editor's list, "A" alters its selected line; true when written.
    static bool ShowIns(QWidget *parent, const QString &modo, const QString &viatura, frmTabViaturas_ReparacoresINS *editor);
    // An amount of the lines' list: stored as a Money, or as its text (empty: zero).
    static Money montanteDe(const QVariant &v);

    bool CalcularValor();
    // The item's lookup, price ("N"), stock, description lock, VAT and revision frames; false
    // keeps the focus in the field.
    bool validaPeca();
    void Gravar();

    QLineEdit *txtIntervencao, *txtTecnico, *txtPeca, *txtPecaDesc, *txtGuiaNumero;
    QPushButton *cmdIntervencao, *cmdTecnico, *cmdPeca, *cmdGravar, *cmdCancelar;
    QLabel *lblIntervencao, *lblTecnico, *lblExistencia, *lblRevisaoCaption, *lblDuracao;
    Valor *evalQuantidade, *evalPreco, *evalTxIva, *evalTotal, *evalProximaRevisao;
    Edatas *edatGuiaData;
    QPlainTextEdit *txtObservacao;
    QGroupBox *fraTxIva, *fraRevisao;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void preenche();
    void escreve();

    JanelaBase m_janela;
    QString m_modo, m_viatura, m_tipo;
    frmTabViaturas_ReparacoresINS *m_editor;
    bool m_preenchido = false;
};
