/*
 * Shows the list of stored card files, filtered by the state chosen in eselEstado, and lets the
 * user open or delete the selected one. The constructor builds the controls and the columns,
 * restores the last filter and fills the list; closing the window saves the filter. Opening and
 * deleting both take the selected row's Indice from the list manager and end in Refresh, which
 * queries again over a connection of its own.
 */
#include "fleetcards/windows/frmFicheirosFrota.h"

#include "common/controls/SelOpta.h"
#include "common/lists/CListViewManager.h"
#include "core/ErrorBox.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "core/UserSettings.h"
#include "db/Connection.h"
#include "fleetcards/windows/Botao.h"
#include "fleetcards/DadosFicheirosFrota.h"
#include "fleetcards/windows/frmFicheirosFrotaMANUT.h"
#include "ui/Dialogo.h"
#include "ui/ListView.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QToolButton>

namespace {

const QString Caption = QStringLiteral("Histórico de Ficheiros Frota");
const QString Definicao = QStringLiteral("chkApenasNaoIntegrados");

// Settings group made of program and window name; constructor and closeEvent must build the same
// key, or the saved filter is not found again.
QString seccao() { return MainMod::ProgramName + u'/' + frmFicheirosFrota::Nome; }

QToolButton *botao(QWidget *pai, const char *nome, const char *texto, int x, int y)
{
    return FicheirosFrota::botao(pai, nome, texto, x, y, 1695);
}

} // namespace

frmFicheirosFrota::frmFicheirosFrota(QWidget *parent) : QWidget(parent), m_janela(this, Nome)
{
    setWindowTitle(Caption);
    eselEstado = Dialogo::cria<SelOpta>(this, QStringLiteral("eselEstado"), 120, 120, 4575, 315);
    eselEstado->setProperty("Tag", QStringLiteral("1"));
    lvwTabela = Dialogo::cria<ListView>(this, QStringLiteral("lvwTabela"), 120, 555, 8655, 4335);
    lvwTabela->setProperty("Tag", QStringLiteral("1"));
    JanelaBase::semEsc(lvwTabela);
    cmdAbrirConteudo = botao(this, "cmdAbrirConteudo", "&Abrir Conteúdo", 120, 5010);
    cmdEliminarFicheiro = botao(this, "cmdEliminarFicheiro", "&Eliminar Ficheiro", 1920, 5010);
    cmdRefresh = botao(this, "cmdRefresh", "&Refresh", 3720, 5010);
    cmdFechar = botao(this, "cmdFechar", "&Fechar", 7080, 5010);
    m_janela.ordem({eselEstado, lvwTabela, cmdAbrirConteudo, cmdEliminarFicheiro, cmdRefresh, cmdFechar},
                    JanelaBase::MantemTag);
    Dialogo::fixaTamanho(this, 8895, 5745);

    m_gestor = new CListViewManager(this);
    m_gestor->setParentForm(this);
    m_gestor->setListView(lvwTabela);
    // Width 0 keeps this column and Indice out of sight while their values stay in the list.
    m_gestor->AppendColumns(QStringLiteral("Nº Registo"), 0, 0, ColumnFormat::Text, 0, QString(), QStringLiteral("NumRegisto"));
    m_gestor->AppendColumns(QStringLiteral("Data"), 1100, 0, ColumnFormat::Date, 0, QString(), QStringLiteral("DataFicheiro"));
    // The last argument is the name by which GetColumnValue finds the column, not the heading:
    // eliminaFicheiro asks for "NomeFicheiro".
    m_gestor->AppendColumns(QStringLiteral("Nome do Ficheiro"), 7100, 0, ColumnFormat::Text, 0, QString(), QStringLiteral("NomeFicheiro"));
    // Opening and deleting identify the file by this value, so the column must stay although it is
    // not shown.
    m_gestor->AppendColumns(QStringLiteral("Indice"), 0, 0, ColumnFormat::Text, 0, QString(), QStringLiteral("Indice"));

    connect(cmdAbrirConteudo, &QAbstractButton::clicked, this, [this] { abreConteudo(); });
    m_janela.liga(cmdEliminarFicheiro, true, [this] { eliminaFicheiro(); });
    connect(cmdRefresh, &QAbstractButton::clicked, this, [this] { Refresh(); });
    connect(cmdFechar, &QAbstractButton::clicked, this, [this] { m_janela.fecha(); });
    m_janela.defineCancelar(cmdFechar);
    // An instance built during registration stops here: it has its controls, but reads no settings
    // and opens no connection.
    if (JanelaBase::emRegisto()) return;

    (void)eselEstado->setLista(Lista);
    UserSettings s;
    // "N" applies until a filter has been saved. The key must be set before Refresh, which passes
    // it to the query.
    eselEstado->setChave(s.value(seccao() + u'/' + Definicao, QStringLiteral("N")).toString());
    Refresh();
}

frmFicheirosFrota::~frmFicheirosFrota() = default;

void frmFicheirosFrota::closeEvent(QCloseEvent *e)
{
    // An instance built during registration never had its filter restored, so saving from it would
    // overwrite the user's choice.
    if (!JanelaBase::emRegisto()) UserSettings().setValue(seccao() + u'/' + Definicao, eselEstado->Chave());
    QWidget::closeEvent(e);
}

void frmFicheirosFrota::Refresh()
{
    DbConnection cn;
    // Without a connection the list stays as it was.
    if (!JanelaBase::ligaEmpresa(cn)) return;
    if (const Status s = m_gestor->carrega(cn, FicheirosFrota::consultaFicheiros(eselEstado->Chave()), false); !s)
        ErrorBox::Erros(s.error());
}

void frmFicheirosFrota::abreConteudo()
{
    if (lvwTabela->rowCount() == 0) return;
    const qint64 indice = m_gestor->GetColumnValue(QStringLiteral("Indice")).toLongLong();
    frmFicheirosFrotaMANUT::AbrirFicheiro(indice, this);
    // Lets pending events, such as repainting, run before the query holds up the window's thread.
    QCoreApplication::processEvents();
    // The list is read again whatever was done in the content window, as nothing is handed back
    // from it here.
    Refresh();
}

void frmFicheirosFrota::eliminaFicheiro()
{
    if (lvwTabela->rowCount() == 0) return;
    // Number and name are both taken before the question is asked, so the deletion concerns the
    // row selected at that moment.
    const qint64 indice = m_gestor->GetColumnValue(QStringLiteral("Indice")).toLongLong();
    const QString nome = m_gestor->GetColumnValue(QStringLiteral("NomeFicheiro")).toString();
    // toLongLong gives 0 for a value that is no number, so a missing index ends here rather than
    // reaching the deletion.
    if (indice <= 0) return;
    // 1 is the first button, "&Sim"; with another answer nothing is deleted.
    if (Msg::choice(QStringLiteral("Confirma a Eliminação?"), 2, QStringLiteral("&Sim"), QStringLiteral("&Não"), false) != 1) return;
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return;
    const Result<FicheirosFrota::Eliminacao> r = FicheirosFrota::eliminaFicheiro(cn, indice, nome, windowTitle());
    if (!r) return ErrorBox::Erros(r.error());
    // A file already gone is not a failure: the user is told, and the refresh below still runs so
    // that the stale row disappears. A real error returns earlier and leaves the list alone.
    if (*r == FicheirosFrota::Eliminacao::JaEliminado)
        Msg::box(QStringLiteral("Esse Registo foi Eliminado por Outro Utilizador !"), Msg::Buttons::Ok, Msg::Icon::Critical,
                 QStringLiteral("ATENÇÃO :"));
    Refresh();
}
