#include "vehicle/windows/frmTabViaturas_Documentos.h"

#include "common/EDiv.h"
#include "common/data/DadosDialogos.h"
#include "common/dialogs/frmDocumentos.h"
#include "common/utility/Tavik.h"
#include "core/ErrorBox.h"
#include "core/Messages.h"
#include "db/Connection.h"
#include "ui/ListView.h"
#include "vehicle/windows/ColunasLista.h"
#include "vehicle/windows/DocumentosGuardados.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int ColunaTamanho = 3;

} // namespace

frmTabViaturas_Documentos::frmTabViaturas_Documentos()
    : PainelSeccao(Nome, QStringLiteral("Ficha da Viatura - Documentos / Ficheiros"))
{
    lvwDocumentos = campo<ListView>(QStringLiteral("lvwDocumentos"), 120, TopoCampos, 9390, 4080);
    int x = 120;
    auto botao = [&](const char *nome, const char *texto) {
        auto *b = campo<QPushButton>(QString::fromLatin1(nome), x, 5220, 1455, 495, QString::fromUtf8(texto));
        x += 1560;
        return b;
    };
    cmdAddDoc = botao("cmdAddDoc", "&Adicionar Doc.");
    cmdSeeDoc = botao("cmdSeeDoc", "C&onsultar Doc.");
    cmdExportDoc = botao("cmdExportDoc", "E&xportar Doc.");
    cmdDelDoc = botao("cmdDelDoc", "&Eliminar Doc.");
    // Each asks its own key (adding and deleting also refuse in a blocked company).
    janela().ligaComPortaoProprio(cmdAddDoc, [this] { AdicionarDoc(); });
    janela().ligaComPortaoProprio(cmdSeeDoc, [this] { ConsultarDoc(); });
    janela().ligaComPortaoProprio(cmdExportDoc, [this] { ExportarDoc(); });
    janela().ligaComPortaoProprio(cmdDelDoc, [this] { EliminarDoc(); });
    // Every action stores at once: nothing is left for "&Gravar".
    cmdGravar->hide();
    defineOrdem({lvwDocumentos, cmdAddDoc, cmdSeeDoc, cmdExportDoc, cmdDelDoc});
    defineInicio(lvwDocumentos);
}

Status frmTabViaturas_Documentos::carrega(DbConnection &cn)
{
    if (consulta()) {
        cmdAddDoc->setEnabled(false);
        cmdDelDoc->setEnabled(false);
    }
    if (Status s = Tavik.Cria_lvwLISTA(lvwDocumentos, QStringLiteral("Nº Registo,0/Nome do Documento,7000/Data,1000,C/Tamanho,1200,D/"));
        !s)
        return s;
    return CarregarLista(cn);
}

Status frmTabViaturas_Documentos::CarregarLista(DbConnection &cn)
{
    lvwDocumentos->rows()->clearRows();
    Result<QList<DadosDialogos::DocumentoGuardado>> docs = DadosDialogos::ListaDocumentos(cn, Tabela, lblViatura_Codigo->text());
    if (!docs) return docs.error();
    for (const DadosDialogos::DocumentoGuardado &d : *docs)
        lvwDocumentos->addRow(QString::number(d.numRegisto),
                              {d.nomeFicheiro, EDiv.GData(d.dataFicheiro), Tavik.Ficheiros_Tamanho_str(d.tamanho)});
    if (lvwDocumentos->rowCount() > 0) lvwDocumentos->setSelectedRow(0);
    ColunasLista::inteiras(lvwDocumentos, 1);
    return {};
}

qint64 frmTabViaturas_Documentos::seleccionado(int &linha) const
{
    linha = lvwDocumentos->selectedRow();
    if (linha < 0) return 0;
    return lvwDocumentos->rows()->text(linha, 0).toLongLong();
}

bool frmTabViaturas_Documentos::pode(QPushButton *botao, bool empresaBloqueada)
{
    return Tavik.Acessos_bln(nome(), botao->objectName(), empresaBloqueada, true);
}

void frmTabViaturas_Documentos::AdicionarDoc()
{
    if (!pode(cmdAddDoc, true)) return;
    // A vehicle that was not there when the panel opened has no key to keep documents under.
    if (!comRegisto()) return;
    const Documento doc = frmDocumentos::ShowDoc(this);
    const QString caminho = doc.caminho().trimmed();
    lvwDocumentos->setFocus();
    if (caminho.isEmpty()) return;
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return;
    DadosDialogos::OpcoesDocumento opcoes;
    opcoes.formatoData = QStringLiteral("yyyy-MM-dd");
    const QString registo = textoRegisto();
    opcoes.antesDoCommit = [this, registo](Transacao &t) { janela().registaNoLog(t, QStringLiteral("MV"), QStringLiteral("N"), registo); };
    Result<qint64> n = [&] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Result<qint64> r = DadosDialogos::GuardaDocumento(cn, Tabela, lblViatura_Codigo->text(), caminho, opcoes);
        QApplication::restoreOverrideCursor();
        return r;
    }();
    cn.close();
    if (!n) return ErrorBox::Erros(n.error());
    const QFileInfo info(caminho);
    const int r = lvwDocumentos->addRow(QString::number(*n), {info.fileName(), EDiv.GData(info.lastModified().date()),
                                                              Tavik.Ficheiros_Tamanho_str(info.size())});
    lvwDocumentos->setSelectedRow(r);
}

void frmTabViaturas_Documentos::ConsultarDoc()
{
    int linha = -1;
    const qint64 n = seleccionado(linha);
    if (linha < 0 || !pode(cmdSeeDoc, false)) return lvwDocumentos->setFocus();
    DocumentosGuardados::consulta(this, n);
    lvwDocumentos->setFocus();
}

void frmTabViaturas_Documentos::ExportarDoc()
{
    int linha = -1;
    const qint64 n = seleccionado(linha);
    if (linha < 0 || !pode(cmdExportDoc, false)) return lvwDocumentos->setFocus();
    DocumentosGuardados::exporta(this, n, lvwDocumentos->rows()->text(linha, ColunaTamanho));
    lvwDocumentos->setFocus();
}

void frmTabViaturas_Documentos::EliminarDoc()
{
    int linha = -1;
    const qint64 n = seleccionado(linha);
    if (linha < 0 || !pode(cmdDelDoc, true)) return;
    if (Msg::choice(QStringLiteral("Confirma a Eliminação?"), 2, QStringLiteral("&Sim"), QStringLiteral("&Não"), false) != 1)
        return lvwDocumentos->setFocus();
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return;
    const QString registo = textoRegisto();
    Result<Resposta> apagado = DadosDialogos::EliminaDocumento(
        cn, n, [this, registo](Transacao &t) { janela().registaNoLog(t, QStringLiteral("MV"), QStringLiteral("E"), registo); });
    cn.close();
    if (!apagado) return ErrorBox::Erros(apagado.error());
    if (*apagado == Resposta::Nao) Msg::critical(TextoEliminado, TituloAtencao);
    lvwDocumentos->rows()->removeRowAt(linha);
    lvwDocumentos->setFocus();
}
