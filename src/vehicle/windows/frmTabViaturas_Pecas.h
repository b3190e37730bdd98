#pragma once
// The record's "Peças / Acessórios" section: the parts master as a tree (two roots, "ACESSÓRIOS"
// and "PEÇAS", their brands, models and parts), every node with a check box, the parts fitted to
// the vehicle checked. Checking a node checks its ancestors; unchecking changes nothing else.
// A save keeps what the tree cannot show (parts gone from the master, without brand or model, of
// other types) and writes the supplier only when the user changed it.
#include "vehicle/DadosListasViatura.h"
#include "vehicle/windows/PainelSeccao.h"

#include <QHash>

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;

class frmTabViaturas_Pecas : public PainelSeccao {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_Pecas");
    static void ShowIns(QWidget *pai, const QString &modo, const QString &codigo)
    {
        PainelSeccao::mostra<frmTabViaturas_Pecas>(pai, modo, codigo);
    }
    frmTabViaturas_Pecas();

    // The node's key (only inside the panel) and, for a part, its code.
    static constexpr int PapelChave = Qt::UserRole, PapelPeca = Qt::UserRole + 1;

    // Builds the tree from the parts and the fitted rows: every part, or only the fitted ones
    // with their model, brand and root.
    static void constroi(QTreeWidget *arvore, const QList<DadosListasViatura::PecaArvore> &pecas,
                         const QList<DadosListasViatura::PecaMontada> &montadas, bool todos);

    QTreeWidget *trvPecas = nullptr;
    QCheckBox *chkApenasSeleccionados = nullptr;
    QLineEdit *txtFornecedor = nullptr;
    QPushButton *cmdFornecedor = nullptr;
    QLabel *lblFornecedor = nullptr;

protected:
    Status carrega(DbConnection &cn) override;
    Result<Gravacao> grava(DbConnection &cn) override;

private:
    Status CarregarArvorePecas(DbConnection &cn, bool todos);
    void marcou(QTreeWidgetItem *item);
    void apenasSeleccionados();

    bool m_construindo = false;
    QString m_fornecedorInicial; // what the field showed when the rows were read (or last saved)
};
