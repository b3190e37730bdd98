#include "masterdata/frmTabelaIns.h"

#include "common/EDiv.h"
#include "common/dialogs/AoSair.h"
#include "common/lists/CListViewManager.h"
#include "core/ErrorBox.h"
#include "db/Connection.h"
#include "masterdata/DescricaoTabela.h"
#include "ui/Dialogo.h"
#include "ui/ListView.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

template <typename T>
T *controlo(QWidget *pai, const QString &nome, int x, int y, int largura, int altura, const QString &texto = {})
{
    T *c = Dialogo::cria<T>(pai, nome, x, y, largura, altura);
    c->setProperty("Tag", QStringLiteral("1"));
    if constexpr (std::is_same_v<T, QToolButton>) {
        c->setText(texto);
        c->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        c->setFocusPolicy(Qt::StrongFocus);
    }
    return c;
}

} // namespace

bool Tabelas::liga(const Descricao &d, DbConnection &cn)
{
    return d.configuracao ? JanelaBase::ligaConfig(cn) : JanelaBase::ligaEmpresa(cn);
}

void Tabelas::actualizaLista(CListViewManager *lista, DbConnection &cn, Modo modo, qint64 numRegisto)
{
    if (!lista) return;
    const QString sql = lista->FirstSQL() + QStringLiteral(" Where NumRegisto = ?");
    const Status s = modo == Modo::Novo ? lista->AddItem(cn, sql, {numRegisto}) : lista->UpdateSelectedItem(cn, sql, {numRegisto});
    // The row is saved; only the list could not show it (Refresh will).
    if (!s) ErrorBox::Erros(s.error());
}

void Tabelas::propoeCodigo(const Descricao &d, QLineEdit *caixa, DbConnection &cn)
{
    const Result<QString> p = ProximoCodigo(cn, d);
    if (!p) return ErrorBox::Erros(p.error());
    caixa->setText(*p);
}

void Tabelas::proximoCodigo(const Descricao &d, QLineEdit *caixa)
{
    DbConnection cn;
    if (!liga(d, cn)) return;
    propoeCodigo(d, caixa, cn);
    caixa->setFocus(Qt::OtherFocusReason);
}

frmTabelaIns::frmTabelaIns(const Tabelas::Descricao &d, CListViewManager *lista, QWidget *parent)
    : JanelaEditor(d.editor, parent), m_d(d), m_lista(lista)
{
    setWindowTitle(d.legendaEditor);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    Dialogo::fixaTamanho(this, 7350, 1845);

    txtCodigo = controlo<QLineEdit>(this, QStringLiteral("txtCodigo"), 1080, 240, 735, 285);
    txtCodigo->setMaxLength(d.larguraCodigo);
    cmdProximoCodigo = Dialogo::cria<QToolButton>(this, QStringLiteral("cmdProximoCodigo"), 1800, 240, 255, 285);
    cmdProximoCodigo->setText(QStringLiteral("&P"));
    cmdProximoCodigo->setToolTip(QStringLiteral("Próximo Código"));
    cmdProximoCodigo->setFocusPolicy(Qt::ClickFocus);
    cmdProximoCodigo->setToolButtonStyle(Qt::ToolButtonTextOnly);
    txtDescricao = controlo<QLineEdit>(this, QStringLiteral("txtDescricao"), 1080, 600, 6135, 285);
    txtDescricao->setMaxLength(d.larguraDescricao);
    cmdGravar = controlo<QToolButton>(this, QStringLiteral("cmdGravar"), 5160, 1080, 975, 615, QStringLiteral("&Gravar"));
    cmdCancelar = controlo<QToolButton>(this, QStringLiteral("cmdCancelar"), 6240, 1080, 975, 615, QStringLiteral("&Cancelar"));
    lblCodigo = janela().rotulo(QStringLiteral("Código"), 120, 240, 975, 285, txtCodigo);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    lblDescricao = janela().rotulo(QStringLiteral("Descrição"), 120, 600, 975, 285, txtDescricao);
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    setTabOrder(txtCodigo, txtDescricao);
    setTabOrder(txtDescricao, cmdGravar);
    setTabOrder(cmdGravar, cmdCancelar);

    // The code is filled when the box is left, as the save fills it too.
    AoSair::verifica(txtCodigo, [this] {
        txtCodigo->setText(Tabelas::codigoPreenchido(m_d, txtCodigo->text()));
        return true;
    });
    connect(cmdProximoCodigo, &QAbstractButton::clicked, this, [this] { proximoCodigo(); });
    // No key of its own: the browse window's button that opened it was checked.
    defineGravar(cmdGravar, false);
    defineCancelar(cmdCancelar);
    defineCampo(txtCodigo);
    defineCampo(txtDescricao);
    defineDuplicado(d.mensagemDuplicado, txtCodigo);
}

frmTabelaIns::~frmTabelaIns() = default;

frmTabelaIns *frmTabelaIns::ShowIns(QWidget *pai, CListViewManager *lista, QString &modo, qint64 numRegisto,
                                    const Tabelas::Descricao &d)
{
    modo = modo.toUpper();
    auto *e = new frmTabelaIns(d, lista, pai);
    e->defineRegisto(modo, numRegisto);
    QPointer<frmTabelaIns> guarda(e);
    if (!e->abreSobre(pai)) return nullptr;
    return guarda.data();
}

Status frmTabelaIns::prepara()
{
    DbConnection cn;
    if (!Tabelas::liga(m_d, cn)) return recusa();
    if (novo()) {
        propoe(cn);
        return {};
    }
    txtCodigo->setEnabled(false);
    cmdProximoCodigo->setEnabled(false);
    const Result<std::optional<Tabelas::Registo>> r = Tabelas::carrega(cn, m_d, numRegisto());
    if (!r) return r.error();
    if (!r->has_value()) return Error(Tabelas::ErroRegistoEliminado, Tabelas::TextoEliminadoAoAbrir);
    txtCodigo->setText((*r)->codigo);
    txtDescricao->setText((*r)->descricao);
    return {};
}

Status frmTabelaIns::grava()
{
    const Tabelas::Entrada e{txtCodigo->text(), txtDescricao->text()};
    switch (Tabelas::campoEmFalta(e)) {
    case Tabelas::CampoEmFalta::Codigo: return recusa(txtCodigo);
    case Tabelas::CampoEmFalta::Descricao: return recusa(txtDescricao);
    case Tabelas::CampoEmFalta::Nenhum: break;
    }
    // The code as it is kept, also when the save came by its key and the box was not left.
    txtCodigo->setText(Tabelas::codigoPreenchido(m_d, e.codigo));
    DbConnection cn;
    if (!Tabelas::liga(m_d, cn)) return recusa();
    const Tabelas::Modo modo = novo() ? Tabelas::Modo::Novo : Tabelas::Modo::Altera;
    const Result<qint64> n = Tabelas::grava(cn, m_d, modo, numRegisto(), {txtCodigo->text(), e.descricao});
    if (!n) {
        if (n.error().number == Tabelas::erroDuplicado()) return duplicado();
        return n.error();
    }
    defineNumRegisto(*n);
    actualizaLista(cn, modo);
    return {};
}

void frmTabelaIns::actualizaLista(DbConnection &cn, Tabelas::Modo modo) { Tabelas::actualizaLista(m_lista, cn, modo, numRegisto()); }

void frmTabelaIns::novoRegisto()
{
    DbConnection cn;
    if (Tabelas::liga(m_d, cn)) propoe(cn);
}

void frmTabelaIns::propoe(DbConnection &cn) { Tabelas::propoeCodigo(m_d, txtCodigo, cn); }

void frmTabelaIns::proximoCodigo() { Tabelas::proximoCodigo(m_d, txtCodigo); }
