#pragma once
// "Pesquisa de Registos": the record search dialog. One instance serves the program; the engine
// created last (cPesqTabelas) takes it, sets its base query, base condition, first search
// condition, order and table, and shows it. The user picks the column to search, types a
// phrase (listed on every change when "Pesquisa Sensível à mudança de Texto" is ticked, or on
// "..." and Enter), sorts, and chooses a row or cancels. Every way out without a choice (the
// close box and Esc included) is Cancel.
#include "common/JanelaBase.h"
#include "common/data/DadosPesquisa.h"

#include <QDialog>
#include <QPointer>

class DbConnection;
class ListView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class SelOpta;
class cPesqTabelas;

class frmWPesq : public QDialog {
    Q_OBJECT
public:
    // The program's instance, made on first use.
    static frmWPesq *instancia();
    // Unloads it (the two settings are written); the next instancia() makes a fresh one.
    static void descarrega();
    static bool carregado();

    void LimpaTudo();
    // Shows it modally with its first listing; returns when a choice or a cancel hid it.
    void mostra();
    // "..." and Enter in the search box: lists the phrase.
    void Pesquisa();
    // The statement of a listing of the phrase now in the search box, with its values.
    DadosPesquisa::Condicao instrucao() const;
    bool aListar() const;
    // "&Cancelar" and Esc.
    void reject() override;

    bool Cancel = false;
    bool CanceledPesq = false;
    QPointer<cPesqTabelas> cPesqTab;
    DbConnection *connActiva = nullptr;
    QString strSelect;
    DadosPesquisa::Condicao strWhereIni, strWhereKey;
    QString strOrder, strTable;

    ListView *lvwTabela = nullptr;
    SelOpta *eselColuna = nullptr;
    QPushButton *cmdPesq = nullptr, *cmdSelecionar = nullptr, *cmdCancelar = nullptr, *cmdCancelPesq = nullptr;
    QLineEdit *txtKey = nullptr;
    QCheckBox *chkPesqChange = nullptr, *chkSoPrincipio = nullptr;
    QProgressBar *prgEvo = nullptr;
    QLabel *staInfo1 = nullptr, *staInfo2 = nullptr; // the status bar's two panels

    // The per-user settings, under the program's name and the user's login.
    static QString chaveDefinicao(const char *nome);
    static bool leDefinicao(const char *nome, const char *omissao);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    frmWPesq();
    ~frmWPesq() override;
    void lista(const DadosPesquisa::Condicao &c);
    void escolhe();
    void mudouTexto();
    void gravaDefinicoes();

    JanelaBase m_janela;
    bool m_aListar = false, m_pendente = false;
};
