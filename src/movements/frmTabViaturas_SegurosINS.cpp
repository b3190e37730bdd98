/*
 * Builds the form of one policy, fills it from its stored row, checks it and writes it back as a
 * whole row. The constructor places the fields and wires them; prepara fills them, verifica
 * refuses what is incomplete and grava gathers the same fields again. Between these, leaving the
 * duration list proposes the end of validity and two buttons work out the surcharge or open an
 * event. The fields themselves hold the state, so a new column has to be added in the layout, in
 * prepara and in grava.
 */
#include "movements/frmTabViaturas_SegurosINS.h"

#include "common/dialogs/CampoCodigo.h"
#include "common/EDiv.h"
#include "common/controls/Edatas.h"
#include "common/controls/Valor.h"
#include "common/lookups/PesquisaTabelas.h"
#include "core/ErrorBox.h"
#include "core/Messages.h"
#include "db/Connection.h"
#include "movements/data/DadosSeguros.h"
#include "movements/Duracoes.h"
#include "ui/Dialogo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Makes a list that also takes free text. Its first entry is empty, so a new policy starts with
// nothing chosen, and NoInsert keeps typed text from becoming an entry. The rest of the form reads
// and writes the text, not the index, so the entries can be reordered without touching stored
// rows.
QComboBox *lista(QWidget *pai, const QString &nome, int x, int y, int largura, const QStringList &entradas)
{
    auto *c = Dialogo::cria<QComboBox>(pai, nome, x, y, largura, 315);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItem(QString());
    c->addItems(entradas);
    c->setCurrentIndex(0);
    return c;
}

} // namespace

// Places the fields first, then sets their order, and only then connects the handlers, which use
// the fields through the member pointers and so need them created.
frmTabViaturas_SegurosINS::frmTabViaturas_SegurosINS(QWidget *parent) : EditorMovimento(Nome, Titulo, parent)
{
    auto etiqueta = [this](const char *texto, int x, int y, QWidget *para, int largura = 1455) {
        return janela().rotulo(QString::fromUtf8(texto), x, y, largura, 285, para);
    };
    // Left column: the insurer, its branch, the dates, the policy number.
    CampoCodigo::cria(this,
                      {.nome = QStringLiteral("CompSeg"), .y = 120, .x = 1680, .largura = 855, .xBotao = 2550,
                       .xDescricao = 2880, .larguraDescricao = 6135, .legenda = QStringLiteral("Comp. Seguro"),
                       .larguraLegenda = 1455, .maximo = 20},
                      txtCompSeg, cmdCompSeg, lblCompSeg);
    // The branch label has no code field of its own: the insurer's lookup below receives it and
    // fills it along with the insurer's name.
    lblRamo = Dialogo::cria<QLabel>(this, QStringLiteral("lblRamo"), 1680, 480, 7335, 285);
    etiqueta("Ramo Seguro", 120, 480, lblRamo);
    lblRamo->setFrameShape(QFrame::Panel);
    lblRamo->setFrameShadow(QFrame::Sunken);
    edatDataSeguro = Dialogo::cria<Edatas>(this, QStringLiteral("edatDataSeguro"), 1680, 960, 1455, 315);
    etiqueta("Data Seguro", 120, 960, edatDataSeguro);
    cmdEvento = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdEvento"), 3240, 900, 615, 555, QStringLiteral("E&vento"));
    cmdEvento->setToolTip(QStringLiteral("Registar como Evento"));
    // Without a focus policy a click leaves the focus where it was and Tab passes the button by,
    // so pressing it does not count as leaving the field being edited. Evento itself then chooses
    // where the focus goes.
    cmdEvento->setFocusPolicy(Qt::NoFocus);
    cmbDuracao = lista(this, QStringLiteral("cmbDuracao"), 1680, 1500, 1455, Duracoes::propostas());
    etiqueta("Duração", 120, 1500, cmbDuracao);
    edatDataValidade = Dialogo::cria<Edatas>(this, QStringLiteral("edatDataValidade"), 1680, 1860, 1455, 315);
    etiqueta("Data Validade", 120, 1860, edatDataValidade);
    txtApoliceNum = Dialogo::cria<QLineEdit>(this, QStringLiteral("txtApoliceNum"), 1680, 2220, 2175, 285);
    txtApoliceNum->setMaxLength(20);
    etiqueta("Nº da Apólice", 120, 2220, txtApoliceNum);
    // Right column: the type and the amounts.
    cmbTipo = lista(this, QStringLiteral("cmbTipo"), 6120, 960, 2895,
                    {QStringLiteral("Contra Terceiros"), QStringLiteral("Limitado"), QStringLiteral("Ilimitado"),
                     QStringLiteral("Contra Todos Riscos"), QStringLiteral("Outro")});
    etiqueta("Tipo Seguro", 4200, 960, cmbTipo, 1815);
    evalCustoSeguro = Dialogo::cria<Valor>(this, QStringLiteral("evalCustoSeguro"), 6120, 1500, 1455, 315);
    etiqueta("Custo do Seguro", 4200, 1500, evalCustoSeguro, 1815);
    evalAgravamento = Dialogo::cria<Valor>(this, QStringLiteral("evalAgravamento"), 6120, 1860, 1455, 315);
    etiqueta("Agravamento", 4200, 1860, evalAgravamento, 1455);
    cmdCalcularAgravamento =
        Dialogo::cria<QPushButton>(this, QStringLiteral("cmdCalcularAgravamento"), 5700, 1860, 375, 315, QStringLiteral("&A"));
    cmdCalcularAgravamento->setToolTip(QStringLiteral("Calcular Agravamento (Entre o último registo e o actual)"));
    // As with the event button, the click does not move the focus; CalcularAgravamento sends it to
    // the surcharge once the figure is there.
    cmdCalcularAgravamento->setFocusPolicy(Qt::NoFocus);
    evalValorApolice = Dialogo::cria<Valor>(this, QStringLiteral("evalValorApolice"), 6120, 2220, 1455, 315);
    etiqueta("Valor Apólice", 4200, 2220, evalValorApolice, 1815);
    // Payment and receipt, the green card, the notes.
    cmbFormaPagamento = lista(this, QStringLiteral("cmbFormaPagamento"), 1680, 2700, 2175,
                              {QStringLiteral("Multibanco"), QStringLiteral("Transferência"), QStringLiteral("Cheque"),
                               QStringLiteral("Dinheiro"), QStringLiteral("Outra")});
    etiqueta("Forma Pagam.", 120, 2700, cmbFormaPagamento);
    txtReciboNumero = Dialogo::cria<QLineEdit>(this, QStringLiteral("txtReciboNumero"), 1680, 3060, 1455, 285);
    txtReciboNumero->setMaxLength(10);
    etiqueta("Nº do Recibo", 120, 3060, txtReciboNumero);
    edatReciboData = Dialogo::cria<Edatas>(this, QStringLiteral("edatReciboData"), 6120, 3060, 1455, 315);
    etiqueta("Data do Recibo", 4200, 3060, edatReciboData, 1815);
    chkComCartaVerde = Dialogo::cria<QCheckBox>(this, QStringLiteral("chkComCartaVerde"), 1680, 3480, 2895, 285);
    chkComCartaVerde->setText(QStringLiteral("Com Carta Verde"));
    txtObservacao = Dialogo::cria<QPlainTextEdit>(this, QStringLiteral("txtObservacao"), 1680, 3840, 7335, 765);
    txtObservacao->setTabChangesFocus(true);
    EDiv.SemSeleccaoAoEntrar(txtObservacao);
    etiqueta("Observação", 120, 3840, txtObservacao);
    cmdGravar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdGravar"), 6000, 4740, 1455, 615, QStringLiteral("&Gravar"));
    cmdCancelar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdCancelar"), 7560, 4740, 1455, 615, QStringLiteral("&Cancelar"));

    janela().ordem({txtCompSeg, edatDataSeguro, cmbDuracao, edatDataValidade, txtApoliceNum, cmbTipo, evalCustoSeguro,
                    evalAgravamento, evalValorApolice, cmbFormaPagamento, txtReciboNumero, edatReciboData,
                    chkComCartaVerde, txtObservacao, cmdGravar, cmdCancelar});

    // No key of its own: the panel's buttons asked theirs.
    defineGravar(cmdGravar, false);
    defineCancelar(cmdCancelar);
    defineTituloNoLog(Titulo);
    // The lookup gets lblRamo besides the description label handed to it, so insurer and branch
    // change together, both when the code is typed and when it is picked from the list.
    CampoCodigo::liga(txtCompSeg, cmdCompSeg, lblCompSeg, [this](QLineEdit *c, QLabel *d, bool lista, const QString &p) {
        return PesquisaTabelas.Seguros(c, d, lblRamo, lista, p);
    });
    // The list and its inner text field are two objects, and a filter on one does not see the
    // events of the other. Both are watched, and eventFilter treats them as a single field.
    cmbDuracao->installEventFilter(this);
    cmbDuracao->lineEdit()->installEventFilter(this);
    connect(cmdCalcularAgravamento, &QPushButton::clicked, this, &frmTabViaturas_SegurosINS::CalcularAgravamento);
    connect(cmdEvento, &QPushButton::clicked, this, &frmTabViaturas_SegurosINS::Evento);
    Dialogo::fixaTamanho(this, 9135, 5475);
}

// Qt has already named the new focus holder when it sends the focus-out, so focusWidget() tells
// whether the focus really left or only passed between the list and its text field. The event is
// not consumed: it goes on to the base class, and ordinary focus handling continues.
bool frmTabViaturas_SegurosINS::eventFilter(QObject *obj, QEvent *e)
{
    // Leaving the duration list, not opening its own drop-down.
    if ((obj == cmbDuracao || obj == cmbDuracao->lineEdit()) && e->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason && !cmbDuracao->isAncestorOf(QApplication::focusWidget()) &&
        QApplication::focusWidget() != cmbDuracao)
        ValidadeDaDuracao();
    return EditorMovimento::eventFilter(obj, e);
}

// Proposes start date plus duration as the end of validity. Whatever is missing or unreadable ends
// it quietly and leaves the validity as it is, because this runs on a mere change of focus. In a
// new policy the proposal replaces even a validity typed by hand, each time the duration list is
// left.
void frmTabViaturas_SegurosINS::ValidadeDaDuracao()
{
    // In "A" a validity already there stays.
    if (!novo() && !edatDataValidade->Conteudo().trimmed().isEmpty()) return;
    if (edatDataSeguro->Conteudo().trimmed().isEmpty()) return;
    // The list takes free text, so the duration may be one that cannot be understood; then there
    // is no proposal and no message.
    const std::optional<Duracoes::Duracao> d = Duracoes::daProposta(cmbDuracao->currentText());
    if (!d) return;
    const std::optional<QDate> inicio = edatDataSeguro->data();
    if (!inicio) return;
    // The sum can also end without a date; the validity is set only when there is one.
    if (const std::optional<QDate> fim = Duracoes::soma(*inicio, *d)) edatDataValidade->setData(*fim);
}

// Reads the cost of the vehicle's previous policy of the chosen type, before the start date on the
// form, and compares it with the cost now typed. The user can still change the result, since it
// goes into an ordinary field and is stored from there.
void frmTabViaturas_SegurosINS::CalcularAgravamento()
{
    DbConnection cn;
    // A connection that fails is told; the editor keeps what was typed.
    if (!JanelaBase::ligaEmpresa(cn)) return;
    // Cleared before anything is read, so a missing start date or a failed query leaves zero and
    // not the surcharge of an earlier press.
    evalAgravamento->setValor(Money());
    const QString inicio = edatDataSeguro->ConteudoAMD();
    if (!inicio.isEmpty()) {
        // The type goes as the text on the form, so a type typed freely finds only policies stored
        // with that type. There may be no earlier policy: the empty optional is passed on to
        // agravamento, which decides the figure for that case.
        const Result<std::optional<Money>> anterior = DadosSeguros::custoAnterior(cn, viatura(), cmbTipo->currentText(), inicio);
        if (!anterior) ErrorBox::Erros(anterior.error());
        else if (const Result<Money> a = DadosSeguros::agravamento(*anterior, evalCustoSeguro->valor()); !a) ErrorBox::Erros(a.error());
        else evalAgravamento->setValor(*a);
    }
    // Reached after success, after an error and without a start date alike; only a failed
    // connection leaves earlier, with field and focus untouched.
    cn.close();
    evalAgravamento->setFocus(Qt::OtherFocusReason);
}

// The event falls on the end of validity, not on the start of the policy, at 00:00, with the
// insurer's name as its description. It takes what the form shows at that moment, saved or not.
void frmTabViaturas_SegurosINS::Evento()
{
    abreEvento(edatDataValidade->ConteudoAMD(), QStringLiteral("00:00"), Assunto, lblCompSeg->text());
    edatDataSeguro->setFocus(Qt::OtherFocusReason);
}

// Sets which fields are open and copies the stored row into the form. An error stops the opening;
// no row is not an error and leaves the fields as the constructor made them.
Status frmTabViaturas_SegurosINS::prepara()
{
    // Only a new policy chooses its insurer.
    txtCompSeg->setEnabled(novo());
    cmdCompSeg->setEnabled(novo());
    const Result<std::optional<Linha>> r = leMovimento(DadosSeguros::Tabela);
    if (!r) return r.error();
    if (!*r) return {};
    const Linha &l = **r;
    // The lookup is handed over as a function, together with the two labels that depend on it, so
    // the stored code can be shown with its insurer and branch although the field is locked.
    mostraCodigoGuardado(
        txtCompSeg, l.texto(QStringLiteral("Seguradora")),
        [this] { return PesquisaTabelas.Seguros(txtCompSeg, lblCompSeg, lblRamo, false, QString()); }, {lblCompSeg, lblRamo});
    edatDataSeguro->setConteudoAMD(l.texto(QStringLiteral("DataSeguro")));
    edatDataValidade->setConteudoAMD(l.texto(QStringLiteral("DataValidade")));
    // The stored text is set as text and not looked up among the entries, so a duration that is no
    // longer proposed still shows and is saved unchanged.
    cmbDuracao->setEditText(l.texto(QStringLiteral("Duracao")));
    txtApoliceNum->setText(l.texto(QStringLiteral("NumApolice")));
    cmbTipo->setEditText(l.texto(QStringLiteral("TipoSeguro")));
    // Each column is paired with its field. A column without an amount leaves its field alone, and
    // grava then stores whatever that field holds.
    const std::pair<const char *, Valor *> montantes[] = {
        {"CustoSeguro", evalCustoSeguro}, {"AgravamentoSeguro", evalAgravamento}, {"ValorApolice", evalValorApolice}};
    for (const auto &[coluna, campo] : montantes)
        if (const std::optional<Money> v = l.montante(QLatin1String(coluna))) campo->setValor(*v);
    cmbFormaPagamento->setEditText(l.texto(QStringLiteral("FormaPagamento")));
    txtReciboNumero->setText(l.texto(QStringLiteral("ReciboNumero")));
    edatReciboData->setConteudoAMD(l.texto(QStringLiteral("ReciboData")));
    // Only an exact "S" ticks the box; "N", an empty text and any other value leave it clear, and
    // grava writes it back as "N".
    chkComCartaVerde->setChecked(l.texto(QStringLiteral("ComCartaVerde")) == u"S");
    txtObservacao->setPlainText(l.texto(QStringLiteral("Observacao")));
    return {};
}

// Checks in the order listed and stops at the first refusal, so the user is told of one field at a
// time. An empty Status lets the save go on.
Status frmTabViaturas_SegurosINS::verifica()
{
    // The locked code of an altered policy stays as stored, also when its insurer is gone.
    if (txtCompSeg->isEnabled() && txtCompSeg->text().trimmed().isEmpty()) return recusa(txtCompSeg);
    if (edatDataSeguro->Conteudo().trimmed().isEmpty()) return recusa(edatDataSeguro);
    if (edatDataValidade->Conteudo().trimmed().isEmpty()) return recusa(edatDataValidade);
    if (txtApoliceNum->text().trimmed().isEmpty()) return recusa(txtApoliceNum);
    // Opened only after the required fields are filled, so a blank field is reported without
    // touching the database.
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return recusa();
    // The record's own number goes along, so that altering a policy without moving its start does
    // not count the policy itself as the other one.
    const Result<Resposta> outra =
        DadosSeguros::outraComInicio(cn, viatura(), edatDataSeguro->ConteudoAMD(), numRegisto(), identifica());
    if (!outra) return outra.error();
    // Two policies may start on one day: a warning only.
    if (*outra == Resposta::Sim) Msg::exclamation(TextoMesmaData);
    return {};
}

// Writes the same fourteen columns that prepara reads. The insurer is taken from its field even
// when that is locked, which carries the stored code into the replaced row.
Status frmTabViaturas_SegurosINS::grava()
{
    Linha l;
    l.define(QStringLiteral("Seguradora"), txtCompSeg->text());
    // Dates travel in the form ConteudoAMD gives, the one prepara hands to setConteudoAMD; mixing
    // in the displayed text would break reading them back.
    l.define(QStringLiteral("DataSeguro"), edatDataSeguro->ConteudoAMD());
    l.define(QStringLiteral("DataValidade"), edatDataValidade->ConteudoAMD());
    l.define(QStringLiteral("Duracao"), cmbDuracao->currentText());
    l.define(QStringLiteral("NumApolice"), txtApoliceNum->text());
    l.define(QStringLiteral("TipoSeguro"), cmbTipo->currentText());
    l.define(QStringLiteral("CustoSeguro"), QVariant::fromValue(evalCustoSeguro->valor()));
    l.define(QStringLiteral("AgravamentoSeguro"), QVariant::fromValue(evalAgravamento->valor()));
    l.define(QStringLiteral("ValorApolice"), QVariant::fromValue(evalValorApolice->valor()));
    l.define(QStringLiteral("FormaPagamento"), cmbFormaPagamento->currentText());
    l.define(QStringLiteral("ReciboNumero"), txtReciboNumero->text());
    l.define(QStringLiteral("ReciboData"), edatReciboData->ConteudoAMD());
    l.define(QStringLiteral("ComCartaVerde"), chkComCartaVerde->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    l.define(QStringLiteral("Observacao"), txtObservacao->toPlainText());
    // The cost is passed a second time, apart from the row. It is the insurance cost alone,
    // without the surcharge and not the policy value.
    return substituiMovimento(DadosSeguros::Tabela, l, evalCustoSeguro->valor());
}
