#pragma once
// "Criação de Empresas" / "Alteração de Empresa": creates a company (its database, its row, the
// whole company schema and the users allowed into it) or alters its name, access flags and
// allowed users. The code never changes.
#include "common/JanelaEditor.h"
#include "company/data/DadosEmpresas.h"

#include <functional>

class ListView;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmCriaEmpresa : public JanelaEditor {
    Q_OBJECT
public:
    explicit frmCriaEmpresa(QWidget *parent = nullptr);

    // Creation (mode N) from the selection window: an empty code, proposed when it opens.
    void preparaCriacao();
    // Alteration (mode A) of the company `d`: its code shown and locked.
    void preparaAlteracao(const Empresas::DadosEmpresa &d);
    // Creation for a caller that goes on with the new company: true only when one was created,
    // with the code and name last confirmed (empty when none).
    bool ShowCriacao(QString &codigo, QString &nome);
    bool criada() const { return m_criada; }

    // The access-rights window of a login in a company ("Acessos ao &Programa"); until one is
    // installed the button says it is not available yet.
    using JanelaAcessos = std::function<void(const QString &login, const QString &codigo)>;
    static void defineAcessos(JanelaAcessos f);

    // The proposed code (the highest code plus one, four characters); "" after a failure (shown).
    QString NovoCodigoEmpresa();

    QLineEdit *txtCodigo = nullptr;
    QLineEdit *txtDescricao = nullptr;
    QCheckBox *chkAcessoPrincipal = nullptr;
    QCheckBox *chkAcessoIndependente = nullptr;
    QGroupBox *fraUtilizadores = nullptr;
    ListView *lvwUtilizadores = nullptr;
    QPushButton *cmdTodos = nullptr;
    QPushButton *cmdAnula = nullptr;
    QPushButton *cmdAcessos = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancelar = nullptr;
    QPushButton *cmdInstal = nullptr;
    QLabel *lblControlo = nullptr;

    // The users as listed, with their checks.
    QList<Empresas::Autorizado> autorizados() const;

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    // The allowed users listed (those of this company ticked in mode A), the code proposed in mode N.
    Status prepara() override;
    // The confirmation, then the creation (database, row, schema, users) or the alteration; a
    // company of that code, found first or made meanwhile by another session, is refused.
    Status grava() override;
    QString titulo() const override;

private:
    void instalacao();
    void acessos();
    void marcado(int linha);
    void acertaCodigo();
    Empresas::DadosEmpresa dados() const;
    // A failure told as number and text (critical).
    Status falhou(const Error &e);

    bool m_criada = false;
    QString m_codigo, m_nome;
};
