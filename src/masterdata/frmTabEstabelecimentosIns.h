#pragma once
// The establishment editor: the family's editor with the district and the municipality, and the
// week's opening periods on seven tabs (Monday first), edited in memory through the period
// dialog and the editor's own delete, and stored with the row in its save's Transacao.
#include "masterdata/data/DadosEstabelecimentos.h"
#include "masterdata/frmTabEstabelecimentosInsHorario.h"
#include "masterdata/frmTabelaIns.h"

#include <array>

class ListView;
class QFrame;
class QTabWidget;

class frmTabEstabelecimentosIns : public frmTabelaIns {
    Q_OBJECT
public:
    frmTabEstabelecimentosIns(const Tabelas::Descricao &d, CListViewManager *lista, QWidget *parent = nullptr);
    ~frmTabEstabelecimentosIns() override;

    // A period into the list of the stored weekday `dia` (1 Sunday .. 7 Saturday); false for any
    // other number.
    bool AddItemToListView(int dia, const QString &horaIni, const QString &horaFim, const QString &descricao);
    // The seven lists, Monday first (the tabs' order).
    frmTabEstabelecimentosInsHorario::Listas listas() const;
    // The stored weekday of tab i.
    static int diaDoSeparador(int separador) { return separador == 6 ? 1 : separador + 2; }

    CListViewManager *mvclsLvwSegunda = nullptr, *mvclsLvwTerca = nullptr, *mvclslvwQuarta = nullptr,
                     *mvclsLvwQuinta = nullptr, *mvclsLvwSexta = nullptr, *mvclsLvwSabado = nullptr,
                     *mvclsLvwDomingo = nullptr;
    QTabWidget *ssTabMain = nullptr;
    std::array<QFrame *, 7> fraPag{};
    std::array<ListView *, 7> lvwDias{};
    std::array<QToolButton *, 7> cmdAdicionar{}, cmdAlterar{}, cmdEliminar{};

    static inline const QString TituloEliminar = QStringLiteral("O Que Pretende Eliminar?");

protected:
    Status preparaMais(DbConnection &cn, const std::optional<Tabelas::Registo> &r) override;
    Tabelas::DentroDaGravacao gravaMais() override;

private:
    void mudaSeparador(int novo);
    void adiciona();
    void altera(int separador);
    void elimina(int separador);
    static void eliminaPeriodosIguais(CListViewManager *l, const QString &ini, const QString &fim);
    QList<Estabelecimentos::Periodo> periodos() const;

    int m_separador = 0;
};
