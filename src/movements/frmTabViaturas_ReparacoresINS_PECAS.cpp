/*
 * Runs a modal dialog that edits one line of a repair's line list: it reads the selected row into
 * fields, recalculates as the user leaves them, and writes back only when accepted. ShowIns drives
 * the run in a fixed order: preenche, exec, escreve. Gravar checks the fields and accepts, so
 * escreve relies on what it has verified. validaPeca is the hub for the part code: it sets price,
 * stock, description and type, and switches the VAT and revision frames whose state CalcularValor
 * and escreve then obey. Nothing is stored in the database here; the row and its AccaoRegisto mark
 * stay in the editor's list.
 */
#include "movements/frmTabViaturas_ReparacoresINS_PECAS.h"

#include "common/dialogs/CampoCodigo.h"
#include "common/EDiv.h"
#include "common/controls/Edatas.h"
#include "common/controls/Valor.h"
#include "common/dialogs/AoSair.h"
#include "common/lists/CListViewManager.h"
#include "common/lookups/PesquisaTabelas.h"
#include "core/ErrorBox.h"
#include "core/Clock.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/Connection.h"
#include "movements/data/DadosReparacoes.h"
#include "movements/RegrasReparacoes.h"
#include "movements/data/TextoMontante.h"
#include "movements/frmTabViaturas_ReparacoresINS.h"
#include "ui/CaixaNotas.h"
#include "ui/Dialogo.h"
#include "vehicle/Auto.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Reads an amount from a list cell in either form escreve leaves: a Money held in the variant, or
// text, as for ProximaRevisao. Empty or unreadable text counts as zero, so a bad cell raises no
// error.
Money frmTabViaturas_ReparacoresINS_PECAS::montanteDe(const QVariant &v)
{
    if (v.userType() == qMetaTypeId<Money>()) return v.value<Money>();
    return Money::parse(v.toString()).value_or(Money());
}

// Builds the fields, then wires the lookups and recalculation. The mode is upper-cased here
// because the later tests compare with a capital "N". The editor pointer is only borrowed and must
// outlive the dialog.
frmTabViaturas_ReparacoresINS_PECAS::frmTabViaturas_ReparacoresINS_PECAS(const QString &modo, const QString &viatura,
                                                                         frmTabViaturas_ReparacoresINS *editor, QWidget *parent)
    : QDialog(parent), m_janela(this, Nome), m_modo(modo.toUpper()), m_viatura(viatura), m_editor(editor)
{
    setWindowTitle(Titulo);
    auto painel = [](QLabel *l) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    };
    // Builds one code row: text box, search button and description label, handed back through the
    // reference parameters. The caption is read as UTF-8 because it carries accents, the object
    // name as Latin-1.
    auto codigo = [&](const char *caption, const char *nome, int y, QLineEdit *&txt, QPushButton *&cmd, QLabel *&lbl) {
        CampoCodigo::cria(this,
                          {.nome = QString::fromLatin1(nome), .y = y, .x = 1800, .largura = 1455, .xBotao = 3270,
                           .larguraBotao = 300, .xDescricao = 3600, .larguraDescricao = 4935,
                           .legenda = QString::fromUtf8(caption), .larguraLegenda = 1575, .foco = Qt::StrongFocus},
                          txt, cmd, lbl);
        txt->setProperty("Tag", QStringLiteral("1"));
    };
    codigo("Intervenção", "Intervencao", 120, txtIntervencao, cmdIntervencao, lblIntervencao);
    codigo("Técnico", "Tecnico", 480, txtTecnico, cmdTecnico, lblTecnico);
    // The part's description is a box of its own, not a label.
    m_janela.rotulo(QStringLiteral("Cons./Peç./..."), 120, 840, 1575, 285);
    txtPeca = Dialogo::cria<QLineEdit>(this, QStringLiteral("txtPeca"), 1800, 840, 1455, 285);
    txtPeca->setProperty("Tag", QStringLiteral("1"));
    cmdPeca = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdPeca"), 3270, 840, 300, 285, QStringLiteral("..."));
    txtPeca->setToolTip(QStringLiteral("Consumível/Peça/Acessório/Serviço"));
    txtPecaDesc = Dialogo::cria<QLineEdit>(this, QStringLiteral("txtPecaDesc"), 3600, 840, 3615, 285);
    txtPecaDesc->setMaxLength(50);
    txtPecaDesc->setReadOnly(true);
    lblExistencia = painel(Dialogo::cria<QLabel>(this, QStringLiteral("lblExistencia"), 7260, 840, 1275, 285));
    lblExistencia->setToolTip(QStringLiteral("Existência"));
    lblExistencia->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The optional parent puts a field inside a frame. Its coordinates are then relative to that
    // frame, and disabling the frame disables the field with it.
    auto valor = [this](const char *nome, int x, int y, int decimais, QWidget *pai = nullptr) {
        auto *v = Dialogo::cria<Valor>(pai ? pai : this, QString::fromLatin1(nome), x, y, 1455, 285);
        v->setDecimais(decimais);
        return v;
    };
    m_janela.rotulo(QStringLiteral("Quantidade"), 120, 1200, 1575, 285);
    evalQuantidade = valor("evalQuantidade", 1800, 1200, MainMod::CasasDecPrecos);
    m_janela.rotulo(QStringLiteral("Preço Unitário"), 3600, 1200, 1455, 285);
    evalPreco = valor("evalPreco", 5160, 1200, MainMod::CasasDecPrecos);
    fraTxIva = Dialogo::cria<QGroupBox>(this, QStringLiteral("fraTxIva"), 120, 1560, 3450, 555);
    m_janela.rotulo(QStringLiteral("Taxa Iva :"), 120, 180, 1455, 285, nullptr, fraTxIva);
    evalTxIva = valor("evalTxIva", 1680, 180, MainMod::CasasDec, fraTxIva);
    m_janela.rotulo(QStringLiteral("Valor Total"), 3600, 1680, 1455, 285);
    evalTotal = valor("evalTotal", 5160, 1680, MainMod::CasasDec);
    // The total is only ever calculated or loaded from the row, so the user cannot type in it.
    evalTotal->setEnabled(false);
    m_janela.rotulo(QStringLiteral("Data Guia"), 120, 2280, 1575, 285);
    edatGuiaData = Dialogo::cria<Edatas>(this, QStringLiteral("edatGuiaData"), 1800, 2280, 1455, 285);
    m_janela.rotulo(QStringLiteral("Número da Guia"), 3600, 2280, 1455, 285);
    txtGuiaNumero = Dialogo::cria<QLineEdit>(this, QStringLiteral("txtGuiaNumero"), 5160, 2280, 1455, 285);
    txtGuiaNumero->setMaxLength(10);
    m_janela.rotulo(QStringLiteral("Observação"), 120, 2640, 1575, 285);
    txtObservacao = Dialogo::cria<CaixaNotas>(this, QStringLiteral("txtObservacao"), 1800, 2640, 6735, 735);
    fraRevisao = Dialogo::cria<QGroupBox>(this, QStringLiteral("fraRevisao"), 120, 3480, 8415, 675);
    fraRevisao->setTitle(QStringLiteral("Controlo de Revisões"));
    lblRevisaoCaption = Dialogo::cria<QLabel>(fraRevisao, QStringLiteral("lblRevisaoCaption"), 120, 300, 3375, 285);
    evalProximaRevisao = valor("evalProximaRevisao", 3540, 300, 0, fraRevisao);
    m_janela.rotulo(QStringLiteral("Duração -------->"), 5100, 300, 1695, 285, nullptr, fraRevisao);
    lblDuracao = painel(Dialogo::cria<QLabel>(fraRevisao, QStringLiteral("lblDuracao"), 6840, 300, 1455, 285));
    // Both frames start disabled, and only validaPeca enables them, according to the part. A new
    // line with no part therefore has no VAT rate and no next revision to enter.
    fraRevisao->setEnabled(false);
    fraTxIva->setEnabled(false);
    cmdGravar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdGravar"), 6000, 4320, 1215, 615, QStringLiteral("&Gravar"));
    cmdCancelar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdCancelar"), 7320, 4320, 1215, 615, QStringLiteral("&Cancelar"));
    m_janela.ordem({txtIntervencao, txtTecnico, txtPeca, txtPecaDesc, evalQuantidade, evalPreco, evalTxIva, evalTotal,
                    edatGuiaData, txtGuiaNumero, txtObservacao, evalProximaRevisao, cmdGravar, cmdCancelar});

    // The unit of the vehicle's reading completes the revision caption. A failed or blank answer
    // shows "..." and does not stop the dialog from opening.
    const QString unidade = [&] {
        if (JanelaBase::emRegisto()) return QStringLiteral("...");
        const Result<QString> u = Auto.UnidadeContagem_str(m_viatura);
        return u && !u->trimmed().isEmpty() ? *u : QStringLiteral("...");
    }();
    lblRevisaoCaption->setText(QStringLiteral("Nº de ") + unidade + QStringLiteral(" para Próxima Revisão"));

    CampoCodigo::liga(txtIntervencao, cmdIntervencao, lblIntervencao, [](QLineEdit *c, QLabel *d, bool l, const QString &p) {
        return PesquisaTabelas.Intervencoes(c, d, l, p);
    });
    // "S/Efeito" is the text passed for the technician's description. preenche passes the same
    // text and escreve stores it for a blank code, so the three must stay alike.
    CampoCodigo::liga(
        txtTecnico, cmdTecnico, lblTecnico,
        [](QLineEdit *c, QLabel *d, bool l, const QString &p) { return PesquisaTabelas.Tecnicos(c, d, l, p); },
        QStringLiteral("S/Efeito"));
    // Leaving the part field runs the whole validation, not just a description lookup, since
    // price, stock, type and both frames depend on the part.
    AoSair::verifica(txtPeca, [this] { return validaPeca(); });
    // The search needs a label for the description, but here the description lives in a text box,
    // so a hidden label takes it and is deleted afterwards. The lookup returns true when no part
    // was obtained, hence validaPeca runs on false.
    connect(cmdPeca, &QPushButton::clicked, this, [this] {
        auto *desc = new QLabel(this);
        desc->hide();
        if (!PesquisaTabelas.Pecas(txtPeca, desc, true, QString())) validaPeca();
        delete desc;
    });
    // Emptying the code clears the description at once. A part marked diversos that is typed next
    // then finds the box blank and receives its own description in validaPeca, which keeps any
    // text already there.
    connect(txtPeca, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.trimmed().isEmpty()) txtPecaDesc->clear();
    });
    for (Valor *v : {evalQuantidade, evalPreco, evalTxIva})
        connect(v, &Valor::evalLostFocus, this, &frmTabViaturas_ReparacoresINS_PECAS::CalcularValor);
    connect(cmdGravar, &QPushButton::clicked, this, &frmTabViaturas_ReparacoresINS_PECAS::Gravar);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    m_janela.defineCancelar(cmdCancelar);
    JanelaBase::semEsc(txtIntervencao);
    Dialogo::fixaTamanho(this, 8655, 5055);
}

frmTabViaturas_ReparacoresINS_PECAS::~frmTabViaturas_ReparacoresINS_PECAS() = default;

// Returns true only when a row was written. Any mode but "N" works on the selected row, so without
// a selection it returns false before showing anything. The dialog lives on the stack, so its
// fields are still readable by escreve after exec ends.
bool frmTabViaturas_ReparacoresINS_PECAS::ShowIns(QWidget *parent, const QString &modo, const QString &viatura,
                                                  frmTabViaturas_ReparacoresINS *editor)
{
    frmTabViaturas_ReparacoresINS_PECAS d(modo, viatura, editor, parent);
    if (d.m_modo != u"N" && editor->linhas()->listView()->selectedRow() < 0) return false;
    d.preenche();
    if (d.exec() != QDialog::Accepted) return false;
    d.escreve();
    return true;
}

// The focus is placed once the base class has handled the show, so that entry starts at the
// intervention.
void frmTabViaturas_ReparacoresINS_PECAS::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    txtIntervencao->setFocus(Qt::OtherFocusReason);
}

// Loads the selected row; a new line keeps its blank fields. The order matters: validaPeca sets
// the description, total and next revision itself, so the row's own values go in after it and win.
void frmTabViaturas_ReparacoresINS_PECAS::preenche()
{
    if (m_modo == u"N") return;
    CListViewManager *l = m_editor->linhas();
    auto texto = [l](const char *campo) { return l->GetColumnValue(QString::fromLatin1(campo)).toString(); };
    auto valor = [l](const char *campo) { return montanteDe(l->GetColumnValue(QString::fromLatin1(campo))); };
    txtIntervencao->setText(texto("Intervencao"));
    PesquisaTabelas.Intervencoes(txtIntervencao, lblIntervencao, false, QString());
    txtTecnico->setText(texto("Tecnico"));
    PesquisaTabelas.Tecnicos(txtTecnico, lblTecnico, false, QStringLiteral("S/Efeito"));
    txtPeca->setText(texto("Peca"));
    // Called for its effects: it fills the stock and the part type and opens the frames that suit
    // the part. The row's rate is loaded later, into a frame already in its right state.
    validaPeca();
    txtPecaDesc->setText(texto("PecaDesc"));
    evalQuantidade->setValor(valor("Quantidade"));
    evalPreco->setValor(valor("Preco"));
    evalTxIva->setValor(valor("TxIva"));
    evalTotal->setValor(valor("Total"));
    edatGuiaData->setConteudoAMD(texto("GuiaData"));
    txtGuiaNumero->setText(texto("GuiaNumero"));
    txtObservacao->setPlainText(texto("Observacao"));
    // Loaded after validaPeca, which proposes a revision while the field is zero. With a reading
    // of 120000 and a duration of 15000 it would put 135000, and a row that holds 0 gets its 0
    // back here.
    evalProximaRevisao->setValor(valor("ProximaRevisao"));
}

// Applies the part code to the rest of the dialog. The result tells only whether the lookup found
// the code; a connection or read error is not reflected in it. A blank code, or one with no
// record, leaves p empty: the description and next revision are cleared and both frames disabled.
bool frmTabViaturas_ReparacoresINS_PECAS::validaPeca()
{
    QLabel desc;
    const bool ausente = PesquisaTabelas.Pecas(txtPeca, &desc, false, QString());
    const QString codigo = txtPeca->text().trimmed();
    DbConnection cn;
    // A failed connection leaves price, stock, description and revision as they were.
    if (!JanelaBase::ligaEmpresa(cn)) return !ausente;
    std::optional<DadosReparacoes::Peca> p;
    if (!codigo.isEmpty()) {
        const Result<std::optional<DadosReparacoes::Peca>> lida = DadosReparacoes::peca(cn, codigo);
        if (!lida) {
            ErrorBox::Erros(lida.error());
            return !ausente;
        }
        p = *lida;
    }
    // Kept for escreve, which stores it in the row as PecaTipo. It must follow each change of
    // part, as no visible field shows it.
    m_tipo = p ? p->tipo : QString();
    // Only a new line takes the part's price. In an alteration the price already in the line
    // stays, even if the part code is changed.
    if (m_modo == u"N") evalPreco->setValor(p ? p->preco : Money());
    if (!codigo.isEmpty()) {
        const Result<Money> existencia = Auto.Existencia_cur(codigo, QString(), QString(), &cn);
        lblExistencia->setText(existencia ? EDiv.FDNum(*existencia, MainMod::CasasDecPrecos) : QString());
    } else {
        lblExistencia->clear();
    }
    cn.close();
    // The result is dropped on purpose: the minimum stock check does not decide whether the part
    // is accepted.
    if (p) (void)Auto.Stock_Minimo(codigo);
    // A part marked diversos lets the user write the description and a VAT rate, and text already
    // in the box is kept. For other parts the description is the part's own and is locked, and the
    // rate does not count.
    if (p && p->diversos) {
        txtPecaDesc->setReadOnly(false);
        fraTxIva->setEnabled(true);
        if (txtPecaDesc->text().trimmed().isEmpty()) txtPecaDesc->setText(p->descricao);
    } else {
        txtPecaDesc->setText(p ? p->descricao : QString());
        txtPecaDesc->setReadOnly(true);
        fraTxIva->setEnabled(false);
    }
    if (p && p->controloRevisao) {
        fraRevisao->setEnabled(true);
        lblDuracao->setText(TextoMontante::simples(p->revisaoDuracao));
        // The next revision is proposed only while the field is zero or less: a reading of 120000
        // plus a duration of 15000 gives 135000, but a 130000 already there stays. A sum beyond
        // the amount range is reported and the field is left as it was.
        if (evalProximaRevisao->valor() <= Money()) {
            const Result<Money> proxima = ErrorBox::cabe(Money::soma(m_editor->leituraActual(), p->revisaoDuracao),
                                                         QStringLiteral("A próxima revisão (leitura actual mais a duração)"));
            if (proxima) evalProximaRevisao->setValor(*proxima);
            else ErrorBox::Erros(proxima.error());
        }
    } else {
        fraRevisao->setEnabled(false);
        lblDuracao->clear();
        evalProximaRevisao->setValor(Money());
    }
    // Comes last because the price and the state of the VAT frame, both possibly changed above,
    // enter the total.
    CalcularValor();
    return !ausente;
}

// Recalculates the total from quantity, price and rate. A negative quantity is first set to zero
// in the field itself. On failure the error is shown, the former total stays and false is
// returned, which makes Gravar stop.
bool frmTabViaturas_ReparacoresINS_PECAS::CalcularValor()
{
    if (evalQuantidade->valor() < Money()) evalQuantidade->setValor(Money());
    // The frame's state, not the field's content, decides whether a rate applies: a 23 left in a
    // disabled frame is passed as no rate at all.
    const std::optional<Money> iva = fraTxIva->isEnabled() ? std::optional<Money>(evalTxIva->valor()) : std::nullopt;
    const Result<Money> v = RegrasReparacoes::valor(evalQuantidade->valor(), evalPreco->valor(), iva, MainMod::CasasDec);
    if (!v) {
        ErrorBox::Erros(v.error());
        return false;
    }
    evalTotal->setValor(*v);
    return true;
}

// Checks everything before accepting; each early return leaves the dialog open with what was
// typed. The field checks come first, so the database is reached only when they pass. A missing
// intervention or quantity gives no message, only the focus on its field.
void frmTabViaturas_ReparacoresINS_PECAS::Gravar()
{
    // A value or next revision past the amount range is told, and nothing is written.
    if (!CalcularValor()) return;
    // Tests the value rounded to a whole number, the same one escreve stores, because escreve
    // dereferences that rounding without testing it.
    if (const Result<Money> p = ErrorBox::cabe(evalProximaRevisao->valor().rounded(0), QStringLiteral("A próxima revisão")); !p)
        return ErrorBox::Erros(p.error());
    if (txtIntervencao->text().trimmed().isEmpty()) return txtIntervencao->setFocus(Qt::OtherFocusReason);
    // Negative quantities also stop here, since CalcularValor has already turned them into zero.
    if (evalQuantidade->valor() <= Money()) return evalQuantidade->setFocus(Qt::OtherFocusReason);
    const QString guia = edatGuiaData->ConteudoAMD().trimmed();
    // The guide date is optional: left blank, it skips the date control. An error in the control
    // is shown, while a plain refusal only returns the focus to the date.
    if (!guia.isEmpty()) {
        const Result<Resposta> permitida = Auto.ControloData_bln(guia);
        if (!permitida) return ErrorBox::Erros(permitida.error());
        if (*permitida == Resposta::Nao) return edatGuiaData->setFocus(Qt::OtherFocusReason);
    }
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return;
    const Result<Resposta> controla = DadosReparacoes::controlaImobilizacoes(cn);
    if (!controla) return ErrorBox::Erros(controla.error());
    // When immobilisations are controlled, the vehicle must have one covering the guide's date, or
    // today if the guide has no date. Otherwise a message is shown and the line is not accepted.
    if (*controla == Resposta::Sim) {
        const QString referencia = guia.isEmpty() ? Clock::today().toString(QStringLiteral("yyyy-MM-dd")) : guia;
        const Result<Resposta> coberta = DadosReparacoes::imobilizada(cn, m_viatura, referencia);
        if (!coberta) return ErrorBox::Erros(coberta.error());
        if (*coberta == Resposta::Nao) return Msg::exclamation(TextoSemImobilizacao);
    }
    accept();
}

// Writes the accepted fields to the list row. It must run only after Gravar has accepted, for the
// next revision's sake.
void frmTabViaturas_ReparacoresINS_PECAS::escreve()
{
    CListViewManager *l = m_editor->linhas();
    if (m_modo == u"N") {
        const qint32 pos = l->AddNewItem(0);
        // The column writes name no row, so the new item has to be selected before the first of
        // them.
        l->SetSelectedItem(pos);
        (void)l->SetColumnValue(QStringLiteral("AccaoRegisto"), QStringLiteral("Novo"));
    } else {
        (void)l->SetColumnValue(QStringLiteral("AccaoRegisto"), QStringLiteral("Alterado"));
    }
    // The column names must match those preenche reads, since results are discarded here and a
    // mistyped name would give no warning.
    auto poe = [l](const char *campo, const QVariant &v) { (void)l->SetColumnValue(QString::fromLatin1(campo), v); };
    poe("Intervencao", txtIntervencao->text().trimmed());
    poe("IntervencaoDesc", lblIntervencao->text());
    poe("Tecnico", txtTecnico->text().trimmed());
    // A blank technician is stored with the fixed text, whatever the label shows at that moment.
    poe("TecnicoDesc", txtTecnico->text().trimmed().isEmpty() ? QStringLiteral("S/Efeito") : lblTecnico->text());
    poe("Peca", txtPeca->text().trimmed());
    poe("PecaDesc", txtPecaDesc->text());
    poe("PecaTipo", m_tipo);
    poe("Quantidade", QVariant::fromValue(evalQuantidade->valor()));
    poe("Preco", QVariant::fromValue(evalPreco->valor()));
    // A rate left in the disabled field does not count: it is not stored either.
    poe("TxIva", QVariant::fromValue(fraTxIva->isEnabled() ? evalTxIva->valor() : Money()));
    poe("Total", QVariant::fromValue(evalTotal->valor()));
    poe("Observacao", txtObservacao->toPlainText());
    poe("GuiaData", edatGuiaData->ConteudoAMD());
    poe("GuiaNumero", txtGuiaNumero->text());
    // Stored as text of a whole number, unlike the other amounts; montanteDe parses it back when
    // the row is next opened.
    poe("ProximaRevisao", (*evalProximaRevisao->valor().rounded(0)).toString()); // held: checked by Gravar
}
