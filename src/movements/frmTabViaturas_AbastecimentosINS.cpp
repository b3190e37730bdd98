/*
 * Edits one fuel fill of a vehicle. prepara loads the stored fill or proposes values for a new
 * one, verifica refuses incomplete or disallowed entries, and grava stores the result and then
 * looks after stock and revisions. verifica and grava both read the fields through doEcra and take
 * the permitted exceptions from controlos. m_carregado keeps the fill as loaded, is empty for a
 * new one, and travels to the save beside the new values. The reading on screen excludes the
 * previous counter's last count while the stored one includes it: prepara subtracts it and doEcra
 * adds it back.
 */
#include "movements/frmTabViaturas_AbastecimentosINS.h"

#include "common/dialogs/CampoCodigo.h"
#include "common/controls/Edatas.h"
#include "common/controls/Valor.h"
#include "common/dialogs/AoSair.h"
#include "common/lookups/PesquisaTabelas.h"
#include "common/utility/Tavik.h"
#include "core/ErrorBox.h"
#include "core/MainMod.h"
#include "db/Openers.h"
#include "core/Messages.h"
#include "db/Connection.h"
#include "movements/data/RegrasAbastecimento.h"
#include "ui/Dialogo.h"
#include "vehicle/Auto.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>


frmTabViaturas_AbastecimentosINS::frmTabViaturas_AbastecimentosINS(QWidget *parent)
    : EditorMovimento(Nome, Titulo, parent)
{
    // Builds a code field with its lookup button and description label, and hands the three back
    // through the reference parameters. Only the row, the description's width and the caption
    // differ between calls.
    auto codigo = [this](const char *nome, int y, int largura, QLineEdit *&txt, QPushButton *&cmd, QLabel *&lbl,
                         const char *caption) {
        CampoCodigo::cria(this,
                          {.nome = QString::fromLatin1(nome), .y = y, .x = 1680, .largura = 1215, .xBotao = 2910,
                           .larguraBotao = 300, .xDescricao = 3240, .larguraDescricao = largura,
                           .legenda = QString::fromUtf8(caption), .larguraLegenda = 1515, .foco = Qt::StrongFocus},
                          txt, cmd, lbl);
        txt->setProperty("Tag", QStringLiteral("1"));
    };
    codigo("Combustivel", 120, 4455, txtCombustivel, cmdCombustivel, lblCombustivel, "Combustível");
    codigo("Fornecedor", 480, 4455, txtFornecedor, cmdFornecedor, lblFornecedor, "Fornecedor");
    // The description is narrower here: 3240 + 2295 = 5535, which leaves the rest of the row to
    // the card number, starting at 5580.
    codigo("Condutor", 840, 2295, txtCondutor, cmdCondutor, lblCondutor, "Condutor/Cartão");
    txtCondutor->setToolTip(QStringLiteral("Condutor  / Número do Cartão"));
    txtNumCartao = Dialogo::cria<QLineEdit>(this, QStringLiteral("txtNumCartao"), 5580, 840, 2115, 285);
    edatData = Dialogo::cria<Edatas>(this, QStringLiteral("edatData"), 1680, 1200, 1455, 285);
    janela().rotulo(QStringLiteral("Data"), 120, 1200, 1515, 285, edatData);
    auto valor = [this](const char *nome, int x, int y, int decimais) {
        auto *v = Dialogo::cria<Valor>(this, QString::fromLatin1(nome), x, y, 1455, 285);
        v->setDecimais(decimais);
        v->setProperty("Tag", QStringLiteral("1"));
        return v;
    };
    // Quantity and unit price follow the decimals for prices, the total those for amounts; prepara
    // sets them again in the same way.
    evalQuantidade = valor("evalQuantidade", 1680, 1560, MainMod::CasasDecPrecos);
    janela().rotulo(QStringLiteral("Quantidade"), 120, 1560, 1515, 285, evalQuantidade);
    evalPreco = valor("evalPreco", 4920, 1560, MainMod::CasasDecPrecos);
    janela().rotulo(QStringLiteral("Preço Unitário"), 3360, 1560, 1515, 285, evalPreco);
    evalValor = valor("evalValor", 1680, 1920, MainMod::CasasDec);
    janela().rotulo(QStringLiteral("Valor Total"), 120, 1920, 1515, 285, evalValor);
    cmdCalcular = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdCalcular"), 4920, 1890, 1455, 345, QStringLiteral("Calcula&r"));
    evalNumKilometros = valor("evalNumKilometros", 1680, 2280, 0);
    // This caption is provisional: prepara replaces it with the vehicle's own counting unit.
    lblUnidadeContagem = janela().rotulo(QStringLiteral("Reg.Actual de"), 120, 2280, 1515, 285, evalNumKilometros);
    lblUnidadeContagem->setObjectName(QStringLiteral("lblUnidadeContagem"));
    evalNumKilometrosAnterior = valor("evalNumKilometrosAnterior", 6240, 2640, 0);
    // The user cannot type here, yet the value counts: doEcra adds it to the reading before the
    // checks and the save.
    evalNumKilometrosAnterior->setEnabled(false);
    evalNumKilometrosAnterior->setToolTip(
        QStringLiteral("Este controlo aplica-se quando o contador anterior ficou danificado.  Note que este campo vai Acumular"));
    // The design's dashes run up to the field; the label shows what fits.
    QLabel *anterior = janela().rotulo(
        QStringLiteral("Última contagem do Contador Anterior ----------------------------------------------------------------->"),
        120, 2640, 6060, 285, evalNumKilometrosAnterior);
    anterior->setWordWrap(false);
    anterior->setMinimumWidth(0);
    txtObservacao = Dialogo::cria<QPlainTextEdit>(this, QStringLiteral("txtObservacao"), 1680, 3000, 6015, 855);
    janela().rotulo(QStringLiteral("Observação"), 120, 3000, 1515, 285, txtObservacao);
    cmdMaisDeUmMes = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdMaisDeUmMes"), 120, 3960, 3735, 615,
                                                 QStringLiteral("&Lançamento Superior a um Mês"));
    cmdMaisDeUmMes->setToolTip(QStringLiteral("Permitir Lançar registos com mais de um mês face ao último lançamento"));
    cmdContaGemIgualUltRecolha = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdContaGemIgualUltRecolha"), 3960, 3960, 3735,
                                                             615, QStringLiteral("&Permite Lançar Contagem = Últ. Recolha"));
    cmdContaGemIgualUltRecolha->setToolTip(QStringLiteral("Permitir Lançar registos com o valor do contador igual à última recolha"));
    cmdGravar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdGravar"), 5160, 4680, 1215, 615, QStringLiteral("&Gravar"));
    cmdCancelar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdCancelar"), 6480, 4680, 1215, 615, QStringLiteral("&Cancelar"));
    janela().ordem({txtCombustivel, txtFornecedor, txtCondutor, txtNumCartao, edatData, evalQuantidade, evalPreco,
                    evalValor, cmdCalcular, evalNumKilometros, txtObservacao, cmdGravar, cmdCancelar});

    defineGravar(cmdGravar, true, true);
    defineCancelar(cmdCancelar);
    // Both ask their own keys: the override here, the equal reading in the save.
    janela().ligaComPortaoProprio(cmdMaisDeUmMes, [this] { MaisDeUmMes(); });
    // No flag is kept for this button, unlike m_ignora30Dias: igualPermitido asks for the right
    // under the button's name at the moment the checks call it.
    janela().ligaComPortaoProprio(cmdContaGemIgualUltRecolha, [] {});
    connect(cmdCalcular, &QPushButton::clicked, this, &frmTabViaturas_AbastecimentosINS::Calcular);

    AoSair::verifica(txtCombustivel, [this] { return validaCombustivel(); });
    connect(cmdCombustivel, &QPushButton::clicked, this, [this] {
        // The lookup answers true when there is nothing to go on with, as validaCombustivel also
        // reads it; only a false answer leads on to fetching the price.
        if (!PesquisaTabelas.Combustiveis(txtCombustivel, lblCombustivel, true, QString())) validaCombustivel();
    });
    // The supplier brings no other field with it, so the common wiring is enough; fuel and driver
    // need checks of their own because they fill in a price and a card number.
    CampoCodigo::liga(txtFornecedor, cmdFornecedor, lblFornecedor,
                      [](QLineEdit *c, QLabel *d, bool l, const QString &p) { return PesquisaTabelas.Fornecedores(c, d, l, p); });
    AoSair::verifica(txtCondutor, [this] { return validaCondutor(); });
    connect(cmdCondutor, &QPushButton::clicked, this,
            [this] { PesquisaTabelas.Condutores(txtCondutor, lblCondutor, true, QString()); });
    connect(evalNumKilometros, &Valor::evalLostFocus, this, [this] {
        // A negative reading is put back to zero as soon as the field is left, before a
        // calculation or a save can use it.
        if (evalNumKilometros->valor() < Money()) evalNumKilometros->setValor(Money());
    });
    Dialogo::fixaTamanho(this, 7815, 5415);
}

// False means the lookup turned the code down. An empty code passes here and is refused later by
// verifica. A code that is found overwrites the unit price on screen, even one typed by hand, so
// whoever wants to keep another price must set it after this call.
bool frmTabViaturas_AbastecimentosINS::validaCombustivel()
{
    if (PesquisaTabelas.Combustiveis(txtCombustivel, lblCombustivel, false, QString())) return false;
    if (txtCombustivel->text().trimmed().isEmpty()) return true;
    DbConnection cn;
    // A connection that fails keeps the editor and what was typed.
    if (!JanelaBase::ligaEmpresa(cn)) return true;
    // The stored amount itself: its text shown with the regional separators would not read back.
    const Result<Money> preco = DadosAbastecimentos::precoDoCombustivel(cn, txtCombustivel->text());
    if (!preco) {
        ErrorBox::Erros(preco.error());
        // A price that could not be read is reported, but the code stays accepted and the price
        // field keeps its value.
        return true;
    }
    evalPreco->setValor(*preco);
    return true;
}

// Checks the driver and, for a new fill, proposes the card number. The card is looked up by
// supplier and driver together, so with either one blank there is nothing to ask. An existing fill
// keeps the card number it was stored with.
bool frmTabViaturas_AbastecimentosINS::validaCondutor()
{
    if (PesquisaTabelas.Condutores(txtCondutor, lblCondutor, false, QString())) return false;
    if (!novo() || txtCondutor->text().trimmed().isEmpty() || txtFornecedor->text().trimmed().isEmpty()) return true;
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return true;
    const Result<std::optional<QString>> cartao = DadosAbastecimentos::cartaoDoCondutor(cn, txtFornecedor->text(), txtCondutor->text());
    if (!cartao) {
        ErrorBox::Erros(cartao.error());
        return true;
    }
    // When no card is found, whatever was typed in the field stays.
    if (*cartao) txtNumCartao->setText(**cartao);
    return true;
}

void frmTabViaturas_AbastecimentosINS::Calcular()
{
    // Moving the focus makes the field being typed in finish its entry, and processEvents lets
    // anything that queued run. Without this the calculation could read the value from before the
    // typing.
    evalNumKilometros->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    const Result<RegrasAbastecimento::Calculo> c =
        RegrasAbastecimento::calcula({evalPreco->valor(), evalQuantidade->valor(), evalValor->valor()});
    // On an error the three fields keep what the user entered; otherwise they are written back
    // together, so that they agree with one another.
    if (!c) return ErrorBox::Erros(c.error());
    evalPreco->setValor(c->preco);
    evalQuantidade->setValor(c->quantidade);
    evalValor->setValor(c->valor);
}

void frmTabViaturas_AbastecimentosINS::MaisDeUmMes()
{
    // The focus goes to the date, the field this exception concerns, before the right is asked
    // for.
    edatData->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // A refusal leaves the flag as it was. Once raised it holds until prepara clears it, so the
    // exception does not carry over to the next fill prepared.
    if (Tavik.Acessos_bln(Nome, QStringLiteral("cmdMaisDeUmMes"), true, true)) m_ignora30Dias = true;
}

Status frmTabViaturas_AbastecimentosINS::prepara()
{
    // Cleared first, so that neither an exception nor a loaded fill from an earlier use survives a
    // return halfway through.
    m_ignora30Dias = false;
    m_carregado.reset();
    // The company's decimals, as the context has them now.
    evalQuantidade->setDecimais(MainMod::CasasDecPrecos);
    evalPreco->setDecimais(MainMod::CasasDecPrecos);
    evalValor->setDecimais(MainMod::CasasDec);
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return recusa();
    // The fuel can be chosen only while the fill is new; afterwards both the code and its lookup
    // are locked.
    txtCombustivel->setEnabled(novo());
    cmdCombustivel->setEnabled(novo());
    const Result<std::optional<DadosAbastecimentos::Viatura>> v = DadosAbastecimentos::viatura(cn, viatura());
    if (!v) return v.error();
    const Result<QString> unidade = Auto.UnidadeContagem_str(viatura(), &cn);
    if (!unidade) return unidade.error();
    lblUnidadeContagem->setText(*unidade);
    if (numRegisto() != 0) {
        const Result<std::optional<DadosAbastecimentos::Abastecimento>> a = DadosAbastecimentos::le(cn, numRegisto());
        if (!a) return a.error();
        // A number was given but its row is gone, which is reported as a deleted record and not
        // taken for a new fill.
        if (!*a) return registoEliminado();
        m_carregado = **a;
    }
    // Released before the fields are filled, since validaCombustivel opens a connection of its
    // own.
    cn.close();
    if (m_carregado) {
        const DadosAbastecimentos::Abastecimento &a = *m_carregado;
        txtCombustivel->setText(a.combustivel);
        // This puts the fuel's current price into evalPreco, so it has to come before the stored
        // price is set below; in the other order, opening an old fill would replace its price.
        validaCombustivel();
        edatData->setConteudoAMD(a.data);
        txtFornecedor->setText(a.fornecedor);
        PesquisaTabelas.Fornecedores(txtFornecedor, lblFornecedor, false, QString());
        evalQuantidade->setValor(a.quantidade);
        evalPreco->setValor(a.preco);
        evalValor->setValor(a.valor);
        // A stored reading of 120500 with 120000 from the previous counter shows as 500. A
        // difference that does not fit ends the preparation with an error.
        const Result<Money> leitura =
            ErrorBox::cabe(Money::diferenca(a.numKilometros, a.numKilometrosAnterior), QStringLiteral("A leitura do abastecimento"));
        if (!leitura) return leitura.error();
        evalNumKilometros->setValor(*leitura);
        evalNumKilometrosAnterior->setValor(a.numKilometrosAnterior);
        txtObservacao->setPlainText(a.observacao);
        txtCondutor->setText(a.condutor);
        PesquisaTabelas.Condutores(txtCondutor, lblCondutor, false, QString());
        txtNumCartao->setText(a.numCartao);
        return {};
    }
    // A new fill takes the previous counter's total from the vehicle, or zero when the vehicle is
    // not found.
    evalNumKilometrosAnterior->setValor(*v ? (*v)->totalUnidadesAnterior : Money());
    QString combustivel = *v ? (*v)->combustivel : QString();
    DbConnection cn2;
    if (!JanelaBase::ligaEmpresa(cn2)) return recusa();
    const Result<std::optional<QString>> ultimo = DadosAbastecimentos::combustivelDoUltimo(cn2, viatura());
    if (!ultimo) return ultimo.error();
    cn2.close();
    // The fuel of the vehicle's last fill takes precedence over the one on the vehicle's record,
    // which serves only when there is no earlier fill.
    if (*ultimo) combustivel = **ultimo;
    txtCombustivel->setText(combustivel);
    // Run for its side effect: it brings in the price of the proposed fuel, as if the user had
    // typed the code.
    if (!combustivel.trimmed().isEmpty()) validaCombustivel();
    return {};
}

// Gathers the fields without judging them; it fails only when the summed reading does not fit.
Result<DadosAbastecimentos::Abastecimento> frmTabViaturas_AbastecimentosINS::doEcra() const
{
    DadosAbastecimentos::Abastecimento a;
    // Zero marks a fill that has not been stored yet.
    a.numRegisto = m_carregado ? m_carregado->numRegisto : 0;
    a.viatura = viatura();
    a.combustivel = txtCombustivel->text().trimmed();
    a.fornecedor = txtFornecedor->text().trimmed();
    a.condutor = txtCondutor->text().trimmed();
    a.numCartao = txtNumCartao->text();
    a.data = edatData->ConteudoAMD();
    a.quantidade = evalQuantidade->valor();
    a.preco = evalPreco->valor();
    a.valor = evalValor->valor();
    a.numKilometrosAnterior = evalNumKilometrosAnterior->valor();
    // The reverse of what prepara shows: 500 on screen plus 120000 from the previous counter is
    // stored as 120500.
    const Result<Money> total = ErrorBox::cabe(Money::soma(evalNumKilometros->valor(), a.numKilometrosAnterior),
                                               QStringLiteral("A leitura somada à do contador anterior"));
    if (!total) return total.error();
    a.numKilometros = *total;
    a.observacao = txtObservacao->toPlainText();
    return a;
}

DadosAbastecimentos::Controlos frmTabViaturas_AbastecimentosINS::controlos() const
{
    DadosAbastecimentos::Controlos c;
    c.ignora30Dias = m_ignora30Dias;
    // Passed as a function so that the right is asked for only if a check gets as far as needing
    // it. It captures nothing, so it does not depend on this window. grava replaces it with a
    // version that shows no box.
    c.igualPermitido = [] { return Tavik.Acessos_bln(Nome, QStringLiteral("cmdContaGemIgualUltRecolha"), true, false); };
    return c;
}

Status frmTabViaturas_AbastecimentosINS::verifica()
{
    // The tests that need only the fields come first, and each refusal names the field at fault;
    // the connection is opened once they have passed.
    if (txtCombustivel->text().trimmed().isEmpty()) return recusa(txtCombustivel);
    if (txtFornecedor->text().trimmed().isEmpty()) return recusa(txtFornecedor);
    if (txtCondutor->text().trimmed().isEmpty()) return recusa(txtCondutor);
    if (edatData->ConteudoAMD().trimmed().isEmpty()) return recusa(edatData);
    const Money zero;
    // Refused only when the three are zero together: no quantity and no amount but a reading of
    // 500 passes this test and goes on to the later ones.
    if (evalQuantidade->valor() == zero && evalValor->valor() == zero && evalNumKilometros->valor() == zero)
        return recusa(evalQuantidade);
    const Result<DadosAbastecimentos::Abastecimento> ecra = doEcra();
    if (!ecra) return ecra.error();
    const DadosAbastecimentos::Abastecimento &a = *ecra;
    const Result<Resposta> dataPermitida = Auto.ControloData_bln(a.data);
    if (!dataPermitida) return dataPermitida.error();
    if (*dataPermitida == Resposta::Nao) return recusa(edatData);
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return recusa();
    // Both readings go in: the record holds the sum with the previous counter, the separate
    // argument the figure as typed.
    const Result<DadosAbastecimentos::Verificacao> v = DadosAbastecimentos::verifica(cn, a, evalNumKilometros->valor(), controlos());
    if (!v) return v.error();
    if (v->recusa) return recusa(nullptr, *v->recusa, true);
    // A warning is shown but does not stop anything: the status returned is still a success.
    if (v->aviso) Msg::critical(*v->aviso);
    return {};
}

Status frmTabViaturas_AbastecimentosINS::grava()
{
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return recusa();
    DadosAbastecimentos::Gravacao g;
    // The fields are read again here, so what is stored is what they hold now and not a copy kept
    // by verifica.
    Result<DadosAbastecimentos::Abastecimento> ecra = doEcra();
    if (!ecra) return ecra.error();
    g.novo = *ecra;
    // Empty for a new fill; for an existing one it gives the save the values from before the
    // change.
    g.carregado = m_carregado;
    g.controlos = controlos();
    // The save repeats the checks inside its transaction: there the key is asked without a box,
    // and what the gate has to say is shown once the transaction has ended, never while it holds
    // the vehicle (a box waits on the user; the server ends a session idle in its transaction).
    std::optional<Result<JanelaBase::Passagem>> passagem;
    // Captures passagem by reference, so that variable has to outlive the save. It stays empty
    // when the checks never ask for the right.
    g.controlos.igualPermitido = [&passagem] {
        passagem = JanelaBase::consultaPortao(Nome, QStringLiteral("cmdContaGemIgualUltRecolha"), true);
        // Two conditions: the gate could be consulted, and it lets the user through. A
        // consultation that failed therefore counts as a refusal.
        return *passagem && (*passagem)->passa();
    };
    g.auditoria = auditoria(g.novo.valor);
    const Result<DadosAbastecimentos::Resultado> gravado = DadosAbastecimentos::grava(cn, g);
    // Runs whether the save succeeded or not, and before desfecho can return, so the gate's
    // message is not lost when the save was refused.
    if (passagem) (void)JanelaBase::mostraPortao(*passagem, false);
    // What follows is for a stored fill only; a failed save leaves here.
    if (Status s = desfecho(gravado); !s) return s;
    const Result<QString> peca = DadosAbastecimentos::pecaDoCombustivel(cn, g.novo.combustivel);
    cn.close();
    // The fill is already stored by now, so trouble with the part or its reorder point is reported
    // without turning the save into a failure. An empty code means there is no part to check.
    if (!peca) ErrorBox::Erros(peca.error());
    else if (!peca->isEmpty())
        if (Status s = Auto.Ponto_Encomenda(*peca); !s) ErrorBox::Erros(s.error());
    // Reached even when the reorder step reported an error, because the new reading may matter to
    // the next revision regardless of stock.
    verificaRevisao();
    return {};
}
