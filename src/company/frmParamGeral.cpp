/*
 * Edits the general parameters of the open company on six tab pages. The constructor builds the
 * controls, wires them and ends in carrega(), which lays down the defaults and then overwrites
 * them with the stored columns that are not Null. Gravar() goes the other way: it checks two
 * fields, gathers the controls into one ParamGerais::Gravacao, and brings the window's own state
 * up to date once the write has succeeded. That state (whether a row exists, what ZerarViatura
 * held, whether each link has a password, which image files were picked) decides what the next
 * save sends and what it leaves alone.
 */
#include "company/frmParamGeral.h"

#include "common/dialogs/CampoCodigo.h"
#include "common/EDiv.h"
#include "common/Janelas.h"
#include "common/SystemServices.h"
#include "common/controls/Inteiro.h"
#include "common/controls/SelOpta.h"
#include "common/controls/Valor.h"
#include "common/lookups/PesquisaTabelas.h"
#include "common/utility/Tavik.h"
#include "core/ParamGeralPadrao.h"
#include "core/Passwords.h"
#include "company/data/DadosParamGeral.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "core/NumerosErro.h"
#include "db/Connection.h"
#include "db/Openers.h"
#include "print/EscritorRtf.h"
#include "ui/Dialogo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// Side of the square preview boxes, and also the limit given to Imagem_Ajustrar when a picture is
// fitted into them.
constexpr int LadoImagem = 1335;
// The position is the image's number throughout: 0 header, 1 footer, 2 signature. escolheImagem()
// and m_ficheiros use the same numbers, so the order must not change alone.
const char *const ColunasImagem[] = {"ImagemCab", "ImagemROD", "ImagemAssina"};

// The design's page area: fields at x 2880 after a label from 120.
constexpr int XCampo = 2880, XRotulo = 120, LarguraRotulo = 2700, AlturaLinha = 315, Passo = 405;

} // namespace

// Loading comes last on purpose: carrega() writes to controls of all six pages, and the handlers
// it sets off read others.
frmParamGeral::frmParamGeral(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Parâmetros Gerais"));
    tabPaginas = Dialogo::cria<QTabWidget>(this, QStringLiteral("tabPaginas"), 120, 120, 11415, 6855);
    // The order fixes the page numbers 0 to 5 used by the page buttons, paginaMudou() and
    // Gravar(). The "&" before each digit makes it the tab's Alt shortcut.
    const QStringList titulos{QStringLiteral("Dados &1"), QStringLiteral("Dados &2"), QStringLiteral("Definições &3"),
                              QStringLiteral("Definições &4"), QStringLiteral("Ligação ao WTelvoria ( &5 )"),
                              QStringLiteral("Ligação ao WKrimbo / Outras ( &6 )")};
    QList<QWidget *> paginas;
    for (const QString &t : titulos) {
        auto *p = new QWidget;
        tabPaginas->addTab(p, t);
        paginas << p;
    }
    // Starts 30 below the top of the row and is 30 shorter than it, so it ends level with the
    // field: y + 30 + 285 = y + 315.
    auto rotulo = [this](QWidget *pai, const QString &t, int y, QWidget *para, int x = XRotulo, int largura = LarguraRotulo) {
        m_janela.rotulo(t, x, y + 30, largura, AlturaLinha - 30, para, pai);
    };
    // An empty caption means no label, which is how the fax box shares the row of the telephone.
    auto caixa = [&](QWidget *pai, const char *nome, const QString &t, int y, int largura, int maximo, int x = XCampo) {
        auto *c = Dialogo::cria<QLineEdit>(pai, QString::fromLatin1(nome), x, y, largura, AlturaLinha);
        c->setMaxLength(maximo);
        if (!t.isEmpty()) rotulo(pai, t, y, c);
        return c;
    };
    // The label takes the room up to 60 before the field. At the default x that is 2880 - 120 - 60
    // = 2700, the normal label width; at x 5880 it is 5700, enough for the long captions of page
    // 1.
    auto inteiro = [&](QWidget *pai, const char *nome, const QString &t, int y, int minimo, int maximo, int x = XCampo) {
        auto *c = Dialogo::cria<Inteiro>(pai, QString::fromLatin1(nome), x, y, 855, AlturaLinha);
        c->setMinimo(minimo);
        c->setMaximo(maximo);
        rotulo(pai, t, y, c, XRotulo, x - XRotulo - 60);
        return c;
    };
    auto marca = [&](QWidget *pai, const char *nome, const QString &t, int y, int x = XRotulo) {
        return Dialogo::cria<QCheckBox>(pai, QString::fromLatin1(nome), x, y, 10800 - x, AlturaLinha, t);
    };

    // Page 0: the company.
    QWidget *p = paginas[0];
    // Each "y += Passo" inside a call moves down one row before the control is placed (240, 645,
    // 1050...), while a plain y stays on the same row. Inserting a field therefore shifts the ones
    // after it, and the calls cannot be reordered without moving the controls.
    int y = 240;
    txtCodigo = caixa(p, "txtCodigo", QStringLiteral("Código Empresa"), y, 855, 4);
    txtNome = caixa(p, "txtNome", QStringLiteral("Denominação"), y += Passo, 6255, 70);
    // Code and name come from the open company and cannot be edited here.
    txtCodigo->setEnabled(false);
    txtNome->setEnabled(false);
    txtSede = caixa(p, "txtSede", QStringLiteral("Sede"), y += Passo, 6255, 50);
    txtMorada = caixa(p, "txtMorada", QStringLiteral("Morada"), y += Passo, 6255, 50);
    txtCodPostal = caixa(p, "txtCodPostal", QStringLiteral("Código Postal"), y += Passo, 6255, 50);
    txtTelefones = caixa(p, "txtTelefones", QStringLiteral("Telefone / Fax"), y += Passo, 3075, 50);
    txtFax = caixa(p, "txtFax", QString(), y, 3075, 50, XCampo + 3180);
    txtEmail = caixa(p, "txtEmail", QStringLiteral("Email"), y += Passo, 6255, 50);
    txtSite = caixa(p, "txtSite", QStringLiteral("Site"), y += Passo, 6255, 50);
    txtContribuinte = caixa(p, "txtContribuinte", QStringLiteral("Contribuinte"), y += Passo, 1695, 12);
    txtConservatoria = caixa(p, "txtConservatoria", QStringLiteral("Conservatória"), y += Passo, 6255, 50);
    evalCapitalSocial = Dialogo::cria<Valor>(p, QStringLiteral("evalCapitalSocial"), XCampo, y += Passo, 2055, AlturaLinha);
    evalCapitalSocial->setDecimais(4);
    rotulo(p, QStringLiteral("Capital Social"), y, evalCapitalSocial);
    txtCAE = caixa(p, "txtCAE", QStringLiteral("C. A. E."), y += Passo, 1695, 12);
    txtActividade = caixa(p, "txtActividade", QStringLiteral("Actividade"), y += Passo, 6255, 50);

    // Page 1: options, currency, decimals, events, days, work numbers.
    p = paginas[1];
    y = 180;
    chkZerarViatura = marca(p, "chkZerarViatura", QStringLiteral("Zerar o Código da Viatura"), y);
    // Shows the stored value only; Gravar() treats this column apart from the other check boxes
    // for that reason.
    chkZerarViatura->setEnabled(false);
    chkZerarPeca = marca(p, "chkZerarPeca", QStringLiteral("Zerar o Código dos Consumíveis / Peças / Acessórios / Serviços"), y += 330);
    chkContinuaAdicionar =
        marca(p, "chkContinuaAdicionar", QStringLiteral("Continuação de Adicionar Registos, no acto de Criação."), y += 330);
    chkMostraFiltrosCab = marca(p, "chkMostraFiltrosCab", QStringLiteral("Mostrar Filtros nos Cabeçalhos das Listagens"), y += 330);
    chkControloDataAvancada =
        marca(p, "chkControloDataAvancada", QStringLiteral("Permite lançar registos com data superior à data actual"), y += 330);
    chkControlaImobilNasRepara = marca(p, "chkControlaImobilNasRepara",
                                       QStringLiteral("Controlar Imobilizações no lançamento de Produtos nas Reparações"), y += 330);
    chkApenasAlteraViaturaActiva = marca(p, "chkApenasAlteraViaturaActiva",
                                         QStringLiteral("Apenas pode alterar as viaturas que se encontram no Estado Activo"), y += 330);
    y += Passo;
    // Creates the code box, its button and its description label as a set; CampoCodigo::liga
    // further down gives them their lookup.
    CampoCodigo::cria(p,
                      {.nome = QStringLiteral("Cambio"), .y = y, .x = 5880, .largura = 735, .xBotao = 6660, .larguraBotao = 315,
                       .xDescricao = 7035, .larguraDescricao = 2100, .altura = AlturaLinha, .legenda = QStringLiteral("Câmbio"),
                       .xLegenda = XRotulo, .larguraLegenda = LarguraRotulo, .dyLegenda = 30, .alturaLegenda = AlturaLinha - 30,
                       .maximo = 1, .foco = Qt::StrongFocus},
                      txtCambio, cmdCambio, lblCambio);
    constexpr int XInteiro = 5880;
    eintCasasDecimais = inteiro(p, "eintCasasDecimais", QStringLiteral("Número de casas Decimais - GERAL"), y += Passo, 0, 4, XInteiro);
    eintCasasDecimaisPrecos = inteiro(p, "eintCasasDecimaisPrecos", QStringLiteral("Número de casas Decimais para Preços de Quantidades"),
                                      y += Passo, 0, 4, XInteiro);
    eintEventosMinutos = inteiro(p, "eintEventosMinutos", QStringLiteral("Tempo para contagem de avisos de Eventos (em minutos)"),
                                 y += Passo, 1, 60, XInteiro);
    y += Passo;
    m_janela.rotulo(QStringLiteral("Número de Dias a considerar no carregamento de registos na Entrada dos Históricos"), XRotulo, y, 9000,
                    AlturaLinha - 30, nullptr, p);
    // Its list is filled in estadoInicial(), which has to happen before carrega() selects a key in
    // it.
    eselDataRegistosEntrada = Dialogo::cria<SelOpta>(p, QStringLiteral("eselDataRegistosEntrada"), XInteiro, y += 330, 3255, AlturaLinha);
    const QStringList obras{QStringLiteral("Reparações - Número de Obra Livre"), QStringLiteral("Reparações - Número de Obra Sequencial Único"),
                            QStringLiteral("Reparações - Número de Obra Sequencial por Fornecedor")};
    // The group box makes the three buttons exclusive among themselves. The index of the button is
    // the value stored in ControlaNumObra, so the order of the texts is part of the stored data.
    auto *fraObra = Dialogo::cria<QGroupBox>(p, QStringLiteral("fraControlaNumObra"), XRotulo, y += Passo, 9000, 1170);
    for (int i = 0; i < 3; ++i)
        optControlaNumObra[size_t(i)] = Dialogo::cria<QRadioButton>(fraObra, QStringLiteral("optControlaNumObra%1").arg(i), 120,
                                                                    120 + 330 * i, 8700, AlturaLinha, obras[i]);

    // Page 2: the listings' header.
    p = paginas[2];
    auto *fraCab = Dialogo::cria<QGroupBox>(p, QStringLiteral("fraCabecalhos"), 120, 120, 9360, 5640,
                                            QStringLiteral("Definições de Cabeçalhos das Listagens"));
    y = 360;
    // Addresses of the members, so that the loop can assign txtLinha1 to txtLinha4. The temporary
    // name passed to caixa() lives until the call ends, and caixa() makes its own QString from it.
    QLineEdit **linhas[] = {&txtLinha1, &txtLinha2, &txtLinha3, &txtLinha4};
    for (int i = 0; i < 4; ++i) {
        *linhas[i] = caixa(fraCab, QStringLiteral("txtLinha%1").arg(i + 1).toLatin1().constData(),
                           QStringLiteral("Linha %1").arg(i + 1), y, 7935, 100, 1200);
        y += Passo;
    }
    chkImpImgCab = marca(fraCab, "chkImpImgCab", QStringLiteral("Imprimir Imagem nas Listagens"), y += 60);
    eintLogo_Largura = inteiro(fraCab, "eintLogo_Largura", QStringLiteral("Largura do Logotipo"), y += Passo, 10, 180);
    eintLogo_Altura = inteiro(fraCab, "eintLogo_Altura", QStringLiteral("Altura do Logotipo"), y += Passo, 10, 60);
    eintLogo_Largura->setToolTip(QStringLiteral("em milímetros"));
    eintLogo_Altura->setToolTip(QStringLiteral("em milímetros"));
    // y already stands on the height row, so y - Passo puts the preview and its button level with
    // the width row.
    imgCAB = Dialogo::cria<QLabel>(fraCab, QStringLiteral("imgCAB"), 5400, y - Passo, LadoImagem, LadoImagem);
    imgCAB->setFrameShape(QFrame::Box);
    cmdImagemCAB = Dialogo::cria<QPushButton>(fraCab, QStringLiteral("cmdImagemCAB"), 6900, y - Passo, 1695, 375, QStringLiteral("Logotipo Cab."));

    // Page 3: the footer and the digital signature.
    p = paginas[3];
    auto *fraRod = Dialogo::cria<QGroupBox>(p, QStringLiteral("fraRodapes"), 120, 120, 9360, 2955,
                                            QStringLiteral("Definições de Rodapés nas Listagens"));
    chkImpImgROD = marca(fraRod, "chkImpImgROD", QStringLiteral("Imprimir Imagem nas Listagens"), 360);
    eintLogo_Largura_ROD = inteiro(fraRod, "eintLogo_Largura_ROD", QStringLiteral("Largura Logotipo"), 360 + Passo, 8, 80);
    eintLogo_Altura_ROD = inteiro(fraRod, "eintLogo_Altura_ROD", QStringLiteral("Altura do Logotipo"), 360 + 2 * Passo, 8, 12);
    eintLogo_Largura_ROD->setToolTip(QStringLiteral("em milímetros"));
    eintLogo_Altura_ROD->setToolTip(QStringLiteral("em milímetros"));
    imgROD = Dialogo::cria<QLabel>(fraRod, QStringLiteral("imgROD"), 5400, 360, LadoImagem, LadoImagem);
    imgROD->setFrameShape(QFrame::Box);
    cmdImagemROD = Dialogo::cria<QPushButton>(fraRod, QStringLiteral("cmdImagemROD"), 6900, 360, 1695, 375, QStringLiteral("Logotipo Rod."));
    // The signature has a button but no preview box: picking a file for it changes nothing visible
    // on the page.
    auto *fraAss = Dialogo::cria<QGroupBox>(p, QStringLiteral("fraAssinatura"), 120, 3195, 9360, 1815, QStringLiteral("Assinatura Digital"));
    txtDeferencia = caixa(fraAss, "txtDeferencia", QStringLiteral("Deferência"), 360, 6255, 100);
    txtResponsavel = caixa(fraAss, "txtResponsavel", QStringLiteral("Responsável"), 360 + Passo, 6255, 100);
    cmdImagemAssina = Dialogo::cria<QPushButton>(fraAss, QStringLiteral("cmdImagemAssina"), XCampo, 360 + 2 * Passo + 60, 1695, 375,
                                                 QStringLiteral("Assinatura"));

    // Pages 4 and 5: the two links.
    struct Ligacao {
        // Addresses of the member pointers, so that one lambda can create and assign the controls
        // of either link.
        QLineEdit **servidor, **login, **password, **base;
        QRadioButton **sql, **windows;
        const char *prefixo, *exemplo;
    };
    // Builds one link's rows and returns the y below the last one. Five rows from 360 give 360 + 5
    // * 405 = 2385, and the check box of the first link goes 60 lower, at 2445.
    auto ligacao = [&](QWidget *pai, const Ligacao &l) {
        const QString pre = QString::fromLatin1(l.prefixo);
        int yy = 360;
        // Adds one text row and moves yy on, so the order of the calls is the order on the screen;
        // the authentication row between them advances yy by hand.
        auto linha = [&](const QString &sufixo, const QString &t, const QString &exemplo, int maximo) {
            auto *c = caixa(pai, (pre + sufixo).toLatin1().constData(), t, yy, 3975, maximo);
            if (!exemplo.isEmpty()) m_janela.rotulo(exemplo, XCampo + 4080, yy + 30, 2100, AlturaLinha - 30, nullptr, pai);
            yy += Passo;
            return c;
        };
        *l.servidor = linha(QStringLiteral("Servidor"), QStringLiteral("Servidor de SQL"), QStringLiteral("Servidor"), 128);
        m_janela.rotulo(QStringLiteral("Autenticação"), XRotulo, yy + 30, LarguraRotulo, AlturaLinha - 30, nullptr, pai);
        *l.sql = Dialogo::cria<QRadioButton>(pai, pre + QStringLiteral("ASQL"), XCampo, yy, 1200, AlturaLinha, QStringLiteral("SQL"));
        *l.windows = Dialogo::cria<QRadioButton>(pai, pre + QStringLiteral("AWindows"), XCampo + 1320, yy, 1500, AlturaLinha,
                                                 QStringLiteral("Windows"));
        m_janela.rotulo(QStringLiteral("SQL"), XCampo + 4080, yy + 30, 2100, AlturaLinha - 30, nullptr, pai);
        (*l.sql)->setObjectName(QStringLiteral("opt") + pre + QStringLiteral("ASQL"));
        (*l.windows)->setObjectName(QStringLiteral("opt") + pre + QStringLiteral("AWindows"));
        yy += Passo;
        *l.login = linha(QStringLiteral("Login"), QStringLiteral("Login de SQL"), QStringLiteral("SA"), 128);
        *l.password = linha(QStringLiteral("Password"), QStringLiteral("Password de SQL"), QString(), 50);
        Dialogo::mascara(*l.password);
        *l.base = linha(QStringLiteral("BaseDados"), QStringLiteral("Base de Dados"), QString::fromLatin1(l.exemplo), 128);
        // The boxes were created under prefix and suffix alone; this turns "WTelvoria_Servidor"
        // into "txtWTelvoria_Servidor", the same as the member's name.
        for (QLineEdit *c : {*l.servidor, *l.login, *l.password, *l.base}) c->setObjectName(QStringLiteral("txt") + c->objectName());
        return yy;
    };
    auto *fraWT = Dialogo::cria<QGroupBox>(paginas[4], QStringLiteral("fraWTelvoria"), 120, 120, 11055, 3075,
                                           QStringLiteral("Ligação ao WTelvoria - Gestão Integrada"));
    const int yWT = ligacao(fraWT, {&txtWTelvoria_Servidor, &txtWTelvoria_Login, &txtWTelvoria_Password, &txtWTelvoria_BaseDados,
                                    &optWTelvoria_ASQL, &optWTelvoria_AWindows, "WTelvoria_", "Telvoria0001"});
    // Placed from the returned y, so it follows the link's rows if one is added.
    chkIntegraMovProdutoWTelvoria =
        marca(fraWT, "chkIntegraMovProdutoWTelvoria",
              QStringLiteral("Integrar os Movimentos de Entradas na Opção \"Movimentos de Consumíveis/Peças/Acessórios/...\""), yWT + 60);
    auto *fraWK = Dialogo::cria<QGroupBox>(paginas[5], QStringLiteral("fraWKrimbo"), 120, 120, 11055, 2595, QStringLiteral("Ligação ao WKrimbo"));
    ligacao(fraWK, {&txtWKrimbo_Servidor, &txtWKrimbo_Login, &txtWKrimbo_Password, &txtWKrimbo_BaseDados, &optWKrimbo_ASQL,
                    &optWKrimbo_AWindows, "WKrimbo_", "Krimbo0001"});
    rtfCondicoesEmprestimo = Dialogo::cria<QTextEdit>(paginas[5], QStringLiteral("rtfCondicoesEmprestimo"), 120, 3060, 11055, 2595);
    rtfCondicoesEmprestimo->setAcceptRichText(true);
    m_janela.rotulo(QStringLiteral("Texto para Condições de Empréstimo"), 120, 2790, 6000, 255, rtfCondicoesEmprestimo, paginas[5]);
    cmdGravar = Dialogo::cria<QPushButton>(paginas[5], QStringLiteral("cmdGravar"), 8565, 5760, 1215, 435, QStringLiteral("&Gravar"));
    cmdFechar = Dialogo::cria<QPushButton>(paginas[5], QStringLiteral("cmdFechar"), 9900, 5760, 1215, 435, QStringLiteral("&Fechar"));

    // Page-to-page buttons.
    for (int i = 0; i < 6; ++i) {
        // The first page gets no back button and the last no forward one. The number in a button's
        // name is the page it leads to: page 2 holds cmdVaiPagina3 and cmdVoltaPagina1.
        if (i < 5) {
            auto *b = Dialogo::cria<QPushButton>(paginas[i], QStringLiteral("cmdVaiPagina%1").arg(i + 1), 10560, 5880, 615, 375, QStringLiteral(">>"));
            // i is captured by value, as the loop variable is gone by the time the button is
            // clicked.
            connect(b, &QPushButton::clicked, this, [this, i] { tabPaginas->setCurrentIndex(i + 1); });
        }
        if (i > 0) {
            // On the last page the button moves left to 6240, because at 9840 it would lie over
            // cmdFechar, which starts at 9900.
            auto *b = Dialogo::cria<QPushButton>(paginas[i], QStringLiteral("cmdVoltaPagina%1").arg(i - 1), i == 5 ? 6240 : 9840, 5880, 615, 375,
                                                 QStringLiteral("<<"));
            connect(b, &QPushButton::clicked, this, [this, i] { tabPaginas->setCurrentIndex(i - 1); });
        }
    }

    // Has to run after all the pages are built, since findChildren sees only what exists. It gives
    // the input controls the Tag "1" unless they already have one; asking for a name longer than
    // three characters leaves out inner widgets that have no real name.
    for (QWidget *w : findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) || qobject_cast<Inteiro *>(w) ||
            qobject_cast<Valor *>(w) || qobject_cast<SelOpta *>(w))
            if (!w->property("Tag").isValid() && w->objectName().size() > 3) w->setProperty("Tag", QStringLiteral("1"));
    JanelaBase::semEsc(txtSede);

    // The result is dropped because Gravar() shows its own errors and does not close the window.
    m_janela.liga(cmdGravar, [this] { (void)Gravar(); });
    m_janela.defineCancelar(cmdFechar);
    connect(cmdFechar, &QPushButton::clicked, this, [this] { m_janela.fecha(); });
    connect(cmdImagemCAB, &QPushButton::clicked, this, [this] { escolheImagem(0); });
    connect(cmdImagemROD, &QPushButton::clicked, this, [this] { escolheImagem(1); });
    connect(cmdImagemAssina, &QPushButton::clicked, this, [this] { escolheImagem(2); });
    // The two buttons exclude each other, so the SQL one toggles on every change of choice and one
    // connection is enough.
    connect(optWTelvoria_ASQL, &QRadioButton::toggled, this, [this] { autenticacaoWTelvoria(); });
    connect(tabPaginas, &QTabWidget::currentChanged, this, &frmParamGeral::paginaMudou);
    // Connects the box, the button and the description to the exchange lookup, the same one
    // carrega() calls for the stored code.
    CampoCodigo::liga(txtCambio, cmdCambio, lblCambio, [](QLineEdit *c, QLabel *l, bool lista, const QString &padrao) {
        return PesquisaTabelas.Cambios(c, l, lista, padrao);
    });
    // A QLabel has no double-click signal, so the previews are watched through eventFilter().
    imgCAB->installEventFilter(this);
    imgROD->installEventFilter(this);
    Dialogo::fixaTamanho(this, 11655, 7095);
    // In this state the controls stay as built, with neither defaults nor stored values, and the
    // database is not touched.
    if (JanelaBase::emRegisto()) return;
    carrega();
}

// The parent handed to the factory is ignored and the window is built without one.
void frmParamGeral::registaJanela()
{
    Janelas::registaFilha(QStringLiteral("frmParamGeral"), [](QWidget *) { return new frmParamGeral; },
                          {.lugar = Janelas::Lugar::CantoDaArea});
}

// Supplies the value that stays on screen wherever the row has a Null or there is no row at all,
// so it must run before the stored values are applied and not after.
void frmParamGeral::estadoInicial()
{
    tabPaginas->setCurrentIndex(0);
    txtCodigo->setText(MainMod::CodEmpresa);
    // Gravar() refuses to save while this name is blank, and the box is locked, so the name has to
    // come from the open company.
    txtNome->setText(MainMod::DescEmpresa);
    chkZerarViatura->setChecked(ParamGeralPadrao::ZerarViatura);
    chkZerarPeca->setChecked(ParamGeralPadrao::ZerarPeca);
    chkContinuaAdicionar->setChecked(ParamGeralPadrao::ContinuaAdicionar);
    chkMostraFiltrosCab->setChecked(ParamGeralPadrao::MostraFiltrosCab);
    chkImpImgCab->setChecked(ParamGeralPadrao::ImpImgCab);
    chkImpImgROD->setChecked(ParamGeralPadrao::ImpImgRod);
    (void)eselDataRegistosEntrada->setLista(OpcoesDias);
    // One button of the group is always checked from here on, which gives Gravar() a choice to
    // find.
    optControlaNumObra[size_t(ParamGeralPadrao::ControlaNumObra)]->setChecked(true);
    optWTelvoria_ASQL->setChecked(true);
    optWKrimbo_ASQL->setChecked(true);
    // An empty table starts at what the context works with until the first save.
    eintCasasDecimais->setValor(ParamGeralPadrao::CasasDec);
    eintCasasDecimaisPrecos->setValor(ParamGeralPadrao::CasasDecPrecos);
    eintEventosMinutos->setValor(ParamGeralPadrao::EventosMinutos);
    eintLogo_Largura->setValor(ParamGeralPadrao::LogoLargura);
    eintLogo_Altura->setValor(ParamGeralPadrao::LogoAltura);
    eintLogo_Largura_ROD->setValor(ParamGeralPadrao::LogoLarguraRod);
    eintLogo_Altura_ROD->setValor(ParamGeralPadrao::LogoAlturaRod);
    // Called directly because toggled is emitted only on a change: if the SQL button was already
    // checked, the handler has not run.
    autenticacaoWTelvoria();
}

// If a connection or the read fails, the window stays open with the defaults and m_temLinha is not
// set.
void frmParamGeral::carrega()
{
    estadoInicial();
    DbConnection cn, cfg;
    if (!JanelaBase::ligaEmpresa(cn) || !JanelaBase::ligaConfig(cfg)) return;
    const Result<std::optional<ParamGerais::Linha>> lida = ParamGerais::Le(cn, cfg, MainMod::CodEmpresa);
    if (!lida) {
        Msg::erro(lida.error());
        return;
    }
    // No row yet is not an error: the defaults stay, and with m_temLinha still false the first
    // save also sends ZerarViatura.
    if (!*lida) return;
    m_temLinha = true;
    const QVariantMap &v = (*lida)->valores;
    // The map is keyed by column names in lower case, hence the toLower() in each lookup; a name
    // looked up as written, such as "CPostal", would not be found.
    auto poeTexto = [&](QLineEdit *c, const char *coluna) {
        const auto it = v.constFind(QString::fromLatin1(coluna).toLower());
        if (it != v.cend() && !it->isNull()) c->setText(it->toString());
    };
    // A missing column and a Null both come back as no value, so the helpers below leave the
    // default in place for either.
    auto valor = [&](const char *coluna) -> std::optional<QVariant> {
        const auto it = v.constFind(QString::fromLatin1(coluna).toLower());
        if (it == v.cend() || it->isNull()) return std::nullopt;
        return *it;
    };
    // Exactly "S" ticks the box; another stored value unticks it, and Null keeps the default.
    auto poeSN = [&](QCheckBox *c, const char *coluna) {
        if (auto x = valor(coluna)) c->setChecked(x->toString() == u"S");
    };
    // The comparison is made on trimmed text, so it serves both the columns saved as the number 1
    // and those saved as the text "1".
    auto poe01 = [&](QCheckBox *c, const char *coluna) {
        if (auto x = valor(coluna)) c->setChecked(x->toString().trimmed() == u"1");
    };
    // Read as 64 bits and limited before it is narrowed to int, so a huge stored number cannot
    // wrap round: 100000 becomes 32000. Text that is not a number reads as 0.
    auto poeInteiro = [&](Inteiro *c, const char *coluna) {
        if (auto x = valor(coluna)) c->setValor(int(std::clamp<qlonglong>(x->toLongLong(), -32000, 32000)));
    };
    // Gravar() holds the same pairs for writing, so a new text column has to be added to both
    // tables. The passwords are left out of both on purpose and handled separately.
    const std::pair<QLineEdit *, const char *> textos[] = {
        {txtSede, "Sede"}, {txtMorada, "Morada"}, {txtCodPostal, "CPostal"}, {txtTelefones, "Telefone"}, {txtFax, "Fax"},
        {txtEmail, "Email"}, {txtSite, "Site"}, {txtContribuinte, "Contribuinte"}, {txtConservatoria, "Conservatoria"},
        {txtCAE, "CAE"}, {txtActividade, "Actividade"}, {txtCambio, "Cambio"}, {txtLinha1, "ImpLinha1Cab"},
        {txtLinha2, "ImpLinha2Cab"}, {txtLinha3, "ImpLinha3Cab"}, {txtLinha4, "ImpLinha4Cab"},
        {txtDeferencia, "AssinaturaDeferencia"}, {txtResponsavel, "AssinaturaResponsavel"},
        {txtWTelvoria_Servidor, "WTelvoria_Servidor"}, {txtWTelvoria_Login, "WTelvoria_Login"},
        {txtWTelvoria_BaseDados, "WTelvoria_BaseDados"}, {txtWKrimbo_Servidor, "WKrimbo_Servidor"},
        {txtWKrimbo_Login, "WKrimbo_Login"}, {txtWKrimbo_BaseDados, "WKrimbo_BaseDados"}};
    for (const auto &[c, coluna] : textos) poeTexto(c, coluna);
    // A value that does not convert to Money is skipped and the box keeps what it had.
    if (auto x = valor("CapSocial"))
        if (const std::optional<Money> m = Money::fromSql(*x)) evalCapitalSocial->setValor(*m);
    // Three cases are kept apart: nothing (column not read), a stored Null, and a stored value.
    // Gravar() sends the column for an existing row only in the last case, so the check box alone
    // would not be enough to remember.
    const auto z = v.constFind(QStringLiteral("zerarviatura"));
    if (z != v.cend()) m_zerarViatura = *z;
    poeSN(chkZerarViatura, "ZerarViatura");
    poeSN(chkZerarPeca, "ZerarPeca");
    poeSN(chkContinuaAdicionar, "ContinuaAdicionar");
    poeSN(chkMostraFiltrosCab, "MostraFiltrosCab");
    poeSN(chkControloDataAvancada, "ControloDataAvancada");
    // estadoInicial() does not touch these two, and poe01 skips a Null, so they are cleared here
    // first.
    chkControlaImobilNasRepara->setChecked(false);
    chkApenasAlteraViaturaActiva->setChecked(false);
    poe01(chkControlaImobilNasRepara, "ControlaImobilNasRepara");
    poe01(chkApenasAlteraViaturaActiva, "ApenasAlteraViaturaActiva");
    poe01(chkImpImgCab, "ImpImgCab");
    poe01(chkImpImgROD, "ImpImgROD");
    poe01(chkIntegraMovProdutoWTelvoria, "IntegraMovProdutoWTelvoria");
    poeInteiro(eintCasasDecimais, "CasasDec");
    poeInteiro(eintCasasDecimaisPrecos, "CasasDecPrecos");
    poeInteiro(eintEventosMinutos, "EventosMinutos");
    poeInteiro(eintLogo_Largura, "Logo_Largura");
    poeInteiro(eintLogo_Altura, "Logo_Altura");
    poeInteiro(eintLogo_Largura_ROD, "Logo_Largura_ROD");
    poeInteiro(eintLogo_Altura_ROD, "Logo_Altura_ROD");
    if (auto x = valor("DataRegistosEntrada")) eselDataRegistosEntrada->setChave(x->toString());
    // Numbers outside 0 to 2 are ignored and the default button stays checked; the test also
    // protects the array index.
    if (auto x = valor("ControlaNumObra")) {
        const qlonglong n = x->toLongLong();
        if (n >= 0 && n <= 2) optControlaNumObra[size_t(n)]->setChecked(true);
    }
    // "WIN" selects Windows and any other stored text selects SQL; with a Null the SQL choice of
    // estadoInicial() remains.
    for (auto [coluna, sql, windows] : {std::tuple{"WTelvoria_Autentica", optWTelvoria_ASQL, optWTelvoria_AWindows},
                                        std::tuple{"WKrimbo_Autentica", optWKrimbo_ASQL, optWKrimbo_AWindows}})
        if (auto x = valor(coluna)) {
            if (x->toString() == u"WIN") windows->setChecked(true);
            else sql->setChecked(true);
        }
    // Only the fact that a password exists is kept. The box gets the mask instead of the password,
    // and Gravar() later recognises that mask as "unchanged".
    m_passwordWTelvoria = (*lida)->passwordWTelvoria;
    m_passwordWKrimbo = (*lida)->passwordWKrimbo;
    txtWTelvoria_Password->setText(m_passwordWTelvoria ? Mascara : QString());
    txtWKrimbo_Password->setText(m_passwordWKrimbo ? Mascara : QString());
    // The stored RTF is parsed and rebuilt in the editor's document through the Impressao
    // functions, the reverse of the path Gravar() uses.
    if (auto x = valor("CondicoesEmprestimo")) Impressao::paraDocumento(*rtfCondicoesEmprestimo->document(), Impressao::leRtf(x->toString()));
    // Has to follow the loading of the texts: it looks up the code just placed in the box, with
    // lblCambio as the label for its description.
    if (!txtCambio->text().trimmed().isEmpty()) (void)PesquisaTabelas.Cambios(txtCambio, lblCambio, false, QString());
    // Only the two images that have a preview are read back. One that is not stored leaves a null
    // pixmap, and then nothing is fitted.
    for (auto [img, coluna] : {std::pair{imgCAB, "ImagemCab"}, std::pair{imgROD, "ImagemROD"}}) {
        EDiv.GetImagemFromTable(img, cn, QStringLiteral("ParamGeral"), QString::fromLatin1(coluna), QStringLiteral("NumRegisto > 0"));
        if (!img->pixmap().isNull()) Tavik.Imagem_Ajustrar(img, LadoImagem, LadoImagem);
    }
    autenticacaoWTelvoria();
    tabPaginas->setCurrentIndex(0);
}

// The checks, the enciphering and the reading of the image files all come before the connections
// are opened, so a failure in any of them returns false with nothing written.
bool frmParamGeral::Gravar()
{
    if (txtNome->text().trimmed().isEmpty()) {
        Msg::critical(QStringLiteral("Não definiu a Designação da Empresa"));
        tabPaginas->setCurrentIndex(0);
        return false;
    }
    // No message appears here; the user is taken to the empty box instead. Events are processed
    // between the page change and setFocus so that the box is already on screen when it takes the
    // focus.
    if (txtCambio->text().trimmed().isEmpty()) {
        tabPaginas->setCurrentIndex(1);
        QApplication::processEvents();
        txtCambio->setFocus();
        return false;
    }
    // Collects the whole save: the columns by name, the two passwords and the images. What is not
    // put into it is not part of the request.
    ParamGerais::Gravacao g;
    auto &c = g.colunas;
    const std::pair<const char *, QLineEdit *> textos[] = {
        {"Sede", txtSede}, {"Morada", txtMorada}, {"CPostal", txtCodPostal}, {"Telefone", txtTelefones}, {"Fax", txtFax},
        {"Email", txtEmail}, {"Site", txtSite}, {"Contribuinte", txtContribuinte}, {"Conservatoria", txtConservatoria},
        {"CAE", txtCAE}, {"Actividade", txtActividade}, {"Cambio", txtCambio}, {"ImpLinha1Cab", txtLinha1},
        {"ImpLinha2Cab", txtLinha2}, {"ImpLinha3Cab", txtLinha3}, {"ImpLinha4Cab", txtLinha4},
        {"AssinaturaDeferencia", txtDeferencia}, {"AssinaturaResponsavel", txtResponsavel},
        {"WTelvoria_Servidor", txtWTelvoria_Servidor}, {"WTelvoria_Login", txtWTelvoria_Login},
        {"WTelvoria_BaseDados", txtWTelvoria_BaseDados}, {"WKrimbo_Servidor", txtWKrimbo_Servidor},
        {"WKrimbo_Login", txtWKrimbo_Login}, {"WKrimbo_BaseDados", txtWKrimbo_BaseDados}};
    for (const auto &[coluna, caixa] : textos) c.insert(QString::fromLatin1(coluna), caixa->text());
    c.insert(QStringLiteral("CapSocial"), evalCapitalSocial->valor().toSql());
    // The box cannot be changed here: a stored Null stays Null.
    if (!m_temLinha || (m_zerarViatura && !m_zerarViatura->isNull()))
        c.insert(QStringLiteral("ZerarViatura"), Tavik.chk_GetValue_str(chkZerarViatura->isChecked() ? 1 : 0));
    const std::pair<const char *, QCheckBox *> sn[] = {{"ZerarPeca", chkZerarPeca}, {"ContinuaAdicionar", chkContinuaAdicionar},
                                                       {"MostraFiltrosCab", chkMostraFiltrosCab},
                                                       {"ControloDataAvancada", chkControloDataAvancada}};
    // These go through the Tavik helper as text, while the group after them is stored as the
    // integers 1 and 0.
    for (const auto &[coluna, caixa] : sn) c.insert(QString::fromLatin1(coluna), Tavik.chk_GetValue_str(caixa->isChecked() ? 1 : 0));
    const std::pair<const char *, QCheckBox *> inteiros01[] = {{"ControlaImobilNasRepara", chkControlaImobilNasRepara},
                                                               {"ApenasAlteraViaturaActiva", chkApenasAlteraViaturaActiva},
                                                               {"IntegraMovProdutoWTelvoria", chkIntegraMovProdutoWTelvoria}};
    for (const auto &[coluna, caixa] : inteiros01) c.insert(QString::fromLatin1(coluna), caixa->isChecked() ? 1 : 0);
    // Unlike the integer group above, these two are sent as text; poe01 reads either form.
    c.insert(QStringLiteral("ImpImgCab"), chkImpImgCab->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    c.insert(QStringLiteral("ImpImgROD"), chkImpImgROD->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    const std::pair<const char *, Inteiro *> numeros[] = {
        {"CasasDec", eintCasasDecimais}, {"CasasDecPrecos", eintCasasDecimaisPrecos}, {"EventosMinutos", eintEventosMinutos},
        {"Logo_Largura", eintLogo_Largura}, {"Logo_Altura", eintLogo_Altura}, {"Logo_Largura_ROD", eintLogo_Largura_ROD},
        {"Logo_Altura_ROD", eintLogo_Altura_ROD}};
    for (const auto &[coluna, caixa] : numeros) c.insert(QString::fromLatin1(coluna), caixa->valor());
    c.insert(QStringLiteral("DataRegistosEntrada"), eselDataRegistosEntrada->Chave());
    // carrega() compares with exactly this "WIN", so the two places must change together.
    c.insert(QStringLiteral("WTelvoria_Autentica"), optWTelvoria_AWindows->isChecked() ? QStringLiteral("WIN") : QStringLiteral("SQL"));
    c.insert(QStringLiteral("WKrimbo_Autentica"), optWKrimbo_AWindows->isChecked() ? QStringLiteral("WIN") : QStringLiteral("SQL"));
    // Keeps the formatting of the text, which toPlainText() would lose.
    c.insert(QStringLiteral("CondicoesEmprestimo"), Impressao::escreveRtf(Impressao::deDocumento(*rtfCondicoesEmprestimo->document())));
    // The index of the checked button is the stored value: the third, sequential per supplier,
    // gives 2. With none checked it would be 0.
    int obra = 0;
    for (int i = 0; i < 3; ++i)
        if (optControlaNumObra[size_t(i)]->isChecked()) {
            obra = i;
            break;
        }
    c.insert(QStringLiteral("ControlaNumObra"), obra);
    c.insert(QStringLiteral("Utilizador"), MainMod::Utilizador);
    // The time comes from this computer's clock, in local time and to the second.
    c.insert(QStringLiteral("DataSys"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // A password box still showing the mask keeps what is stored; anything typed is enciphered.
    for (auto [caixa, tem, destino] : {std::tuple{txtWTelvoria_Password, m_passwordWTelvoria, &g.passwordWTelvoria},
                                       std::tuple{txtWKrimbo_Password, m_passwordWKrimbo, &g.passwordWKrimbo}}) {
        // Skipping leaves the destination as it was constructed, which is different from the empty
        // string assigned below. Without this test the mask itself would be enciphered and stored
        // as the password.
        if (tem && caixa->text() == Mascara) continue;
        if (caixa->text().isEmpty()) { // no password kept, as a stored empty value reads
            *destino = QString();
            continue;
        }
        // A password that cannot be enciphered ends the save; it is not sent in any other form.
        const Result<QString> cifra = MainMod::EncriptaPassword(caixa->text());
        if (!cifra) {
            Msg::erro(cifra.error());
            return false;
        }
        *destino = *cifra;
    }
    // An image with no file picked in this window is left out of the request. The paths are not
    // cleared after a save, so a later save reads the same files again and needs them to be still
    // there.
    for (int i = 0; i < 3; ++i) {
        if (m_ficheiros[size_t(i)].trimmed().isEmpty()) continue;
        QFile f(m_ficheiros[size_t(i)]);
        if (!f.open(QIODevice::ReadOnly)) {
            Msg::erro(Error{ErrorBox::FicheiroNaoEncontrado, QStringLiteral("%1: %2").arg(f.fileName(), f.errorString())});
            return false;
        }
        // The bytes of the file are sent as they are, not the picture scaled for the preview.
        g.imagens.append({QString::fromLatin1(ColunasImagem[i]), f.readAll()});
    }
    DbConnection cn, cfg;
    if (!JanelaBase::ligaEmpresa(cn) || !JanelaBase::ligaConfig(cfg)) return false;
    // The callback reloads the parameters the running program works with. On success the result
    // names the links whose password was erased, which the lines below compare with "WTelvoria"
    // and "WKrimbo".
    const Result<QStringList> apagadas = ParamGerais::Grava(cn, cfg, MainMod::CodEmpresa, g, [] { MainMod::CarregaParamGeral(); });
    if (!apagadas) {
        Msg::erro(apagadas.error());
        return false;
    }
    // From here on the window's state is brought in line with what was written; the failures above
    // return first, so a second try starts from the old state.
    m_temLinha = true;
    // After a first save this remembers the value just sent. If the column was not sent, value()
    // gives a null variant, and later saves go on leaving it out.
    if (!m_zerarViatura) m_zerarViatura = c.value(QStringLiteral("ZerarViatura"));
    // A box that is not empty holds either the mask or a newly typed password, and both mean one
    // is stored, unless the save reported it erased.
    m_passwordWTelvoria = !txtWTelvoria_Password->text().isEmpty() && !apagadas->contains(u"WTelvoria");
    m_passwordWKrimbo = !txtWKrimbo_Password->text().isEmpty() && !apagadas->contains(u"WKrimbo");
    // The typed text gives way to the mask, so saving again without retyping takes the "unchanged"
    // path and does not encipher it a second time.
    txtWTelvoria_Password->setText(m_passwordWTelvoria ? Mascara : QString());
    txtWKrimbo_Password->setText(m_passwordWKrimbo ? Mascara : QString());
    for (const QString &produto : *apagadas) Msg::information(TextoPasswordApagada.arg(produto));
    QApplication::processEvents();
    cmdFechar->setFocus();
    return true;
}

// Remembers the path of the picked file under its number, 0 to 2; the file's content is read when
// Gravar() runs.
void frmParamGeral::escolheImagem(int qual)
{
    const QString caminho = SystemServices::filePicker().openFile(this, QStringLiteral("Ficheiro de Imagem"), QStringLiteral("*.*"));
    // An empty path means the picker was cancelled, and the earlier choice stays.
    if (caminho.isEmpty()) return;
    // The picker accepts files of any kind, so the file is decoded here to prove it is an image.
    // One that fails does not replace the earlier choice.
    const QImage imagem(caminho);
    if (imagem.isNull()) {
        Msg::exclamation(QStringLiteral("O Ficheiro Indicado não é Válido!"));
        return;
    }
    m_ficheiros[size_t(qual)] = caminho;
    // Number 2, the signature, has no preview, so its work is done once the path is kept.
    QLabel *img = qual == 0 ? imgCAB : qual == 1 ? imgROD : nullptr;
    if (!img) return;
    img->setPixmap(QPixmap::fromImage(imagem));
    Tavik.Imagem_Ajustrar(img, LadoImagem, LadoImagem);
}

// Login and password are open for typing only with SQL authentication. Their text is not cleared
// when they are locked, and Gravar() still handles it.
void frmParamGeral::autenticacaoWTelvoria()
{
    const bool sql = optWTelvoria_ASQL->isChecked();
    for (QLineEdit *c : {txtWTelvoria_Login, txtWTelvoria_Password}) c->setEnabled(sql);
}

// Puts the focus on the first field of pages 0 to 4; the last page has no entry and is left alone.
// The index can be -1 when there is no current tab, and isVisible() keeps the page changes made
// while the window is being built from moving the focus.
void frmParamGeral::paginaMudou(int indice)
{
    QWidget *primeiros[] = {txtSede, txtCambio, txtLinha1, chkImpImgROD, txtWTelvoria_Servidor};
    if (indice >= 0 && indice < 5 && isVisible()) primeiros[indice]->setFocus();
}

// A double click on either preview fits its picture to the box again and goes no further. The cast
// holds because obj has just been compared with the two labels.
bool frmParamGeral::eventFilter(QObject *obj, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonDblClick && (obj == imgCAB || obj == imgROD)) {
        Tavik.Imagem_Ajustrar(static_cast<QLabel *>(obj), LadoImagem, LadoImagem);
        return true;
    }
    return QWidget::eventFilter(obj, e);
}
