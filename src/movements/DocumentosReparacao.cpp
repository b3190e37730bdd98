#include "movements/DocumentosReparacao.h"

#include "common/EDiv.h"
#include "common/JanelaBase.h"
#include "core/DataCurta.h"
#include "core/Messages.h"
#include "db/Connection.h"
#include "vehicle/DocumentosGuardados.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace DocumentosReparacao {

void consulta(QWidget *, qint64 numRegisto, const QString &nome)
{
    // Nothing is stored yet for a new one: no stray file of that name is opened in its place.
    if (numRegisto == 0) return Msg::exclamation(TextoNaoEncontrado);
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return;
    const Result<std::optional<QString>> copia = DocumentosGuardados::copiaParaConsulta(cn, numRegisto, nome);
    cn.close();
    if (!copia) return Msg::erro(copia.error(), Msg::Forma::Falha);
    if (!copia->has_value()) return Msg::exclamation(TextoNaoEncontrado);
    if (DocumentosGuardados::tipoExecutavel(**copia)) return Msg::exclamation(TextoTipoRecusado);
    if (!DocumentosGuardados::abre(**copia)) Msg::exclamation(TextoNaoEncontrado);
}

void exporta(QWidget *janela, qint64 numRegisto, const QString &nome, const QString &data, const QString &caminho)
{
    const QString pasta = EDiv.BrowseForFolder(janela, PerguntaDestino);
    if (pasta.isEmpty()) return;
    if (numRegisto == 0) return Msg::information(TextoPorGravar);
    if (!QFileInfo(pasta).isDir()) return;
    const QString simples = DocumentosGuardados::nomeSimples(nome);
    if (simples.isEmpty()) return Msg::exclamation(TextoNaoEncontrado);
    const QString destino = QDir(pasta).filePath(simples);
    const QFileInfo existente(destino);
    if (existente.exists()) {
        const QDateTime m = existente.lastModified();
        const QString texto = QStringLiteral("O Ficheiro Actualmente no Sistema Foi Modificado pela última vez em:") + u'\r' +
                              MainMod::DataCurta(m.date().toString(QStringLiteral("yyyy-MM-dd"))) + u' ' +
                              m.time().toString(QStringLiteral("HH:mm")) + QStringLiteral("\r\r") +
                              QStringLiteral("O Ficheiro Existente na Base de Dados Foi Modificado pela última vez em:") + u'\r' +
                              data + u' ' + caminho + u'.';
        Msg::exclamation(texto, TituloExiste);
        if (Msg::alert(PerguntaSobrepor, {QStringLiteral("Não"), QStringLiteral("Sim")}) != 2) return;
    }
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result<Resposta> r = DocumentosGuardados::exporta(cn, numRegisto, destino);
    cn.close();
    QApplication::restoreOverrideCursor();
    if (!r) return Msg::erro(r.error(), Msg::Forma::Falha);
    if (*r == Resposta::Nao) return Msg::exclamation(TextoNaoEncontrado);
    Msg::information(TextoTerminada);
}

} // namespace DocumentosReparacao
