#include "analyses/windows/frmImpMapaConfViaturas.h"

#include "common/cRegistry.h"
#include "common/controls/Edatas.h"
#include "common/controls/Inteiro.h"
#include "common/dialogs/CampoCodigo.h"
#include "common/utility/Tavik.h"
#include "core/MainMod.h"
#include "core/Textos.h"
#include "db/Connection.h"
#include "print/cPrinter.h"
#include "reports/Historico.h"
#include "reports/Relatorio.h"
#include "analyses/MapaImpressao.h"
#include "reportwindows/frmHistorico.h"
#include "ui/Dialogo.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

constexpr int TopoFiltrosMapa[10] = {240, 600, 960, 1320, 1680, 2040, 2520, 2880, 3240, 3600};

const char *const Quebras[] = {"chkQuebraEstab", "chkQuebraDepartamento", "chkQuebraSeccao", "chkMudaPag", "chkQuebraCateg"};

} // namespace

frmImpMapaConfViaturas::frmImpMapaConfViaturas(QWidget *parent) : QWidget(parent), m_janela(this, Nome)
{
    setWindowTitle(QStringLiteral("Mapa Configurável de Valores de Viaturas"));
    ssTabMain = Dialogo::cria<QTabWidget>(this, QStringLiteral("ssTabMain"), 120, 120, 9000, 6720);
    auto *fraFiltros = new QWidget;
    auto *fraQuebras = new QWidget;
    fraFiltros->setObjectName(QStringLiteral("fraPag0"));
    fraQuebras->setObjectName(QStringLiteral("fraPag1"));
    ssTabMain->addTab(fraFiltros, QStringLiteral("Filtros ( &1 )"));
    ssTabMain->addTab(fraQuebras, QStringLiteral("Quebras e Configuração ( &2 )"));

    QList<JanelaBase::Elo> ordem;
    for (int i = 0; i < 10; ++i) {
        const Historico::FiltroCodigo &f = Historico::catalogo()[size_t(i)];
        const auto c = CampoCodigo::cria(fraFiltros, {.nome = f.nome, .y = TopoFiltrosMapa[i], .x = 1590, .largura = 1215, .xBotao = 2850,
                                                     .xDescricao = 3210, .larguraDescricao = 5415, .legenda = f.legenda, .xLegenda = 90,
                                                     .larguraLegenda = 1500, .padrao = f.padrao,
                                                     .pesquisa = frmHistorico::pesquisa(f.filtro)});
        codigos[size_t(i)] = c.codigo;
        descricoes[size_t(i)] = c.descricao;
        c.descricao->setText(f.rotulo);
        ordem << c.codigo;
    }
    JanelaBase::semEsc(codigos[0]); // Esc in the vehicle box does nothing
    edatDataInicial = Dialogo::cria<Edatas>(fraFiltros, QStringLiteral("edatDataInicial"), 1590, 4200, 1455, 315);
    m_janela.rotulo(QStringLiteral("Data Inicial"), 90, 4215, 1455, 285, edatDataInicial, fraFiltros);
    edatDataFinal = Dialogo::cria<Edatas>(fraFiltros, QStringLiteral("edatDataFinal"), 5000, 4200, 1455, 315);
    m_janela.rotulo(QStringLiteral("Data Final"), 3800, 4215, 1155, 285, edatDataFinal, fraFiltros);
    ordem << edatDataInicial << edatDataFinal;

    const auto caixa = [&](QCheckBox *&chk, const char *nome, const char *texto, int y, int largura) {
        chk = Dialogo::cria<QCheckBox>(fraQuebras, QString::fromLatin1(nome), 120, y, largura, 255);
        chk->setText(QString::fromUtf8(texto));
    };
    caixa(chkQuebraEstab, "chkQuebraEstab", "Quebra por Estabelecimento", 120, 3600);
    caixa(chkQuebraDepartamento, "chkQuebraDepartamento", "Quebra por Departamento", 420, 3600);
    caixa(chkQuebraSeccao, "chkQuebraSeccao", "Quebra por Secção", 720, 3600);
    caixa(chkQuebraCateg, "chkQuebraCateg", "Quebra por Categoria de Viaturas", 1020, 3600);
    caixa(chkMudaPag, "chkMudaPag", "Muda de Página na Mudança de Estabelecimento, Departamento ou Secção", 1320, 8400);
    ssTabConfigura = Dialogo::cria<QTabWidget>(fraQuebras, QStringLiteral("ssTabConfigura"), 120, 1680, 8640, 4560);
    auto *fraModelos = new QWidget;
    auto *fraEditor = new QWidget;
    ssTabConfigura->addTab(fraModelos, QStringLiteral("Modelos Disponíveis ( &3 )"));
    ssTabConfigura->addTab(fraEditor, QStringLiteral("Configuração ( &4 )"));
    lvwModelos = Dialogo::cria<ListView>(fraModelos, QStringLiteral("lvwModelos"), 120, 120, 5500, 3600);
    JanelaBase::semEsc(lvwModelos);
    lvwModelos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cmdAdicionar = Dialogo::cria<QPushButton>(fraModelos, QStringLiteral("cmdAdicionar"), 5880, 120, 1455, 495, QStringLiteral("&Adicionar"));
    cmdAlterar = Dialogo::cria<QPushButton>(fraModelos, QStringLiteral("cmdAlterar"), 5880, 720, 1455, 495, QStringLiteral("&Alterar"));
    cmdEliminar = Dialogo::cria<QPushButton>(fraModelos, QStringLiteral("cmdEliminar"), 5880, 1320, 1455, 495, QStringLiteral("&Eliminar"));

    txtCodigo = Dialogo::cria<QLineEdit>(fraEditor, QStringLiteral("txtCodigo"), 1560, 120, 735, 285);
    txtCodigo->setMaxLength(4);
    m_janela.rotulo(QStringLiteral("Código :"), 120, 135, 1395, 285, txtCodigo, fraEditor);
    cmdProximoCodigo = Dialogo::cria<QPushButton>(fraEditor, QStringLiteral("cmdProximoCodigo"), 2340, 120, 375, 285, QStringLiteral("&P"));
    cmdProximoCodigo->setToolTip(QStringLiteral("Próximo Código"));
    txtDescricao = Dialogo::cria<QLineEdit>(fraEditor, QStringLiteral("txtDescricao"), 1560, 480, 4095, 285);
    txtDescricao->setMaxLength(50);
    m_janela.rotulo(QStringLiteral("Título :"), 120, 495, 1395, 285, txtDescricao, fraEditor);
    optPortrait = Dialogo::cria<QRadioButton>(fraEditor, QStringLiteral("optPortrait"), 5880, 120, 2400, 255);
    optPortrait->setText(QStringLiteral("Mapa em Retrato"));
    optLandscape = Dialogo::cria<QRadioButton>(fraEditor, QStringLiteral("optLandscape"), 5880, 480, 2400, 255);
    optLandscape->setText(QStringLiteral("Mapa em Paisagem"));
    optPortrait->setChecked(true);
    eintFontSize = Dialogo::cria<Inteiro>(fraEditor, QStringLiteral("eintFontSize"), 1560, 840, 735, 285);
    m_janela.rotulo(QStringLiteral("Tam. Fonte :"), 120, 855, 1395, 285, eintFontSize, fraEditor);
    lvwColunasDisp = Dialogo::cria<ListView>(fraEditor, QStringLiteral("lvwColunasDisp"), 120, 1500, 4920, 2520);
    lvwColunasDisp->setCheckBoxes(true);
    JanelaBase::semEsc(lvwColunasDisp);
    m_janela.rotulo(QStringLiteral("Colunas Disponíveis :"), 120, 1230, 2400, 255, lvwColunasDisp, fraEditor);
    cmdUp = Dialogo::cria<QPushButton>(fraEditor, QStringLiteral("cmdUp"), 5100, 1500, 420, 420, QStringLiteral("▲"));
    cmdDown = Dialogo::cria<QPushButton>(fraEditor, QStringLiteral("cmdDown"), 5100, 1980, 420, 420, QStringLiteral("▼"));
    eintComprimento = Dialogo::cria<Inteiro>(fraEditor, QStringLiteral("eintComprimento"), 6960, 1500, 735, 285);
    m_janela.rotulo(QStringLiteral("Comprimento :"), 5640, 1515, 1275, 285, eintComprimento, fraEditor);
    txtDescricaoColuna = Dialogo::cria<QLineEdit>(fraEditor, QStringLiteral("txtDescricaoColuna"), 6960, 1860, 1560, 285);
    txtDescricaoColuna->setMaxLength(30);
    m_janela.rotulo(QStringLiteral("Descrição :"), 5640, 1875, 1275, 285, txtDescricaoColuna, fraEditor);
    cmdGravar = Dialogo::cria<QPushButton>(fraEditor, QStringLiteral("cmdGravar"), 6960, 3525, 1455, 495, QStringLiteral("&Gravar"));

    const auto b = m_janela.botoesImpressao(6960, 8160, 6960, 975, [this] { imprime(); });
    cmdImprimir = b.imprimir;
    cmdFechar = b.fechar;
    m_janela.ordem(ordem);
    Dialogo::fixaTamanho(this, 9240, 7695);

    m_janela.liga(cmdAdicionar, [this] { adiciona(); });
    connect(cmdAlterar, &QAbstractButton::clicked, this, [this] { altera(); });
    m_janela.liga(cmdEliminar, [this] { elimina(); });
    m_janela.liga(cmdGravar, [this] {
        if (grava()) ssTabConfigura->setCurrentIndex(0);
    });
    connect(cmdProximoCodigo, &QAbstractButton::clicked, this, [this] { proximoCodigo(); });
    connect(cmdUp, &QAbstractButton::clicked, this, [this] { move(-1); });
    connect(cmdDown, &QAbstractButton::clicked, this, [this] { move(1); });
    connect(ssTabMain->tabBar(), &QTabBar::tabBarClicked, this, [this](int p) { paginaEscolhida(p); });
    connect(ssTabConfigura->tabBar(), &QTabBar::tabBarClicked, this, [this](int p) { paginaConfiguraEscolhida(p); });
    connect(lvwColunasDisp, &QAbstractItemView::clicked, this, [this] { colunaSeleccionada(); });
    connect(lvwColunasDisp->rows(), &ListViewModel::rowCheckChanged, this, [this](int r) {
        if (!m_aMostrar && r >= 0 && r < m_colunas.size()) m_colunas[r].marcada = lvwColunasDisp->rows()->isChecked(r);
    });
    connect(eintComprimento, &ControloEntrada::LostFocus, this, [this] {
        const int r = lvwColunasDisp->selectedRow();
        if (r < 0 || r >= m_colunas.size()) return;
        m_colunas[r].comprimento = eintComprimento->valor();
        lvwColunasDisp->rows()->setText(r, 1, QString::number(m_colunas[r].comprimento));
    });
    connect(txtDescricaoColuna, &QLineEdit::editingFinished, this, [this] {
        const int r = lvwColunasDisp->selectedRow();
        if (r < 0 || r >= m_colunas.size()) return;
        m_colunas[r].descricaoColuna = txtDescricaoColuna->text();
        lvwColunasDisp->rows()->setText(r, 2, m_colunas[r].descricaoColuna);
    });
    connect(txtCodigo, &QLineEdit::editingFinished, this, [this] {
        if (!txtCodigo->text().trimmed().isEmpty()) txtCodigo->setText(Textos::zerar(txtCodigo->text().trimmed(), 4));
    });
    if (JanelaBase::emRegisto()) return;

    eintFontSize->setMinimo(4);
    eintFontSize->setMaximo(14);
    eintFontSize->setValor(8);
    eintComprimento->setMinimo(1);
    eintComprimento->setMaximo(1000);
    eintComprimento->setValor(15);
    edatDataInicial->setConteudoAMD(Tavik.Data_Actual_PData_str({}, QStringLiteral("01"), QStringLiteral("01")));
    edatDataFinal->setConteudoAMD(Tavik.Data_Actual_PData_str({}, QStringLiteral("12"), QStringLiteral("31")));
    QCheckBox *const caixas[] = {chkQuebraEstab, chkQuebraDepartamento, chkQuebraSeccao, chkMudaPag, chkQuebraCateg};
    for (int i = 0; i < 5; ++i)
        caixas[i]->setChecked(cRegistry().GetString(Nome, QString::fromLatin1(Quebras[i])).value_or(QString()) == u"1");
    (void)Tavik.Cria_lvwLISTA(lvwModelos, QStringLiteral("Código,1500/Descrição,3500/"));
    (void)Tavik.Cria_lvwLISTA(lvwColunasDisp, QStringLiteral("Campo,2000/Comp.,705,D/Descrição,1590/Ordem,0,D/"));
    carregaModelos();
}

void frmImpMapaConfViaturas::carregaModelos(const QString &seleccionar)
{
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return;
    const auto l = MapaConf::modelos(cn);
    if (!l) {
        Msg::erro(l.error());
        return;
    }
    m_modelos = *l;
    lvwModelos->rows()->clearRows();
    int escolhida = m_modelos.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_modelos.size(); ++i) {
        lvwModelos->addRow(m_modelos[i].first, {m_modelos[i].second});
        if (m_modelos[i].first == seleccionar) escolhida = i;
    }
    lvwModelos->setSelectedRow(escolhida);
}

void frmImpMapaConfViaturas::mostraColunas(int seleccionada)
{
    m_aMostrar = true;
    ListViewModel *l = lvwColunasDisp->rows();
    l->clearRows();
    for (const MapaConf::Coluna &c : std::as_const(m_colunas)) {
        const std::optional<int> i = MapaConf::indice(c.campo);
        const int r = l->addRow({i ? MapaConf::catalogo()[*i].legenda : c.campo, QString::number(c.comprimento), c.descricaoColuna, c.ordem});
        l->setChecked(r, c.marcada);
    }
    m_aMostrar = false;
    lvwColunasDisp->setSelectedRow(m_colunas.isEmpty() ? -1 : std::clamp(seleccionada, 0, int(m_colunas.size()) - 1));
    colunaSeleccionada();
}

void frmImpMapaConfViaturas::colunaSeleccionada()
{
    const int r = lvwColunasDisp->selectedRow();
    if (r < 0 || r >= m_colunas.size()) return;
    eintComprimento->setValor(m_colunas[r].comprimento);
    txtDescricaoColuna->setText(m_colunas[r].descricaoColuna);
}

void frmImpMapaConfViaturas::mostraEditor()
{
    ssTabMain->setCurrentIndex(1);
    ssTabConfigura->setCurrentIndex(1);
}

bool frmImpMapaConfViaturas::carregaModelo()
{
    const int r = lvwModelos->selectedRow();
    if (r < 0 || r >= m_modelos.size()) return false;
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return false;
    const auto c = MapaConf::carrega(cn, m_modelos[r].first);
    if (!c) {
        Msg::erro(c.error());
        return false;
    }
    if (c->cabecalho) {
        txtCodigo->setText(c->cabecalho->codigo);
        txtDescricao->setText(c->cabecalho->descricao);
        if (c->cabecalho->orientacaoLida) (*c->cabecalho->orientacaoLida == 1 ? optLandscape : optPortrait)->setChecked(true);
        eintFontSize->setValor(c->cabecalho->fontSize);
    }
    m_colunas = c->colunas;
    mostraColunas(0);
    return true;
}

void frmImpMapaConfViaturas::adiciona()
{
    if (m_modelos.isEmpty() || Msg::alert(QStringLiteral("Pretende Carregar Selecção?"), {QStringLiteral("Não"), QStringLiteral("Sim")}) != 2) {
        m_colunas = MapaConf::colunasDoCatalogo();
        mostraColunas(0);
    } else {
        (void)carregaModelo();
    }
    mostraEditor();
    txtCodigo->setEnabled(true);
    proximoCodigo();
    txtDescricao->clear();
    QApplication::processEvents();
    txtCodigo->setFocus();
}

void frmImpMapaConfViaturas::altera()
{
    if (m_modelos.isEmpty()) return;
    txtCodigo->setEnabled(false);
    (void)carregaModelo();
    mostraEditor();
}

bool frmImpMapaConfViaturas::grava()
{
    const QString codigo = txtCodigo->text().trimmed();
    if (codigo.isEmpty()) {
        Msg::critical(QStringLiteral("Não pode gravar a configuração sem indicar o código!"));
        return false;
    }
    if (std::none_of(m_colunas.cbegin(), m_colunas.cend(), [](const MapaConf::Coluna &c) { return c.marcada; })) {
        Msg::exclamation(QStringLiteral("Não Indicou Colunas para impressão do Mapa!"));
        mostraEditor();
        lvwColunasDisp->setFocus();
        return false;
    }
    if (txtDescricao->text().trimmed().isEmpty() &&
        Msg::alert(QStringLiteral("Não indicou título para a listagem:"), {QStringLiteral("Voltar"), QStringLiteral("Continuar")}) != 2) {
        mostraEditor();
        txtDescricao->setFocus();
        return false;
    }
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return false;
    const MapaConf::Modelo m{codigo, txtDescricao->text(), eintFontSize->valor(), optPortrait->isChecked() ? 0 : 1, m_colunas};
    const auto r = MapaConf::grava(cn, txtCodigo->isEnabled() ? QStringLiteral("N") : QStringLiteral("A"), m, MainMod::Utilizador,
                                   QDateTime::currentDateTime());
    if (!r) {
        Msg::erro(r.error(), Msg::Forma::NumeroTraco);
        return false;
    }
    if (*r == MapaConf::Gravado::JaExiste) {
        Msg::critical(QStringLiteral("Registo Já Existente!"));
        mostraEditor();
        txtCodigo->setFocus();
        return false;
    }
    carregaModelos(codigo);
    return true;
}

void frmImpMapaConfViaturas::elimina()
{
    const QList<int> seleccionadas = lvwModelos->selectedRows();
    if (m_modelos.isEmpty() || seleccionadas.isEmpty()) {
        lvwModelos->setFocus();
        return;
    }
    const QString texto = seleccionadas.size() == 1
                              ? QStringLiteral("Pretende Eliminar o Registo '") + m_modelos[seleccionadas[0]].first + QStringLiteral(" - ") +
                                    m_modelos[seleccionadas[0]].second + u'?'
                              : QStringLiteral("Seleccionou Vários Registos\nTem a Certeza que quer eliminar?");
    if (!Msg::confirmDelete(texto, QStringLiteral("Confirmar Eliminação :"))) {
        lvwModelos->setFocus();
        return;
    }
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return;
    QStringList codigosEliminar;
    for (int r : seleccionadas) codigosEliminar << m_modelos[r].first;
    const auto falhas = MapaConf::elimina(cn, codigosEliminar);
    // A layout whose delete failed stays listed, with its error shown.
    for (const auto &[codigo, erro] : falhas) Msg::erro(erro);
    carregaModelos();
    lvwModelos->setFocus();
}

void frmImpMapaConfViaturas::proximoCodigo()
{
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return;
    const auto p = MapaConf::proximoCodigo(cn);
    if (!p) {
        Msg::erro(p.error());
        return;
    }
    txtCodigo->setText(*p);
    if (txtCodigo->hasFocus()) txtCodigo->selectAll();
}

void frmImpMapaConfViaturas::move(int passo)
{
    const int r = lvwColunasDisp->selectedRow(), destino = r + passo;
    if (r < 0 || destino < 0 || destino >= m_colunas.size()) {
        lvwColunasDisp->setFocus();
        return;
    }
    m_colunas.swapItemsAt(r, destino);
    mostraColunas(destino);
    lvwColunasDisp->setFocus();
}

void frmImpMapaConfViaturas::paginaEscolhida(int pagina)
{
    ssTabMain->setCurrentIndex(pagina);
    if (pagina == 0) codigos[0]->setFocus();
    else chkQuebraEstab->setFocus();
}

void frmImpMapaConfViaturas::paginaConfiguraEscolhida(int pagina)
{
    if (pagina == 0) {
        ssTabConfigura->setCurrentIndex(0);
        lvwModelos->setFocus();
        return;
    }
    if (!m_modelos.isEmpty()) altera();
    else if (JanelaBase::portao(Nome, QStringLiteral("cmdAdicionar"), JanelaBase::alteraDados(QStringLiteral("cmdAdicionar")), true)) adiciona();
    else return;
    (txtCodigo->isEnabled() ? static_cast<QWidget *>(txtCodigo) : txtDescricao)->setFocus();
}

void frmImpMapaConfViaturas::imprime()
{
    QCheckBox *const caixas[] = {chkQuebraEstab, chkQuebraDepartamento, chkQuebraSeccao, chkMudaPag, chkQuebraCateg};
    for (int i = 0; i < 5; ++i)
        cRegistry().SaveString(Nome, QString::fromLatin1(Quebras[i]), caixas[i]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    if (m_modelos.isEmpty()) {
        Msg::information(QStringLiteral("Não Existem modelos Configurados!"));
        ssTabMain->setCurrentIndex(1);
        ssTabConfigura->setCurrentIndex(0);
        lvwModelos->setFocus();
        return;
    }
    if (ssTabMain->currentIndex() == 1 && ssTabConfigura->currentIndex() == 1) {
        if (!JanelaBase::portao(Nome, QStringLiteral("cmdGravar"), true, true) || !grava()) return;
    } else if (!carregaModelo()) {
        return;
    }
    if (std::none_of(m_colunas.cbegin(), m_colunas.cend(), [](const MapaConf::Coluna &c) { return c.marcada; })) {
        Msg::critical(QStringLiteral("Não Existem colunas definidas para impressão!"));
        mostraEditor();
        return;
    }
    MapaConf::Pedido p{edatDataInicial->ConteudoAMD(), edatDataFinal->ConteudoAMD(), {}, chkQuebraEstab->isChecked(),
                       chkQuebraDepartamento->isChecked(), chkQuebraSeccao->isChecked(), chkQuebraCateg->isChecked()};
    for (int i = 0; i < 10; ++i)
        if (!codigos[size_t(i)]->text().trimmed().isEmpty())
            p.selecao.append({Historico::catalogo()[size_t(i)].coluna.section(u'.', -1), codigos[size_t(i)]->text()});
    const MapaConf::Mapa m{MainMod::EmpresaSeleccionada, txtDescricao->text(), eintFontSize->valor(), m_colunas,
                           p.quebraEstabelecimento, p.quebraDepartamento, p.quebraSeccao, chkMudaPag->isChecked(), p.quebraCategoria};
    // No vehicle: nothing printed and nothing said.
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return;
    const Result<QList<MapaConf::LinhaMapa>> linhas = MapaConf::consulta(cn, p);
    if (!linhas) {
        Msg::erro(linhas.error());
        return;
    }
    if (linhas->isEmpty()) return;
    // The run's reader makes and checks every amount it prints, before the destination question.
    Relatorio::corre<MapaConf::Folha>(
        {.titulo = windowTitle(), .janela = *this, .base = Relatorio::Base::Nenhuma, .orientacao = optPortrait->isChecked() ? 0 : 1,
         .saltoAntesDoFim = 19, .semRegistos = {}, .audita = false},
        [&](DbConnection &) { return MapaConf::prepara(m, *linhas); },
        [&](cPrinter &prt, const MapaConf::Folha &f) { return MapaConf::desenha(prt, m, f); });
}
