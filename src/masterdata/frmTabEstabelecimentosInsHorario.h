#pragma once
// The opening-period dialog: one period (start, end, description) entered ("N") or altered ("A")
// and applied to the weekdays ticked, straight on the establishment editor's seven lists. It
// reads and writes no table: the editor's save stores the lists.
#include "common/JanelaBase.h"

#include <QDialog>
#include <array>

class CListViewManager;
class EHoras;
class QCheckBox;
class QLineEdit;
class QToolButton;

class frmTabEstabelecimentosInsHorario : public QDialog {
    Q_OBJECT
public:
    // The lists Monday first, as the editor's tabs run.
    using Listas = std::array<CListViewManager *, 7>;
    // The lists' column keys, which the editor reads back.
    static inline const QString HoraIni = QStringLiteral("HoraIni"), HoraFim = QStringLiteral("HoraFim"),
                                Descricao = QStringLiteral("Descricao");

    frmTabEstabelecimentosInsHorario(const Listas &listas, QWidget *parent = nullptr);
    ~frmTabEstabelecimentosInsHorario() override;

    // Modal over `pai`; its effect is the change to the lists.
    static void ShowIns(const Listas &listas, QWidget *pai, const QString &modo, const QString &horaIni,
                        const QString &horaFim, const QString &descricao);

    // The selected row of `l` takes the period.
    static void escreve(CListViewManager *l, const QString &horaIni, const QString &horaFim, const QString &descricao);

    // Prepares the dialog for the mode and the period as opened (ShowIns calls it before exec).
    void prepara(const QString &modo, const QString &horaIni, const QString &horaFim, const QString &descricao);

    std::array<QCheckBox *, 7> chkDias{}; // chkSegunda .. chkDomingo
    EHoras *ehorInicio = nullptr;
    EHoras *ehorFim = nullptr;
    QLineEdit *txtDescricao = nullptr;
    QToolButton *cmdGravar = nullptr;
    QToolButton *cmdCancelar = nullptr;

    static inline const QString TituloRecusa = QStringLiteral("Não Pode Continuar!");
    static inline const QString TextoSobreposto =
        QStringLiteral("O Período Selecionado está Contido Noutro Período Já Introduzido!");
    static inline const QString TextoHoraInvalida = QStringLiteral("Hora Inválida!");
    static inline const QString TextoFimAntes = QStringLiteral("A Hora Fim tem de ser Posterior à Hora Início!");

private:
    void ok();
    bool periodoExisteNoDia(CListViewManager *l) const;
    int indicePeriodoNoDia(CListViewManager *l) const;
    bool validaPeriodoNoDia(CListViewManager *l, const QString &ini, const QString &fim) const;
    void gravaPeriodoNoDia(CListViewManager *l, const QString &ini, const QString &fim, const QString &descricao);

    JanelaBase m_janela;
    Listas m_listas;
    QString m_modo = QStringLiteral("N");
    QString m_ini, m_fim, m_descricao; // the period as opened
    std::array<bool, 7> m_marcados{};   // the ticks as opened
};
