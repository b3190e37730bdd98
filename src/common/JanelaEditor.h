#pragma once
// The record editor: one row shown for adding ("N"), altering ("A") or viewing ("V"), saved by
// the editor itself through a data function with its own Transacao. docs/subsystems/common.md shows
// a whole editor; in short:
//
//     class frmTabMarcasIns : public JanelaEditor {
//     public:
//         frmTabMarcasIns(QWidget *parent = nullptr) : JanelaEditor(QStringLiteral("frmTabMarcasIns"), parent) {
//             ... controls ...
//             defineCampo(txtCodigo);                         // reset for the next row (the default)
//             defineGravar(cmdGravar);                        // the save, through the frame's gate
//             defineCancelar(cmdCancelar);
//             defineDuplicado(QStringLiteral("Marca já Existente !"), txtCodigo);
//         }
//     protected:
//         Status prepara() override;   // controls for the mode: the row read in "A"/"V", defaults in "N"
//         Status grava() override;     // checks, then Marcas::grava(cn, ...) in its own Transacao
//         void novoRegisto() override; // after a save that goes on adding: the next code
//     };
//
//     JanelaEditor::abre(new frmTabMarcasIns(this), this, modo, numRegisto); // modeless, over the browse
//                                                                             // window, locked until it closes
//
//     frmAbastecimentoIns e(this);                            // modal, with its result
//     e.defineRegisto(QStringLiteral("N"));
//     if (e.executa() == JanelaEditor::Resultado::Gravado) carregaLista();
//
// The failure rule: a refused save (a check, a duplicate, a unique index, a row deleted meanwhile,
// any failed statement) keeps the editor open with what the user typed. Only a saved record
// closes it, or, in mode "N" with MainMod::ContinuaAdicionar, empties it for the next one: each
// field named with defineCampo goes back to what it showed when the new row began (Repoe) or
// keeps what was typed (Mantem); novoRegisto() then proposes what a new row needs.
// Mode "V" locks the inputs and the data buttons (Tabelas::ActivaControlos), the cancel button
// alone stays usable. Esc in the first field does nothing; Enter never saves.
#include "common/JanelaBase.h"
#include "core/NumerosErro.h"
#include "core/Result.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <optional>

class QAbstractButton;

// What every editor's kept save tells the program's other windows: the editor's window name,
// which names its table ("frmTabCategoriasIns"), and the stored row. A window that shows rows of
// another table while it stays open follows them here.
class AvisosEditores : public QObject {
    Q_OBJECT
signals:
    void gravou(const QString &editor, qint64 numRegisto);
};

class JanelaEditor : public QDialog {
    Q_OBJECT
public:
    enum class Resultado {
        Gravado,  // at least one record saved in this opening
        Cancelado, // closed without a save (Cancelar, the title bar, Esc)
        NaoAberto  // prepara() failed: told, nothing shown
    };
    enum class AoContinuar { Repoe, Mantem };

    static inline const QString TituloAtencao = QStringLiteral("ATENÇÃO :");
    // A row another user deleted: when the editor opens, and when it saves.
    static inline const QString TextoEliminadoAoAbrir = QStringLiteral("Esse Registo Foi Eliminado por outro Utilizador !");
    static inline const QString TextoEliminadoAoGravar = QStringLiteral("Esse Registo foi Eliminado por Outro Utilizador !");
    // The error number of a row that is gone (Linhas, Libpq::SemRegisto).
    static constexpr qint32 ErroRegistoEliminado = ErrorBox::SemRegistoActual;
    // The caption suffixes by mode.
    static inline const QString SufixoNovo = QStringLiteral(" - Entrada de Registos :");
    static inline const QString SufixoAlterar = QStringLiteral(" - Alteração de Registo :");
    static inline const QString SufixoVer = QStringLiteral(" - Consulta de Registo :");

    ~JanelaEditor() override;

    // The mode ("N", "A" or "V", any case: kept upper-cased) and the row's NumRegisto (0 for a new
    // row), set before the editor opens.
    void defineRegisto(const QString &modo, qint64 numRegisto = 0);
    const QString &modo() const { return m_modo; }
    bool novo() const { return m_modo == u"N"; }
    bool consulta() const { return m_modo == u"V"; }
    // The row's number, replaced by the stored row's after each save (defineNumRegisto).
    qint64 numRegisto() const { return m_numRegisto; }
    // Records saved in this opening.
    int gravacoes() const { return m_gravacoes; }

    // An editor shown directly (show(), exec()) prepares itself at its first show; when that fails
    // it closes again.
    // Modal shape: prepares, shows and waits. The title bar's close writes nothing. The caller owns
    // the editor (it is not deleted when it closes).
    Resultado executa();
    // Modeless shape: a window of its own over `abridor` (centred on it), which stays locked
    // (Tabelas::ActivaControlos) until the editor closes; activating the opener brings the editor
    // forward, closing the opener closes the editor first. An editor of the same name still open
    // is closed first. Returns at once: true when shown; false when prepara() failed (told) or
    // `abridor` is null. The editor deletes itself when it closes (also after a false).
    bool abreSobre(QWidget *abridor);
    // The one opening of a modeless editor made for it: its mode and row, then abreSobre. The
    // editor while it is open; null when it did not open (it deleted itself).
    template <typename E>
    static E *abre(E *editor, QWidget *abridor, const QString &modo, qint64 numRegisto)
    {
        editor->defineRegisto(modo, numRegisto);
        QPointer<E> guarda(editor);
        if (!editor->abreSobre(abridor)) return nullptr;
        return guarda.data();
    }
    QWidget *abridor() const { return m_abridor; }

    // The modeless editor of that name that is open, or null.
    static JanelaEditor *aberto(const QString &nome);
    // Every editor's saves, after its own gravou.
    static AvisosEditores &avisos();

    JanelaBase &janela() { return m_janela; }

signals:
    // After every kept save, with the stored row's number.
    void gravou(qint64 numRegisto);
    // When it closes, however (the opener is unlocked by then).
    void fechou();

protected:
    JanelaEditor(const QString &nome, QWidget *parent = nullptr);

    // The controls for the mode, before the editor shows: the row read ("A", "V"), defaults and a
    // proposal ("N"). A failure is told as the failure rule says (a row gone reads
    // TextoEliminadoAoAbrir) and the editor does not open.
    virtual Status prepara() = 0;
    // The save: the checks (refused with recusa()), then the data function in its own Transacao.
    // Success: the contract closes the editor or empties it for the next row.
    virtual Status grava() = 0;
    // After a save in mode "N" with MainMod::ContinuaAdicionar, once the fields went back.
    virtual void novoRegisto() {}
    // An editor that stays on a new row once it is saved (defineNovoPassaAAlterar): after the
    // first save the mode is "A" and this sets the controls for the alteration.
    virtual void passouAAlterar() {}
    // The caption for the mode: the opener's caption (else the design's) and the mode's suffix;
    // any other mode keeps the design caption.
    virtual QString titulo() const;

    // Wires the save button; `controlado` asks the frame's gate first (the right; with
    // `controlaBloqueio` a blocked company refuses too).
    void defineGravar(QAbstractButton *botao, bool controlado = true, bool controlaBloqueio = false);
    // Cancel closes without saving and without asking; it is also Esc's button.
    void defineCancelar(QAbstractButton *botao);
    // A field of the record: what it does when the editor empties for the next row.
    void defineCampo(QWidget *campo, AoContinuar aoContinuar = AoContinuar::Repoe);
    // How a duplicate reads: the editor's own test and the unique index refusing a code that
    // another user stored a moment before both show `texto` and give `campo` the focus.
    void defineDuplicado(const QString &texto, QWidget *campo);
    void defineNumRegisto(qint64 n) { m_numRegisto = n; }
    // The first save of a new row keeps the editor open on it, in mode "A" (the caption keeps the
    // suffix it opened with); a later save closes it as usual.
    void defineNovoPassaAAlterar(bool sim = true) { m_passaAAlterar = sim; }
    // Whether a save in mode "N" with MainMod::ContinuaAdicionar empties the editor for the next
    // row (the master tables, the default) or closes it like any other save (false).
    void defineContinuaAdicionar(bool continua) { m_continua = continua; }
    // The save runs with the editor hidden (the movement editors, modal shape): the save button
    // runs verifica() with the editor shown; once it passes the editor hides and grava() runs. A
    // refusal from grava() (recusa()) shows its message and the editor again with what was typed;
    // any other failure, a row gone included, is told and closes the editor. A save closes it.
    void defineGravaEscondido(bool sim = true) { m_gravaEscondido = sim; }
    // The checks of a hidden save, before the editor hides.
    virtual Status verifica() { return {}; }

    // For grava() and prepara(): refuses with the focus on `campo` (when given) and `texto` shown
    // with the exclamation icon (when not empty; critico: the critical icon).
    Status recusa(QWidget *campo, const QString &texto = QString(), bool critico = false,
                  const QString &titulo = TituloAtencao);
    // Refuses what was already told (a connection failure shown by the opener).
    Status recusa() { return recusa(nullptr); }
    // The duplicate refusal of defineDuplicado (an editor whose key field may be hidden shows it first).
    virtual Status duplicado();
    // The end of a save whose data function answers the stored row's number: a key already taken
    // (the data function's own test or the unique index, 23505) is the duplicate refusal, any
    // other failure the save's; a stored row becomes the editor's.
    Status gravado(const Result<qint64> &n);
    // The row is gone (another user deleted it): how prepara() and grava() say so when their
    // data function answered "no row" rather than error 3021.
    static Error registoEliminado() { return Error(ErroRegistoEliminado, TextoEliminadoAoGravar); }

private:
    struct Campo {
        QPointer<QWidget> campo;
        AoContinuar aoContinuar;
        QVariant inicial;
    };
    struct Recusa {
        QPointer<QWidget> campo;
        QString texto, titulo;
        bool critico = false;
    };

    bool abre();
    void executaGravacao();
    void mostraFalha(const Error &e, bool aoAbrir);
    void guardaIniciais();
    void repoeCampos();
    void focaPrimeiro();
    void termina(bool avisa = true);

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    JanelaBase m_janela;
    QString m_modo = QStringLiteral("N");
    qint64 m_numRegisto = 0;
    int m_gravacoes = 0;
    QString m_tituloDesenho;
    QPointer<QWidget> m_abridor;
    QPointer<QWidget> m_molduraAbridor;
    QPointer<QAbstractButton> m_cancelar;
    QPointer<QWidget> m_primeiro;
    QList<Campo> m_campos;
    std::optional<Recusa> m_recusa;
    QString m_textoDuplicado;
    QPointer<QWidget> m_campoDuplicado;
    bool m_passaAAlterar = false;
    bool m_continua = true;
    bool m_gravaEscondido = false;
    bool m_aceite = false;
    bool m_preparado = false;
    bool m_terminado = false;
};
