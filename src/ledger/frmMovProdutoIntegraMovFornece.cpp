#include "ledger/frmMovProdutoIntegraMovFornece.h"

#include "common/EDiv.h"
#include "common/controls/Edatas.h"
#include "common/controls/Valor.h"
#include "common/dialogs/CampoCodigo.h"
#include "common/lookups/PesquisaTabelas.h"
#include "common/utility/Tavik.h"
#include "core/ErrorBox.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "core/Textos.h"
#include "core/UserSettings.h"
#include "db/Connection.h"
#include "db/Openers.h"
#include "ledger/data/DadosIntegracao.h"
#include "ui/Dialogo.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

namespace {

QLabel *painel(QWidget *pai, const QString &nome, int x, int y, int w, int h)
{
    auto *l = Dialogo::cria<QLabel>(pai, nome, x, y, w, h);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

const DadosPesquisa::Condicao Compras{QStringLiteral(" and CompraVenda = ?"), {QStringLiteral("C")}};

// The amount columns of the VAT lines and of the totals, in twips.
constexpr int XValor = 3960, XDesconto = 5205, XIva = 6450, XTotal = 7695, LarguraMontante = 1215;

QString chaveTipo(const QString &afectaStk) { return frmMovProdutoIntegraMovFornece::Nome + QStringLiteral("/Tipo_") + afectaStk; }

} // namespace

frmMovProdutoIntegraMovFornece::frmMovProdutoIntegraMovFornece(QWidget *parent)
    : QDialog(parent), m_janela(this, Nome)
{
    setWindowTitle(QStringLiteral("Integração no WTelvoria - Conta Corrente de Fornecedores"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_janela.rotulo(QStringLiteral("Utiliz. WTelvoria"), 120, 150, 1575, 255)->setToolTip(QStringLiteral("Utilizador do WTelvoria"));
    lblUtilizador = painel(this, QStringLiteral("lblUtilizador"), 1800, 120, 2400, 285);
    lblUtilizador->setToolTip(QStringLiteral("Utilizador do WTelvoria"));
    auto codigo = [this](const char *nome, const char *legenda, int y, QLineEdit *&txt, QPushButton *&cmd, QLabel *&lbl) {
        CampoCodigo::cria(this,
                          {.nome = QString::fromLatin1(nome), .y = y, .x = 1800, .largura = 1815, .xBotao = 3615,
                           .xDescricao = 3960, .larguraDescricao = 4950, .legenda = QString::fromUtf8(legenda),
                           .larguraLegenda = 1575, .maximo = 20},
                          txt, cmd, lbl);
    };
    codigo("Fornecedor", "Fornecedor", 480, txtFornecedor, cmdFornecedor, lblFornecedor);
    codigo("Tipo", "Tipo Movimento", 840, txtTipo, cmdTipo, lblTipo);
    chkComIVA = Dialogo::cria<QCheckBox>(this, QStringLiteral("chkComIVA"), 7800, 1200, 1110, 285, QStringLiteral("Com IVA"));
    chkComIVA->hide();
    edatDataFor = Dialogo::cria<Edatas>(this, QStringLiteral("edatDataFor"), 1800, 1200, 1455, 315);
    m_janela.rotulo(QStringLiteral("Data do Fornec."), 120, 1230, 1575, 255, edatDataFor);
    edatData = Dialogo::cria<Edatas>(this, QStringLiteral("edatData"), 6150, 1200, 1455, 315);
    m_janela.rotulo(QStringLiteral("Data Lançamento"), 4440, 1230, 1575, 255, edatData);
    txtNumeroFor = Dialogo::cria<QLineEdit>(this, QStringLiteral("txtNumeroFor"), 1800, 1560, 1455, 285);
    txtNumeroFor->setMaxLength(8);
    m_janela.rotulo(QStringLiteral("Nº Fornecedor"), 120, 1590, 1575, 255, txtNumeroFor);
    txtNumero = Dialogo::cria<QLineEdit>(this, QStringLiteral("txtNumero"), 6150, 1560, 1455, 285);
    txtNumero->setMaxLength(8);
    m_janela.rotulo(QStringLiteral("Número Interno"), 4440, 1590, 1575, 255, txtNumero);
    txtObsExtracto = Dialogo::cria<QLineEdit>(this, QStringLiteral("txtObsExtracto"), 1800, 1920, 7110, 285);
    txtObsExtracto->setMaxLength(30);
    txtObsExtracto->setToolTip(QStringLiteral("Observações para Extracto de Conta"));
    m_janela.rotulo(QStringLiteral("Observaç. p/ Extr."), 120, 1950, 1575, 255, txtObsExtracto)
        ->setToolTip(QStringLiteral("Observações para Extracto de Conta"));
    txtObserva = Dialogo::cria<QPlainTextEdit>(this, QStringLiteral("txtObserva"), 1800, 2280, 7110, 570);
    txtObserva->setTabChangesFocus(true);
    m_janela.rotulo(QStringLiteral("Observação Geral"), 120, 2310, 1575, 255, txtObserva);

    m_janela.rotulo(QStringLiteral("Tabelas de IVA"), 120, 3030, 2400, 255);
    const int xs[] = {XValor, XDesconto, XIva, XTotal};
    const char *cabecas[] = {"Incidência", "Desconto", "IVA", "Incidência"};
    for (int c = 0; c < 4; ++c) {
        QLabel *l = m_janela.rotulo(QString::fromUtf8(cabecas[c]), xs[c], 3030, LarguraMontante, 255);
        l->setAlignment(Qt::AlignCenter);
    }
    for (int i = 0; i < 4; ++i) {
        const int y = 3330 + 360 * i;
        const QString n = QStringLiteral("(%1)").arg(i + 1);
        m_janela.rotulo(QStringLiteral("Tab. %1").arg(i + 1), 120, y + 30, 600, 255);
        txtTabIVA[i] = Dialogo::cria<QLineEdit>(this, QStringLiteral("txtTabIVA") + n, 720, y, 555, 285);
        txtTabIVA[i]->setMaxLength(20);
        txtTabIVA[i]->setAlignment(Qt::AlignCenter);
        cmdTabIVA[i] = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdTabIVA") + n, 1275, y, 255, 285, QStringLiteral("..."));
        cmdTabIVA[i]->setFocusPolicy(Qt::NoFocus);
        lblTabIVA[i] = painel(this, QStringLiteral("lblTabIVA") + n, 1560, y, 1650, 285);
        lblTaxaIVA[i] = painel(this, QStringLiteral("lblTaxaIVA") + n, 3240, y, 660, 285);
        lblTaxaIVA[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        mostraTaxa(i, Money());
        Valor **campos[] = {&evalValor[i], &evalDesconto[i], &evalIVA[i], &evalTotal[i]};
        const char *nomes[] = {"evalValor", "evalDesconto", "evalIVA", "evalTotal"};
        for (int c = 0; c < 4; ++c)
            *campos[c] = Dialogo::cria<Valor>(this, QString::fromLatin1(nomes[c]) + n, xs[c], y, LarguraMontante, 285);
        evalTotal[i]->setEnabled(false);
        CampoCodigo::liga(txtTabIVA[i], cmdTabIVA[i], lblTabIVA[i], [this, i](QLineEdit *t, QLabel *l, bool lista, const QString &padrao) {
            const bool fica = PesquisaTabelas.TabIva_WTelvoria(t, l, lblTaxaIVA[i], lista, padrao, Compras);
            // The lookup writes the rate's stored text ("23.0000"), which the regional reader
            // would misread under a "." thousands separator.
            const QString lida = lblTaxaIVA[i]->text().trimmed();
            if (lida.isEmpty()) mostraTaxa(i, Money());
            else if (const std::optional<Money> taxa = Money::parse(lida)) mostraTaxa(i, *taxa);
            Totais();
            return fica;
        });
    }
    for (int c = 0; c < 4; ++c) {
        auto *regua = Dialogo::cria<QFrame>(this, QStringLiteral("linRegua%1").arg(c + 1), xs[c], 4785, LarguraMontante, 15);
        regua->setFrameShape(QFrame::HLine);
    }
    evalTotal_Incidencia = Dialogo::cria<Valor>(this, QStringLiteral("evalTotal_Incidencia"), XValor, 4860, LarguraMontante, 285);
    evalTotal_Desconto = Dialogo::cria<Valor>(this, QStringLiteral("evalTotal_Desconto"), XDesconto, 4860, LarguraMontante, 285);
    evalTotal_IVA = Dialogo::cria<Valor>(this, QStringLiteral("evalTotal_IVA"), XIva, 4860, LarguraMontante, 285);
    evalTotal_Total = Dialogo::cria<Valor>(this, QStringLiteral("evalTotal_Total"), XTotal, 4860, LarguraMontante, 285);
    evalTotal_Total->setEnabled(false);
    cmdIntegrar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdIntegrar"), 6150, 5400, 1335, 375, QStringLiteral("&Integrar"));
    cmdCancelar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdCancelar"), 7575, 5400, 1335, 375, QStringLiteral("&Cancelar"));

    m_janela.defineCancelar(cmdCancelar);
    QList<JanelaBase::Elo> ordem{txtFornecedor, txtTipo, edatDataFor, txtNumeroFor, edatData, txtNumero, txtObsExtracto, txtObserva};
    for (int i = 0; i < 4; ++i) ordem << txtTabIVA[i] << evalValor[i] << evalDesconto[i] << evalIVA[i];
    ordem << cmdIntegrar << cmdCancelar << evalTotal_Incidencia << evalTotal_Desconto << evalTotal_IVA;
    m_janela.ordem(ordem);
    JanelaBase::semEsc(txtFornecedor);
    Dialogo::fixaTamanho(this, 9090, 5985);
    if (JanelaBase::emRegisto()) return;

    CampoCodigo::liga(txtFornecedor, cmdFornecedor, lblFornecedor, [](QLineEdit *t, QLabel *l, bool lista, const QString &padrao) {
        return PesquisaTabelas.Fornecedores_WTelvoria(t, l, lista, padrao);
    });
    CampoCodigo::liga(txtTipo, cmdTipo, lblTipo, [this](QLineEdit *, QLabel *, bool lista, const QString &) { return validaTipo(lista); });
    for (Valor *v : {evalTotal_Incidencia, evalTotal_Desconto, evalTotal_IVA})
        connect(v, &Valor::evalLostFocus, this, &frmMovProdutoIntegraMovFornece::Totais);
    for (int i = 0; i < 4; ++i)
        for (Valor *v : {evalValor[i], evalDesconto[i], evalIVA[i]})
            connect(v, &Valor::evalLostFocus, this, &frmMovProdutoIntegraMovFornece::Totais);
    connect(txtNumero, &QLineEdit::editingFinished, this, [this] { txtNumero->setText(Textos::zerar(txtNumero->text(), 8)); });
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdIntegrar, &QPushButton::clicked, this, &frmMovProdutoIntegraMovFornece::integra);
}

void frmMovProdutoIntegraMovFornece::Abrir(QWidget *pai, const QString &fornecedor, const QString &dataEntrada, Money liquido,
                                           Money taxaIva, const QString &observacao, const QString &afectaStk)
{
    auto *f = new frmMovProdutoIntegraMovFornece(pai);
    if (!f->prepara(fornecedor, dataEntrada, liquido, taxaIva, observacao, afectaStk)) {
        delete f;
        return;
    }
    f->exec();
}

bool frmMovProdutoIntegraMovFornece::prepara(const QString &fornecedor, const QString &dataEntrada, Money liquido, Money taxaIva,
                                             const QString &observacao, const QString &afectaStk)
{
    m_afectaStk = afectaStk;
    {
        DbConnection cn;
        // Unreachable: the entry stays saved, and the user learns that it was not posted, and why.
        if (Status s = Tavik.Liga_WTelvoria(cn, 120, 60); !s) {
            Msg::erro(s.error(), Msg::Forma::NumeroLinha, {.icone = Msg::Icon::Exclamation, .antes = TextoNaoIntegrado});
            return false;
        }
        const Result<QString> codigo = DadosIntegracao::CodigoUtilizador(cn, MainMod::Utilizador);
        if (!codigo) {
            ErrorBox::Erros(codigo.error());
            return false;
        }
        m_codigoUtilizador = *codigo;
        lblUtilizador->setText(m_codigoUtilizador);
        if (m_codigoUtilizador.trimmed().isEmpty()) {
            Msg::critical(QStringLiteral("O utilizador %1 não existe no WTelvoria.\r\nNão pode integrar.").arg(MainMod::Utilizador));
            return false;
        }
        const QString isento = DadosIntegracao::UtilizadorIsento();
        if (isento.isEmpty() || m_codigoUtilizador != isento) {
            const Result<Resposta> pode = DadosIntegracao::AcessoPermitido(cn, m_codigoUtilizador);
            if (!pode) {
                ErrorBox::Erros(pode.error());
                return false;
            }
            if (*pode == Resposta::Nao) return false;
        }
        const Result<QString> login = DadosIntegracao::LoginUtilizador(cn, m_codigoUtilizador);
        if (!login) {
            ErrorBox::Erros(login.error());
            return false;
        }
        lblUtilizador->setText(*login);

        // The supplier by the entry's supplier's tax number.
        DbConnection empresa;
        if (MainMod::AbreConnexaoGeral(empresa)) {
            const Result<QString> contribuinte =
                MainMod::DevolveCampo(QStringLiteral("TabFornecedores"), QStringLiteral("Contribuinte"), QStringLiteral("Codigo"),
                                      fornecedor, empresa);
            if (!contribuinte) {
                ErrorBox::Erros(contribuinte.error());
            } else if (!contribuinte->trimmed().isEmpty()) {
                const Result<QString> codigoFornecedor = DadosIntegracao::FornecedorPorContribuinte(cn, *contribuinte);
                if (!codigoFornecedor) {
                    ErrorBox::Erros(codigoFornecedor.error());
                } else if (!codigoFornecedor->isEmpty()) {
                    txtFornecedor->setText(*codigoFornecedor);
                    PesquisaTabelas.Fornecedores_WTelvoria(txtFornecedor, lblFornecedor, false, QString());
                }
            }
        } else {
            MainMod::MostraErroConexao();
        }
    }
    edatData->setConteudo(dataEntrada);
    edatDataFor->setConteudo(dataEntrada);
    txtObserva->setPlainText(observacao);
    txtTipo->setText(UserSettings().value(chaveTipo(afectaStk)).toString());
    (void)validaTipo(false);
    if (chkComIVA->isChecked()) {
        DbConnection cn;
        if (Tavik.Abre_Connexao_WTelvoria(cn, 120, 60, true)) {
            const auto iva = DadosIntegracao::IvaDeCompra(cn, taxaIva);
            if (!iva) {
                ErrorBox::Erros(iva.error());
            } else if (iva->has_value()) {
                txtTabIVA[0]->setText((*iva)->codigo);
                lblTabIVA[0]->setText((*iva)->descricao);
                mostraTaxa(0, (*iva)->taxa);
                evalValor[0]->setValor(liquido);
            }
        }
    }
    evalTotal_Incidencia->setValor(liquido);
    Totais();
    return true;
}

void frmMovProdutoIntegraMovFornece::mostraTaxa(int i, Money taxa)
{
    m_taxaIva[size_t(i)] = taxa;
    lblTaxaIVA[size_t(i)]->setText(EDiv.FDNum(taxa, 2).trimmed() + u' ');
}

bool frmMovProdutoIntegraMovFornece::validaTipo(bool lista)
{
    const bool fica = PesquisaTabelas.TiposMovimento_WTelvoria(txtTipo, lblTipo, lista, QString(),
                                                               DadosIntegracao::CondicaoTipos(m_afectaStk));
    chkComIVA->setChecked(false);
    if (txtTipo->text().trimmed().isEmpty()) return fica;
    DbConnection cn;
    if (!Tavik.Abre_Connexao_WTelvoria(cn, 120, 60, true)) return fica;
    const auto tipo = DadosIntegracao::LeTipo(cn, txtTipo->text());
    if (!tipo) {
        ErrorBox::Erros(tipo.error());
        return fica;
    }
    if (!tipo->has_value()) return fica;
    txtNumero->setText(DadosIntegracao::ProximoNumero((*tipo)->ultNumero));
    modoIva((*tipo)->afectaIva);
    return fica;
}

void frmMovProdutoIntegraMovFornece::modoIva(bool comIva)
{
    chkComIVA->setChecked(comIva);
    for (int i = 0; i < 4; ++i)
        for (QWidget *w : std::initializer_list<QWidget *>{txtTabIVA[i], cmdTabIVA[i], evalValor[i], evalDesconto[i], evalIVA[i]})
            w->setEnabled(comIva);
    for (Valor *v : {evalTotal_Incidencia, evalTotal_Desconto, evalTotal_IVA}) v->setEnabled(!comIva);
}

void frmMovProdutoIntegraMovFornece::Totais()
{
    // A sum past the amount range is told, naming it, and the totals stay as they were.
    const auto cabe = [](Money::Conta c, const QString &oQue) {
        const Result<Money> r = ErrorBox::cabe(c, oQue);
        if (!r) ErrorBox::Erros(r.error());
        return r ? std::optional<Money>(*r) : std::nullopt;
    };
    if (chkComIVA->isChecked()) {
        Money::Conta incidencia, desconto, iva;
        for (int i = 0; i < 4; ++i) {
            if (txtTabIVA[i]->text().isEmpty()) {
                evalValor[i]->setValor(Money());
                evalDesconto[i]->setValor(Money());
                evalIVA[i]->setValor(Money());
            }
            const Money taxa = m_taxaIva[i];
            const QString daTaxa = QStringLiteral(" da taxa de IVA %1").arg(txtTabIVA[i]->text());
            const std::optional<Money> base =
                cabe(Money::diferenca(evalValor[i]->valor(), evalDesconto[i]->valor()), QStringLiteral("A incidência menos o desconto") + daTaxa);
            if (!base) return;
            // A VAT amount the user typed stays until it is cleared.
            if (evalIVA[i]->valor() == Money() && taxa > Money()) {
                const double v = taxa.toDouble() / 100.0 * base->toDouble();
                evalIVA[i]->setValor(Money::fromDouble(v).value_or(Money()));
            }
            const std::optional<Money> total = cabe(Money::soma(*base, evalIVA[i]->valor()), QStringLiteral("O total") + daTaxa);
            if (!total) return;
            evalTotal[i]->setValor(*total);
            incidencia += evalValor[i]->valor();
            desconto += evalDesconto[i]->valor();
            iva += evalIVA[i]->valor();
        }
        const std::optional<Money> ti = cabe(incidencia, QStringLiteral("O total da incidência"));
        if (!ti) return;
        const std::optional<Money> td = cabe(desconto, QStringLiteral("O total do desconto"));
        if (!td) return;
        const std::optional<Money> tv = cabe(iva, QStringLiteral("O total do IVA"));
        if (!tv) return;
        evalTotal_Incidencia->setValor(*ti);
        evalTotal_Desconto->setValor(*td);
        evalTotal_IVA->setValor(*tv);
    }
    const std::optional<Money> total = cabe(Money::soma(Money::diferenca(evalTotal_Incidencia->valor(), evalTotal_Desconto->valor()), evalTotal_IVA->valor()),
                                            QStringLiteral("O total do movimento"));
    if (total) evalTotal_Total->setValor(*total);
}

void frmMovProdutoIntegraMovFornece::integra()
{
    const auto branco = [](const QString &t) { return t.trimmed().isEmpty(); };
    const std::pair<QWidget *, bool> obrigatorios[] = {
        {txtFornecedor, branco(txtFornecedor->text())}, {txtTipo, branco(txtTipo->text())},
        {edatDataFor, branco(edatDataFor->Conteudo())}, {txtNumeroFor, branco(txtNumeroFor->text())},
        {edatData, branco(edatData->Conteudo())},       {txtNumero, branco(txtNumero->text())},
        {txtTabIVA[0], chkComIVA->isChecked() && branco(txtTabIVA[0]->text())},
    };
    for (const auto &[campo, falta] : obrigatorios)
        if (falta) {
            campo->setFocus();
            return;
        }
    if (evalTotal_Incidencia->valor() == Money()) {
        Msg::critical(QStringLiteral("Documento sem valor (Incidência)"));
        return;
    }
    DbConnection cn;
    if (!Tavik.Abre_Connexao_WTelvoria(cn, 120, 60, false)) return;
    DadosIntegracao::Documento d;
    d.fornecedor = txtFornecedor->text();
    d.nomeFornecedor = lblFornecedor->text();
    d.tipo = txtTipo->text();
    d.numero = txtNumero->text();
    d.numeroFornecedor = txtNumeroFor->text();
    const auto amd = [](const Edatas *e) {
        const auto dia = e->data();
        return dia ? dia->toString(QStringLiteral("yyyy-MM-dd")) : QString();
    };
    d.data = amd(edatData);
    d.dataFornecedor = amd(edatDataFor);
    d.obsExtracto = txtObsExtracto->text();
    d.observacao = txtObserva->toPlainText();
    for (int i = 0; i < 4; ++i) {
        d.tabIva[i] = txtTabIVA[i]->text();
        d.taxaIva[i] = m_taxaIva[i];
        d.valor[i] = evalValor[i]->valor();
        d.desconto[i] = evalDesconto[i]->valor();
        d.iva[i] = evalIVA[i]->valor();
    }
    d.incidencia = evalTotal_Incidencia->valor();
    d.descontoTotal = evalTotal_Desconto->valor();
    d.ivaTotal = evalTotal_IVA->valor();
    d.total = evalTotal_Total->valor();
    d.utilizador = m_codigoUtilizador;
    const Status s = DadosIntegracao::Lanca(cn, d);
    // The number the posting took shows also when it failed afterwards.
    txtNumero->setText(d.numero);
    if (!s) {
        ErrorBox::Erros(s.error());
        return;
    }
    accept();
}

void frmMovProdutoIntegraMovFornece::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    EDiv.CenterForm(this, parentWidget());
    txtFornecedor->setFocus(Qt::ActiveWindowFocusReason);
}

void frmMovProdutoIntegraMovFornece::done(int r)
{
    // Every way out remembers the type for the stock type.
    if (!JanelaBase::emRegisto() && !m_afectaStk.isEmpty()) UserSettings().setValue(chaveTipo(m_afectaStk), txtTipo->text());
    QDialog::done(r);
}
