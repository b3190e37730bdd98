/*
 * Edits one stock movement, new or existing, in the mode given to ShowIns. prepara fills the
 * controls; leaving the part or supplier box runs its lookup, and leaving quantity, price or rate
 * runs CalcularTotal, which derives the VAT value and the total. grava checks the fields, saves,
 * and then updates the caller's list and, for a new entry, starts the supplier posting. That
 * posting goes to one handler shared by the whole class and set through defineIntegracao.
 * novoRegisto readies the controls for a further movement.
 */
#include "stock/frmMovProdutoIns.h"

#include "common/dialogs/CampoCodigo.h"
#include "common/EDiv.h"
#include "common/controls/Edatas.h"
#include "common/controls/SelOpta.h"
#include "common/controls/Valor.h"
#include "common/dialogs/AoSair.h"
#include "common/lists/CListViewManager.h"
#include "common/lookups/PesquisaTabelas.h"
#include "common/utility/Tavik.h"
#include "core/ErrorBox.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "core/Windows.h"
#include "db/Connection.h"
#include "db/Openers.h"
#include "stock/CalculoMovimento.h"
#include "stock/data/DadosMovProduto.h"
#include "ui/Dialogo.h"
#include "vehicle/Auto.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Static inside the function, so the handler exists from the first call on, even one made while
// other static objects are being built. It starts empty, and integra tests for that.
frmMovProdutoIns::Integra &integracao()
{
    static frmMovProdutoIns::Integra i;
    return i;
}

QLabel *painel(QWidget *pai, const char *nome, int x, int y, int w, int h)
{
    auto *l = Dialogo::cria<QLabel>(pai, QString::fromLatin1(nome), x, y, w, h);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

// Stands in the label until validaPeca writes a part's own place over it.
const QString Localizacao = QStringLiteral("Armazém / Cacifo / Prateleira");

} // namespace

// Gives back the handler that was in place, so a caller can set its own for a while and restore
// the former one afterwards.
frmMovProdutoIns::Integra frmMovProdutoIns::defineIntegracao(Integra i) { return std::exchange(integracao(), std::move(i)); }

frmMovProdutoIns::frmMovProdutoIns(QWidget *parent) : JanelaEditor(Nome, parent)
{
    setWindowTitle(QStringLiteral("Movimentação de Peças"));
    auto etiqueta = [this](const char *texto, int x, int y, int w, QWidget *para) {
        return janela().rotulo(QString::fromUtf8(texto), x, y, w, 285, para);
    };
    edatData = Dialogo::cria<Edatas>(this, QStringLiteral("edatData"), 1800, 120, 1455, 315);
    etiqueta("Data", 120, 120, 1575, edatData);
    txtNumero = Dialogo::cria<QLineEdit>(this, QStringLiteral("txtNumero"), 5040, 120, 2295, 285);
    txtNumero->setMaxLength(20);
    txtNumero->setToolTip(QStringLiteral("Número do Documento"));
    etiqueta("Número Doc.", 3600, 120, 1335, txtNumero)->setToolTip(QStringLiteral("Número do Documento"));
    eselTipoMovimento = Dialogo::cria<SelOpta>(this, QStringLiteral("eselTipoMovimento"), 1800, 480, 5535, 315);
    etiqueta("Tipo Movimento", 120, 480, 1575, eselTipoMovimento);
    // One layout for both code rows: the box starts at 1800 and is 1815 wide, so the button sits
    // at 3615; the description runs from 3960 for 3375 and ends at 7335, level with the wide
    // boxes. The pointers go by reference so that the members themselves get the new controls.
    auto codigo = [this](const char *nome, const char *legenda, int y, int maximo, QLineEdit *&txt, QPushButton *&cmd, QLabel *&lbl) {
        return CampoCodigo::cria(this,
                                 {.nome = QString::fromLatin1(nome), .y = y, .x = 1800, .largura = 1815, .xBotao = 3615,
                                  .xDescricao = 3960, .larguraDescricao = 3375, .legenda = QString::fromUtf8(legenda),
                                  .larguraLegenda = 1575, .maximo = maximo},
                                 txt, cmd, lbl);
    };
    codigo("Peca", "Cons./Peças/...", 840, 15, txtPeca, cmdPeca, lblPeca)
        .legenda->setToolTip(QStringLiteral("Consumíveis/Peças/Acessórios"));
    codigo("Fornecedor", "Fornecedor", 1200, 20, txtFornecedor, cmdFornecedor, lblFornecedor);
    evalQuantidade = Dialogo::cria<Valor>(this, QStringLiteral("evalQuantidade"), 1800, 1560, 1455, 315);
    etiqueta("Quantidade", 120, 1560, 1575, evalQuantidade);
    lblExistencia = painel(this, "lblExistencia", 3360, 1560, 1455, 315);
    lblExistencia->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblExistencia->setToolTip(QStringLiteral("Existência"));
    evalPreco = Dialogo::cria<Valor>(this, QStringLiteral("evalPreco"), 1800, 1920, 1455, 315);
    etiqueta("Preço Unitário", 120, 1920, 1575, evalPreco);
    janela().rotulo(QStringLiteral("Preço Final"), 3360, 1920, 1095, 285, nullptr);
    janela().rotulo(QStringLiteral("------->"), 4455, 1920, 735, 285, nullptr);
    lblPrecoFinal = painel(this, "lblPrecoFinal", 5280, 1920, 2055, 315);
    lblPrecoFinal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    evalIvaTaxa = Dialogo::cria<Valor>(this, QStringLiteral("evalIvaTaxa"), 1800, 2280, 855, 315);
    evalIvaValor = Dialogo::cria<Valor>(this, QStringLiteral("evalIvaValor"), 2760, 2280, 1455, 315);
    etiqueta("IVA Taxa / Valor", 120, 2280, 1575, evalIvaTaxa);
    evalTotal = Dialogo::cria<Valor>(this, QStringLiteral("evalTotal"), 1800, 2640, 1455, 315);
    etiqueta("Valor Total", 120, 2640, 1575, evalTotal);
    txtObservacao = Dialogo::cria<QPlainTextEdit>(this, QStringLiteral("txtObservacao"), 1800, 3000, 5535, 645);
    txtObservacao->setTabChangesFocus(true);
    etiqueta("Observação", 120, 3000, 1575, txtObservacao);
    janela().rotulo(QStringLiteral("LOCALIZAÇÃO --------------->"), 120, 3780, 2895, 285, nullptr);
    lblLocalizacao = painel(this, "lblLocalizacao", 3000, 3780, 4335, 285);
    janela().rotulo(QStringLiteral("NOTA:  Caso aplique Taxa de IVA, o preço unitário deverá ser sem IVA."), 120, 4200, 7215, 285, nullptr);
    cmdGravar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdGravar"), 4800, 4620, 1215, 615, QStringLiteral("&Gravar"));
    cmdCancelar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdCancelar"), 6120, 4620, 1215, 615, QStringLiteral("&Cancelar"));

    janela().ordem({edatData, txtNumero, eselTipoMovimento, txtPeca, txtFornecedor, evalQuantidade, evalPreco,
                    evalIvaTaxa, evalIvaValor, evalTotal, txtObservacao, cmdGravar, cmdCancelar});
    for (QPushButton *b : {cmdPeca, cmdFornecedor}) b->setProperty("Tag", QStringLiteral("1"));
    for (Valor *v : {evalQuantidade, evalPreco, evalIvaTaxa, evalIvaValor, evalTotal}) v->setProperty("Comprimento", 18);
    evalQuantidade->setProperty("Decimais", int(MainMod::CasasDecPrecos));
    evalPreco->setProperty("Decimais", int(MainMod::CasasDecPrecos));
    evalIvaTaxa->setProperty("Decimais", 2);
    evalIvaValor->setProperty("Decimais", 2);
    evalTotal->setProperty("Decimais", int(MainMod::CasasDec));
    // Both are results of CalcularTotal, which would overwrite anything typed into them.
    evalIvaValor->setEnabled(false);
    evalTotal->setEnabled(false);
    (void)eselTipoMovimento->setLista(ListaTipos);
    lblLocalizacao->setText(Localizacao);
    lblPrecoFinal->setText(QStringLiteral("0.00"));

    // Continue adding keeps date, document, type, supplier and rate for the next movement.
    defineCampo(edatData, AoContinuar::Mantem);
    defineCampo(txtNumero, AoContinuar::Mantem);
    defineCampo(eselTipoMovimento, AoContinuar::Mantem);
    defineCampo(txtPeca);
    defineCampo(txtFornecedor, AoContinuar::Mantem);
    defineCampo(evalQuantidade);
    defineCampo(evalPreco);
    defineCampo(evalIvaTaxa, AoContinuar::Mantem);
    defineCampo(evalTotal);
    defineCampo(txtObservacao);
    // "&Gravar" asks no key: the browse's buttons asked theirs.
    defineGravar(cmdGravar, false);
    defineCancelar(cmdCancelar);

    AoSair::verifica(txtPeca, [this] { return validaPeca(); });
    AoSair::verifica(txtFornecedor, [this] { return validaFornecedor(); });
    connect(cmdPeca, &QPushButton::clicked, this, [this] { validaPeca(true); });
    connect(cmdFornecedor, &QPushButton::clicked, this, [this] { validaFornecedor(true); });
    for (Valor *v : {evalQuantidade, evalPreco, evalIvaTaxa}) connect(v, &Valor::evalLostFocus, this, [this] { CalcularTotal(); });
    Dialogo::fixaTamanho(this, 7455, 5355);
}

// m_lista is set before abre because grava uses it to update the caller's list; when null, that
// update is skipped. The list must outlive the editor, which frmMovProduto ensures by deleting the
// editor it opened in its destructor.
void frmMovProdutoIns::ShowIns(QWidget *pai, CListViewManager *lista, const QString &modo, qint64 numRegisto)
{
    auto *e = new frmMovProdutoIns;
    e->m_lista = lista;
    (void)abre(e, pai, modo, numRegisto);
}

void frmMovProdutoIns::CalcularTotal()
{
    evalTotal->setValor(Money());
    // A negative rate is written back as 0 before use, so the box shows the rate that was applied:
    // -5 becomes 0.
    if (evalIvaTaxa->valor() < Money()) evalIvaTaxa->setValor(Money());
    const CalculoMovimento::Totais t = CalculoMovimento::calcula(
        {evalQuantidade->valor(), evalPreco->valor(), evalIvaTaxa->valor(), int(MainMod::CasasDecPrecos), int(MainMod::CasasDec)});
    evalIvaValor->setValor(t.ivaCampo);
    evalTotal->setValor(t.total);
    // Without a precoFinal the label keeps its last text, which is 0.00 in a window just built.
    if (t.precoFinal) lblPrecoFinal->setText(EDiv.FDNum(*t.precoFinal, int(MainMod::CasasDecPrecos)).trimmed());
}

// Looks up the part and fills in what hangs on it: price, stock, storage place and supplier. The
// result is the lookup's answer reversed; a read that fails further on is told but does not change
// it.
bool frmMovProdutoIns::validaPeca(bool lista)
{
    const bool fica = PesquisaTabelas.Pecas(txtPeca, lblPeca, lista, QString());
    const QString peca = txtPeca->text();
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return !fica;
    // A new movement takes the part's price over whatever was typed, or 0 if it cannot be read. On
    // a change or view the stored price must stand, and prepara calls this method too.
    if (novo()) {
        const Result<Money> preco = Auto.Preco_Peca_cur(peca, &cn);
        if (!preco) ErrorBox::Erros(preco.error());
        evalPreco->setValor(preco ? *preco : Money());
        CalcularTotal();
    }
    const Result<Money> stock = Auto.Existencia_cur(peca, QString(), QString(), &cn);
    if (!stock) ErrorBox::Erros(stock.error());
    // Blank when the read failed or no part is given, so that an unknown figure is not taken for a
    // stock of 0.
    lblExistencia->setText(stock && !peca.trimmed().isEmpty() ? EDiv.FDNum(*stock, int(MainMod::CasasDecPrecos)).trimmed() : QString());
    const Result<QString> sitio = Auto.Localizacao_Peca_str(peca, &cn);
    if (!sitio) ErrorBox::Erros(sitio.error());
    lblLocalizacao->setText(sitio ? *sitio : QString());
    // A supplier already in the box is kept, also one carried over from the movement before.
    if (novo() && txtFornecedor->text().trimmed().isEmpty()) {
        const Result<QString> f = MainMod::DevolveCampo(QStringLiteral("TabPecas"), QStringLiteral("Fornecedor"), QStringLiteral("Codigo"), peca, cn);
        cn.close();
        // A supplier that cannot be read is told; the box stays empty for the user to fill.
        if (!f) {
            ErrorBox::Erros(f.error());
            return !fica;
        }
        txtFornecedor->setText(*f);
        validaFornecedor();
    }
    return !fica;
}

bool frmMovProdutoIns::validaFornecedor(bool lista) { return !PesquisaTabelas.Fornecedores(txtFornecedor, lblFornecedor, lista, QString()); }

Status frmMovProdutoIns::prepara()
{
    if (novo()) {
        edatData->setConteudoAMD(Tavik.Data_Actual_PData_str());
        CalcularTotal();
        return {};
    }
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return recusa();
    const Result<std::optional<MovProduto::Movimento>> r = MovProduto::le(cn, numRegisto());
    cn.close();
    if (!r) return r.error();
    // An empty optional is no read error: the record was not found, for instance because it was
    // deleted after the list was loaded.
    if (!*r) return registoEliminado();
    const MovProduto::Movimento &m = **r;
    edatData->setConteudoAMD(m.data);
    eselTipoMovimento->setChave(m.tipoAfecta);
    txtNumero->setText(m.numero);
    txtPeca->setText(m.pecaCodigo);
    // novo() is false here, so this fills stock and storage place but leaves price and supplier
    // alone. It must come before the next line: the lookup is given lblPeca, and the description
    // stored with the movement has to win.
    validaPeca();
    lblPeca->setText(m.pecaDescricao);
    txtFornecedor->setText(m.fornecedor);
    validaFornecedor();
    evalQuantidade->setValor(m.quantidade);
    // Given back from the stored total of price and VAT, so that an unchanged save keeps Preco.
    evalPreco->setValor(CalculoMovimento::precoSemIva(m.preco, m.quantidade, m.ivaValor, int(MainMod::CasasDecPrecos)));
    evalIvaTaxa->setValor(m.ivaTaxa);
    evalIvaValor->setValor(m.ivaValor);
    evalTotal->setValor(m.total);
    txtObservacao->setPlainText(m.observacao);
    // Needs quantity, price and rate in place. It gives lblPrecoFinal its text, which no stored
    // field does, and works out VAT and total again.
    CalcularTotal();
    return {};
}

// Up to the save, an error or a refusal ends the method with its status. After it the status is
// good whatever follows, since a failure would suggest saving the same movement again.
Status frmMovProdutoIns::grava()
{
    if (edatData->ConteudoAMD().isEmpty()) return recusa(edatData);
    {
        const Result<Resposta> permitida = Auto.ControloData_bln(edatData->ConteudoAMD());
        if (!permitida) return permitida.error();
        if (*permitida != Resposta::Sim) return recusa();
    }
    if (txtPeca->text().trimmed().isEmpty()) return recusa(txtPeca);
    // Zero is refused as well as a negative quantity, while 0.01 passes. The price is not checked
    // here, so it may be 0.
    if (evalQuantidade->valor() <= Money()) return recusa(evalQuantidade);

    DadosAuto::MovimentoProduto mov;
    mov.strModo = modo();
    mov.lngNumRegisto = numRegisto();
    mov.strPData = edatData->ConteudoAMD();
    mov.strTipoAfecta = eselTipoMovimento->Chave();
    mov.strNumero = txtNumero->text();
    mov.strPecaCodigo = txtPeca->text();
    mov.strPecaDescricao = lblPeca->text();
    mov.curQuantidade = evalQuantidade->valor();
    mov.curPreco = evalPreco->valor();
    mov.curIvaTaxa = evalIvaTaxa->valor();
    mov.curIvaValor = evalIvaValor->valor();
    mov.curTotal = evalTotal->valor();
    mov.strObservacao = txtObservacao->toPlainText();
    mov.strFornecedorCompra = txtFornecedor->text();
    {
        DbConnection cn;
        if (!JanelaBase::ligaEmpresa(cn)) return recusa();
        const Result<MovProduto::Gravacao> g = MovProduto::grava(cn, mov);
        if (!g) return g.error();
        // The browse tests for a link before it opens the editor; this answer covers one made
        // while the editor was open.
        if (g->ligado) {
            Msg::information(MovProduto::textoLigado(QStringLiteral("Alterar"), *g->ligado));
            return recusa();
        }
        // No error and yet no record number: 0 or less counts as not saved.
        if (g->numRegisto <= 0) {
            Msg::critical(QStringLiteral("Não foi possível efectuar este lançamento!"));
            return recusa();
        }
        // The list update below asks for numRegisto(), which for a movement from the add button is
        // still 0 until this line.
        defineNumRegisto(g->numRegisto);
    }
    // The movement is kept: what follows tells its failures and goes on.
    if (const Status s = Auto.Ponto_Encomenda(mov.strPecaCodigo); !s) ErrorBox::Erros(s.error());
    if (m_lista) {
        DbConnection cn;
        if (JanelaBase::ligaEmpresa(cn)) (void)m_lista->actualizaGravado(cn, novo(), numRegisto());
    }
    // A later change does not post again. The test is on the first letter of the type key and
    // tells upper from lower case: E1 would pass, e1 would not. integra reads the controls and not
    // mov, so they must still hold the saved movement.
    if (novo() && mov.strTipoAfecta.startsWith(u'E')) integra();
    return {};
}

void frmMovProdutoIns::integra()
{
    bool integrar = false;
    {
        DbConnection cn;
        if (!JanelaBase::ligaEmpresa(cn)) return;
        const Result<Resposta> r = MovProduto::integraFornecedor(cn);
        if (!r) return ErrorBox::Erros(r.error());
        integrar = *r == Resposta::Sim;
    }
    if (!integrar) return;
    Integracao i;
    i.fornecedor = txtFornecedor->text();
    i.data = edatData->Conteudo();
    // A net beyond the amount range is no posting of 0: the movement stays saved, and the
    // failure is told instead of posted.
    const Result<Money> liquido = ErrorBox::cabe(Money::produto(evalQuantidade->valor(), evalPreco->valor()),
                                                 QStringLiteral("O valor líquido (quantidade vezes preço) do movimento"));
    if (!liquido) return ErrorBox::Erros(liquido.error());
    // Net of VAT, with the rate passed beside it: 3 pieces at 2.50 with a rate of 23 give liquido
    // 7.50 and taxa 23.
    i.liquido = *liquido;
    i.taxa = evalIvaTaxa->valor();
    i.observacao = txtObservacao->toPlainText();
    i.tipo = eselTipoMovimento->Chave();
    // With no handler set, the user is told that the posting window is not available, and the
    // movement stays saved.
    if (integracao()) return integracao()(this, i);
    Msg::information(Windows::textoNaoDisponivel(QStringLiteral("Integração na Conta Corrente do Fornecedor"), JanelaIntegracao));
}

void frmMovProdutoIns::novoRegisto()
{
    // On a new movement this puts the part's price into evalPreco, so the zeros below have to come
    // after it. Stock and storage place are read again for the code now in the box; with none, the
    // stock label goes blank.
    validaPeca();
    evalQuantidade->setValor(Money());
    evalPreco->setValor(Money());
    evalTotal->setValor(Money());
    CalcularTotal();
}
