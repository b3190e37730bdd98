/*
 * Edits one trip of a vehicle: dates, driver, service, itinerary and counter readings, with
 * distance, consumption and cost worked out from them. ShowIns sets the origin and runs the form;
 * prepara fills it and remembers both the stored figures and what the fields show of them; the
 * leave handlers recompute; verifica and grava finish the save. m_lido carries the exact figures
 * past the rounding of the fields, and m_mexido tells whether an altered trip may be recomputed.
 * The form opens from the vehicle's panel or from a calendar day, and registaJanela connects it to
 * both.
 */
#include "movements/frmTabViaturas_TrabalhoINS.h"

#include "common/dialogs/CampoCodigo.h"
#include "common/EDiv.h"
#include "common/Janelas.h"
#include "common/controls/Edatas.h"
#include "common/controls/Inteiro.h"
#include "common/controls/Valor.h"
#include "common/dialogs/AoSair.h"
#include "common/lookups/PesquisaTabelas.h"
#include "common/utility/Tavik.h"
#include "core/ErrorBox.h"
#include "core/Messages.h"
#include "db/Connection.h"
#include "events/JanelaDia.h"
#include "movements/data/DadosTrabalhos.h"
#include "movements/RegrasTrabalhos.h"
#include "movements/frmTabViaturas_Trabalho.h"
#include "ui/Dialogo.h"
#include "vehicle/Auto.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
constexpr int XCampo = 2040, LarguraLegenda = 1875;
} // namespace

// Creates and places the fields, then the order, then the handlers. What depends on the vehicle or
// on the mode, such as units and locked fields, is left to prepara.
frmTabViaturas_TrabalhoINS::frmTabViaturas_TrabalhoINS(QWidget *parent) : EditorMovimento(Nome, Titulo, parent)
{
    auto legenda = [this](const char *texto, int y, QWidget *para) {
        return janela().rotulo(QString::fromUtf8(texto), 120, y, LarguraLegenda, 285, para);
    };
    auto barra = [this](int x, int y) { janela().rotulo(QStringLiteral("/"), x, y, 120, 285); };
    edatData = Dialogo::cria<Edatas>(this, QStringLiteral("edatData"), XCampo, 120, 1455, 285);
    legenda("Data/Hora Início", 120, edatData);
    barra(3540, 120);
    txtHoraIda = Dialogo::cria<QLineEdit>(this, QStringLiteral("txtHoraIda"), 3720, 120, 735, 285);
    edatDataFinal = Dialogo::cria<Edatas>(this, QStringLiteral("edatDataFinal"), XCampo, 480, 1455, 285);
    legenda("Data/Hora Fim", 480, edatDataFinal);
    barra(3540, 480);
    txtHoraVolta = Dialogo::cria<QLineEdit>(this, QStringLiteral("txtHoraVolta"), 3720, 480, 735, 285);
    lblDescViatura = Dialogo::cria<QLabel>(this, QStringLiteral("lblDescViatura"), 4620, 120, 3915, 645);
    lblDescViatura->setWordWrap(true);
    // Stays hidden unless the form comes from the calendar, where no vehicle panel is behind it to
    // say which vehicle this is.
    lblDescViatura->setVisible(false);
    eintNumDiasPrevistos = Dialogo::cria<Inteiro>(this, QStringLiteral("eintNumDiasPrevistos"), XCampo, 840, 855, 285);
    eintNumDiasPrevistos->setMinimo(0);
    eintNumDiasPrevistos->setMaximo(10000);
    legenda("Nº Dias Prev. Execu.", 840, eintNumDiasPrevistos);
    // Gives the three code fields one geometry and sets the member pointers through references.
    // With XCampo at 2040 the button falls at 3270 and the description at 3600; only the
    // description's width varies, as the itinerary leaves room for its distance.
    auto codigo = [&](const char *nome, const char *texto, int y, int largura, QLineEdit *&txt, QPushButton *&cmd, QLabel *&lbl) {
        CampoCodigo::cria(this,
                          {.nome = QString::fromLatin1(nome), .y = y, .x = XCampo, .largura = 1215, .xBotao = XCampo + 1230,
                           .larguraBotao = 300, .xDescricao = XCampo + 1560, .larguraDescricao = largura,
                           .legenda = QString::fromUtf8(texto), .larguraLegenda = LarguraLegenda, .foco = Qt::StrongFocus},
                          txt, cmd, lbl);
    };
    codigo("Condutor", "Condutor", 1200, 4935, txtCondutor, cmdCondutor, lblCondutor);
    codigo("TipoServico", "Tipo de Serviço", 1560, 4935, txtTipoServico, cmdTipoServico, lblTipoServico);
    codigo("Itinerario", "Itinerário", 1920, 3255, txtItinerario, cmdItinerario, lblItinerario);
    lblItinerarioKM = Dialogo::cria<QLabel>(this, QStringLiteral("lblItinerarioKM"), 6900, 1920, 1635, 285);
    lblItinerarioKM->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblItinerarioKM->setFrameShape(QFrame::Panel);
    lblItinerarioKM->setFrameShadow(QFrame::Sunken);
    // The decimals decide more than the look: a field gives back its rounded figure, so grava has
    // to compare against what was shown. Readings and total take one decimal, consumption and cost
    // two, the previous count none.
    auto valor = [this](const char *nome, int x, int y, int decimais) {
        auto *v = Dialogo::cria<Valor>(this, QString::fromLatin1(nome), x, y, 1455, 285);
        v->setDecimais(decimais);
        v->setProperty("Comprimento", 18);
        return v;
    };
    evalKmSaida = valor("evalKmSaida", XCampo, 2280, 1);
    lblUnidadeSaida = legenda("Leitura Saída", 2280, evalKmSaida);
    evalKmEntrada = valor("evalKmEntrada", XCampo, 2640, 1);
    lblUnidadeEntrada = legenda("Leitura Entrada", 2640, evalKmEntrada);
    evalNumKilometros = valor("evalNumKilometros", XCampo, 3000, 1);
    lblUnidadeTotal = legenda("Total", 3000, evalNumKilometros);
    evalConsumo = valor("evalConsumo", 7080, 2280, 2);
    janela().rotulo(QStringLiteral("Consumo"), 5880, 2280, 1155, 285, evalConsumo);
    evalCusto = valor("evalCusto", 7080, 2640, 2);
    janela().rotulo(QStringLiteral("Custo"), 5880, 2640, 1155, 285, evalCusto);
    lblUnidadeSaida->setObjectName(QStringLiteral("lblUnidadeSaida"));
    lblUnidadeEntrada->setObjectName(QStringLiteral("lblUnidadeEntrada"));
    lblUnidadeTotal->setObjectName(QStringLiteral("lblUnidadeTotal"));
    evalNumKilometrosAnterior = valor("evalNumKilometrosAnterior", 7080, 3360, 0);
    // The design's dashes run up to the field; the label shows what fits.
    QLabel *anterior = janela().rotulo(
        QStringLiteral("Última contagem do Contador Anterior ---------------------------------------------------------------------------->"),
        120, 3360, 6900, 285, evalNumKilometrosAnterior);
    anterior->setObjectName(QStringLiteral("Label2"));
    anterior->setWordWrap(false);
    anterior->setMinimumWidth(0);
    // These four are worked out or carried over and not typed, so they are closed to the user.
    // verifica therefore points to the entry reading when the total is wrong.
    for (Valor *v : {evalNumKilometros, evalNumKilometrosAnterior, evalConsumo, evalCusto}) {
        v->setEnabled(false);
        v->setProperty("Tag", QStringLiteral("2"));
    }
    txtObservacao = Dialogo::cria<QPlainTextEdit>(this, QStringLiteral("txtObservacao"), XCampo, 3720, 6495, 855);
    legenda("Observação", 3720, txtObservacao);
    cmdMaisDeUmMes = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdMaisDeUmMes"), 120, 4680, 3735, 615,
                                                 QStringLiteral("&Lançamento Superior a um Mês"));
    cmdMaisDeUmMes->setToolTip(QStringLiteral("Permitir Lançar registos com mais de um mês face ao último lançamento"));
    cmdEvento = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdEvento"), 4560, 4680, 1215, 615, QStringLiteral("E&vento"));
    cmdGravar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdGravar"), 6000, 4680, 1215, 615, QStringLiteral("&Gravar"));
    cmdCancelar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdCancelar"), 7320, 4680, 1215, 615, QStringLiteral("&Cancelar"));
    janela().ordem({edatData, txtHoraIda, edatDataFinal, txtHoraVolta, eintNumDiasPrevistos, txtCondutor,
                    txtTipoServico, txtItinerario, evalKmSaida, evalKmEntrada, txtObservacao, cmdGravar, cmdCancelar});
    cmdMaisDeUmMes->setProperty("Tag", QStringLiteral("1"));
    // The event is made in every mode, also before the work is saved.
    cmdEvento->setProperty("Tag", QStringLiteral("2"));
    JanelaBase::semEsc(edatData);

    defineGravar(cmdGravar, true, true);
    defineCancelar(cmdCancelar);
    // Connected apart from the other buttons because MaisDeUmMes makes its own access check before
    // it grants anything.
    janela().ligaComPortaoProprio(cmdMaisDeUmMes, [this] { MaisDeUmMes(); });
    connect(cmdEvento, &QPushButton::clicked, this, &frmTabViaturas_TrabalhoINS::Evento);

    // The lookups return true when the code is refused, while the leave check wants true to let
    // the focus go, hence the negation. The same holds for the service type.
    AoSair::verifica(txtCondutor, [this] { return !PesquisaTabelas.Condutores(txtCondutor, lblCondutor, false, {}, viatura()); });
    connect(cmdCondutor, &QPushButton::clicked, this,
            [this] { PesquisaTabelas.Condutores(txtCondutor, lblCondutor, true, {}, viatura()); });
    AoSair::verifica(txtTipoServico,
                     [this] { return !PesquisaTabelas.TiposServicos(txtTipoServico, lblTipoServico, false, {}, viatura()); });
    connect(cmdTipoServico, &QPushButton::clicked, this,
            [this] { PesquisaTabelas.TiposServicos(txtTipoServico, lblTipoServico, true, {}, viatura()); });
    AoSair::verifica(txtItinerario, [this] { return validaItinerario(); });
    // Picking from the list fills the code without the field being left, so the leave check is
    // called here to bring in the distance and the consumption.
    connect(cmdItinerario, &QPushButton::clicked, this, [this] {
        if (!PesquisaTabelas.Itinerarios(txtItinerario, lblItinerario, true, {})) validaItinerario();
    });
    AoSair::verifica(txtHoraIda, [this] { return EDiv.FormataHora(txtHoraIda, HoraZero); });
    AoSair::verifica(txtHoraVolta, [this] { return EDiv.FormataHora(txtHoraVolta, HoraZero); });
    // Only a start that differs from the last one seen marks the trip as changed; passing through
    // the field with Tab does not. The mark has to be set before CalculaConsumos, which otherwise
    // leaves an altered trip alone.
    connect(edatData, &ControloEntrada::LostFocus, this, [this] {
        if (edatData->ConteudoAMD() != m_inicioVisto) m_mexido = true;
        m_inicioVisto = edatData->ConteudoAMD();
        CalculaConsumos();
    });
    // The handler's result is turned round: an end date that is not valid cancels the leave and
    // keeps the focus.
    connect(edatDataFinal, &ControloEntrada::Validate, this, [this](bool &cancela) { cancela = !validaDataFinal(); });
    connect(eintNumDiasPrevistos, &ControloEntrada::Validate, this, [this](bool &) { diasValidados(); });
    // Both readings share one handler, since a change in either moves the total.
    connect(evalKmSaida, &Valor::evalLostFocus, this, &frmTabViaturas_TrabalhoINS::leituraDeixada);
    connect(evalKmEntrada, &Valor::evalLostFocus, this, &frmTabViaturas_TrabalhoINS::leituraDeixada);
    Dialogo::fixaTamanho(this, 8655, 5415);
}

// Runs the form and returns when it closes. The day window is kept only for a calendar call whose
// parent really is one; otherwise m_dia stays null and grava updates no day list. The revision
// check runs after the form has closed, and is left out only when it did not open or its last
// write failed.
JanelaEditor::Resultado frmTabViaturas_TrabalhoINS::ShowIns(QWidget *pai, const QString &modo, const QString &viatura,
                                                            qint64 numRegisto, bool calendario, const QString &data,
                                                            const OrigemMovimento *origem)
{
    frmTabViaturas_TrabalhoINS e(pai);
    e.m_calendario = calendario;
    e.m_data = data;
    e.m_dia = calendario ? dynamic_cast<JanelaDia *>(pai) : nullptr;
    // The calendar knows only the vehicle's code. The other parts stay empty, and prepara takes
    // the empty title as the sign to fill in description and plate.
    if (origem) e.defineOrigem(*origem);
    else e.defineOrigem({viatura, {}, {}, {}});
    e.defineRegisto(modo, numRegisto);
    const Resultado r = e.executa();
    if (r != Resultado::NaoAberto && !e.m_falhouEscrita) e.verificaRevisao();
    return r;
}

// Has to run before either window asks for the editor. The panel then hands over its full origin
// and no date; the calendar hands over its day, which fixes the start.
void frmTabViaturas_TrabalhoINS::registaJanela()
{
    Janelas::registaSoCatalogo(Nome, [](QWidget *) { return new frmTabViaturas_TrabalhoINS; });
    frmTabViaturas_Trabalho::defineEditor([](frmTabViaturas_Trabalho &painel, const QString &modo, qint64 n) {
        // The copy outlives the call, because ShowIns returns only after the form is closed, so
        // passing its address is enough.
        const OrigemMovimento o = painel.origem();
        ShowIns(&painel, modo, o.viatura, n, false, QString(), &o);
    });
    JanelaDia::defineEditorTrabalho([](QWidget *dia, const QString &modo, const QString &viatura, qint64 n, const QString &data) {
        ShowIns(dia, modo, viatura, n, true, data);
    });
}

// Readies the form in a fixed order: marks reset, vehicle read, origin completed, units set,
// stored row shown, and last the fields read back for later comparison. An error in any read ends
// the opening.
Status frmTabViaturas_TrabalhoINS::prepara()
{
    // The permission for more than a month and the change mark belong to one opening and must not
    // pass to the next.
    m_ignora30Dias = false;
    m_mexido = false;
    m_falhouEscrita = false;
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return recusa();
    const Result<std::optional<DadosTrabalhos::Viatura>> v = DadosTrabalhos::viatura(cn, viatura());
    if (!v) return v.error();
    cn.close();
    // A vehicle that is not found gives empty texts, no unit and a previous count of zero instead
    // of stopping the form.
    const DadosTrabalhos::Viatura vi = v->value_or(DadosTrabalhos::Viatura{});
    if (origem().titulo.isEmpty()) {
        // Not from the panel: the audit line names the vehicle itself, under this editor's caption.
        defineOrigem({viatura(), vi.descricao, vi.matricula, {}});
        defineTituloNoLog(Titulo);
    }
    if (m_calendario) {
        lblDescViatura->setText(viatura() + QStringLiteral(" - ") + vi.descricao);
        lblDescViatura->setVisible(true);
    }
    // A day chosen in the calendar cannot be changed here. When a trip is altered, its stored
    // start replaces this date further down, but the field stays locked.
    if (!m_data.isEmpty()) {
        edatData->setConteudoAMD(m_data);
        edatData->setEnabled(false);
    }
    // An altered trip keeps its itinerary; it would have to be recorded anew to change it.
    if (modo() == u"A") {
        txtItinerario->setEnabled(false);
        cmdItinerario->setEnabled(false);
    }
    // Set before the row is shown, because mostraDistanciaItinerario puts the unit after the
    // distance.
    m_unidade = vi.unidade;
    lblUnidadeSaida->setText(QStringLiteral("Leitura Saída - ") + m_unidade);
    lblUnidadeEntrada->setText(QStringLiteral("Leitura Entrada - ") + m_unidade);
    lblUnidadeTotal->setText(QStringLiteral("Total de ") + m_unidade);
    // Starting values, which also remain for a stored trip whose hours are Null.
    txtHoraIda->setText(HoraZero);
    txtHoraVolta->setText(HoraZero);
    lblItinerarioKM->setText(QStringLiteral("0 ") + m_unidade);

    const Result<std::optional<Linha>> r = leMovimento(Tabela);
    if (!r) return r.error();
    m_lido = {};
    // A new trip takes the count of the earlier counter from the vehicle. A stored one keeps its
    // own count, so a counter changed since then does not shift its readings.
    if (!*r) {
        m_lido.anterior = vi.totalUnidadesAnterior;
        evalNumKilometrosAnterior->setValor(m_lido.anterior);
    } else {
        const Linha &l = **r;
        // A Null amount is read as zero, so the sums below need no case of their own for it.
        auto montante = [&](const char *c) { return l.montante(QString::fromLatin1(c)).value_or(Money()); };
        edatData->setConteudoAMD(l.texto(QStringLiteral("Data")));
        eintNumDiasPrevistos->setValor(l.texto(QStringLiteral("NumDiasPrevistos")).toInt());
        edatDataFinal->setConteudoAMD(l.texto(QStringLiteral("DataFinal")));
        if (!l.nulo(QStringLiteral("HoraIda"))) txtHoraIda->setText(l.texto(QStringLiteral("HoraIda")));
        if (!l.nulo(QStringLiteral("HoraVolta"))) txtHoraVolta->setText(l.texto(QStringLiteral("HoraVolta")));
        mostraCodigoGuardado(txtCondutor, l.texto(QStringLiteral("Condutor")),
                             [this] { return PesquisaTabelas.Condutores(txtCondutor, lblCondutor, false, {}, viatura()); },
                             {lblCondutor});
        mostraCodigoGuardado(txtTipoServico, l.texto(QStringLiteral("TipoServico")),
                             [this] { return PesquisaTabelas.TiposServicos(txtTipoServico, lblTipoServico, false, {}, viatura()); },
                             {lblTipoServico});
        mostraCodigoGuardado(txtItinerario, l.texto(QStringLiteral("Itinerario")),
                             [this] { return PesquisaTabelas.Itinerarios(txtItinerario, lblItinerario, false, {}); },
                             {lblItinerario});
        if (!txtItinerario->text().trimmed().isEmpty()) mostraDistanciaItinerario();
        // Rows of the trip register have no previous count: 0.
        m_lido.anterior = montante("NumKilometrosAnterior");
        // The row holds cumulative readings, the form shows those of the present counter;
        // doContador goes one way and cumulativa, in grava, goes back. Both need the same previous
        // count, which is why it is read first. The caption is passed so that a failure can name
        // its field.
        const Result<Money> saida = ErrorBox::cabe(RegrasTrabalhos::doContador(montante("KmSaida"), m_lido.anterior), QStringLiteral("A «%1»").arg(lblUnidadeSaida->text()));
        if (!saida) return saida.error();
        const Result<Money> entrada = ErrorBox::cabe(RegrasTrabalhos::doContador(montante("KmEntrada"), m_lido.anterior), QStringLiteral("A «%1»").arg(lblUnidadeEntrada->text()));
        if (!entrada) return entrada.error();
        m_lido.saida = *saida;
        m_lido.entrada = *entrada;
        m_lido.distancia = montante("NumKilometros");
        m_lido.consumo = montante("Consumo");
        m_lido.custo = montante("Custo");
        evalKmSaida->setValor(m_lido.saida);
        evalKmEntrada->setValor(m_lido.entrada);
        evalNumKilometrosAnterior->setValor(m_lido.anterior);
        evalNumKilometros->setValor(m_lido.distancia);
        evalConsumo->setValor(m_lido.consumo);
        evalCusto->setValor(m_lido.custo);
        txtObservacao->setPlainText(l.texto(QStringLiteral("Observacao")));
    }
    // Read back from the fields and not copied from the row, as the fields may have rounded. The
    // first three serve to notice a change; the ones in m_lido let grava recognise a figure left
    // untouched.
    m_inicioVisto = edatData->ConteudoAMD();
    m_saidaVista = evalKmSaida->valor();
    m_entradaVista = evalKmEntrada->valor();
    m_lido.saidaMostrada = m_saidaVista;
    m_lido.entradaMostrada = m_entradaVista;
    m_lido.distanciaMostrada = evalNumKilometros->valor();
    return {};
}

// Shows the itinerary's distance beside it, for information: the trip's total comes from the
// readings. False means the distance could not be read, and the user has been told already.
bool frmTabViaturas_TrabalhoINS::mostraDistanciaItinerario()
{
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return false;
    const Result<Money> d = DadosTrabalhos::distanciaItinerario(cn, txtItinerario->text());
    if (!d) {
        Msg::erro(d.error(), Msg::Forma::NumeroLinha);
        return false;
    }
    lblItinerarioKM->setText(EDiv.FDNum(*d, 2).trimmed() + u' ' + m_unidade);
    return true;
}

// Only a refused code holds the focus. If the code is good but its distance cannot be read, the
// field may still be left, just without new consumption figures.
bool frmTabViaturas_TrabalhoINS::validaItinerario()
{
    if (PesquisaTabelas.Itinerarios(txtItinerario, lblItinerario, false, {})) return false;
    // A new trip's total goes back to zero with every check of the itinerary, until a reading is
    // left and leituraDeixada computes it again. A save in between is refused by verifica, which
    // sends the user to the entry reading.
    if (novo()) evalNumKilometros->setValor(Money());
    if (!mostraDistanciaItinerario()) return true;
    CalculaConsumos();
    return true;
}

// Proposes the end from the start and the days planned. An altered trip keeps its end; in a new
// one the proposal replaces what was there, unless no date can be worked out.
void frmTabViaturas_TrabalhoINS::diasValidados()
{
    if (!novo()) return;
    const QString fim = RegrasTrabalhos::dataFinal(edatData->ConteudoAMD(), eintNumDiasPrevistos->valor());
    if (!fim.isEmpty()) edatDataFinal->setConteudoAMD(fim);
}

// Fills a blank end before judging it. A new trip tries the planned days first; failing that, or
// in an altered trip, the end becomes the start. Started on 10 May with a blank end, an altered
// trip ends on 10 May; with 9 May typed it is refused and the focus stays.
bool frmTabViaturas_TrabalhoINS::validaDataFinal()
{
    const QString inicio = edatData->ConteudoAMD();
    if (novo() && edatDataFinal->ConteudoAMD().trimmed().isEmpty()) {
        const QString fim = RegrasTrabalhos::dataFinal(inicio, eintNumDiasPrevistos->valor());
        if (!fim.isEmpty()) edatDataFinal->setConteudoAMD(fim);
    }
    if (edatDataFinal->ConteudoAMD().trimmed().isEmpty() && !inicio.trimmed().isEmpty()) edatDataFinal->setConteudoAMD(inicio);
    if (RegrasTrabalhos::finalAnterior(inicio, edatDataFinal->ConteudoAMD())) {
        Msg::critical(RegrasTrabalhos::TextoFinalAnterior);
        return false;
    }
    return true;
}

void frmTabViaturas_TrabalhoINS::leituraDeixada()
{
    // Compared with the last values seen, before these are renewed, so that only a real change
    // lets an altered trip be recomputed.
    if (evalKmSaida->valor() != m_saidaVista || evalKmEntrada->valor() != m_entradaVista) m_mexido = true;
    m_saidaVista = evalKmSaida->valor();
    m_entradaVista = evalKmEntrada->valor();
    // Total is entry less exit: 1050.0 and 1000.5 give 49.5. An exit above the entry gives a
    // negative total, which is shown all the same and refused only by verifica. If the difference
    // fails, the old total and figures remain.
    const Result<Money> d = ErrorBox::cabe(Money::diferenca(evalKmEntrada->valor(), evalKmSaida->valor()), QStringLiteral("O «%1»").arg(lblUnidadeTotal->text()));
    if (!d) return ErrorBox::Erros(d.error());
    evalNumKilometros->setValor(*d);
    CalculaConsumos();
}

// Takes the vehicle's consumption and cost per unit of distance and applies each to the trip's
// total. An error leaves the earlier figures in place.
void frmTabViaturas_TrabalhoINS::CalculaConsumos()
{
    // An altered work keeps its stored figures until its distance or its start moves.
    if (modo() == u"V" || (!novo() && !m_mexido)) return;
    const Money distancia = evalNumKilometros->valor();
    // With an itinerary but no total yet, the itinerary's distance is shown again first; if it
    // cannot be read, the rest is given up.
    if (novo() && !txtItinerario->text().trimmed().isEmpty() && distancia <= Money())
        if (!mostraDistanciaItinerario()) return;
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return;
    // Both rates are asked up to the trip's start, which is why moving the start makes the figures
    // out of date. They share one connection.
    const QString ate = edatData->ConteudoAMD();
    const Result<Money> consumo = Auto.ConsumoPorKm(viatura(), QString(), ate, &cn);
    if (!consumo) return ErrorBox::Erros(consumo.error());
    const Result<Money> custo = Auto.CustoPorKm(viatura(), QString(), ate, &cn);
    if (!custo) return ErrorBox::Erros(custo.error());
    // The fields show two decimals; the row takes the four computed.
    const Result<Money> c1 = ErrorBox::cabe(RegrasTrabalhos::custo(distancia, *consumo), QStringLiteral("O consumo do trabalho"));
    if (!c1) return ErrorBox::Erros(c1.error());
    const Result<Money> c2 = ErrorBox::cabe(RegrasTrabalhos::custo(distancia, *custo), QStringLiteral("O custo do trabalho"));
    if (!c2) return ErrorBox::Erros(c2.error());
    // Reached only when both figures are ready, so consumption and cost are replaced together and
    // cannot come from two different computations. grava stores these members and not the rounded
    // fields.
    m_lido.consumo = *c1;
    m_lido.custo = *c2;
    evalConsumo->setValor(m_lido.consumo);
    evalCusto->setValor(m_lido.custo);
}

// The event falls at the end of the trip, at the return hour, as typed at that moment. The button
// has taken the focus, so it is sent on to the notes.
void frmTabViaturas_TrabalhoINS::Evento()
{
    abreEvento(edatDataFinal->ConteudoAMD(), txtHoraVolta->text(), QStringLiteral("Fim da realização de Trabalho"),
               QStringLiteral("Realização de Trabalhos"));
    txtObservacao->setFocus(Qt::OtherFocusReason);
}

// The focus moves away from the button first, and the pending events run so that this takes effect
// before access is asked for. Once granted, the permission lasts until the form is prepared again;
// a refusal changes nothing.
void frmTabViaturas_TrabalhoINS::MaisDeUmMes()
{
    edatDataFinal->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    if (Tavik.Acessos_bln(Nome, QStringLiteral("cmdMaisDeUmMes"), true, true)) m_ignora30Dias = true;
}

// Stops at the first refusal, the cheap checks on the fields before the one that needs the
// database.
Status frmTabViaturas_TrabalhoINS::verifica()
{
    if (edatData->ConteudoAMD().trimmed().isEmpty()) return recusa(edatData);
    if (txtCondutor->text().trimmed().isEmpty()) return recusa(txtCondutor);
    if (txtTipoServico->text().trimmed().isEmpty()) return recusa(txtTipoServico);
    if (txtItinerario->text().trimmed().isEmpty()) return recusa(txtItinerario);
    // Zero is refused as well as a negative total: leaving with 500 and returning with 500 is no
    // trip.
    if (evalNumKilometros->valor() <= Money()) return recusa(evalKmEntrada);
    // The start may have moved after the end was left.
    if (RegrasTrabalhos::finalAnterior(edatData->ConteudoAMD(), edatDataFinal->ConteudoAMD()))
        return recusa(edatDataFinal, RegrasTrabalhos::TextoFinalAnterior, true);
    // The permission given by MaisDeUmMes lifts only the rule below; the required fields and the
    // order of the dates have been checked by now.
    if (m_ignora30Dias) return {};
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return recusa();
    // The query answers with the text of the refusal, or with nothing when the date is accepted.
    // The trip's own number goes along so that it can be told from the others. The refusal names
    // no field.
    const Result<std::optional<QString>> r = DadosTrabalhos::recusa30Dias(cn, viatura(), edatData->ConteudoAMD(), numRegisto());
    if (!r) return r.error();
    if (*r) return recusa(nullptr, **r, true);
    return {};
}

// Turns the form back into a stored row, working from m_lido wherever a field shows less than is
// stored. Both readings must convert before anything is written, so an error there leaves the row
// as it was.
Status frmTabViaturas_TrabalhoINS::grava()
{
    m_falhouEscrita = false;
    // The fields round what they show: a figure the user left as it opened is written as it was read.
    const Money anterior = m_lido.anterior;
    // A stored 100.26 shows as 100.3; if the field still says 100.3, then 100.26 is written and
    // not the rounded figure. Any other value in the field is the user's and is taken as it
    // stands.
    auto lido = [](Valor *campo, Money mostrado, Money guardado) { return campo->valor() == mostrado ? guardado : campo->valor(); };
    const Money saida = lido(evalKmSaida, m_lido.saidaMostrada, m_lido.saida);
    const Money entrada = lido(evalKmEntrada, m_lido.entradaMostrada, m_lido.entrada);
    // An empty field is stored as an empty text, never Null.
    auto t = [](const QString &x) { return x.isNull() ? QStringLiteral("") : x; };
    Linha l;
    l.define(QStringLiteral("Data"), t(edatData->ConteudoAMD()));
    l.define(QStringLiteral("NumDiasPrevistos"), eintNumDiasPrevistos->valor());
    l.define(QStringLiteral("DataFinal"), t(edatDataFinal->ConteudoAMD()));
    l.define(QStringLiteral("HoraIda"), t(txtHoraIda->text()));
    l.define(QStringLiteral("HoraVolta"), t(txtHoraVolta->text()));
    l.define(QStringLiteral("Condutor"), t(txtCondutor->text()));
    l.define(QStringLiteral("TipoServico"), t(txtTipoServico->text()));
    l.define(QStringLiteral("Itinerario"), t(txtItinerario->text()));
    // Puts the previous count back on, the reverse of what prepara did. That count comes from
    // m_lido because its field shows no decimals and would lose them.
    const Result<Money> kmSaida = ErrorBox::cabe(RegrasTrabalhos::cumulativa(saida, anterior), QStringLiteral("A «%1»").arg(lblUnidadeSaida->text()));
    if (!kmSaida) return kmSaida.error();
    const Result<Money> kmEntrada = ErrorBox::cabe(RegrasTrabalhos::cumulativa(entrada, anterior), QStringLiteral("A «%1»").arg(lblUnidadeEntrada->text()));
    if (!kmEntrada) return kmEntrada.error();
    l.define(QStringLiteral("KmSaida"), QVariant::fromValue(*kmSaida));
    l.define(QStringLiteral("KmEntrada"), QVariant::fromValue(*kmEntrada));
    l.define(QStringLiteral("NumKilometrosAnterior"), QVariant::fromValue(anterior));
    // The distance follows the same rule as the readings: the stored figure stays as long as the
    // total shown is the one the form opened with.
    l.define(QStringLiteral("NumKilometros"),
             QVariant::fromValue(lido(evalNumKilometros, m_lido.distanciaMostrada, m_lido.distancia)));
    // Either the figures read by prepara or those of the last complete computation, with the
    // decimals that the fields leave out.
    l.define(QStringLiteral("Consumo"), QVariant::fromValue(m_lido.consumo));
    l.define(QStringLiteral("Custo"), QVariant::fromValue(m_lido.custo));
    l.define(QStringLiteral("Observacao"), t(txtObservacao->toPlainText()));
    // Whatever is saved here gets the state "F", the one the vehicle's panel demands before it
    // lets a trip be altered.
    l.define(QStringLiteral("Estado"), QStringLiteral("F"));
    const Status s = substituiMovimento(Tabela, l, Money());
    // Remembered for ShowIns, which then leaves out the revision check. The mark is cleared at the
    // start of each attempt, so a later save that works counts as good.
    if (!s) {
        m_falhouEscrita = true;
        return s;
    }
    // Only after the write has succeeded does the day window get its line, with the mode to tell
    // an added trip from an altered one. Opened from the panel, there is no day window to update.
    if (m_dia)
        m_dia->AddItemToListView(3, txtHoraIda->text(), txtHoraVolta->text(), lblTipoServico->text(), viatura(), origem().descricao,
                                 qint32(numRegisto()), modo());
    return {};
}
