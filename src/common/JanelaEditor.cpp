#include "common/JanelaEditor.h"

#include "common/ActivaControlos.h"
#include "core/ErrorBox.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/Connection.h"
#include "ui/ListView.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHash>
#include <QMdiSubWindow>
#include <QMetaProperty>

namespace {

QHash<QString, QPointer<JanelaEditor>> &abertos()
{
    static QHash<QString, QPointer<JanelaEditor>> h;
    return h;
}

// The property that holds what a field shows: the widget's user property (a line edit's text, a
// check box's state), else the input controls' own.
QMetaProperty propriedadeDoValor(const QObject *o)
{
    const QMetaObject *m = o->metaObject();
    if (QMetaProperty p = m->userProperty(); p.isValid()) return p;
    for (const char *nome : {"Conteudo", "Hora", "Valor", "Chave", "text", "checked"})
        if (const int i = m->indexOfProperty(nome); i >= 0) return m->property(i);
    return {};
}

bool ehUnicoViolado(const Error &e)
{
    static const qint32 numero = sqlErrorDeEstado(QStringLiteral("23505"), QString()).number;
    return e.number == numero;
}

bool campoDeEntrada(const QWidget *w)
{
    return w->isEnabled() && w->isVisibleTo(w->window()) && (w->focusPolicy() & Qt::TabFocus) &&
           !qobject_cast<const QAbstractButton *>(w);
}

} // namespace

JanelaEditor::JanelaEditor(const QString &nome, QWidget *parent) : QDialog(parent), m_janela(this, nome)
{
    connect(this, &QDialog::finished, this, [this] { termina(); });
}

JanelaEditor::~JanelaEditor()
{
    termina(false);
}

void JanelaEditor::defineRegisto(const QString &modo, qint64 numRegisto)
{
    m_modo = modo.trimmed().toUpper();
    m_numRegisto = numRegisto;
}

JanelaEditor *JanelaEditor::aberto(const QString &nome) { return abertos().value(nome.toLower()).data(); }

AvisosEditores &JanelaEditor::avisos()
{
    static AvisosEditores a;
    return a;
}

void JanelaEditor::defineGravar(QAbstractButton *botao, bool controlado, bool controlaBloqueio)
{
    if (controlado) m_janela.liga(botao, controlaBloqueio, [this] { executaGravacao(); });
    else connect(botao, &QAbstractButton::clicked, this, [this] { executaGravacao(); });
}

void JanelaEditor::defineCancelar(QAbstractButton *botao)
{
    m_cancelar = botao;
    m_janela.defineCancelar(botao);
    connect(botao, &QAbstractButton::clicked, this, &QDialog::reject);
}

void JanelaEditor::defineCampo(QWidget *campo, AoContinuar aoContinuar)
{
    if (campo) m_campos.append({campo, aoContinuar, {}});
}

void JanelaEditor::defineDuplicado(const QString &texto, QWidget *campo)
{
    m_textoDuplicado = texto;
    m_campoDuplicado = campo;
}

Status JanelaEditor::recusa(QWidget *campo, const QString &texto, bool critico, const QString &titulo)
{
    m_recusa = Recusa{campo, texto, titulo, critico};
    return Error(0, texto);
}

Status JanelaEditor::duplicado() { return recusa(m_campoDuplicado, m_textoDuplicado); }

Status JanelaEditor::gravado(const Result<qint64> &n)
{
    if (!n) return ehUnicoViolado(n.error()) ? duplicado() : Status(n.error());
    defineNumRegisto(*n);
    return {};
}

QString JanelaEditor::titulo() const
{
    const QString base = m_abridor ? m_abridor->windowTitle() : m_tituloDesenho;
    if (m_modo == u"N") return base + SufixoNovo;
    if (m_modo == u"A") return base + SufixoAlterar;
    if (m_modo == u"V") return base + SufixoVer;
    return m_tituloDesenho;
}

// Everything both shapes do before the editor shows.
bool JanelaEditor::abre()
{
    m_terminado = false;
    m_gravacoes = 0;
    if (m_tituloDesenho.isEmpty()) m_tituloDesenho = windowTitle();
    setWindowTitle(titulo());
    m_recusa.reset();
    m_preparado = true;
    if (Status s = prepara(); !s) {
        mostraFalha(s.error(), true);
        return false;
    }
    guardaIniciais();
    if (consulta()) {
        Tabelas::ActivaControlos(this, false);
        if (m_cancelar) m_cancelar->setEnabled(true);
    }
    return true;
}

JanelaEditor::Resultado JanelaEditor::executa()
{
    m_abridor = nullptr;
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (!abre()) {
        termina();
        return Resultado::NaoAberto;
    }
    QMetaObject::invokeMethod(this, [this] { focaPrimeiro(); }, Qt::QueuedConnection);
    m_aceite = false;
    exec();
    // A hidden save: shown again only after a refusal.
    while (m_aceite) {
        m_aceite = false;
        m_recusa.reset();
        const Status s = grava();
        if (s) {
            ++m_gravacoes;
            emit gravou(m_numRegisto);
            break;
        }
        const bool recusado = m_recusa.has_value();
        mostraFalha(s.error(), false);
        if (!recusado) break;
        m_terminado = false;
        exec();
    }
    return m_gravacoes > 0 ? Resultado::Gravado : Resultado::Cancelado;
}

bool JanelaEditor::abreSobre(QWidget *abridor)
{
    if (!abridor) {
        deleteLater();
        return false;
    }
    const QString chave = m_janela.nome().toLower();
    if (JanelaEditor *anterior = aberto(chave); anterior && anterior != this) anterior->close();
    m_abridor = abridor;
    auto *sub = qobject_cast<QMdiSubWindow *>(abridor->parentWidget());
    m_molduraAbridor = sub ? static_cast<QWidget *>(sub) : abridor;
    // A window of its own, over the main window, with no modality: the opener is locked instead.
    setParent(abridor->window(), windowFlags() | Qt::Dialog);
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    abertos().insert(chave, this);
    Tabelas::ActivaControlos(abridor, false);
    m_molduraAbridor->installEventFilter(this);
    if (sub) connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] { QMetaObject::invokeMethod(this, [this] { raise(); activateWindow(); }, Qt::QueuedConnection); });
    if (!abre()) {
        termina();
        deleteLater();
        return false;
    }
    adjustSize();
    const QRect r(m_molduraAbridor->mapToGlobal(QPoint(0, 0)), m_molduraAbridor->frameSize());
    move(r.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    show();
    raise();
    activateWindow();
    focaPrimeiro();
    return true;
}

bool JanelaEditor::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == m_molduraAbridor && !m_terminado) {
        // The opener closes: its editor first, unsaved input lost.
        if (e->type() == QEvent::Close) close();
        else if (e->type() == QEvent::WindowActivate && isVisible()) {
            raise();
            activateWindow();
        }
    }
    return QDialog::eventFilter(obj, e);
}

void JanelaEditor::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_preparado || JanelaBase::emRegisto()) return;
    if (!abre()) {
        QMetaObject::invokeMethod(this, [this] { reject(); }, Qt::QueuedConnection);
        return;
    }
    focaPrimeiro();
}

void JanelaEditor::executaGravacao()
{
    if (consulta()) return;
    m_recusa.reset();
    if (m_gravaEscondido && !m_abridor) {
        if (const Status v = verifica(); !v) return mostraFalha(v.error(), false);
        m_aceite = true;
        accept();
        return;
    }
    const Status s = grava();
    if (!s) return mostraFalha(s.error(), false);
    ++m_gravacoes;
    emit gravou(m_numRegisto);
    emit avisos().gravou(objectName(), m_numRegisto);
    if (novo() && m_passaAAlterar) {
        m_modo = QStringLiteral("A");
        passouAAlterar();
        return;
    }
    if (novo() && m_continua && MainMod::ContinuaAdicionar) {
        repoeCampos();
        m_numRegisto = 0;
        novoRegisto();
        focaPrimeiro();
        return;
    }
    accept();
}

void JanelaEditor::mostraFalha(const Error &e, bool aoAbrir)
{
    if (m_recusa) {
        const Recusa r = *m_recusa;
        m_recusa.reset();
        if (!r.texto.isEmpty()) {
            if (r.critico) Msg::critical(r.texto, r.titulo);
            else Msg::exclamation(r.texto, r.titulo);
        }
        if (r.campo && r.campo->isEnabled()) r.campo->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (e.number == ErroRegistoEliminado) {
        Msg::critical(aoAbrir ? TextoEliminadoAoAbrir : TextoEliminadoAoGravar, TituloAtencao);
        return;
    }
    if (ehUnicoViolado(e) && !m_textoDuplicado.isEmpty()) {
        Msg::exclamation(m_textoDuplicado, TituloAtencao);
        if (m_campoDuplicado && m_campoDuplicado->isEnabled()) m_campoDuplicado->setFocus(Qt::OtherFocusReason);
        return;
    }
    ErrorBox::Erros(e);
}

void JanelaEditor::guardaIniciais()
{
    for (Campo &c : m_campos)
        if (c.campo) {
            const QMetaProperty p = propriedadeDoValor(c.campo);
            c.inicial = p.isValid() ? p.read(c.campo) : QVariant();
        }
}

void JanelaEditor::repoeCampos()
{
    for (const Campo &c : m_campos) {
        if (!c.campo || c.aoContinuar == AoContinuar::Mantem || !c.inicial.isValid()) continue;
        const QMetaProperty p = propriedadeDoValor(c.campo);
        if (p.isValid()) p.write(c.campo, c.inicial);
    }
}

// The first enabled field in tab order takes the focus; Esc there has no field to go back to.
void JanelaEditor::focaPrimeiro()
{
    if (m_primeiro) JanelaBase::semEsc(m_primeiro, false);
    m_primeiro = nullptr;
    if (consulta()) {
        if (m_cancelar) m_cancelar->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && campoDeEntrada(w)) {
            m_primeiro = w;
            break;
        }
    if (!m_primeiro) return;
    JanelaBase::semEsc(m_primeiro);
    m_primeiro->setFocus(Qt::OtherFocusReason);
}

void JanelaEditor::termina(bool avisa)
{
    if (m_terminado) return;
    m_terminado = true;
    const QString chave = m_janela.nome().toLower();
    if (abertos().value(chave) == this) abertos().remove(chave);
    if (m_abridor) {
        if (m_molduraAbridor) m_molduraAbridor->removeEventFilter(this);
        Tabelas::ActivaControlos(m_abridor, true);
        if (ListView *l = m_abridor->findChild<ListView *>()) l->setFocus(Qt::OtherFocusReason);
    }
    if (avisa) emit fechou();
}
