#pragma once
// "Manutenção de Registos": one immobilisation of a vehicle added, altered or (from the calendar's
// day window) viewed: date, intervention start, planned days, delivery, kind of stop and
// description; saved by replacing its row under its Identifica. In mode "N" the delivery date
// follows from the start and the days; "E&vento" makes a linked entry event.
#include "movements/OrigemCalendario.h"

class Edatas;
class Inteiro;
class JanelaDia;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmTabViaturas_ImobilizacoesINS : public EditorDoDia {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_ImobilizacoesINS");
    static inline const QString Titulo = QStringLiteral("Manutenção de Registos");
    static inline const QString Assunto = QStringLiteral("Entrada da Viatura (Imobilizações)");
    // The day window's type of an immobilisation.
    static constexpr qint16 TipoDia = 4;

    explicit frmTabViaturas_ImobilizacoesINS(QWidget *parent = nullptr);

    // The calendar's opening: the vehicle, the day ("yyyy-mm-dd", fixed in mode "N") and the day
    // window that receives the saved row.
    static JanelaEditor::Resultado ShowIns(QWidget *parent, const QString &modo, const QString &viatura, qint64 numRegisto,
                                           JanelaDia *dia, const QString &dataDoDia);

    Edatas *edatData, *edatDataInicioIntervencao, *edatDataEntrega;
    Inteiro *eintDiasIntervencao;
    QRadioButton *optPrevista, *optAvaria;
    QPlainTextEdit *txtDescricao;
    QPushButton *cmdEvento, *cmdCancelar, *cmdGravar;
    QLabel *lblDescViatura;

    void Evento();
    // Mode "N": the delivery date is the start plus the days (more than 0, a start given).
    void DiasIntervencaoSaiu();

protected:
    Status prepara() override;
    Status verifica() override;
    Status grava() override;

private:
};
