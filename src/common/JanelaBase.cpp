#include "common/JanelaBase.h"

#include "common/EDiv.h"
#include "common/Log.h"
#include "common/SaidaDeCampo.h"
#include "core/ErrorBox.h"
#include "ui/Dialogo.h"
#include "ui/Icons.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/AuditLog.h"
#include "db/CSql.h"
#include "db/Openers.h"
#include "db/Transacao.h"

#include <algorithm>
#include <QAbstractButton>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace {

const QString UtilizadorCatalogo = QStringLiteral("XX");
const QString EmpresaCatalogo = QStringLiteral("XXXX");

bool visivelEActivo(const QAbstractButton *b) { return b && b->isVisible() && b->isEnabled(); }

// The window's default button: a dialog presses its own; an MDI child's content has no one
// to do it.
QPushButton *botaoPorOmissao(QWidget *janela)
{
    for (QPushButton *b : janela->findChildren<QPushButton *>())
        if (b->isDefault() && visivelEActivo(b)) return b;
    return nullptr;
}

} // namespace

JanelaBase::JanelaBase(QWidget *janela, const QString &nome) : QObject(janela), m_janela(janela), m_nome(nome)
{
    // Release builds keep no assertion: a frame without a window or a name is refused aloud, and
    // its buttons (whose rights are keyed by that name) refuse every click.
    if (!janela || nome.trimmed().isEmpty()) {
        qCCritical(lcCommon) << "window frame without" << (janela ? "a name" : "a window") << "refused";
        if (!janela) return;
    }
    janela->setObjectName(nome);
    janela->installEventFilter(this);
    if (emRegisto()) return;
    EDiv.ConvencaoTeclado(janela);
    SaidaDeCampo::vigia();
}

JanelaBase::~JanelaBase()
{
    if (m_janela) m_janela->removeEventFilter(this);
}

bool JanelaBase::emRegisto() { return MainMod::RegistaAcessos; }

void JanelaBase::defineCancelar(QAbstractButton *botao) { m_cancelar = botao; }

void JanelaBase::liga(QAbstractButton *botao, std::function<void()> accao)
{
    if (!botao) {
        qCCritical(lcCommon).noquote() << QStringLiteral("no button to wire in window %1").arg(m_nome);
        return;
    }
    liga(botao, alteraDados(botao->objectName()), std::move(accao));
}

void JanelaBase::liga(QAbstractButton *botao, bool controlaBloqueio, std::function<void()> accao)
{
    if (!botao) {
        qCCritical(lcCommon).noquote() << QStringLiteral("no button to wire in window %1").arg(m_nome);
        return;
    }
    if (botao->objectName().trimmed().isEmpty() || m_nome.trimmed().isEmpty()) {
        // No name, no key in the rights: the button refuses rather than pass unchecked.
        qCCritical(lcCommon).noquote()
            << QStringLiteral("button \"%1\" of window \"%2\" has no name to check: refused").arg(botao->text(), m_nome);
        connect(botao, &QAbstractButton::clicked, this, [] { Msg::critical(TextoAcessoNegado); });
        return;
    }
    m_controlados << botao->objectName().trimmed();
    connect(botao, &QAbstractButton::clicked, this, [this, botao, controlaBloqueio, accao = std::move(accao)] {
        if (portao(m_nome, botao->objectName(), controlaBloqueio, true)) accao();
    });
}

void JanelaBase::ligaComPortaoProprio(QAbstractButton *botao, std::function<void()> accao)
{
    Q_ASSERT(botao && !botao->objectName().trimmed().isEmpty());
    m_controlados << botao->objectName().trimmed();
    connect(botao, &QAbstractButton::clicked, this, [accao = std::move(accao)] { accao(); });
}

bool JanelaBase::ligaEmpresa(DbConnection &cn)
{
    if (MainMod::AbreConnexaoGeral(cn)) return true;
    MainMod::MostraErroConexao();
    return false;
}

bool JanelaBase::ligaConfig(DbConnection &cn)
{
    if (MainMod::AbreConnexaoConfig(cn)) return true;
    MainMod::MostraErroConexao();
    return false;
}

void JanelaBase::semEsc(QWidget *campo, bool ligado)
{
    if (campo) EDiv.SemEscape(campo, ligado);
}

void JanelaBase::ordem(const QList<Elo> &campos, const QString &tag) const
{
    for (const Elo &e : campos)
        if (const QString &t = e.tag ? *e.tag : tag; !t.isNull()) e.campo->setProperty("Tag", t);
    for (qsizetype i = 1; i < campos.size(); ++i) QWidget::setTabOrder(campos[i - 1].campo, campos[i].campo);
}

QLabel *JanelaBase::rotulo(const QString &texto, int x, int y, int largura, int altura, QWidget *para, QWidget *pai) const
{
    auto *l = new QLabel(texto, pai ? pai : m_janela.data());
    Dialogo::coloca(l, x, y, largura, altura);
    if (para) l->setBuddy(para);
    // A caption a little wider than its design width in the program's font ("Dt Nascimento")
    // is drawn smaller rather than cut; a leader of dots or dashes runs on to its field.
    const QString visto = QString(texto).remove(u'&').trimmed();
    if (!visto.isEmpty() && !visto.endsWith(u'.') && !visto.endsWith(u'-') && !visto.endsWith(u'>') && !visto.contains(u'\n'))
        if (const int extra = l->minimumSizeHint().width() - l->fontMetrics().horizontalAdvance(visto);
            extra + l->fontMetrics().horizontalAdvance(visto) > l->width())
            l->setFont(Dialogo::fonteQueCabe(l, visto, std::max(0, extra)));
    return l;
}

void JanelaBase::fecha()
{
    if (!m_janela) return;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(m_janela->parentWidget())) sub->close();
    else m_janela->close();
}

JanelaBase::BotoesImpressao JanelaBase::botoesImpressao(int xImprimir, int xFechar, int y, int largura, std::function<void()> imprime,
                                                        int altura)
{
    QWidget *w = m_janela.data();
    BotoesImpressao b{Dialogo::cria<QToolButton>(w, QStringLiteral("cmdImprimir"), xImprimir, y, largura, altura),
                      Dialogo::cria<QToolButton>(w, QStringLiteral("cmdFechar"), xFechar, y, largura, altura)};
    b.imprimir->setText(QStringLiteral("&Imprimir"));
    b.fechar->setText(QStringLiteral("&Fechar"));
    for (QToolButton *t : {b.imprimir, b.fechar}) {
        t->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        t->setFocusPolicy(Qt::StrongFocus);
    }
    liga(b.imprimir, false, std::move(imprime));
    connect(b.fechar, &QAbstractButton::clicked, this, [this] { fecha(); });
    return b;
}

namespace {

// The user's right to the key, on a fresh configuration connection: a right changed meanwhile
// counts at once. A failing check is shown as itself, never as a refusal.
bool direito(const QString &janela, const QString &botao, bool mostraMensagem,
             const QString &textoRecusa = JanelaBase::TextoAcessoNegado)
{
    DbConnection cn;
    if (!MainMod::AbreConnexaoConfig(cn)) {
        MainMod::MostraErroConexao();
        return false;
    }
    Error erro;
    if (EDiv.AccCheckAcesso(cn, MainMod::UtilizadorActivo, MainMod::CodEmpresa, MainMod::ProgramName, janela,
                            botao.trimmed(), &erro))
        return true;
    if (erro.number != 0 || !erro.text.isEmpty()) ErrorBox::Erros(erro);
    else if (mostraMensagem) Msg::critical(textoRecusa);
    return false;
}

} // namespace

bool JanelaBase::autoriza(const QString &botao, bool mostraMensagem) const
{
    return direito(m_nome, botao, mostraMensagem);
}

bool JanelaBase::portao(const QString &janela, const QString &botao, bool controlaBloqueio, bool mostraMensagem,
                        const QString &textoRecusa)
{
    const bool permitido = direito(janela, botao, mostraMensagem, textoRecusa);
    if (!controlaBloqueio) return permitido;

    // A state that cannot be read refuses: a change to a blocked company must never be let through.
    DbConnection cn;
    if (!MainMod::AbreConnexaoGeral(cn)) {
        MainMod::MostraErroConexao();
        return false;
    }
    const Result<Resposta> bloqueada = Sql.EstaSoLeitura(cn, MainMod::BaseDadosEmpresa);
    cn.close();
    if (!bloqueada) {
        ErrorBox::Erros(bloqueada.error());
        return false;
    }
    if (*bloqueada == Resposta::Sim) {
        Msg::critical(TextoEmpresaBloqueada, TituloEmpresaBloqueada);
        return false;
    }
    return permitido;
}

Result<JanelaBase::Passagem> JanelaBase::consultaPortao(const QString &janela, const QString &botao, bool controlaBloqueio)
{
    Passagem p;
    DbConnection cfg;
    if (Status s = MainMod::LigaConfig(cfg); !s) return s.error();
    const Result<Resposta> permitida =
        EDiv.PodeAceder(cfg, MainMod::UtilizadorActivo, MainMod::CodEmpresa, MainMod::ProgramName, janela, botao.trimmed());
    if (!permitida) return permitida.error();
    cfg.close();
    p.permitida = *permitida == Resposta::Sim;
    if (controlaBloqueio) {
        DbConnection cn;
        if (Status s = MainMod::LigaGeral(cn, MainMod::BaseDadosEmpresa); !s) return s.error();
        const Result<Resposta> bloqueada = Sql.EstaSoLeitura(cn, MainMod::BaseDadosEmpresa);
        if (!bloqueada) return bloqueada.error();
        p.bloqueada = *bloqueada == Resposta::Sim;
    }
    return p;
}

bool JanelaBase::mostraPortao(const Result<Passagem> &passagem, bool mostraMensagem, const QString &textoRecusa)
{
    if (!passagem) {
        ErrorBox::Erros(passagem.error());
        return false;
    }
    if (!passagem->permitida && mostraMensagem) Msg::critical(textoRecusa);
    if (passagem->bloqueada) Msg::critical(TextoEmpresaBloqueada, TituloEmpresaBloqueada);
    return passagem->passa();
}

bool JanelaBase::alteraDados(const QString &botao)
{
    static const QStringList nomes{
        QStringLiteral("cmdAdicionar"),   QStringLiteral("cmdAlterar"),       QStringLiteral("cmdEliminar"),
        QStringLiteral("cmdGravar"),      QStringLiteral("cmdMaisDeUmMes"),   QStringLiteral("cmdAlterarEvento"),
        QStringLiteral("cmdVerEvento"),   QStringLiteral("cmdExecutar"),      QStringLiteral("cmdExportaViatura")};
    return nomes.contains(botao.trimmed(), Qt::CaseInsensitive);
}

void JanelaBase::registaNoLog(Transacao &t, const QString &modulo, const QString &accao, const QString &registo,
                              const QString &dataMov, const Money &valor) const
{
    SPMod::GravaLogDepoisDoCommit(t, modulo, accao, registo, m_janela ? m_janela->windowTitle() : QString(), dataMov, valor);
}

bool JanelaBase::registaNoCatalogo(DbConnection &cn) const
{
    if (!emRegisto() || !m_janela) return false;
    QString caption;
    EDiv.AccGetBotoes(cn, EmpresaCatalogo, UtilizadorCatalogo, *m_janela, caption, QStringLiteral("1"));
    return true;
}

void JanelaBase::preparaAoMostrar()
{
    if (m_preparada) return;
    m_preparada = true;
    // At the first show, so that buttons added after the frame was made get their pictures too.
    MainMod::IconeForm(m_janela);
    MainMod::IconesBotoes(m_janela);
    // Enter moves between fields: no button becomes the default because it has the focus.
    if (!m_enterNosBotoes)
        for (QPushButton *b : m_janela->findChildren<QPushButton *>())
            if (!b->isDefault()) b->setAutoDefault(false);
    EDiv.RestoreWindowPos(m_janela);
}

// Enter and Esc that no control of the window took.
bool JanelaBase::teclaDaJanela(int tecla)
{
    if (tecla == Qt::Key_Escape) {
        if (!visivelEActivo(m_cancelar)) return false; // a dialog rejects on its own
        m_cancelar->click();
        return true;
    }
    QPushButton *b = botaoPorOmissao(m_janela);
    if (!b) return false;
    // The field that has the focus is checked as leaving it would check it; a refusal keeps
    // the key from the button.
    if (qobject_cast<QDialog *>(m_janela)) return !SaidaDeCampo::confirma(b); // a dialog presses its default button itself
    SaidaDeCampo::prime(b);
    return true;
}

bool JanelaBase::eventFilter(QObject *obj, QEvent *e)
{
    if (obj != m_janela || emRegisto()) return false;
    switch (e->type()) {
    case QEvent::Show:
        preparaAoMostrar();
        break;
    case QEvent::Close:
        EDiv.SaveWindowPos(m_janela);
        break;
    case QEvent::Hide:
        // A dialog ends hidden, without a close; an MDI child's content also hides when its
        // frame is minimised, which is no end.
        if (m_janela->isWindow() && !e->spontaneous()) EDiv.SaveWindowPos(m_janela);
        break;
    case QEvent::KeyPress: {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) break;
        const int tecla = k->key() == Qt::Key_Enter ? Qt::Key_Return : k->key();
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Escape) && teclaDaJanela(tecla)) return true;
        break;
    }
    default:
        break;
    }
    return false;
}
