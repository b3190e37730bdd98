#pragma once
// The supplier's record editor (frmTabFornecedoresIns): on page "Geral" code, name, tax number,
// address, contacts and notes with the save, cancel and sheet buttons; on page "Dados de Ficheiros
// Frota" the folder its fleet-card files arrive in, their kind and the parts of the price carried
// into the fuel fills. Opened by the suppliers' browse window, whose list it updates in place.
#include "common/JanelaEditor.h"
#include "masterdata/data/DadosTabelas.h"
#include "ui/CaixaNotas.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <optional>

class CListViewManager;
class DbConnection;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
class SelOpta;

namespace Tabelas {
struct Descricao;
}

class frmTabFornecedoresIns : public JanelaEditor {
    Q_OBJECT
public:
    frmTabFornecedoresIns(const Tabelas::Descricao &d, CListViewManager *lista, QWidget *parent = nullptr);
    ~frmTabFornecedoresIns() override;

    // The browse window's opening (Descricao::abreEditor): closes a supplier editor still open,
    // locks `pai` and shows the editor over it, modeless.
    static void abre(QWidget *pai, CListViewManager *lista, const QString &modo, qint64 numRegisto, const Tabelas::Descricao &d);

    QTabWidget *tabPagina = nullptr;
    QLineEdit *txtCodigo = nullptr;
    QToolButton *cmdProximoCodigo = nullptr;
    QLineEdit *txtDescricao = nullptr;
    QLineEdit *txtContribuinte = nullptr;
    QLineEdit *txtMorada = nullptr;
    QLineEdit *txtLocalidade = nullptr;
    QLineEdit *txtCodigoPostal = nullptr;
    QLineEdit *txtEmail = nullptr;
    QLineEdit *txtTelefones = nullptr;
    CaixaNotas *txtOutrosContactos = nullptr;
    CaixaNotas *txtObservacao = nullptr;
    QToolButton *cmdGravar = nullptr;
    QToolButton *cmdCancelar = nullptr;
    QToolButton *cmdImprimirDados = nullptr;
    CaixaNotas *txtCaminhoFrota = nullptr;
    QToolButton *cmdCaminhoFrota = nullptr;
    SelOpta *eselTipoFicheiro = nullptr;
    QCheckBox *chkPreco = nullptr;
    QCheckBox *chkDesconto = nullptr;
    QCheckBox *chkIVA = nullptr;

protected:
    Status prepara() override;
    Status grava() override;
    void novoRegisto() override;
    // The code is on the first page.
    Status duplicado() override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void escolhePasta();
    void focaPagina();
    // Shows a page without moving the focus (the program's own change, not the user's).
    void mostraPagina(int i);

    const Tabelas::Descricao &m_d;
    QPointer<CListViewManager> m_lista;
    // A stored file kind the list does not offer: kept until the user picks one.
    std::optional<QString> m_tipoGuardado;
    bool m_paginaPropria = false;
};
