/*
 * Runs one dialog in two modes, "N" to create a company and "A" to alter one, set by
 * preparaCriacao or preparaAlteracao before the window is run. prepara() then fills the user list
 * from the configuration database, and grava() checks the code, asks for confirmation and hands
 * the fields and the user rows to the Empresas functions. m_criada, m_codigo and m_nome carry the
 * outcome back to the caller of ShowCriacao. The hidden second cell of each user row tells the
 * check handlers which users may not be unticked.
 */
#include "company/frmCriaEmpresa.h"

#include "common/EDiv.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/CSql.h"
#include "db/Openers.h"
#include "ui/CursorEspera.h"
#include "ui/Dialogo.h"
#include "ui/Icons.h"
#include "ui/ListView.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace {

// One hook for the whole program, shared by the instances of the window; while it is empty it
// tests false, which acessos() relies on.
frmCriaEmpresa::JanelaAcessos g_acessos;

void mostraErro(const Error &e) { Msg::erro(e); }

// The hidden cell of a user's row: its all-companies flag, "1" or "0".
constexpr int CelulaTodas = 1;

} // namespace

// Replaces whatever was installed before; an empty function brings back the "not available"
// message.
void frmCriaEmpresa::defineAcessos(JanelaAcessos f) { g_acessos = std::move(f); }

// Builds the controls and wires their signals without touching the database; the user list stays
// empty until prepara() runs.
frmCriaEmpresa::frmCriaEmpresa(QWidget *parent) : JanelaEditor(QStringLiteral("frmCriaEmpresa"), parent)
{
    setWindowTitle(QStringLiteral("Criação de Empresas"));
    defineContinuaAdicionar(false);
    auto rotulo = [this](const QString &texto, int y) { janela().rotulo(texto, 120, y + 30, 1200, 255); };
    rotulo(QStringLiteral("Codigo :"), 120);
    txtCodigo = Dialogo::cria<QLineEdit>(this, QStringLiteral("txtCodigo"), 1320, 120, 855, 315);
    // Must agree with the width 4 that acertaCodigo() passes to Zerar.
    txtCodigo->setMaxLength(4);
    rotulo(QStringLiteral("Descrição :"), 540);
    txtDescricao = Dialogo::cria<QLineEdit>(this, QStringLiteral("txtDescricao"), 1320, 540, 5415, 315);
    txtDescricao->setMaxLength(50);
    for (QLineEdit *t : {txtCodigo, txtDescricao}) t->setProperty("Tag", QStringLiteral("1"));
    chkAcessoPrincipal = Dialogo::cria<QCheckBox>(this, QStringLiteral("chkAcessoPrincipal"), 120, 960, 6615, 285,
                                                  QStringLiteral("Os acessos de todas as empresas são baseados nos desta empresa"));
    chkAcessoIndependente = Dialogo::cria<QCheckBox>(this, QStringLiteral("chkAcessoIndependente"), 120, 1290, 6615, 285,
                                                     QStringLiteral("Os acessos desta empresa são independentes"));
    fraUtilizadores = Dialogo::cria<QGroupBox>(this, QStringLiteral("fraUtilizadores"), 120, 1680, 6615, 3015,
                                               QStringLiteral("&Utilizadores autorizados a trabalhar nesta Empresa"));
    lvwUtilizadores = Dialogo::cria<ListView>(fraUtilizadores, QStringLiteral("lvwUtilizadores"), 120, 300, 4215, 2595);
    lvwUtilizadores->addColumn(QStringLiteral("Utilizador"), 3900);
    // Zero width keeps the all-companies flag out of sight while it stays readable as cell
    // CelulaTodas.
    lvwUtilizadores->addColumn(QStringLiteral("Todas"), 0);
    lvwUtilizadores->setCheckBoxes(true);
    cmdTodos = Dialogo::cria<QPushButton>(fraUtilizadores, QStringLiteral("cmdTodos"), 4440, 300, 2055, 375, QStringLiteral("&Seleccionar Todos"));
    cmdAnula = Dialogo::cria<QPushButton>(fraUtilizadores, QStringLiteral("cmdAnula"), 4440, 735, 2055, 375, QStringLiteral("&Anula Selecção"));
    cmdAcessos =
        Dialogo::cria<QPushButton>(fraUtilizadores, QStringLiteral("cmdAcessos"), 4440, 2520, 2055, 375, QStringLiteral("Acessos ao &Programa"));
    cmdInstal = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdInstal"), 120, 4830, 1335, 375, QStringLiteral("Instalação"));
    cmdInstal->hide();
    cmdOK = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdOK"), 3960, 4830, 1335, 375, QStringLiteral("&OK"));
    cmdCancelar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdCancelar"), 5400, 4830, 1335, 375, QStringLiteral("&Fechar"));
    lblControlo = Dialogo::cria<QLabel>(this, QStringLiteral("lblControlo"), 0, 0, 0, 0, QStringLiteral("N"));
    lblControlo->hide();
    txtCodigo->installEventFilter(this);
    defineGravar(cmdOK, false);
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { m_criada = false; });
    defineCancelar(cmdCancelar);
    connect(cmdTodos, &QPushButton::clicked, this, [this] {
        for (int r = 0; r < lvwUtilizadores->rowCount(); ++r) lvwUtilizadores->rows()->setChecked(r, true);
    });
    // Rows flagged "1" are skipped, because marcado() would only tick them again.
    connect(cmdAnula, &QPushButton::clicked, this, [this] {
        ListViewModel *m = lvwUtilizadores->rows();
        for (int r = 0; r < m->count(); ++r)
            if (m->text(r, CelulaTodas) != u"1") m->setChecked(r, false);
    });
    connect(cmdAcessos, &QPushButton::clicked, this, &frmCriaEmpresa::acessos);
    connect(cmdInstal, &QPushButton::clicked, this, &frmCriaEmpresa::instalacao);
    connect(lvwUtilizadores->rows(), &ListViewModel::rowCheckChanged, this, &frmCriaEmpresa::marcado);
    // The two access flags exclude each other: ticking this one clears the other and then locks
    // it, and unticking it only unlocks the other, without restoring its earlier tick.
    connect(chkAcessoPrincipal, &QCheckBox::toggled, this, [this](bool on) {
        if (on) chkAcessoIndependente->setChecked(false);
        chkAcessoIndependente->setEnabled(!on);
    });
    // Ctrl+T is what reveals cmdInstal, which starts hidden; pressing it again hides the button.
    auto *instal = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
    connect(instal, &QShortcut::activated, this, [this] { cmdInstal->setVisible(!cmdInstal->isVisible()); });
    Dialogo::fixaTamanho(this, 6855, 5325);
}

void frmCriaEmpresa::preparaCriacao()
{
    defineRegisto(QStringLiteral("N"));
    lblControlo->setText(QStringLiteral("N"));
    txtCodigo->setEnabled(true);
}

// The code has to be in its box before the window opens, since prepara() looks up the allowed
// users by that text.
void frmCriaEmpresa::preparaAlteracao(const Empresas::DadosEmpresa &d)
{
    txtCodigo->setText(d.codigo);
    txtCodigo->setEnabled(false);
    txtDescricao->setText(d.descricao);
    chkAcessoPrincipal->setChecked(EDiv.IntToBool(qint16(d.acessoPrincipal)));
    // Set after the main flag, whose handler clears this box. A company stored with both flags at
    // 1 is therefore shown with the main one only.
    if (!chkAcessoPrincipal->isChecked()) chkAcessoIndependente->setChecked(EDiv.IntToBool(qint16(d.acessoIndependente)));
    lblControlo->setText(QStringLiteral("A"));
    defineRegisto(QStringLiteral("A"));
}

// Shows the error first and then returns a refusal without a text of its own, so callers can write
// "return falhou(...)" and the user sees one message.
Status frmCriaEmpresa::falhou(const Error &e)
{
    mostraErro(e);
    return recusa();
}

QString frmCriaEmpresa::titulo() const
{
    return modo() == u"A" ? QStringLiteral("Alteração de Empresa") : QStringLiteral("Criação de Empresas");
}

bool frmCriaEmpresa::ShowCriacao(QString &codigo, QString &nome)
{
    preparaCriacao();
    executa();
    codigo = m_codigo;
    nome = m_nome;
    return m_criada;
}

// Both reads finish before the rows are cleared, so a failed read leaves the list as it was.
Status frmCriaEmpresa::prepara()
{
    if (JanelaBase::emRegisto()) return recusa();
    Dialogo::centraNoEcra(this);
    CursorEspera espera;
    DbConnection cfg;
    if (!JanelaBase::ligaConfig(cfg)) return recusa();
    const Result<QList<Empresas::Autorizado>> lista = Empresas::Utilizadores(cfg);
    if (!lista) return falhou(lista.error());
    QStringList permitidos;
    if (modo() == u"A") {
        const Result<QStringList> r = Empresas::AutorizadosDaEmpresa(cfg, txtCodigo->text());
        if (!r) return falhou(r.error());
        permitidos = *r;
    }
    lvwUtilizadores->rows()->clearRows();
    for (const Empresas::Autorizado &a : *lista) {
        // A user of every company starts ticked; the others are ticked when their login is among
        // those allowed. Logins are compared trimmed and without regard to case, so "ANA " matches
        // "ana".
        bool marcado = a.todas;
        for (const QString &p : permitidos)
            if (p.trimmed().compare(a.login.trimmed(), Qt::CaseInsensitive) == 0) marcado = true;
        lvwUtilizadores->rows()->addRow({a.login, a.todas ? QStringLiteral("1") : QStringLiteral("0")}, {}, marcado);
    }
    // A code already in the box is kept; the proposal fills an empty one only.
    if (modo() == u"N" && txtCodigo->text().isEmpty()) {
        txtCodigo->setText(NovoCodigoEmpresa());
        EDiv.Sel(txtCodigo);
    }
    return {};
}

// Opens its own connection on each call. Another session may take the proposed code before OK is
// pressed, a case that grava() answers with its own refusal.
QString frmCriaEmpresa::NovoCodigoEmpresa()
{
    DbConnection cfg;
    if (!JanelaBase::ligaConfig(cfg)) return {};
    const Result<QString> c = Empresas::NovoCodigo(cfg);
    if (!c) {
        mostraErro(c.error());
        return {};
    }
    return *c;
}

// Unticked rows are returned too, each with its check state, so the receiver must read that state
// and not take the list as the allowed users.
QList<Empresas::Autorizado> frmCriaEmpresa::autorizados() const
{
    QList<Empresas::Autorizado> r;
    const ListViewModel *m = lvwUtilizadores->rows();
    for (int i = 0; i < m->count(); ++i) r << Empresas::Autorizado{m->text(i, 0), m->text(i, CelulaTodas) == u"1", m->isChecked(i)};
    return r;
}

// Selecting the row makes "Acessos ao Programa" act on the user just ticked. If the re-tick
// signals again, the second pass finds the box ticked and stops.
void frmCriaEmpresa::marcado(int linha)
{
    lvwUtilizadores->setSelectedRow(linha);
    ListViewModel *m = lvwUtilizadores->rows();
    // A user of every company stays allowed into this one.
    if (m->text(linha, CelulaTodas) == u"1" && !m->isChecked(linha)) m->setChecked(linha, true);
}

// Used on leaving the box and again by grava(), because a save started from the keyboard can leave
// the focus in the box.
void frmCriaEmpresa::acertaCodigo() { txtCodigo->setText(EDiv.Zerar(txtCodigo->text(), 4)); }

bool frmCriaEmpresa::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == txtCodigo) {
        if (e->type() == QEvent::FocusOut) acertaCodigo();
        if (e->type() == QEvent::FocusIn) EDiv.Sel(txtCodigo);
    }
    // The event is passed on in both cases; swallowing a focus event would leave the line edit's
    // cursor and selection out of step.
    return JanelaEditor::eventFilter(obj, e);
}

// The conditional covers the whole "&&" expression, so the last value is 1 only with the main flag
// at 0: the pair 1, 1 cannot come out. The values are positional and must follow the order of the
// members of DadosEmpresa.
Empresas::DadosEmpresa frmCriaEmpresa::dados() const
{
    const int principal = chkAcessoPrincipal->isChecked() ? 1 : 0;
    return {txtCodigo->text().trimmed(), txtDescricao->text(), principal, principal == 0 && chkAcessoIndependente->isChecked() ? 1 : 0};
}

Status frmCriaEmpresa::grava()
{
    // In alteration the box is locked, and its code must stay exactly as it was loaded.
    if (txtCodigo->isEnabled()) acertaCodigo();
    const QString codigo = txtCodigo->text().trimmed();
    // Digits only, so that the database's name is always one of the program's.
    bool numerico = !codigo.isEmpty();
    // Compares with the plain digits because QChar::isDigit would also accept those of other
    // scripts. "12a4" fails at the "a", and an empty code fails through the initial value.
    for (QChar c : codigo) numerico = numerico && c >= u'0' && c <= u'9';
    if (!numerico)
        return recusa(txtCodigo->isEnabled() ? txtCodigo : nullptr, QStringLiteral("O Codigo da Empresa tem que ser numérico !"), true,
                      QString());
    const bool criacao = modo() != u"A";
    // Only answer 1, the first button "Sim", goes on; "Não" ends in a silent refusal.
    if (Msg::alert(criacao ? QStringLiteral("Confirma a Criação?") : QStringLiteral("Confirma a Alteração?"),
                   {QStringLiteral("Sim"), QStringLiteral("Não")}) != 1)
        return recusa();
    // Kept from the confirmation on, before the database work, so they are filled even when the
    // creation then fails; m_criada is what tells success.
    m_codigo = codigo;
    m_nome = txtDescricao->text();
    const Empresas::DadosEmpresa d = dados();

    if (!criacao) {
        DbConnection cfg;
        if (!JanelaBase::ligaConfig(cfg)) return recusa();
        // A deleted record is returned unchanged and without a message here; the other errors are
        // shown by falhou().
        CursorEspera espera;
        if (Status s = Empresas::Altera(cfg, d, autorizados(), windowTitle()); !s)
            return s.error().number == ErroRegistoEliminado ? s : falhou(s.error());
        return {};
    }

    const QString jaExiste = QStringLiteral("Empresa Já  Existente!");
    // Declared outside the block so that the wait cursor is gone before a message box opens.
    Status s;
    {
        CursorEspera espera;
        s = Empresas::Cria(d, autorizados(), windowTitle());
    }
    if (!s) {
        // Made before this one, or by another administrator at the same moment: the same refusal.
        if (CSql::BaseDadosJaExiste(s.error())) return recusa(txtCodigo, jaExiste, true, QStringLiteral("Atenção:"));
        mostraErro(s.error());
        return recusa(nullptr, QStringLiteral("Não foi possivel Criar a Nova Empresa!"), true, QString());
    }
    // Reached only after Cria succeeded.
    m_criada = true;
    return {};
}

void frmCriaEmpresa::instalacao()
{
    DbConnection cfg;
    if (!JanelaBase::ligaConfig(cfg)) return;
    if (const Result<int> r = Empresas::AlternaInstalacao(cfg); !r) return mostraErro(r.error());
    Msg::information(QStringLiteral("Verificação Concluida"));
}

// Works on the selected row, whatever its tick; with no row selected it does nothing.
void frmCriaEmpresa::acessos()
{
    const int r = lvwUtilizadores->selectedRow();
    if (r < 0) return;
    if (!g_acessos) {
        Msg::information(QStringLiteral("A opção \"Acessos ao Programa\" ainda não está disponível."));
        return;
    }
    g_acessos(lvwUtilizadores->rows()->text(r, 0), txtCodigo->text().trimmed());
}
