#pragma once
// "Ficha da Viatura": the company's vehicles, coloured by state (written off red, sold blue,
// transferred green), and the road into each vehicle's record. Deleting a vehicle takes its
// whole history with it, one transaction per vehicle.
#include "common/JanelaBase.h"

#include <QWidget>
#include <functional>
#include <memory>

class CListViewManager;
class ListView;
class QFrame;
class QPushButton;
class cPesquisa;

class frmTabViaturas : public QWidget {
    Q_OBJECT
public:
    explicit frmTabViaturas(QWidget *parent = nullptr);
    ~frmTabViaturas() override;

    static inline const QString Nome = QStringLiteral("frmTabViaturas");
    static inline const QString Titulo = QStringLiteral("Ficha da Viatura");
    // The open list (one at a time); null when none.
    static frmTabViaturas *aberta();

    QFrame *fraList = nullptr;
    ListView *lvwTabela = nullptr;
    QPushButton *cmdAdicionar = nullptr;
    QPushButton *cmdAlterar = nullptr;
    QPushButton *cmdVer = nullptr;
    QPushButton *cmdPesquisar = nullptr;
    QPushButton *cmdRefresh = nullptr;
    QPushButton *cmdExportaViatura = nullptr;
    QPushButton *cmdEliminar = nullptr;
    QPushButton *cmdFechar = nullptr;

    CListViewManager &lista() const { return *m_lista; }

    // Recolours the rows by their state; rows of other states are left as they are.
    void CarregarCores();

    // The export of a vehicle to the used-vehicle product (a notice until one is installed).
    using Exportacao = std::function<void(const QString &codigo)>;
    static void defineExportacao(Exportacao e);

    void Adicionar();
    void Alterar();
    void Ver();
    void Pesquisar();
    void Refresh();
    void Exportar();
    void Eliminar();

private:
    void carrega(const QString &sql);
    qint64 seleccionado() const;
    void abreRegisto(const QString &modo, qint64 numRegisto);

    JanelaBase m_janela;
    std::unique_ptr<CListViewManager> m_lista;
    std::unique_ptr<cPesquisa> m_pesquisa;
};
