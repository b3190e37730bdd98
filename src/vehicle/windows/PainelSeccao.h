#pragma once
// The frame of the vehicle record's section panels: the window every section of the record's
// tree opens (acquisition, documents, current state, ...), so that a panel adds only its fields,
// what it loads and what it saves. The frame gives it
// - the fixed window (9630 x 6630 twips of client area) with the vehicle header band (code,
//   plate, description) and the bottom row: the two step buttons, "&Gravar" and "&Fechar";
// - the opening (ShowIns): the record window kept and disabled until the panel goes, by whatever
//   way (close box, "&Fechar", a step, a failed opening, destruction); the vehicle's row read on
//   one company connection and shown; mode "V" disables "&Gravar";
// - the steps: the panel closes, writes "R" or "A" into the record's lblPassaQuadro and presses
//   its cmdCarregarDados, which opens the neighbouring section's panel;
// - the keys: the keyboard convention (Enter and Esc move on a control with a Tag, so Enter in a
//   multi-line box moves on), Esc dropped on the control named with defineInicio;
// - the save: the access gate (right and blocked company), a company connection, the panel's
//   save, then "&Fechar" takes the focus and the panel stays open; a failure is shown and the
//   panel keeps what was typed; a vehicle deleted meanwhile is told. Neither a save nor a step
//   runs twice at once, and a double click on a button is one click.
//
// A panel of the vehicle's own row:
//
//     class frmTabViaturas_Observacoes : public PainelSeccao {
//     public:
//         static inline const QString Nome = QStringLiteral("frmTabViaturas_Observacoes");
//         static void ShowIns(QWidget *pai, const QString &modo, const QString &codigo)
//         { PainelSeccao::mostra<frmTabViaturas_Observacoes>(pai, modo, codigo); }
//         frmTabViaturas_Observacoes() : PainelSeccao(Nome, QStringLiteral("Ficha da Viatura - Observações"))
//         {
//             txtObservacoes = campo<QPlainTextEdit>(QStringLiteral("txtObservacoes"), 120, 1080, 9375, 4695);
//             defineInicio(txtObservacoes);
//         }
//     protected:
//         QStringList colunas() const override { return {QStringLiteral("Observacoes")}; }
//         void mostra(const Linha &v) override { txtObservacoes->setPlainText(v.texto(QStringLiteral("Observacoes"))); }
//         std::optional<Linha> linhaAGravar() override { Linha l; l.define(...); return l; }
//     };
//     // in the folder's registration: PainelSeccao::regista<frmTabViaturas_Observacoes>();
//
// A panel with rows of its own overrides carrega (more reads on the opening's connection) and
// grava (its own Transacao; registaNoLog(t) for the audit line after the commit).
#include "common/JanelaBase.h"
#include "common/dialogs/CampoCodigo.h"
#include "common/Janelas.h"
#include "core/Money.h"
#include "core/Result.h"
#include "db/Linha.h"
#include "ui/Dialogo.h"
#include "vehicle/Seccoes.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class DbConnection;
class QAbstractButton;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class Transacao;

class PainelSeccao : public QWidget {
    Q_OBJECT
public:
    static inline const QString TextoEliminado = QStringLiteral("Esse Registo foi Eliminado por Outro Utilizador !");
    static inline const QString TituloAtencao = QStringLiteral("ATENÇÃO :");
    // Client area, in twips.
    static constexpr int Largura = 9630, Altura = 6630;
    // The top of the bottom row; a panel's fields stay above it and below the header.
    static constexpr int TopoBotoes = 5880, TopoCampos = 1080;

    // `nome` is the window's name (its access keys), `titulo` its caption.
    PainelSeccao(const QString &nome, const QString &titulo, QWidget *parent = nullptr);
    ~PainelSeccao() override;

    // Registers the panel with the record's section dispatch (T::ShowIns, taking the arguments
    // in the panel's order) and its buttons in the access catalogue.
    template <class T>
    static void regista()
    {
        Seccoes::regista(T::Nome, [](QWidget *registo, const QString &a, const QString &b) { T::ShowIns(registo, a, b); });
        Janelas::registaSoCatalogo(T::Nome, [](QWidget *) { return new T; });
    }
    // Makes and opens a panel over the record window `registo`; null when it did not open (the
    // reason was told, the record usable again).
    template <class T>
    static T *mostra(QWidget *registo, const QString &modo, const QString &codigo)
    {
        auto *p = new T;
        QPointer<T> guarda(p);
        if (!p->abre(registo, modo, codigo)) return nullptr;
        return guarda.data();
    }
    // The open panel named `nome` (any case), or null.
    static PainelSeccao *aberto(const QString &nome);

    // The opening: false when it did not open (the panel is then gone).
    bool abre(QWidget *registo, const QString &modo, const QString &codigo);

    JanelaBase &janela() { return m_janela; }
    const QString &nome() const { return m_janela.nome(); }
    QWidget *registo() const { return m_registo.data(); }
    // "N", "A" or "V" as received, upper-cased; only "V" changes anything.
    const QString &modo() const { return m_modo; }
    bool consulta() const { return m_modo == u"V"; }
    // The code the panel was opened with.
    const QString &codigo() const { return m_codigo; }
    // Whether the vehicle's row was there when the panel opened.
    bool comRegisto() const { return m_comRegisto; }
    // The audit line's record: code - description (plate), as the header shows them.
    QString textoRegisto() const;

    // The handlers, as the buttons run them.
    void Gravar();
    void PassaAnterior() { passa(false); }
    void PassaProximo() { passa(true); }
    void Fechar();

    QFrame *fraCabecalho = nullptr;
    QLabel *lblViatura_Codigo = nullptr;
    QLabel *lblViatura_Matricula = nullptr;
    QLabel *lblViatura_Descricao = nullptr;
    QPushButton *cmdPassaAnteriorQuadro = nullptr;
    QPushButton *cmdPassaProximoQuadro = nullptr;
    QPushButton *cmdGravar = nullptr;
    QPushButton *cmdCancelar = nullptr;

signals:
    // A save kept its change.
    void gravou();

protected:
    enum class Gravacao {
        Gravada,   // written (and audited after the commit)
        Recusada,  // nothing written; the reason was told (or needs no telling)
        Eliminada, // the vehicle's row is gone: nothing written
    };

    // The panel's own columns of TabViaturas, read with the header when it opens.
    virtual QStringList colunas() const { return {}; }
    // Fills the panel's fields from the vehicle's row (only when there is one; a Null column
    // leaves its field empty).
    virtual void mostra(const Linha &) {}
    // Further reads of the opening, on its connection. A failure is shown and "&Gravar" is
    // disabled: a save from fields that were never filled would overwrite what is stored.
    virtual Status carrega(DbConnection &) { return {}; }
    // The save, after the gate, on a fresh company connection. By default the row of
    // linhaAGravar is written over the vehicle's own columns (gravaColunas).
    virtual Result<Gravacao> grava(DbConnection &cn);
    // A question of the panel's own after the gate and before the connection opens; false
    // saves nothing.
    virtual bool confirmaGravacao() { return true; }
    // The columns of TabViaturas a save writes and their values; nullopt saves nothing (the
    // reason was told).
    virtual std::optional<Linha> linhaAGravar() { return std::nullopt; }
    // The audit line's value (0 unless a panel logs an amount).
    virtual Money valorNoLog() const { return {}; }

    // Writes `linha` over the vehicle's columns in one Transacao, the audit line after the commit.
    Result<Gravacao> gravaColunas(DbConnection &cn, const Linha &linha);
    // The audit line ("MV", "A", textoRegisto(), the caption, no date, valorNoLog()) once `t` commits.
    void registaNoLog(Transacao &t) const;

    // The control that takes the focus when the panel opens, and the one where Esc is dropped
    // (the same unless given).
    void defineInicio(QWidget *foco, QWidget *semEsc = nullptr);
    QWidget *focoInicial() const { return m_foco.data(); }
    // A code field of a master table: its lookup runs when the field is left (the focus stays on
    // an unknown code) and from its "..." button; a save first checks the code field that has
    // the focus, so that "&Gravar" pressed by its key never stores an unknown code.
    void campoCodigo(QLineEdit *codigo, QAbstractButton *botao, QLabel *descricao, PesquisaCodigo pesquisa);
    // The code row of the panel (its box a field with Tag "1") wired as above; its caption.
    QLabel *linhaCodigo(const CampoCodigo::Linha &linha, QLineEdit *&codigo, QPushButton *&botao, QLabel *&descricao,
                        PesquisaCodigo pesquisa);
    // The field's lookup without the list (as when it is left): false when the code is unknown
    // (told, the field emptied).
    bool validaCodigo(QLineEdit *codigo);
    // The tab order: the panel's fields, then "&Gravar", "&Fechar" and the two step buttons.
    void defineOrdem(const QList<QWidget *> &campos);

    // A field of the panel placed in twips, with the frame's Tag "1" (Enter and Esc move).
    template <typename T, typename... Args>
    T *campo(const QString &nomeCampo, int x, int y, int largura, int altura, Args &&...args)
    {
        T *w = Dialogo::cria<T>(this, nomeCampo, x, y, largura, altura, std::forward<Args>(args)...);
        w->setProperty("Tag", QStringLiteral("1"));
        return w;
    }
    QLabel *rotulo(const QString &texto, int x, int y, int largura, int altura, QWidget *para = nullptr,
                   QWidget *pai = nullptr) const
    {
        return m_janela.rotulo(texto, x, y, largura, altura, para, pai);
    }

    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void passa(bool seguinte);
    void fecha();
    void libertaRegisto();
    void coloca();

    JanelaBase m_janela;
    QPointer<QWidget> m_registo;
    QPointer<QWidget> m_foco;
    struct CampoDeCodigo {
        QLineEdit *codigo;
        QLabel *descricao;
        PesquisaCodigo pesquisa;
    };
    QList<CampoDeCodigo> m_codigos;
    QString m_modo, m_codigo;
    bool m_comRegisto = false;
    bool m_ocupado = false;
    bool m_fechado = false;
    QElapsedTimer m_ultimoClique; // when the last save or step ended
};
