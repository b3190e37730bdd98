/*
 * Builds the audit log viewer, loads today and the two days before, and lets the person narrow or
 * print the log. The filter controls are the one source of criteria: filtro() gathers them afresh
 * for each load and each print. abre() prepares the lists, the day range and m_gestor, which ties
 * the query to the grid; carrega() then does the first load and the later ones alike. m_gestor is
 * created only after the configuration connection opens, and without it carrega() does nothing.
 */
#include "security/frmLogGeral.h"

#include "common/controls/EHoras.h"
#include "common/controls/Edatas.h"
#include "common/controls/SelOpta.h"
#include "common/lists/CListViewManager.h"
#include "core/Clock.h"
#include "core/ErrorBox.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/Openers.h"
#include "print/cPrinter.h"
#include "reports/Relatorio.h"
#include "security/data/ImpressaoLogGeral.h"
#include "ui/ListView.h"
#include "ui/Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The parent owns the label, so callers add it to a layout and keep no pointer.
QLabel *rotulo(const QString &texto, QWidget *parent)
{
    auto *l = new QLabel(texto, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The parent owns the control. Its Tag is the number as text, 1 to 7 in the order the constructor
// creates them.
template <typename T>
T *controlo(const QString &nome, int tag, QWidget *parent)
{
    auto *c = new T(parent);
    c->setObjectName(nome);
    c->setProperty("Tag", QString::number(tag));
    return c;
}

} // namespace

frmLogGeral::frmLogGeral(QWidget *parent) : QWidget(parent), m_janela(this, QStringLiteral("frmLogGeral"))
{
    setWindowTitle(Titulo);

    eselAccao = controlo<SelOpta>(QStringLiteral("eselAccao"), 1, this);
    eselModulo = controlo<SelOpta>(QStringLiteral("eselModulo"), 2, this);
    eselUtil = controlo<SelOpta>(QStringLiteral("eselUtil"), 3, this);
    edatInicial = controlo<Edatas>(QStringLiteral("edatInicial"), 4, this);
    edatFinal = controlo<Edatas>(QStringLiteral("edatFinal"), 5, this);
    txtHoraIni = controlo<EHoras>(QStringLiteral("txtHoraIni"), 6, this);
    txtHoraFinal = controlo<EHoras>(QStringLiteral("txtHoraFinal"), 7, this);
    lvwLog = new ListView(this);
    lvwLog->setObjectName(QStringLiteral("lvwLog"));
    JanelaBase::semEsc(lvwLog);
    // At 1440 twips to the inch, this minimum is 10 inches wide and 3.75 high.
    lvwLog->setMinimumSize(Twips::paraPixelsX(14400, this), Twips::paraPixelsY(5400, this));
    lblConta = new QLabel(QStringLiteral("0"), this);
    lblConta->setObjectName(QStringLiteral("lblConta"));
    auto botao = [this](const QString &nome, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        return b;
    };
    cmdProcurar = botao(QStringLiteral("cmdProcurar"), QStringLiteral("&Procurar"));
    cmdImprimir = botao(QStringLiteral("cmdImprimir"), QStringLiteral("&Imprimir"));
    Eliminar = botao(QStringLiteral("Eliminar"), QStringLiteral("&Eliminar"));
    cmdFechar = botao(QStringLiteral("cmdFechar"), QStringLiteral("&Fechar"));

    auto *filtros = new QGridLayout;
    filtros->addWidget(rotulo(QStringLiteral("Acção :"), this), 0, 0);
    filtros->addWidget(eselAccao, 0, 1);
    filtros->addWidget(rotulo(QStringLiteral("Módulo :"), this), 0, 2);
    filtros->addWidget(eselModulo, 0, 3);
    filtros->addWidget(rotulo(QStringLiteral("Utilizador :"), this), 0, 4);
    // Spans columns 5 to 7, because the first row has three filters and the second has four.
    filtros->addWidget(eselUtil, 0, 5, 1, 3);
    filtros->addWidget(rotulo(QStringLiteral("Data Inicial :"), this), 1, 0);
    filtros->addWidget(edatInicial, 1, 1);
    filtros->addWidget(rotulo(QStringLiteral("Data Final :"), this), 1, 2);
    filtros->addWidget(edatFinal, 1, 3);
    filtros->addWidget(rotulo(QStringLiteral("Hora Inicial :"), this), 1, 4);
    filtros->addWidget(txtHoraIni, 1, 5);
    filtros->addWidget(rotulo(QStringLiteral("Hora Final :"), this), 1, 6);
    filtros->addWidget(txtHoraFinal, 1, 7);
    // The odd columns hold the controls and share the spare width; the even ones hold the labels.
    for (int c : {1, 3, 5, 7}) filtros->setColumnStretch(c, 1);

    auto *fundo = new QHBoxLayout;
    fundo->addWidget(new QLabel(QStringLiteral("N.º de Ocorrências :"), this));
    fundo->addWidget(lblConta);
    fundo->addStretch(1);
    for (QPushButton *b : {cmdProcurar, cmdImprimir, Eliminar, cmdFechar}) fundo->addWidget(b);

    auto *principal = new QVBoxLayout(this);
    principal->addLayout(filtros);
    principal->addWidget(lvwLog, 1);
    principal->addLayout(fundo);
    // The window is held at the layout's size hint, so the minimum set on lvwLog above largely
    // decides how big it is.
    principal->setSizeConstraint(QLayout::SetFixedSize);

    m_janela.liga(cmdProcurar, false, [this] { procura(); });
    m_janela.liga(cmdImprimir, true, [this] { imprime(); });
    // "&Eliminar" does nothing: the viewer never deletes audit rows.
    connect(cmdFechar, &QPushButton::clicked, this, [this] { fecha(); });

    // When emRegisto() is true the window stays built but empty: no lists, no manager and no
    // connection.
    if (JanelaBase::emRegisto()) return;
    abre();
}

frmLogGeral::~frmLogGeral() = default;

// What needs no database comes first, so the action and module lists and the days are set even
// when the connection fails. The user list and m_gestor are then left out.
void frmLogGeral::abre()
{
    (void)eselAccao->setLista(DadosLogGeral::ListaAccoes);
    (void)eselModulo->setLista(DadosLogGeral::ListaModulos);
    // On the 10th the range runs from the 8th to the 10th, three days in all.
    const QDate hoje = Clock::today();
    edatInicial->setData(hoje.addDays(-2));
    edatFinal->setData(hoje);

    DbConnection cn;
    if (!JanelaBase::ligaConfig(cn)) return;

    const Result<QString> utilizadores = DadosLogGeral::listaUtilizadores(cn);
    // The error is told; the list still offers every user, so that the log can be read.
    if (!utilizadores) ErrorBox::Erros(utilizadores.error());
    (void)eselUtil->setLista(utilizadores ? *utilizadores : DadosLogGeral::TodosUtilizadores + QStringLiteral(":Todos;"));

    // Parented to the window, which deletes it, so m_gestor needs no delete of its own.
    m_gestor = new CListViewManager(this);
    m_gestor->setParentForm(this);
    m_gestor->setListView(lvwLog);
    // Columns, formats and fields describe the same nine columns and are matched by position, with
    // three values a column in the first two lists and one in the last. A column added or moved
    // has to change in all of them; the sixth, for example, is titled "Descrição", formatted as
    // text and read from FormCaption.
    m_gestor->AssignColumns({QStringLiteral("Data"), 1500, 0, QStringLiteral("Hora"), 1500, 0, QStringLiteral("Utlizador"),
                             1500, 0, QStringLiteral("Módulo"), 2000, 0, QStringLiteral("Acção"), 1500, 0,
                             QStringLiteral("Descrição"), 2000, 0, QStringLiteral("Conteudo"), 2000, 0,
                             QStringLiteral("Data Mov."), 1500, 0, QStringLiteral("Valor"), 2000, 1});
    const int fData = int(ColumnFormat::Date), fHora = int(ColumnFormat::Time), fTexto = int(ColumnFormat::Text),
              fOpcao = int(ColumnFormat::OptionList), fValor = int(ColumnFormat::Number);
    // Module and action get the same option lists as the filters, so a row shows the label the
    // person picks above.
    m_gestor->AssignFormats({fData, 0, QString(), fHora, 0, QString(), fTexto, 0, QString(), fOpcao, 0,
                             DadosLogGeral::ListaModulos, fOpcao, 0, DadosLogGeral::ListaAccoes, fTexto, 0, QString(),
                             fTexto, 0, QString(), fData, 0, QString(), fValor, 4, QString()});
    m_gestor->AssignFields({QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Utilizador"),
                            QStringLiteral("Modulo"), QStringLiteral("Accao"), QStringLiteral("FormCaption"),
                            QStringLiteral("Conteudo"), QStringLiteral("DataMov"), QStringLiteral("Valor")});
    // The manager's first query has an empty filter; carrega() follows at once with the filters,
    // so the rows first shown are those of the three days.
    const SqlStatement base = DadosLogGeral::consultaLista(MainMod::CodEmpresa, {});
    m_gestor->setFirstSQL(base.sql, base.values);
    carrega(cn);
}

DadosLogGeral::Filtro frmLogGeral::filtro() const
{
    DadosLogGeral::Filtro f;
    f.accao = eselAccao->Chave();
    f.modulo = eselModulo->Chave();
    f.utilizador = eselUtil->Chave();
    // procura() compares these two days with <, so this form must sort in date order.
    f.dataInicial = edatInicial->ConteudoAMD();
    f.dataFinal = edatFinal->ConteudoAMD();
    f.horaInicial = txtHoraIni->Hora();
    f.horaFinal = txtHoraFinal->Hora();
    return f;
}

void frmLogGeral::carrega(DbConnection &cfg)
{
    // Null when abre() could not connect or did not run; the list and the count then stay as they
    // were.
    if (!m_gestor) return;
    const SqlStatement s = DadosLogGeral::consultaLista(MainMod::CodEmpresa, filtro());
    m_gestor->Load(cfg, s.sql, true, s.values);
    // Counted from the list after loading, so the figure matches the rows on screen.
    lblConta->setText(QString::number(lvwLog->rowCount()));
}

void frmLogGeral::procura()
{
    DbConnection cn;
    if (!JanelaBase::ligaConfig(cn)) return;
    // Used for the order check alone; carrega() gathers the filters again. From the 10th to the
    // 8th is refused, while the same day twice is a valid range of one day.
    const DadosLogGeral::Filtro f = filtro();
    // An empty day sets no bound; only two days given in the wrong order are refused.
    if (!f.dataInicial.isEmpty() && !f.dataFinal.isEmpty() && f.dataFinal < f.dataInicial) {
        // Closed first, so that no connection is held while the message waits for the person.
        cn.close();
        Msg::exclamation(QStringLiteral("A Data Final é anterior à Data Inicial !"),
                         QStringLiteral("Atenção : Verifique a sua Selecção !"));
        edatFinal->setFocus(Qt::OtherFocusReason);
        return;
    }
    carrega(cn);
    lvwLog->setFocus(Qt::OtherFocusReason);
}

void frmLogGeral::imprime()
{
    // One copy feeds both the query and the heading, so the printed criteria match the printed
    // rows. It comes from the filters as they stand, not from the list, so a filter changed since
    // the last search already counts.
    const DadosLogGeral::Filtro f = filtro();
    // The viewer only reads: its print writes no audit entry.
    const Relatorio::Descricao d{.titulo = windowTitle(),
                                 .janela = *this,
                                 .base = Relatorio::Base::Config,
                                 .formaErro = Msg::Forma::Falha,
                                 .semRegistos = QStringLiteral("Não Existem Registos a Imprimir !"),
                                 .tituloSemRegistos = QStringLiteral("Informação :"),
                                 .semRegistosInformacao = true,
                                 .audita = false};
    // The first function reads the records and the second draws them. Both capture locals by
    // reference and so rely on running before this method returns. The heading takes the user's
    // label from the selector, because f holds only the key.
    Relatorio::corre<std::vector<DadosLogGeral::Registo>>(
        d, [&](DbConnection &cn) { return DadosLogGeral::registosParaImprimir(cn, MainMod::CodEmpresa, f); },
        [&](cPrinter &p, const std::vector<DadosLogGeral::Registo> &registos) {
            return ImpressaoLogGeral::desenha(p, ImpressaoLogGeral::cabecalho(windowTitle(), f, eselUtil->Texto()), registos);
        });
}

void frmLogGeral::fecha() { m_janela.fecha(); }
