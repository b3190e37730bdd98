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
// At the first show the frame also turns the buttons' automatic default off (Enter moves between
// fields and never presses a button the window did not make its default), and Esc is dropped in
// the fields marked with semEsc (the first field of an editor, a browse window's list).
// A button pressed while the focus stays in a field (its mnemonic, Enter on the default button,
// a click on a button that takes no focus) acts only once that field's leave check accepted
// what was typed (common/SaidaDeCampo.h).
// A record editor is common/JanelaEditor.h. docs/subsystems/common.md shows a whole window.
#include "core/Money.h"
#include "core/Result.h"

#include <QObject>
#include <QWidget>
#include <QPointer>
#include <QString>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

class DbConnection;
class QAbstractButton;
class QLabel;
class QToolButton;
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
    // A button whose action gates itself (the filter's "&Pesquisar" asks its own right): wired
    // without a second check, and counted among the window's access-checked buttons.
    void ligaComPortaoProprio(QAbstractButton *botao, std::function<void()> accao);
    // The names of the buttons wired through liga (and ligaComPortaoProprio), in order.
    const QStringList &botoesControlados() const { return m_controlados; }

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
    // The gate's answer without a box (no opener's retry question either), for a caller that
    // holds a transaction open while it asks: what the gate would show is its to show with
    // `mostraPortao` once the transaction has ended. A failure is the error.
    struct Passagem {
        bool permitida = false; // the right
        bool bloqueada = false; // the company, when asked
        bool passa() const { return permitida && !bloqueada; }
        bool operator==(const Passagem &) const = default;
    };
    static Result<Passagem> consultaPortao(const QString &janela, const QString &botao, bool controlaBloqueio);
    // What the gate shows for that answer: the error, or the refusal when `mostraMensagem` and
    // then the blocked company's box; whether it passes.
    static bool mostraPortao(const Result<Passagem> &passagem, bool mostraMensagem, const QString &textoRecusa = TextoAcessoNegado);
    // Buttons whose names say that they change data: the gate checks the blocked company for them.
    static bool alteraDados(const QString &botao);

    // The audit line of a change saved in `t`, written once the outermost commit has kept it
    // and never after a rollback; its form caption is the window's title. A failure to write
    // it is shown (the data stays saved).
    void registaNoLog(Transacao &t, const QString &modulo, const QString &accao, const QString &registo,
                      const QString &dataMov = QString(), const Money &valor = Money()) const;

    // Opens the open company's database (or the configuration database) for one action; on failure
    // the connection message is shown (after the opener's own choice) and the answer is false.
    static bool ligaEmpresa(DbConnection &cn);
    static bool ligaConfig(DbConnection &cn);

    // Esc typed in `campo` does nothing (the first field of an editor, a browse window's list).
    static void semEsc(QWidget *campo, bool ligado = true);
    // Enter presses the button that has the focus (a small dialog of its own): the frame then
    // leaves the buttons' automatic default as the window set it.
    void enterNoBotaoComFoco() { m_enterNosBotoes = true; }

    // One control of the window's chain; `tag` its own Tag where it differs from the chain's.
    struct Elo {
        Elo(QWidget *c) : campo(c) {}
        Elo(QWidget *c, QString t) : campo(c), tag(std::move(t)) {}
        QWidget *campo;
        std::optional<QString> tag;
    };
    // The Tag that leaves a control's own Tag as it is (null).
    static inline const QString MantemTag;
    // The window's chain: `campos` take the focus in that order (Tab; Enter and Esc by the keyboard
    // convention where the Tag is a number), each given the Tag `tag` or its own Elo's.
    void ordem(const QList<Elo> &campos, const QString &tag = QStringLiteral("1")) const;

    // A label of the design, placed in twips on `pai` (the window when null); `para` takes the
    // focus from its access key.
    QLabel *rotulo(const QString &texto, int x, int y, int largura, int altura, QWidget *para = nullptr,
                   QWidget *pai = nullptr) const;

    // Closes the window: its MDI child frame when it has one.
    void fecha();

    // A printout window's "&Imprimir" and "&Fechar", side by side in twips (615 high, the text
    // under the icon, taking the focus): the print through liga without the blocked-company
    // test, Fechar closing the window.
    struct BotoesImpressao {
        QToolButton *imprimir, *fechar;
    };
    BotoesImpressao botoesImpressao(int xImprimir, int xFechar, int y, int largura, std::function<void()> imprime, int altura = 615);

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
    QStringList m_controlados;
    bool m_enterNosBotoes = false;
    bool m_preparada = false;
};
