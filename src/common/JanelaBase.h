#pragma once
// The frame every window is built on: a dialog-based record editor or the content of an MDI
// child. The window keeps one JanelaBase as a member and names itself with it:
//
//     class frmTabMarcas : public QWidget {
//         JanelaBase m_janela{this, QStringLiteral("frmTabMarcas")};
//         ...
//         m_janela.liga(cmdGravar, [this] { grava(); });   // access key frmTabMarcas + cmdGravar
//
// From then on the window has the keyboard convention (on itself only), its icon and button
// pictures and its place restored when first shown, its place saved when closed, Enter and Esc
// reaching its default and cancel buttons also inside an MDI child, and access-checked buttons.
// While the access catalogue is built (MainMod::RegistaAcessos) the frame does nothing of that:
// the run only reads the window's name, caption and buttons (registaNoCatalogo).
//
// A record editor takes a value and hands back the edited value (JanelaEditor below); the
// window that opened it saves in one Transacao and writes the audit line after the commit
// (registaNoLog). docs/architecture.md shows a whole window.
#include "core/Money.h"
#include "core/Result.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class DbConnection;
class QAbstractButton;
class Transacao;

class JanelaBase : public QObject {
public:
    // The refusal a button shows when its key is refused.
    static inline const QString TextoAcessoNegado = QStringLiteral("Acesso Negado !");
    static inline const QString TextoEmpresaBloqueada =
        QStringLiteral("Não Pode Efectuar Mudanças à Empresa Devido ao Facto de a Mesma se Encontrar Bloqueada!");
    static inline const QString TituloEmpresaBloqueada = QStringLiteral("Não é Possível Continuar:");

    // `nome` is the window's name as the access keys and the saved places know it
    // ("frmTabMarcas"); it becomes the window's object name.
    JanelaBase(QWidget *janela, const QString &nome);
    ~JanelaBase() override;
    JanelaBase(const JanelaBase &) = delete;
    JanelaBase &operator=(const JanelaBase &) = delete;

    QWidget *janela() const { return m_janela; }
    const QString &nome() const { return m_nome; }

    // True while the access catalogue is built: windows are made only to be read, and their
    // constructors should load nothing.
    static bool emRegisto();

    // The button Esc presses when no control takes the key (a dialog without one rejects).
    void defineCancelar(QAbstractButton *botao);

    // Runs `accao` on a click only when the gate lets the button act: the user's right in the open
    // company (its access key: program, window and button names) and, for a button that changes
    // data (alteraDados), the company not blocked. A refusal shows its message; a failing check
    // shows its error; in both the action does not run.
    void liga(QAbstractButton *botao, std::function<void()> accao);
    void liga(QAbstractButton *botao, bool controlaBloqueio, std::function<void()> accao);
    // The user's right alone, for a key that is no button, or before an action started elsewhere.
    // With `mostraMensagem` false a refusal is silent (a failure is always shown).
    bool autoriza(const QString &botao, bool mostraMensagem = true) const;

    // The one access gate of the program (Tavik.Acessos_bln is its Part-named form): the right of
    // `botao` of window `janela`, then, with `controlaBloqueio`, the blocked state of the open
    // company, asked even after a refusal so that a blocked company is always told. A right or a
    // state that cannot be read refuses, with the error shown. `textoRecusa` is the refusal shown
    // (the main menu's has no blank before the "!").
    static bool portao(const QString &janela, const QString &botao, bool controlaBloqueio, bool mostraMensagem,
                       const QString &textoRecusa = TextoAcessoNegado);
    // Buttons whose names say that they change data: the gate checks the blocked company for them.
    static bool alteraDados(const QString &botao);

    // The audit line of a change saved in `t`, written once the outermost commit has kept it
    // and never after a rollback; its form caption is the window's title. A failure to write
    // it is shown (the data stays saved).
    void registaNoLog(Transacao &t, const QString &modulo, const QString &accao, const QString &registo,
                      const QString &dataMov = QString(), const Money &valor = Money()) const;

    // Records the window and its buttons in the access catalogue (user "XX", company "XXXX"),
    // only while the catalogue is built; false, writing nothing, at any other time.
    bool registaNoCatalogo(DbConnection &cn) const;

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void preparaAoMostrar();
    bool teclaDaJanela(int tecla);

    QPointer<QWidget> m_janela;
    QString m_nome;
    QPointer<QAbstractButton> m_cancelar;
    bool m_preparada = false;
};

namespace JanelaEditorDetalhe {
// Tells the user why the edited value cannot be taken.
void recusa(const Error &e);
}

// A record editor: a modal dialog that shows a value and hands back the edited one; it saves
// nothing. A window writes
//
//     class frmMarca : public JanelaEditor<Marca> {
//     public:
//         frmMarca(QWidget *parent) : JanelaEditor(QStringLiteral("frmMarca"), parent) {
//             ... controls ...;
//             janela().liga(cmdGravar, [this] { confirma(); });
//             janela().defineCancelar(cmdCancelar);
//         }
//     protected:
//         void mostra(const Marca &m) override { txtCodigo->setText(m.codigo); ... }
//         Result<Marca> lido() const override { ... Error{0, "Indique o Código!"} when incomplete }
//     };
//
//     if (std::optional<Marca> m = frmMarca(this).edita(actual)) grava(*m);
template <typename T>
class JanelaEditor : public QDialog {
public:
    // Shows `valor` and waits: the edited value when confirmed, nullopt when cancelled or closed.
    std::optional<T> edita(const T &valor)
    {
        m_lido.reset();
        mostra(valor);
        if (exec() != QDialog::Accepted || !m_lido) return std::nullopt;
        return std::move(m_lido);
    }

protected:
    JanelaEditor(const QString &nome, QWidget *parent = nullptr) : QDialog(parent), m_janela(this, nome) {}

    JanelaBase &janela() { return m_janela; }

    // Puts the value into the controls.
    virtual void mostra(const T &valor) = 0;
    // The value the controls hold, or why it cannot be taken (the text tells the user).
    virtual Result<T> lido() const = 0;

    // The confirm button's action: a value that reads is handed back; otherwise the user is
    // told why and the editor stays open.
    void confirma()
    {
        Result<T> r = lido();
        if (!r) {
            JanelaEditorDetalhe::recusa(r.error());
            return;
        }
        m_lido = std::move(r).value();
        accept();
    }

private:
    JanelaBase m_janela;
    std::optional<T> m_lido;
};
