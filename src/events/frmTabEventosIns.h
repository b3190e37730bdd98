#pragma once
// The one editor of an event: entered, altered or shown, modally over its caller.
#include "common/JanelaEditor.h"

#include <QPointer>

class CListViewManager;
class Edatas;
class JanelaDia;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class frmTabEventosIns : public JanelaEditor {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmTabEventosIns");
    static inline const QString TextoDuplicado = QStringLiteral("Código de Evento já Existente !");

    explicit frmTabEventosIns(QWidget *parent = nullptr);
    ~frmTabEventosIns() override;

    // Opens the editor over `pai` and waits. `modo` is upper-cased and a blank `hora` becomes
    // "00:00" in the caller's variables; `viatura` to `descricao` serve a new event only. The
    // NumRegisto of the last event saved while it was open, 0 for none.
    static qint64 ShowIns(QWidget *pai, CListViewManager *lista, QString &modo, QString &identifica, qint64 &numRegisto,
                          QString &viatura, QString &data, QString &hora, QString &assunto, QString &descricao);

    void Actualizar_Dia_Semana();

    QLineEdit *txtCodigo = nullptr;
    QToolButton *cmdProximoCodigo = nullptr;
    QLineEdit *txtViatura = nullptr;
    QToolButton *cmdViatura = nullptr;
    QLabel *lblViatura = nullptr;
    Edatas *edatDataAviso = nullptr;
    QToolButton *cmdCalendarioAviso = nullptr;
    QLabel *lblDataExtensa_Aviso = nullptr;
    QLineEdit *txtHoraAviso = nullptr;
    Edatas *edatDataExecuta = nullptr;
    QToolButton *cmdCalendarioExecuta = nullptr;
    QLabel *lblDataExtensa_Executa = nullptr;
    QLineEdit *txtHoraExecuta = nullptr;
    QLineEdit *txtAssunto = nullptr;
    QPlainTextEdit *txtDescricao = nullptr;
    QCheckBox *chkInibirMensagens = nullptr;
    QCheckBox *chkExecutado = nullptr;
    QPushButton *cmdGravar = nullptr;
    QPushButton *cmdCancelar = nullptr;

    // The editor being shown by ShowIns, or null (the history closes it with itself).
    static frmTabEventosIns *aberto();

protected:
    Status prepara() override;
    Status grava() override;
    void novoRegisto() override;
    QString titulo() const override;

private:
    struct Novo {
        QString viatura, data, hora, assunto, descricao;
    };
    void proximoCodigo();
    bool propoe(DbConnection &cn);
    void calendario(Edatas *caixa, const QString &legenda);
    void actualizaChamador(DbConnection &cn);

    QPointer<QWidget> m_pai;
    JanelaDia *m_dia = nullptr;
    CListViewManager *m_lista = nullptr;
    QString m_identifica;
    Novo m_novo;
    qint64 m_ultimo = 0;
};
