/*
 * Edits one rental or loan of a vehicle on two pages, the delivery and the return, with two entity
 * pages inside the first. Opening either proposes values for a new rental or shows a stored one,
 * after the drop-down lists have been loaded. While the user works, leaving certain boxes proposes
 * the return date, the entity's details, the start of the works or the distance. The save runs
 * verifica, then linha turns the boxes into a row and grava hands it over with a step for the
 * process number. Readings are shown without the previous counter and stored with it, so mostra
 * and linha must stay exact opposites.
 */
#include "movements/frmTabViaturas_AluguerINS.h"

#include "common/dialogs/CampoCodigo.h"
#include "common/EDiv.h"
#include "common/controls/Edatas.h"
#include "common/controls/Valor.h"
#include "common/dialogs/AoSair.h"
#include "common/lookups/PesquisaTabelas.h"
#include "common/utility/Tavik.h"
#include "core/ErrorBox.h"
#include "core/Clock.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/Connection.h"
#include "movements/data/DadosAlugueres.h"
#include "movements/Duracoes.h"
#include "movements/data/TextoMontante.h"
#include "ui/Dialogo.h"
#include "vehicle/Auto.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

// The number at the start of a quantity text, "." (or the regional separator, which the box
// shows once left) as its point; 0 when the text does not begin with one.
Money quantidadeDe(const QString &texto)
{
    QString t = texto.trimmed();
    // With "," as the separator, "2,5" becomes "2.5". An empty separator is left out because
    // replace() would find an empty text at every position.
    if (!MainMod::SeparadorDecimal.isEmpty()) t.replace(MainMod::SeparadorDecimal, QStringLiteral("."));
    // Accepts "12", "12.", ".5" and a leading sign, and stops at the first character that does not
    // fit: "12 dias" gives 12 and "1.5.2" gives 1.5. It is static, so the pattern is compiled
    // once.
    static const QRegularExpression inicio(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch m = inicio.match(t);
    if (!m.hasMatch()) return Money();
    QString n = m.captured(0);
    // "12." is cut to "12" before the parse.
    if (n.endsWith(u'.')) n.chop(1);
    // A number that Money cannot parse counts as 0, the same as no number.
    return Money::parse(n).value_or(Money());
}

// A quantity in whole units, halves to the even one.
qint64 unidades(Money q)
{
    // Integer division cuts towards zero, so the rest keeps the sign of the amount and negatives
    // need the mirrored test below. 2.6 gives 2 with a rest over half, so 3. 2.5 gives 2 with
    // exactly half and 2 is even, so it stays 2, while 3.5 goes up to 4. In the same way -3.5 goes
    // to -4 and -2.5 stays -2.
    const qint64 raw = q.raw(), inteiro = raw / Money::Scale, resto = raw % Money::Scale;
    if (resto > Money::Scale / 2 || (resto == Money::Scale / 2 && inteiro % 2 != 0)) return inteiro + 1;
    if (resto < -Money::Scale / 2 || (resto == -Money::Scale / 2 && inteiro % 2 != 0)) return inteiro - 1;
    return inteiro;
}

// A combo that is not editable has no line edit: lineEdit() is null there, and callers must not
// use it unchecked.
QComboBox *lista(QWidget *pai, const QString &nome, int x, int y, int largura, bool editavel = true)
{
    auto *c = Dialogo::cria<QComboBox>(pai, nome, x, y, largura, 315);
    c->setEditable(editavel);
    // Enter in the box does not add the typed text to the list.
    if (editavel) c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// A maximo of 0 sets no limit and leaves the default of QLineEdit in force.
QLineEdit *caixa(QWidget *pai, const QString &nome, int x, int y, int largura, int maximo = 0)
{
    auto *t = Dialogo::cria<QLineEdit>(pai, nome, x, y, largura, 285);
    if (maximo > 0) t->setMaxLength(maximo);
    return t;
}

QPushButton *reticencias(QWidget *pai, const QString &nome, int x, int y)
{
    auto *b = Dialogo::cria<QPushButton>(pai, nome, x, y, 255, 285, QStringLiteral("..."));
    // Without a focus policy a click leaves the focus in the box beside it, whose leave check is
    // then not set off, and Tab passes the button by.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Despite its name the box can be typed in; callers that want it for display disable it
// afterwards.
Valor *leitura(QWidget *pai, const QString &nome, int x, int y, int largura, int decimais)
{
    auto *v = Dialogo::cria<Valor>(pai, nome, x, y, largura, 315);
    v->setDecimais(decimais);
    v->setProperty("Comprimento", 18);
    return v;
}

// Combo texts are cut to their columns; text boxes limit their own lengths.
QString corta(const QComboBox *c, int largura) { return c->currentText().left(largura); }

} // namespace

const QStringList &frmTabViaturas_AluguerINS::Lembrados()
{
    // These are object names, and the values are stored under them: prepara reads and verifica
    // writes by objectName(). Renaming one of the boxes loses its remembered text, and a change to
    // this list must be matched in those two loops.
    static const QStringList l{QStringLiteral("txtCombustivelEntrega"), QStringLiteral("txtCombustivelDevolucao"),
                               QStringLiteral("txtLocalEntrega"), QStringLiteral("txtLocalDevolucao")};
    return l;
}

frmTabViaturas_AluguerINS::frmTabViaturas_AluguerINS(QWidget *parent) : EditorMovimento(Nome, Titulo, parent)
{
    tabPagina = Dialogo::cria<QTabWidget>(this, QStringLiteral("tabPagina"), 120, 120, 9375, 6735);
    auto *inicio = new QWidget;
    auto *fim = new QWidget;
    tabPagina->addTab(inicio, QStringLiteral("Início ( &1 )"));
    tabPagina->addTab(fim, QStringLiteral("Fim ( &2 )"));
    auto etiqueta = [this](QWidget *pai, const char *texto, int x, int y, int largura, QWidget *para) {
        return janela().rotulo(QString::fromUtf8(texto), x, y, largura, 285, para, pai);
    };

    // ---- Início ( &1 )
    edatDataSaida = Dialogo::cria<Edatas>(inicio, QStringLiteral("edatDataSaida"), 1740, 120, 1455, 315);
    txtHoraSaida = caixa(inicio, QStringLiteral("txtHoraSaida"), 3300, 120, 615);
    txtHoraSaida->setAlignment(Qt::AlignCenter);
    txtHoraSaida->setText(HoraZero);
    etiqueta(inicio, "Data / Hora", 120, 120, 1575, edatDataSaida);
    txtNumProcesso = caixa(inicio, QStringLiteral("txtNumProcesso"), 6960, 120, 1455, 10);
    cmdNumProcesso = reticencias(inicio, QStringLiteral("cmdNumProcesso"), 8430, 120);
    etiqueta(inicio, "Nº. Processo :", 5640, 120, 1275, txtNumProcesso);
    txtLocalEntrega = caixa(inicio, QStringLiteral("txtLocalEntrega"), 1740, 480, 6945, 50);
    etiqueta(inicio, "Local Entrega", 120, 480, 1575, txtLocalEntrega);
    evalValor = leitura(inicio, QStringLiteral("evalValor"), 1740, 840, 1455, 2);
    etiqueta(inicio, "Valor do Aluguer", 120, 840, 1575, evalValor);
    etiqueta(inicio, "Nota: Este valor não é considerado uma Despesa", 3300, 840, 5385, nullptr);

    ssTabEntidade = Dialogo::cria<QTabWidget>(inicio, QStringLiteral("ssTabEntidade"), 120, 1260, 9015, 3195);
    const char *const paginas[] = {"&Entidade &Principal", "&Outra Entidade"};
    // Both entity pages are built by the same code. The second puts "Ent2_" into its object names,
    // so "cmb%1Entidade" becomes cmbEntidade on the first and cmbEnt2_Entidade on the second.
    // mostra and linha use the same prefix for the column names.
    for (int i = 0; i < 2; ++i) {
        auto *p = new QWidget;
        ssTabEntidade->addTab(p, QString::fromUtf8(paginas[i]));
        QFrame *f = fraPagEntidade[i] = Dialogo::cria<QFrame>(p, QStringLiteral("fraPagEntidade_%1").arg(i), 0, 0, 8895, 2760);
        const QString x = i == 0 ? QString() : QStringLiteral("Ent2_");
        PaginaEntidade &e = entidades[i];
        e.cmbEntidade = lista(f, QStringLiteral("cmb%1Entidade").arg(x), 1740, 120, 7035);
        // The same 50 characters to which linha cuts the text.
        e.cmbEntidade->lineEdit()->setMaxLength(50);
        etiqueta(f, "Entidade", 120, 120, 1575, e.cmbEntidade);
        e.txtMorada = caixa(f, QStringLiteral("txt%1Morada").arg(x), 1740, 480, 7035, 50);
        etiqueta(f, "Morada", 120, 480, 1575, e.txtMorada);
        e.txtLocalidade = caixa(f, QStringLiteral("txt%1Localidade").arg(x), 1740, 840, 7035, 50);
        etiqueta(f, "Localidade", 120, 840, 1575, e.txtLocalidade);
        e.txtContactos = Dialogo::cria<QPlainTextEdit>(f, QStringLiteral("txt%1Contactos").arg(x), 1740, 1200, 7035, 645);
        etiqueta(f, "Contactos", 120, 1200, 1575, e.txtContactos);
        e.txtCartCid = caixa(f, QStringLiteral("txt%1CartCid").arg(x), 1740, 1950, 1455, 20);
        etiqueta(f, "C.C. / Passaporte", 120, 1950, 1575, e.txtCartCid);
        e.edatCartCidEmi = Dialogo::cria<Edatas>(f, QStringLiteral("edat%1CartCidEmi").arg(x), 4440, 1950, 1335, 315);
        etiqueta(f, "Dt. Emissão", 3300, 1950, 1095, e.edatCartCidEmi);
        e.edatCartCidNasce = Dialogo::cria<Edatas>(f, QStringLiteral("edat%1CartCidNasce").arg(x), 7380, 1950, 1335, 315);
        etiqueta(f, "Dt. Nascimento", 5880, 1950, 1455, e.edatCartCidNasce);
        e.txtCartaCond = caixa(f, QStringLiteral("txt%1CartaCond").arg(x), 1740, 2340, 1455, 20);
        etiqueta(f, "Carta Condução", 120, 2340, 1575, e.txtCartaCond);
        e.edatCartaCondEmi = Dialogo::cria<Edatas>(f, QStringLiteral("edat%1CartaCondEmi").arg(x), 4440, 2340, 1335, 315);
        etiqueta(f, "Dt. Emissão", 3300, 2340, 1095, e.edatCartaCondEmi);
        e.edatCartaCondVal = Dialogo::cria<Edatas>(f, QStringLiteral("edat%1CartaCondVal").arg(x), 7380, 2340, 1335, 315);
        etiqueta(f, "Dt. Validade", 5880, 2340, 1455, e.edatCartaCondVal);
    }
    // The first page is in front at the start, so the fields of the other are kept out of the
    // keyboard's reach until the tab changes.
    fraPagEntidade[1]->setEnabled(false);

    txtObservacao = Dialogo::cria<QPlainTextEdit>(inicio, QStringLiteral("txtObservacao"), 1740, 4560, 7395, 525);
    etiqueta(inicio, "Observação", 120, 4560, 1575, txtObservacao);
    CampoCodigo::cria(inicio,
                      {.nome = QStringLiteral("Responsavel"), .y = 5190, .x = 1740, .largura = 855, .xBotao = 2610,
                       .xDescricao = 2940, .larguraDescricao = 3135, .legenda = QStringLiteral("Responsável :"),
                       .larguraLegenda = 1575},
                      txtResponsavel, cmdResponsavel, lblResponsavel);
    evalKmSaida = leitura(inicio, QStringLiteral("evalKmSaida"), 2460, 5550, 1455, 1);
    lblUnidadeSaida = etiqueta(inicio, "Leitura Inicial", 120, 5550, 2295, evalKmSaida);
    lblUnidadeSaida->setObjectName(QStringLiteral("lblUnidadeSaida"));
    txtCombustivelEntrega = caixa(inicio, QStringLiteral("txtCombustivelEntrega"), 1740, 5910, 1455, 10);
    etiqueta(inicio, "Combustível", 120, 5910, 1575, txtCombustivelEntrega);
    cmdEvento = Dialogo::cria<QPushButton>(inicio, QStringLiteral("cmdEvento"), 4440, 5580, 855, 615, QStringLiteral("E&vento"));
    cmdEvento->setToolTip(QStringLiteral("Registar como Evento"));
    // Pressing it does not take the focus from the current box; Evento itself moves it to
    // "&Gravar" at the end.
    cmdEvento->setFocusPolicy(Qt::NoFocus);
    cmdGravar = Dialogo::cria<QPushButton>(inicio, QStringLiteral("cmdGravar"), 6000, 5580, 1455, 615, QStringLiteral("&Gravar"));
    cmdCancelar = Dialogo::cria<QPushButton>(inicio, QStringLiteral("cmdCancelar"), 7560, 5580, 1455, 615, QStringLiteral("&Cancelar"));

    // ---- Fim ( &2 )
    auto *fraRequisicao = Dialogo::cria<QGroupBox>(fim, QStringLiteral("fraRequisicao"), 120, 60, 9015, 1005);
    fraRequisicao->setTitle(QStringLiteral("REQUISIÇÃO"));
    txtRequisaoNumero = caixa(fraRequisicao, QStringLiteral("txtRequisaoNumero"), 1680, 300, 1455, 10);
    etiqueta(fraRequisicao, "Número / Data", 120, 300, 1515, txtRequisaoNumero);
    etiqueta(fraRequisicao, "/", 3210, 300, 135, nullptr);
    edatRequisicaoData = Dialogo::cria<Edatas>(fraRequisicao, QStringLiteral("edatRequisicaoData"), 3420, 300, 1455, 315);
    CampoCodigo::cria(fraRequisicao,
                      {.nome = QStringLiteral("RequisicaoDepartamento"), .y = 660, .x = 1680, .largura = 855, .xBotao = 2550,
                       .xDescricao = 2880, .larguraDescricao = 5955, .legenda = QStringLiteral("Departamento"),
                       .larguraLegenda = 1515},
                      txtRequisicaoDepartamento, cmdRequisicaoDepartamento, lblRequisicaoDepartamento);

    // Top of the current row, running down the page. The fields of a row are created first at y,
    // then linhaFim labels them and moves on: 1170, 1560, 1950 and so on. Calling it before a
    // field is created would put that field one row too low.
    int y = 1170;
    auto linhaFim = [&](const char *texto, QWidget *campo, int altura = 390) {
        etiqueta(fim, texto, 120, y, 1695, campo);
        y += altura;
    };
    txtViatRepara = caixa(fim, QStringLiteral("txtViatRepara"), 1860, y, 2175, 20);
    cmbSeccaoRepara = lista(fim, QStringLiteral("cmbSeccaoRepara"), 5040, y, 4095);
    cmbSeccaoRepara->lineEdit()->setMaxLength(50);
    etiqueta(fim, "Secção :", 4140, y, 855, cmbSeccaoRepara);
    linhaFim("Viat. em Reparação", txtViatRepara);
    cmbObraDescricao = lista(fim, QStringLiteral("cmbObraDescricao"), 1860, y, 7275);
    cmbObraDescricao->lineEdit()->setMaxLength(100);
    linhaFim("Descrição Obra", cmbObraDescricao);
    edatObraDataInicial = Dialogo::cria<Edatas>(fim, QStringLiteral("edatObraDataInicial"), 1860, y, 1455, 315);
    txtDuracaoQuantidade = caixa(fim, QStringLiteral("txtDuracaoQuantidade"), 4320, y, 495, 3);
    txtDuracaoQuantidade->setAlignment(Qt::AlignRight);
    txtDuracaoQuantidade->setText(QStringLiteral("0"));
    // These three texts do more than show: DataDaDuracao compares against them, linha stores them
    // and mostra looks the stored one up again. A changed wording has to follow in DataDaDuracao
    // and would no longer match rentals already stored.
    cmbDuracao = lista(fim, QStringLiteral("cmbDuracao"), 4860, y, 1215, false);
    cmbDuracao->addItems({QStringLiteral("Dias"), QStringLiteral("Meses"), QStringLiteral("Anos")});
    // No unit is chosen at first, so a quantity alone does not propose a return date.
    cmbDuracao->setCurrentIndex(-1);
    etiqueta(fim, "Duração", 3420, y, 855, txtDuracaoQuantidade);
    linhaFim("Data Início Obra", edatObraDataInicial);
    txtProcedimentoNumero = caixa(fim, QStringLiteral("txtProcedimentoNumero"), 1860, y, 1455, 10);
    edatProcedimentoData = Dialogo::cria<Edatas>(fim, QStringLiteral("edatProcedimentoData"), 5100, y, 1455, 315);
    etiqueta(fim, "Dt Procedimento", 3420, y, 1635, edatProcedimentoData)->setToolTip(QStringLiteral("Data do Procedimento"));
    linhaFim("Nº Procedimento", txtProcedimentoNumero);
    cmbProcedimentoDescricao = lista(fim, QStringLiteral("cmbProcedimentoDescricao"), 1860, y, 7275);
    cmbProcedimentoDescricao->lineEdit()->setMaxLength(100);
    etiqueta(fim, "Descrição Proced.", 120, y, 1695, cmbProcedimentoDescricao)->setToolTip(QStringLiteral("Descrição do Procedimento"));
    // Rows whose caption needs a tooltip are labelled by hand and so advance y themselves, by the
    // usual 390.
    y += 390;
    cmbContabilizacao = lista(fim, QStringLiteral("cmbContabilizacao"), 1860, y, 1695);
    cmbContabilizacao->addItems({QStringLiteral("Não Definido"), QStringLiteral("Hora"), QStringLiteral("Km"), QStringLiteral("Dia")});
    // The box is editable, so this is a starting text that the user may replace by one outside the
    // list, up to 20 characters.
    cmbContabilizacao->setEditText(QStringLiteral("Não Definido"));
    cmbContabilizacao->lineEdit()->setMaxLength(20);
    chkComCondutor = Dialogo::cria<QCheckBox>(fim, QStringLiteral("chkComCondutor"), 3660, y, 2535, 285);
    chkComCondutor->setText(QStringLiteral("Aluguer Com Condutor"));
    chkComCombustivel = Dialogo::cria<QCheckBox>(fim, QStringLiteral("chkComCombustivel"), 6300, y, 2955, 285);
    chkComCombustivel->setText(QStringLiteral("Aluguer Com Combustível"));
    etiqueta(fim, "Contabilização", 120, y, 1695, cmbContabilizacao)->setToolTip(QStringLiteral("Contabilização do Aluguer"));
    y += 390;
    edatDataEntrada = Dialogo::cria<Edatas>(fim, QStringLiteral("edatDataEntrada"), 1860, y, 1455, 315);
    txtHoraEntrada = caixa(fim, QStringLiteral("txtHoraEntrada"), 3420, y, 615);
    txtHoraEntrada->setAlignment(Qt::AlignCenter);
    txtHoraEntrada->setText(HoraZero);
    chkViaturaEntregue = Dialogo::cria<QCheckBox>(fim, QStringLiteral("chkViaturaEntregue"), 4140, y, 2535, 285);
    chkViaturaEntregue->setText(QStringLiteral("Viatura Entregue"));
    QFont negrito = chkViaturaEntregue->font();
    negrito.setBold(true);
    chkViaturaEntregue->setFont(negrito);
    linhaFim("Data / Hora", edatDataEntrada);
    txtLocalDevolucao = caixa(fim, QStringLiteral("txtLocalDevolucao"), 1860, y, 7275, 50);
    linhaFim("Local Devolução", txtLocalDevolucao);
    txtObservacaoEntrada = Dialogo::cria<QPlainTextEdit>(fim, QStringLiteral("txtObservacaoEntrada"), 1860, y, 7275, 645);
    linhaFim("Observação", txtObservacaoEntrada, 750);
    // The readings sit 300 twips under their captions, so this row takes 720 instead of 390.
    evalKmEntrada = leitura(fim, QStringLiteral("evalKmEntrada"), 1500, y + 300, 1455, 1);
    lblUnidadeEntrada = etiqueta(fim, "Leitura Final", 120, y, 2295, evalKmEntrada);
    lblUnidadeEntrada->setObjectName(QStringLiteral("lblUnidadeEntrada"));
    evalNumKilometros = leitura(fim, QStringLiteral("evalNumKilometros"), 4500, y + 300, 1455, 1);
    // Calculated by Distancia or loaded by mostra, not typed.
    evalNumKilometros->setEnabled(false);
    lblUnidadeTotal = etiqueta(fim, "Início - Fim :", 3120, y, 2835, evalNumKilometros);
    lblUnidadeTotal->setObjectName(QStringLiteral("lblUnidadeTotal"));
    evalNumKilometrosAnterior = leitura(fim, QStringLiteral("evalNumKilometrosAnterior"), 7680, y + 300, 1455, 0);
    // Comes from the vehicle's earlier total for a new rental and from the stored row otherwise.
    // It is disabled because both readings are shifted by it.
    evalNumKilometrosAnterior->setEnabled(false);
    etiqueta(fim, "Último Contador", 7680, y, 1455, evalNumKilometrosAnterior)
        ->setToolTip(QStringLiteral("Este controlo aplica-se quando o contador anterior ficou danificado.  Note que este campo vai Acumular"));
    y += 720;
    txtCombustivelDevolucao = caixa(fim, QStringLiteral("txtCombustivelDevolucao"), 1860, y, 1455, 10);
    linhaFim("Combustível", txtCombustivelDevolucao);

    // Tags and the tab order of the design: the first page's rows 1 to 3, the two entities, the
    // rows 5 to 8, the second page, then the buttons.
    QList<JanelaBase::Elo> ordem{edatDataSaida, txtHoraSaida, txtNumProcesso, txtLocalEntrega, evalValor};
    // The boxes of both entities are listed, though one page is disabled at a time; Qt passes over
    // disabled widgets when tabbing.
    for (const PaginaEntidade &e : entidades)
        ordem << e.cmbEntidade << e.txtMorada << e.txtLocalidade << e.txtContactos << e.txtCartCid << e.edatCartCidEmi
              << e.edatCartCidNasce << e.txtCartaCond << e.edatCartaCondEmi << e.edatCartaCondVal;
    ordem << txtObservacao << txtResponsavel << evalKmSaida << txtCombustivelEntrega << txtRequisaoNumero << edatRequisicaoData
          << txtRequisicaoDepartamento << txtViatRepara << cmbSeccaoRepara << cmbObraDescricao << edatObraDataInicial
          << txtDuracaoQuantidade << cmbDuracao << txtProcedimentoNumero << edatProcedimentoData << cmbProcedimentoDescricao
          << cmbContabilizacao << chkComCondutor << chkComCombustivel << edatDataEntrada << txtHoraEntrada << chkViaturaEntregue
          << txtLocalDevolucao << txtObservacaoEntrada << evalKmEntrada << txtCombustivelDevolucao << cmdGravar << cmdCancelar;
    janela().ordem(ordem);
    // These keep the caret where it is when entered; every other box selects its whole text.
    for (QPlainTextEdit *t : {entidades[0].txtContactos, entidades[1].txtContactos, txtObservacao, txtObservacaoEntrada}) {
        t->setTabChangesFocus(true);
        EDiv.SemSeleccaoAoEntrar(t);
    }
    // These combos also keep their text unselected on entry, so a key press does not wipe a long
    // description.
    for (QComboBox *c : {cmbObraDescricao, cmbProcedimentoDescricao, cmbContabilizacao}) EDiv.SemSeleccaoAoEntrar(c);
    // Esc in the first field does nothing.
    JanelaBase::semEsc(edatDataSaida);

    // No key of its own: the panel's buttons asked theirs.
    defineGravar(cmdGravar, false);
    defineCancelar(cmdCancelar);
    // The result of the check decides whether the box may be left: an hour that does not format is
    // refused. The quantity and process checks below return true, so they tidy the text and never
    // hold the user.
    AoSair::verifica(txtHoraSaida, [this] { return EDiv.FormataHora(txtHoraSaida); });
    AoSair::verifica(txtHoraEntrada, [this] { return EDiv.FormataHora(txtHoraEntrada); });
    AoSair::verifica(txtDuracaoQuantidade, [this] {
        QuantidadeDaDuracao();
        return true;
    });
    AoSair::verifica(txtNumProcesso, [this] {
        FormataProcesso();
        return true;
    });
    CampoCodigo::liga(txtRequisicaoDepartamento, cmdRequisicaoDepartamento, lblRequisicaoDepartamento,
                      [](QLineEdit *c, QLabel *d, bool lista, const QString &p) { return PesquisaTabelas.Departamentos(c, d, lista, p); });
    // The responsible's lookup tells a code it does not know; leaving the box is never refused.
    connect(cmdResponsavel, &QPushButton::clicked, this,
            [this] { PesquisaTabelas.Responsaveis(txtResponsavel, lblResponsavel, true, QString()); });
    AoSair::verifica(txtResponsavel, [this] {
        PesquisaTabelas.Responsaveis(txtResponsavel, lblResponsavel, false, QString());
        return true;
    });
    connect(cmdNumProcesso, &QPushButton::clicked, this, &frmTabViaturas_AluguerINS::ProximoProcesso);
    // This signal also comes when code changes the unit, so loading a stored rental runs
    // DataDaDuracao as well.
    connect(cmbDuracao, &QComboBox::currentTextChanged, this, &frmTabViaturas_AluguerINS::DataDaDuracao);
    // activated covers a choice from the list; a description that is typed is caught by the event
    // filter when the box is left.
    connect(cmbObraDescricao, &QComboBox::activated, this, &frmTabViaturas_AluguerINS::InicioDaObra);
    // Leaving either reading recalculates the distance, so the order in which they are filled does
    // not matter.
    connect(evalKmSaida, &Valor::evalLostFocus, this, &frmTabViaturas_AluguerINS::Distancia);
    connect(evalKmEntrada, &Valor::evalLostFocus, this, &frmTabViaturas_AluguerINS::Distancia);
    connect(cmdEvento, &QPushButton::clicked, this, &frmTabViaturas_AluguerINS::Evento);
    // Focus may be reported as lost by the combo or by its inner line edit, so both are watched.
    // The unit list is not editable and has no line edit, hence the test.
    for (QComboBox *c : {cmbDuracao, cmbObraDescricao, cmbEntidade, cmbEnt2_Entidade}) {
        c->installEventFilter(this);
        if (c->lineEdit()) c->lineEdit()->installEventFilter(this);
    }
    connect(tabPagina, &QTabWidget::currentChanged, this, [this](int i) {
        // The first page resumes at the entity page in front, whose fields are the enabled ones.
        QWidget *alvo = i == 0 ? static_cast<QWidget *>(entidades[ssTabEntidade->currentIndex()].cmbEntidade) : txtRequisaoNumero;
        if (alvo->isEnabled()) alvo->setFocus(Qt::TabFocusReason);
    });
    connect(ssTabEntidade, &QTabWidget::currentChanged, this, [this](int i) {
        // Keyboard moves never land on the hidden page's fields.
        fraPagEntidade[1 - i]->setEnabled(false);
        // Enabled before the focus is set, since a disabled widget cannot take it.
        fraPagEntidade[i]->setEnabled(true);
        entidades[i].cmbEntidade->setFocus(Qt::TabFocusReason);
    });
    Dialogo::fixaTamanho(this, 9615, 6975);
}

bool frmTabViaturas_AluguerINS::eventFilter(QObject *obj, QEvent *e)
{
    // Opening the drop-down list also takes the focus, with the popup reason; that is not leaving
    // the box.
    if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason) {
        // True when the event comes from this combo or its line edit and the focus is now neither
        // on the combo nor inside it. Moves between a combo and its own parts therefore do not
        // start a lookup.
        auto deixou = [&](QComboBox *c) {
            return (obj == c || obj == c->lineEdit()) && QApplication::focusWidget() != c && !c->isAncestorOf(QApplication::focusWidget());
        };
        if (deixou(cmbDuracao)) DataDaDuracao();
        else if (deixou(cmbObraDescricao)) InicioDaObra();
        else if (deixou(cmbEntidade)) EntidadeDaUltima(0);
        else if (deixou(cmbEnt2_Entidade)) EntidadeDaUltima(1);
    }
    // The event is passed on and not consumed, so the combo still does its own work on losing the
    // focus.
    return EditorMovimento::eventFilter(obj, e);
}

JanelaEditor::Resultado frmTabViaturas_AluguerINS::ShowIns()
{
    // Runs the editor until it closes; the result tells a save from a cancel.
    const JanelaEditor::Resultado r = executa();
    // A kept save asked already; a cancelled edit asks too.
    if (r == JanelaEditor::Resultado::Cancelado) verificaRevisao();
    return r;
}

void frmTabViaturas_AluguerINS::DataDaDuracao()
{
    // Proposes the return date by adding the duration to the delivery date. Without a delivery
    // date there is nothing to count from, and the return date stays as it is.
    if (edatDataSaida->Conteudo().trimmed().isEmpty()) return;
    // Whole units are added, so 1.5 counts as 2 and 2.5 also as 2, while the box and the stored
    // row keep the fraction.
    const qint64 q = unidades(quantidadeDe(txtDuracaoQuantidade->text()));
    // 0 means no duration given. The upper bound keeps the later conversion to int within range.
    if (q <= 0 || q > 100000) return;
    const QString u = cmbDuracao->currentText();
    // Starts as days and changes for months or years; an empty or other unit leaves without
    // touching the date.
    Duracoes::Duracao d{int(q), Duracoes::Unidade::Dias};
    if (u == u"Meses") d.unidade = Duracoes::Unidade::Meses;
    else if (u == u"Anos") d.unidade = Duracoes::Unidade::Anos;
    else if (u != u"Dias") return;
    const std::optional<QDate> fim = Duracoes::soma(QDate::fromString(edatDataSaida->ConteudoAMD(), QStringLiteral("yyyy-MM-dd")), d);
    // A sum that yields no date leaves the box unchanged.
    if (fim) edatDataEntrada->setConteudoAMD(fim->toString(QStringLiteral("yyyy-MM-dd")));
}

void frmTabViaturas_AluguerINS::QuantidadeDaDuracao()
{
    // Rewrites the text as the number understood from it, so "12 dias" is reduced to its 12 and a
    // text without a number to zero. The date is proposed after that, from the cleaned text.
    txtDuracaoQuantidade->setText(TextoMontante::simples(quantidadeDe(txtDuracaoQuantidade->text())));
    DataDaDuracao();
}

void frmTabViaturas_AluguerINS::EntidadeDaUltima(int pagina)
{
    // A stored rental keeps the details it was saved with, even if the same entity has others
    // today.
    if (!novo()) return;
    PaginaEntidade &p = entidades[pagina];
    const QString nome = p.cmbEntidade->currentText();
    // An empty name is no entity: what was typed on the page stays.
    if (nome.trimmed().isEmpty()) return;
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return;
    // Looks the entity up by name. A name that is not found ends without a message, and what was
    // typed stays.
    const Result<std::optional<DadosAlugueres::Entidade>> r = DadosAlugueres::entidade(cn, nome);
    cn.close();
    if (!r) return Msg::erro(r.error(), Msg::Forma::NumeroLinha);
    if (!*r) return;
    const DadosAlugueres::Entidade &e = **r;
    // All fields of the page are replaced together, the name included, so details of two entities
    // are not mixed.
    p.cmbEntidade->setEditText(e.entidade);
    p.txtMorada->setText(e.morada);
    p.txtLocalidade->setText(e.localidade);
    p.txtContactos->setPlainText(e.contactos);
    p.txtCartCid->setText(e.cartCid);
    p.edatCartCidEmi->setConteudoAMD(e.cartCidEmi);
    p.edatCartCidNasce->setConteudoAMD(e.cartCidNasce);
    p.txtCartaCond->setText(e.cartaCond);
    p.edatCartaCondEmi->setConteudoAMD(e.cartaCondEmi);
    p.edatCartaCondVal->setConteudoAMD(e.cartaCondVal);
}

void frmTabViaturas_AluguerINS::ProximoProcesso()
{
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return;
    // If the number cannot be read, the proposal falls back to 1 padded to ten digits and the user
    // is not stopped.
    const Result<QString> n = DadosAlugueres::proximoProcesso(cn);
    cn.close();
    // Only a proposal: the save checks the number again.
    txtNumProcesso->setText(n ? *n : EDiv.Zerar(QStringLiteral("1"), 10));
    if (txtNumProcesso->isEnabled() && isVisible()) txtNumProcesso->setFocus(Qt::OtherFocusReason);
}

void frmTabViaturas_AluguerINS::FormataProcesso()
{
    const QString t = txtNumProcesso->text().trimmed();
    // Pads to ten digits, so 42 becomes 0000000042 and typed numbers have the same form as
    // proposed ones. An empty box is left empty, so that verifica can still refuse it.
    if (!t.isEmpty()) txtNumProcesso->setText(EDiv.Zerar(t, 10));
}

void frmTabViaturas_AluguerINS::InicioDaObra()
{
    // A start date already given is never replaced, and in that case the database is not asked at
    // all.
    if (!edatObraDataInicial->Conteudo().trimmed().isEmpty()) return;
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return;
    const Result<QString> d = DadosAlugueres::obraDataInicial(cn, cmbObraDescricao->currentText());
    cn.close();
    if (!d) return Msg::erro(d.error(), Msg::Forma::NumeroLinha);
    // A work without a known start date leaves the box empty for the user.
    if (!d->trimmed().isEmpty()) edatObraDataInicial->setConteudoAMD(*d);
}

void frmTabViaturas_AluguerINS::Distancia()
{
    // Final reading less initial one: 1250.5 and 1000.0 give 250.5. Both boxes leave out the
    // previous counter, which would cancel out in the difference anyway. A result that does not
    // fit is told and the old distance stays.
    const Result<Money> d = ErrorBox::cabe(Money::diferenca(evalKmEntrada->valor(), evalKmSaida->valor()), QStringLiteral("A distância do aluguer"));
    if (!d) return ErrorBox::Erros(d.error());
    evalNumKilometros->setValor(*d);
}

void frmTabViaturas_AluguerINS::Evento()
{
    // The event takes the return's date and hour, with the name, address and locality of the first
    // entity as three lines of text. The second entity is not mentioned in it.
    abreEvento(edatDataEntrada->ConteudoAMD(), txtHoraEntrada->text(), Assunto,
               cmbEntidade->currentText() + QStringLiteral("\r\n") + entidades[0].txtMorada->text() + QStringLiteral("\r\n") +
                   entidades[0].txtLocalidade->text());
    cmdGravar->setFocus(Qt::OtherFocusReason);
}

Status frmTabViaturas_AluguerINS::prepara()
{
    // An empty result without an error means a new rental; a row means a stored one, which mostra
    // shows at the end.
    const Result<std::optional<Linha>> r = leMovimento(DadosAlugueres::Tabela);
    if (!r) return r.error();
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return recusa();
    if (!*r) {
        // A new rental: the next number, the texts kept from the last one, now.
        const Result<QString> n = DadosAlugueres::proximoProcesso(cn);
        // A number that cannot be read does not stop the opening, because the save checks it
        // again.
        txtNumProcesso->setText(n ? *n : EDiv.Zerar(QStringLiteral("1"), 10));
        QLineEdit *lembrados[] = {txtCombustivelEntrega, txtCombustivelDevolucao, txtLocalEntrega, txtLocalDevolucao};
        for (QLineEdit *t : lembrados) {
            const Result<QVariant> v = Tavik.UtilConfig_Div_Retorna_var(cn, QString(), Nome, t->objectName(), QString());
            // A remembered text that cannot be read leaves its box empty without a message; it is
            // a convenience and not data of the rental.
            if (v) t->setText(v->toString());
        }
        // The clock is read once, so date and hour belong to the same moment even around midnight.
        const QDateTime agora = Clock::now();
        edatDataSaida->setConteudoAMD(agora.date().toString(QStringLiteral("yyyy-MM-dd")));
        // Two digits for each part: 9 hours and 5 minutes give "09:05".
        txtHoraSaida->setText(EDiv.Zerar(QString::number(agora.time().hour()), 2) + u':' +
                              EDiv.Zerar(QString::number(agora.time().minute()), 2));
        // The save stores the previous reading: a rental never opens on a reading it could not read.
        const Result<Money> anterior = DadosAlugueres::totalAnterior(cn, viatura());
        if (!anterior) return anterior.error();
        evalNumKilometrosAnterior->setValor(*anterior);
    }
    const Result<QString> unidade = Auto.UnidadeContagem_str(viatura(), &cn);
    // The unit names what the readings measure, so the editor does not open with captions that
    // lack it.
    if (!unidade) return unidade.error();
    const QString &u = *unidade;
    lblUnidadeSaida->setText(QStringLiteral("Leitura Inicial - ") + u);
    lblUnidadeEntrada->setText(QStringLiteral("Leitura Final - ") + u);
    lblUnidadeTotal->setText(QStringLiteral("Início - Fim : de ") + u);
    // Each value once, sorted; the two entity lists hold the names of both columns, read once.
    // A list that cannot be read is told and stays empty; the load goes on.
    if (const Result<DadosAlugueres::Listas> l = DadosAlugueres::listas(cn); !l) {
        Msg::erro(l.error(), Msg::Forma::NumeroLinha);
    } else {
        const std::pair<QComboBox *, const QStringList *> listas[] = {
            {cmbEntidade, &l->entidades},  {cmbEnt2_Entidade, &l->entidades},         {cmbObraDescricao, &l->obras},
            {cmbProcedimentoDescricao, &l->procedimentos}, {cmbSeccaoRepara, &l->seccoes}};
        for (const auto &[c, valores] : listas) {
            // Emptied first, so that filling the lists again does not double their items.
            c->clear();
            c->addItems(*valores);
        }
    }
    cn.close();
    // A list's load leaves its first item in the box: the rental's own text goes there.
    for (QComboBox *c : {cmbEntidade, cmbEnt2_Entidade, cmbObraDescricao, cmbProcedimentoDescricao, cmbSeccaoRepara}) c->setEditText(QString());
    // Comes after the lists, because loading and clearing them changes the combo texts that mostra
    // sets.
    if (*r) return mostra(**r);
    return {};
}

Status frmTabViaturas_AluguerINS::mostra(const Linha &l)
{
    // A stored rental keeps its process number.
    txtNumProcesso->setEnabled(false);
    // The button that proposes another number is disabled along with the box.
    cmdNumProcesso->setEnabled(false);
    auto t = [&](const char *c) { return l.texto(QLatin1String(c)); };
    // A null amount is shown as 0.
    auto valor = [&](const char *c) { return l.montante(QLatin1String(c)).value_or(Money()); };
    edatDataSaida->setConteudoAMD(t("DataSaida"));
    txtHoraSaida->setText(t("HoraSaida"));
    evalValor->setValor(valor("Valor"));
    for (int i = 0; i < 2; ++i) {
        // The second entity has the same columns under a prefix: "Morada" is read from
        // "Ent2_Morada".
        const QString x = i == 0 ? QString() : QStringLiteral("Ent2_");
        auto c = [&](const char *coluna) { return l.texto(x + QLatin1String(coluna)); };
        PaginaEntidade &e = entidades[i];
        e.cmbEntidade->setEditText(c("Entidade"));
        e.txtMorada->setText(c("Morada"));
        e.txtLocalidade->setText(c("Localidade"));
        e.txtContactos->setPlainText(c("Contactos"));
        e.txtCartCid->setText(c("CartCid"));
        e.edatCartCidEmi->setConteudoAMD(c("CartCidEmi"));
        e.edatCartCidNasce->setConteudoAMD(c("CartCidNasce"));
        e.txtCartaCond->setText(c("CartaCond"));
        e.edatCartaCondEmi->setConteudoAMD(c("CartaCondEmi"));
        e.edatCartaCondVal->setConteudoAMD(c("CartaCondVal"));
    }
    txtObservacao->setPlainText(t("Observacao"));
    txtRequisaoNumero->setText(t("RequisaoNumero"));
    edatRequisicaoData->setConteudoAMD(t("RequisicaoData"));
    txtRequisicaoDepartamento->setText(t("RequisicaoDepartamento"));
    // Looks up the description that belongs to the code just set, without opening the list.
    PesquisaTabelas.Departamentos(txtRequisicaoDepartamento, lblRequisicaoDepartamento, false, QString());
    cmbObraDescricao->setEditText(t("ObraDescricao"));
    edatObraDataInicial->setConteudoAMD(t("ObraDataInicial"));
    txtDuracaoQuantidade->setText(TextoMontante::simples(valor("DuracaoQuantidade")));
    // An empty unit keeps the combo without a choice. A stored text that is not among the three
    // gives index -1, with the same effect.
    if (!t("Duracao").trimmed().isEmpty()) cmbDuracao->setCurrentIndex(cmbDuracao->findText(t("Duracao")));
    txtProcedimentoNumero->setText(t("ProcedimentoNumero"));
    cmbProcedimentoDescricao->setEditText(t("ProcedimentoDescricao"));
    edatProcedimentoData->setConteudoAMD(t("ProcedimentoData"));
    chkComCombustivel->setChecked(l.valor(QStringLiteral("ComCombustivel")).toInt() != 0);
    txtObservacaoEntrada->setPlainText(t("ObservacaoEntrada"));
    // The return's date and hour as stored: setting the unit above wrote a proposal.
    edatDataEntrada->setConteudoAMD(t("DataEntrada"));
    txtHoraEntrada->setText(t("HoraEntrada"));
    // The stored readings include the counter that came before a replacement, and the boxes show
    // what the present counter reads. With 50000 before, a stored 62000 is shown as 12000, and
    // linha adds the 50000 back at the save.
    const Money anterior = valor("NumKilometrosAnterior");
    const Result<Money> saida = ErrorBox::cabe(Money::diferenca(valor("KmSaida"), anterior), QStringLiteral("A «%1»").arg(lblUnidadeSaida->text()));
    // A difference that does not fit stops the opening; showing another figure would let a later
    // save store it.
    if (!saida) return saida.error();
    const Result<Money> entrada = ErrorBox::cabe(Money::diferenca(valor("KmEntrada"), anterior), QStringLiteral("A «%1»").arg(lblUnidadeEntrada->text()));
    if (!entrada) return entrada.error();
    evalKmSaida->setValor(*saida);
    evalKmEntrada->setValor(*entrada);
    evalNumKilometrosAnterior->setValor(anterior);
    // The distance is shown as stored and not recalculated from the two readings.
    evalNumKilometros->setValor(valor("NumKilometros"));
    cmbContabilizacao->setEditText(t("Contabilizacao"));
    chkComCondutor->setChecked(l.valor(QStringLiteral("ComCondutor")).toInt() != 0);
    // Replaces the empty or earlier text with the rental's own number; the box was disabled above,
    // so it cannot be edited.
    txtNumProcesso->setText(t("NumProcesso"));
    txtLocalEntrega->setText(t("LocalEntrega"));
    txtResponsavel->setText(t("Responsavel"));
    txtViatRepara->setText(t("ViatRepara"));
    cmbSeccaoRepara->setEditText(t("SeccaoRepara"));
    txtLocalDevolucao->setText(t("LocalDevolucao"));
    txtCombustivelEntrega->setText(t("CombustivelEntrega"));
    txtCombustivelDevolucao->setText(t("CombustivelDevolucao"));
    chkViaturaEntregue->setChecked(l.valor(QStringLiteral("ViaturaEntregue")).toInt() != 0);
    return {};
}

Status frmTabViaturas_AluguerINS::recusaNaPagina(int pagina, QWidget *campo, const QString &texto)
{
    // The page must be in front before the field is refused. Changing a tab moves the focus to
    // that page's usual field, so the refusal comes last and has the final word.
    tabPagina->setCurrentIndex(pagina);
    // The entity combo may lie on the page behind, where its frame is disabled; switching the tab
    // enables it again.
    if (campo == cmbEntidade) ssTabEntidade->setCurrentIndex(0);
    // Lets the page changes take effect before the field is given the focus.
    QApplication::processEvents();
    return recusa(campo, texto);
}

Status frmTabViaturas_AluguerINS::verifica()
{
    // Checks run in the order of the pages and stop at the first failure, so the user is taken to
    // one field at a time.
    if (edatDataSaida->Conteudo().trimmed().isEmpty()) return recusaNaPagina(0, edatDataSaida);
    if (txtHoraSaida->text().trimmed().isEmpty()) return recusaNaPagina(0, txtHoraSaida);
    // "&Gravar" pressed by its key leaves an hour box without its leave check.
    if (!EDiv.FormataHora(txtHoraSaida)) return recusaNaPagina(0, txtHoraSaida);
    // The first entity is required; the second may stay empty and is not checked.
    if (cmbEntidade->currentText().trimmed().isEmpty()) return recusaNaPagina(0, cmbEntidade);
    if (edatDataEntrada->Conteudo().trimmed().isEmpty()) return recusaNaPagina(1, edatDataEntrada);
    if (txtHoraEntrada->text().trimmed().isEmpty()) return recusaNaPagina(1, txtHoraEntrada);
    if (!EDiv.FormataHora(txtHoraEntrada)) return recusaNaPagina(1, txtHoraEntrada);
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return recusa();
    // Kept for the next rental, whatever the save does next.
    for (QLineEdit *t : {txtCombustivelEntrega, txtCombustivelDevolucao, txtLocalEntrega, txtLocalDevolucao})
        (void)Tavik.UtilConfig_Div_Guarda_bln(cn, QString(), Nome, t->objectName(), t->text());
    // The rest concerns the process number, which is fixed in an altered rental; counting it there
    // would find the rental itself and refuse it.
    if (modo() == u"A") return {};
    // Padded before the search, so that 42 is compared as 0000000042, the form in which it would
    // be stored.
    FormataProcesso();
    if (txtNumProcesso->text().trimmed().isEmpty()) return recusaNaPagina(0, txtNumProcesso);
    const Result<qint64> n = DadosAlugueres::contaProcesso(cn, txtNumProcesso->text());
    if (!n) return n.error();
    // One rental with the number is enough to refuse. The step run in grava can still refuse it
    // later, if the number is taken in between.
    if (*n > 0) return recusaNaPagina(0, txtNumProcesso, DadosAlugueres::TextoProcessoExistente);
    return {};
}

// Turns the boxes into the row to be stored, the reverse of mostra: a column added to one has to
// be added to the other. It fails when a reading with the previous counter added does not fit.
Result<Linha> frmTabViaturas_AluguerINS::linha() const
{
    Linha l;
    auto texto = [&](const char *c, const QString &v) { l.define(QLatin1String(c), v); };
    auto montante = [&](const char *c, Money v) { l.define(QLatin1String(c), QVariant::fromValue(v)); };
    // Check boxes are stored as 1 or 0, and mostra takes any value other than 0 as checked.
    auto marca = [&](const char *c, const QCheckBox *b) { l.define(QLatin1String(c), b->isChecked() ? 1 : 0); };
    const Money anterior = evalNumKilometrosAnterior->valor();
    texto("DataSaida", edatDataSaida->ConteudoAMD());
    texto("HoraSaida", txtHoraSaida->text());
    montante("Valor", evalValor->valor());
    texto("Observacao", txtObservacao->toPlainText());
    texto("RequisaoNumero", txtRequisaoNumero->text());
    texto("RequisicaoData", edatRequisicaoData->ConteudoAMD());
    texto("RequisicaoDepartamento", txtRequisicaoDepartamento->text());
    texto("ObraDescricao", corta(cmbObraDescricao, 100));
    texto("ObraDataInicial", edatObraDataInicial->ConteudoAMD());
    // Stored as typed, fraction included; the rounding to whole units applies to the date
    // proposal.
    montante("DuracaoQuantidade", quantidadeDe(txtDuracaoQuantidade->text()));
    texto("Duracao", corta(cmbDuracao, 10));
    texto("ProcedimentoNumero", txtProcedimentoNumero->text());
    texto("ProcedimentoDescricao", corta(cmbProcedimentoDescricao, 100));
    texto("ProcedimentoData", edatProcedimentoData->ConteudoAMD());
    texto("ObservacaoEntrada", txtObservacaoEntrada->toPlainText());
    texto("DataEntrada", edatDataEntrada->ConteudoAMD());
    texto("HoraEntrada", txtHoraEntrada->text());
    // The previous counter goes back in: 12000 in the box and 50000 before are stored as 62000. A
    // sum that does not fit ends the save with an error naming the caption of that reading.
    const Result<Money> saida = ErrorBox::cabe(Money::soma(evalKmSaida->valor(), anterior), QStringLiteral("A «%1»").arg(lblUnidadeSaida->text()));
    if (!saida) return saida.error();
    const Result<Money> entrada = ErrorBox::cabe(Money::soma(evalKmEntrada->valor(), anterior), QStringLiteral("A «%1»").arg(lblUnidadeEntrada->text()));
    if (!entrada) return entrada.error();
    montante("KmSaida", *saida);
    montante("KmEntrada", *entrada);
    montante("NumKilometrosAnterior", anterior);
    montante("NumKilometros", evalNumKilometros->valor());
    marca("ComCombustivel", chkComCombustivel);
    texto("Contabilizacao", corta(cmbContabilizacao, 20));
    marca("ComCondutor", chkComCondutor);
    texto("NumProcesso", txtNumProcesso->text());
    texto("LocalEntrega", txtLocalEntrega->text());
    // Writes the two entities with the column prefix that mostra reads, "Ent2_" for the second. An
    // unused second page is written too, as empty texts, so clearing it also clears what was
    // stored.
    for (int i = 0; i < 2; ++i) {
        const QString x = i == 0 ? QString() : QStringLiteral("Ent2_");
        const PaginaEntidade &e = entidades[i];
        auto c = [&](const char *coluna, const QString &v) { l.define(x + QLatin1String(coluna), v); };
        c("Entidade", corta(e.cmbEntidade, 50));
        c("Morada", e.txtMorada->text());
        c("Localidade", e.txtLocalidade->text());
        c("Contactos", e.txtContactos->toPlainText());
        c("CartCid", e.txtCartCid->text());
        c("CartCidEmi", e.edatCartCidEmi->ConteudoAMD());
        c("CartCidNasce", e.edatCartCidNasce->ConteudoAMD());
        c("CartaCond", e.txtCartaCond->text());
        c("CartaCondEmi", e.edatCartaCondEmi->ConteudoAMD());
        c("CartaCondVal", e.edatCartaCondVal->ConteudoAMD());
    }
    texto("Responsavel", txtResponsavel->text());
    texto("ViatRepara", txtViatRepara->text());
    texto("SeccaoRepara", corta(cmbSeccaoRepara, 50));
    texto("LocalDevolucao", txtLocalDevolucao->text());
    texto("CombustivelEntrega", txtCombustivelEntrega->text());
    texto("CombustivelDevolucao", txtCombustivelDevolucao->text());
    marca("ViaturaEntregue", chkViaturaEntregue);
    // Marks the row with the user and the moment of this save, for an alteration as well as for a
    // new rental.
    texto("Utilizador", MainMod::Utilizador);
    l.define(QStringLiteral("DataSys"), Clock::now());
    return l;
}

Status frmTabViaturas_AluguerINS::grava()
{
    DadosAlugueres::Gravacao g;
    // Any mode other than "A" counts as a new rental, in line with verifica, which skips the
    // number check for "A".
    g.novo = modo() != u"A";
    g.numProcesso = txtNumProcesso->text();
    g.viatura = viatura();
    g.dataSaida = edatDataSaida->ConteudoAMD();
    g.anterior = evalNumKilometrosAnterior->valor();
    // The row is complete before the database is touched, so a reading that does not fit leaves
    // the stored rental as it was.
    const Result<Linha> l = linha();
    if (!l) return l.error();
    g.kmSaida = l->montante(QStringLiteral("KmSaida")).value_or(Money()); // the line's own, just defined
    // The rental's audit line carries no amount.
    const Result<DadosMovimentos::Resultado> r = substituiMovimento(DadosAlugueres::Tabela, *l, Money(), DadosAlugueres::passo(g));
    // A refusal concerns the process number, so it is caught before the general handling in
    // desfecho and shown at that box on the first page, with the text that came with it.
    if (r && r->desfecho == DadosMovimentos::Desfecho::Recusado) return recusaNaPagina(0, txtNumProcesso, r->mensagem);
    if (Status s = desfecho(r); !s) return s;
    // Reached after a successful save; ShowIns makes the same call for a cancelled edit, so it
    // runs once on either way out.
    verificaRevisao();
    return {};
}
