#include "masterdata/frmTabEstabelecimentosInsHorario.h"

#include "common/EDiv.h"
#include "common/controls/EHoras.h"
#include "common/lists/CListViewManager.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "core/Routines.h"
#include "masterdata/data/DadosEstabelecimentos.h"
#include "ui/Dialogo.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

frmTabEstabelecimentosInsHorario::frmTabEstabelecimentosInsHorario(const Listas &listas, QWidget *parent)
    : QDialog(parent), m_janela(this, QStringLiteral("frmTabEstabelecimentosInsHorario")), m_listas(listas)
{
    setWindowTitle(QStringLiteral("Horário do Estabelecimento - Períodos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    const struct {
        const char *nome, *texto;
    } dias[] = {{"chkSegunda", "Segunda"}, {"chkTerca", "Terça"},   {"chkQuarta", "Quarta"}, {"chkQuinta", "&Quinta"},
                {"chkSexta", "Sexta"},     {"chkSabado", "Sábado"}, {"chkDomingo", "Domingo"}};
    for (int i = 0; i < 7; ++i) {
        const int x = 120 + (i % 4) * 1260, y = 120 + (i / 4) * 330;
        chkDias[size_t(i)] = Dialogo::cria<QCheckBox>(this, QString::fromLatin1(dias[i].nome), x, y, 1200, 285);
        chkDias[size_t(i)]->setText(QString::fromUtf8(dias[i].texto));
    }
    ehorInicio = Dialogo::cria<EHoras>(this, QStringLiteral("ehorInicio"), 1440, 900, 1095, 315);
    ehorFim = Dialogo::cria<EHoras>(this, QStringLiteral("ehorFim"), 3840, 900, 1095, 315);
    txtDescricao = Dialogo::cria<QLineEdit>(this, QStringLiteral("txtDescricao"), 1440, 1320, 3495, 285);
    // The column keeps 30 characters.
    txtDescricao->setMaxLength(Estabelecimentos::LarguraDescricao);
    m_janela.rotulo(QStringLiteral("Hora Início :"), 120, 915, 1260, 285, ehorInicio);
    m_janela.rotulo(QStringLiteral("Hora Fim :"), 2640, 915, 1140, 285, ehorFim);
    m_janela.rotulo(QStringLiteral("Descrição :"), 120, 1320, 1260, 285, txtDescricao);
    auto botao = [this](const char *nome, const char *texto, int x) {
        auto *b = Dialogo::cria<QToolButton>(this, QString::fromLatin1(nome), x, 1800, 975, 615);
        b->setText(QString::fromUtf8(texto));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFocusPolicy(Qt::StrongFocus);
        return b;
    };
    cmdGravar = botao("cmdGravar", "&Ok", 3000);
    cmdCancelar = botao("cmdCancelar", "&Cancelar", 4080);
    m_janela.ordem({chkDias[0], chkDias[1], chkDias[2], chkDias[3], chkDias[4], chkDias[5], chkDias[6], ehorInicio, ehorFim,
                    txtDescricao, cmdGravar, cmdCancelar});
    JanelaBase::semEsc(chkDias[0]);
    m_janela.defineCancelar(cmdCancelar);
    connect(cmdGravar, &QAbstractButton::clicked, this, [this] { ok(); });
    connect(cmdCancelar, &QAbstractButton::clicked, this, &QDialog::reject);
    Dialogo::fixaTamanho(this, 5175, 2565);
}

frmTabEstabelecimentosInsHorario::~frmTabEstabelecimentosInsHorario() = default;

void frmTabEstabelecimentosInsHorario::ShowIns(const Listas &listas, QWidget *pai, const QString &modo,
                                               const QString &horaIni, const QString &horaFim, const QString &descricao)
{
    frmTabEstabelecimentosInsHorario f(listas, pai);
    f.prepara(modo, horaIni, horaFim, descricao);
    if (pai) EDiv.CenterForm(&f, pai);
    f.exec();
}

void frmTabEstabelecimentosInsHorario::prepara(const QString &modo, const QString &horaIni, const QString &horaFim,
                                               const QString &descricao)
{
    m_modo = modo.trimmed().toUpper();
    m_ini = horaIni;
    m_fim = horaFim;
    m_descricao = descricao;
    for (size_t i = 0; i < 7; ++i) {
        m_marcados[i] = m_modo != u"N" && periodoExisteNoDia(m_listas[i]);
        chkDias[i]->setChecked(m_marcados[i]);
    }
    ehorInicio->setHora(horaIni);
    ehorFim->setHora(horaFim);
    txtDescricao->setText(descricao);
}

bool frmTabEstabelecimentosInsHorario::periodoExisteNoDia(CListViewManager *l) const { return indicePeriodoNoDia(l) >= 0; }

int frmTabEstabelecimentosInsHorario::indicePeriodoNoDia(CListViewManager *l) const
{
    if (!l) return -1;
    for (int i = 1; i <= l->listView()->rowCount(); ++i)
        if (l->GetColumnValue(HoraIni, i).toString() == m_ini && l->GetColumnValue(HoraFim, i).toString() == m_fim &&
            l->GetColumnValue(Descricao, i).toString() == m_descricao)
            return i;
    return -1;
}

bool frmTabEstabelecimentosInsHorario::validaPeriodoNoDia(CListViewManager *l, const QString &ini, const QString &fim) const
{
    if (!l) return true;
    for (int i = 1; i <= l->listView()->rowCount(); ++i) {
        const QString s1 = l->GetColumnValue(HoraIni, i).toString(), e1 = l->GetColumnValue(HoraFim, i).toString();
        // The period being altered is no obstacle to itself.
        if (m_modo == u"A" && s1 == m_ini && e1 == m_fim && l->GetColumnValue(Descricao, i).toString() == m_descricao)
            continue;
        if (MainMod::HorasSobrepostas(s1, e1, ini, fim)) return false;
    }
    return true;
}

void frmTabEstabelecimentosInsHorario::gravaPeriodoNoDia(CListViewManager *l, const QString &ini, const QString &fim,
                                                         const QString &descricao)
{
    int linha = 0;
    if (m_modo == u"A") {
        for (int i = 1; i <= l->listView()->rowCount() && linha == 0; ++i)
            if (l->GetColumnValue(HoraIni, i).toString() == m_ini && l->GetColumnValue(HoraFim, i).toString() == m_fim) linha = i;
    }
    if (linha > 0) l->SetSelectedItem(linha);
    else l->AddNewItem(0);
    escreve(l, ini, fim, descricao);
}

void frmTabEstabelecimentosInsHorario::escreve(CListViewManager *l, const QString &ini, const QString &fim,
                                               const QString &descricao)
{
    // Text columns take any text.
    (void)l->SetColumnValue(HoraIni, ini);
    (void)l->SetColumnValue(HoraFim, fim);
    (void)l->SetColumnValue(Descricao, descricao);
}

void frmTabEstabelecimentosInsHorario::ok()
{
    const QString ini = ehorInicio->Hora(), fim = ehorFim->Hora(), descricao = txtDescricao->text();
    // A period needs both hours, the end after the start: the calendar reads nothing else.
    if (ini.isEmpty() || fim.isEmpty()) {
        Msg::box(TextoHoraInvalida, Msg::Buttons::Ok, Msg::Icon::Exclamation, TituloRecusa);
        (ini.isEmpty() ? ehorInicio : ehorFim)->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (fim <= ini) {
        Msg::box(TextoFimAntes, Msg::Buttons::Ok, Msg::Icon::Exclamation, TituloRecusa);
        ehorFim->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (size_t i = 0; i < 7; ++i)
        if (chkDias[i]->isChecked() && !validaPeriodoNoDia(m_listas[i], ini, fim)) {
            Msg::box(TextoSobreposto, Msg::Buttons::Ok, Msg::Icon::Exclamation, TituloRecusa);
            return;
        }
    for (size_t i = 0; i < 7; ++i) {
        CListViewManager *l = m_listas[i];
        if (!l) continue;
        if (chkDias[i]->isChecked()) {
            gravaPeriodoNoDia(l, ini, fim, descricao);
        } else if (m_modo == u"A" && m_marcados[i]) {
            if (const int n = indicePeriodoNoDia(l); n > 0) l->RemoveItemIndex(qint16(n));
        }
    }
    if (m_modo == u"N" && MainMod::ContinuaAdicionar) {
        ehorInicio->setHora(QString());
        ehorFim->setHora(QString());
        txtDescricao->clear();
        chkDias[0]->setFocus(Qt::OtherFocusReason);
        return;
    }
    accept();
}
