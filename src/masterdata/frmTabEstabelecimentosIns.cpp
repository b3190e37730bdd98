#include "masterdata/frmTabEstabelecimentosIns.h"

#include "common/EDiv.h"
#include "common/lists/CListViewManager.h"
#include "db/Connection.h"
#include "masterdata/DescricaoTabela.h"
#include "ui/Dialogo.h"
#include "ui/ListView.h"

#include <QFrame>
#include <QTabWidget>
#include <QToolButton>

namespace {
const QString Marca = QStringLiteral("X");
const QString &HoraIni = frmTabEstabelecimentosInsHorario::HoraIni, &HoraFim = frmTabEstabelecimentosInsHorario::HoraFim,
              &Descricao = frmTabEstabelecimentosInsHorario::Descricao;
} // namespace

frmTabEstabelecimentosIns::frmTabEstabelecimentosIns(const Tabelas::Descricao &d, CListViewManager *lista, QWidget *parent)
    : frmTabelaIns(d, lista, parent)
{
    const int topo = topoLivre();
    const int largura = d.larguraJanela - 240;
    const int altura = 3000;
    ssTabMain = Dialogo::cria<QTabWidget>(this, QStringLiteral("ssTabMain"), 120, topo, largura, altura);
    const char *legendas[] = {"&1 Segunda", "&2 Terça", "&3 Quarta", "&4 Quinta", "&5 Sexta", "&6 Sábado", "&7 Domingo"};
    const char *nomes[] = {"lvwSegunda", "lvwTerca", "lvwQuarta", "lvwQuinta", "lvwSexta", "lvwSabado", "lvwDomingo"};
    CListViewManager **membros[] = {&mvclsLvwSegunda, &mvclsLvwTerca, &mvclslvwQuarta, &mvclsLvwQuinta,
                                    &mvclsLvwSexta,   &mvclsLvwSabado, &mvclsLvwDomingo};
    QWidget *anterior = cmdCancelar;
    for (int i = 0; i < 7; ++i) {
        auto *pagina = new QWidget;
        ssTabMain->addTab(pagina, QString::fromUtf8(legendas[i]));
        QFrame *f = Dialogo::cria<QFrame>(pagina, QStringLiteral("fraPag%1").arg(i), 60, 60, largura - 180, altura - 480);
        f->setFrameShape(QFrame::NoFrame);
        fraPag[size_t(i)] = f;
        ListView *l = Dialogo::cria<ListView>(f, QString::fromLatin1(nomes[i]), 0, 0, largura - 1380, altura - 480);
        l->setProperty("Tag", QStringLiteral("1"));
        JanelaBase::semEsc(l);
        lvwDias[size_t(i)] = l;
        auto botao = [&](const char *nome, const char *texto, int y) {
            auto *b = Dialogo::cria<QToolButton>(f, QString::fromLatin1(nome), largura - 1260, y, 975, 615);
            b->setText(QString::fromUtf8(texto));
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            b->setFocusPolicy(Qt::StrongFocus);
            b->setProperty("Tag", QStringLiteral("1"));
            return b;
        };
        cmdAdicionar[size_t(i)] = botao("cmdAdicionar", "&Adicionar", 0);
        cmdAlterar[size_t(i)] = botao("cmdAlterar", "A&lterar", 720);
        cmdEliminar[size_t(i)] = botao("cmdEliminar", "&Eliminar", 1440);
        auto *m = new CListViewManager(this);
        m->setParentForm(this);
        m->setListView(l);
        m->setAllowSorting(false);
        m->AppendColumns(QStringLiteral("Hora Inicial"), 1500, 0, 0, 0, QString(), HoraIni);
        m->AppendColumns(QStringLiteral("Hora Final"), 1500, 0, 0, 0, QString(), HoraFim);
        m->AppendColumns(QStringLiteral("Descrição"), 3500, 0, 0, 0, QString(), Descricao);
        *membros[i] = m;
        f->setEnabled(i == 0);
        connect(cmdAdicionar[size_t(i)], &QAbstractButton::clicked, this, [this] { adiciona(); });
        connect(cmdAlterar[size_t(i)], &QAbstractButton::clicked, this, [this, i] { altera(i); });
        connect(cmdEliminar[size_t(i)], &QAbstractButton::clicked, this, [this, i] { elimina(i); });
        for (QWidget *w : std::initializer_list<QWidget *>{l, cmdAdicionar[size_t(i)], cmdAlterar[size_t(i)], cmdEliminar[size_t(i)]}) {
            setTabOrder(anterior, w);
            anterior = w;
        }
    }
    connect(ssTabMain, &QTabWidget::currentChanged, this, [this](int i) { mudaSeparador(i); });
    colocaBotoes(topo + altura);
}

frmTabEstabelecimentosIns::~frmTabEstabelecimentosIns() = default;

frmTabEstabelecimentosInsHorario::Listas frmTabEstabelecimentosIns::listas() const
{
    return {mvclsLvwSegunda, mvclsLvwTerca, mvclslvwQuarta, mvclsLvwQuinta, mvclsLvwSexta, mvclsLvwSabado, mvclsLvwDomingo};
}

bool frmTabEstabelecimentosIns::AddItemToListView(int dia, const QString &horaIni, const QString &horaFim, const QString &descricao)
{
    if (dia < 1 || dia > 7) return false;
    CListViewManager *m = listas()[size_t(dia == 1 ? 6 : dia - 2)];
    m->AddNewItem(0);
    frmTabEstabelecimentosInsHorario::escreve(m, horaIni, horaFim, descricao);
    return true;
}

Status frmTabEstabelecimentosIns::preparaMais(DbConnection &cn, const std::optional<Tabelas::Registo> &r)
{
    if (!r) return {};
    const Result<QList<Estabelecimentos::Periodo>> p = Estabelecimentos::periodos(cn, r->codigo);
    if (!p) return p.error();
    for (const Estabelecimentos::Periodo &x : *p) AddItemToListView(x.dia, x.horaIni, x.horaFim, x.descricao);
    return {};
}

QList<Estabelecimentos::Periodo> frmTabEstabelecimentosIns::periodos() const
{
    QList<Estabelecimentos::Periodo> lista;
    const auto l = listas();
    for (int s = 0; s < 7; ++s)
        for (int i = 1; i <= l[size_t(s)]->listView()->rowCount(); ++i)
            lista << Estabelecimentos::Periodo{diaDoSeparador(s), l[size_t(s)]->GetColumnValue(HoraIni, i).toString(),
                                               l[size_t(s)]->GetColumnValue(HoraFim, i).toString(),
                                               l[size_t(s)]->GetColumnValue(Descricao, i).toString()};
    return lista;
}

Tabelas::DentroDaGravacao frmTabEstabelecimentosIns::gravaMais()
{
    const QList<Estabelecimentos::Periodo> p = periodos();
    return [p](DbConnection &cn, const QString &codigo) { return Estabelecimentos::substitui(cn, codigo, p); };
}

void frmTabEstabelecimentosIns::mudaSeparador(int novo)
{
    if (novo < 0 || novo > 6) return;
    fraPag[size_t(m_separador)]->setEnabled(false);
    fraPag[size_t(novo)]->setEnabled(true);
    m_separador = novo;
    lvwDias[size_t(novo)]->setFocus(Qt::OtherFocusReason);
}

void frmTabEstabelecimentosIns::adiciona()
{
    frmTabEstabelecimentosInsHorario::ShowIns(listas(), this, QStringLiteral("N"), QString(), QString(), QString());
    lvwDias[size_t(m_separador)]->setFocus(Qt::OtherFocusReason);
}

void frmTabEstabelecimentosIns::altera(int separador)
{
    if (consulta()) return;
    CListViewManager *m = listas()[size_t(separador)];
    if (m->listView()->rowCount() == 0) return lvwDias[size_t(separador)]->setFocus(Qt::OtherFocusReason);
    frmTabEstabelecimentosInsHorario::ShowIns(listas(), this, QStringLiteral("A"), m->GetColumnValue(HoraIni).toString(),
                                              m->GetColumnValue(HoraFim).toString(), m->GetColumnValue(Descricao).toString());
    lvwDias[size_t(separador)]->setFocus(Qt::OtherFocusReason);
}

void frmTabEstabelecimentosIns::eliminaPeriodosIguais(CListViewManager *l, const QString &ini, const QString &fim)
{
    ListView *v = l->listView();
    for (int i = 0; i < v->rowCount(); ++i)
        if (l->GetColumnValue(HoraIni, i + 1).toString() == ini && l->GetColumnValue(HoraFim, i + 1).toString() == fim)
            v->rows()->setTag(i, Marca);
    l->RemoveMarkedItems(Marca);
}

void frmTabEstabelecimentosIns::elimina(int separador)
{
    const auto todas = listas();
    CListViewManager *m = todas[size_t(separador)];
    ListView *v = m->listView();
    const auto foca = [v] { v->setFocus(Qt::OtherFocusReason); };
    if (v->rowCount() == 0) return foca();
    const bool um = m->GetSelectedCount() == 1;
    const int escolha = EDiv.Alert(TituloEliminar, {um ? QStringLiteral("O Período Seleccionado") : QStringLiteral("Os Períodos Seleccionados"),
                                                    QStringLiteral("Todos Com as Mesmas Características")});
    const QList<int> seleccionadas = v->selectedRows();
    if (escolha == 1) {
        for (int r : seleccionadas) v->rows()->setTag(r, Marca);
        m->RemoveMarkedItems(Marca);
    } else if (escolha == 2) {
        if (um) {
            const QString ini = m->GetColumnValue(HoraIni).toString(), fim = m->GetColumnValue(HoraFim).toString();
            for (CListViewManager *l : todas) eliminaPeriodosIguais(l, ini, fim);
        } else {
            // The other weekdays lose every period of the same hours; this one only the rows chosen.
            for (int r : seleccionadas) {
                const QString ini = m->GetColumnValue(HoraIni, r + 1).toString(), fim = m->GetColumnValue(HoraFim, r + 1).toString();
                for (CListViewManager *l : todas)
                    if (l != m) eliminaPeriodosIguais(l, ini, fim);
            }
            for (int r : seleccionadas) v->rows()->setTag(r, Marca);
            m->RemoveMarkedItems(Marca);
        }
    }
    foca();
}
