#include "movements/EditorMovimento.h"

#include "core/Messages.h"
#include "core/Windows.h"
#include "db/AuditLog.h"
#include "db/Connection.h"
#include "vehicle/Auto.h"

namespace {

EditorMovimento::Revisoes &revisoes()
{
    static EditorMovimento::Revisoes r;
    return r;
}

} // namespace

EditorMovimento::EditorMovimento(const QString &nome, const QString &tituloDesenho, QWidget *parent)
    : JanelaEditor(nome, parent), m_titulo(tituloDesenho)
{
    setWindowTitle(tituloDesenho);
    defineGravaEscondido();
    defineContinuaAdicionar(false);
}

EditorMovimento::Revisoes EditorMovimento::defineRevisoes(Revisoes r) { return std::exchange(revisoes(), std::move(r)); }

DadosMovimentos::Auditoria EditorMovimento::auditoria(const Money &valor) const
{
    const QString accao = modo(), registo = m_origem.registo(), titulo = m_origem.titulo;
    return [=](Transacao &t) { SPMod::GravaLogDepoisDoCommit(t, QStringLiteral("MV"), accao, registo, titulo, QString(), valor); };
}

Status EditorMovimento::desfecho(const Result<DadosMovimentos::Resultado> &r)
{
    if (!r) return r.error();
    switch (r->desfecho) {
    case DadosMovimentos::Desfecho::Feito:
        defineNumRegisto(r->numRegisto);
        return {};
    case DadosMovimentos::Desfecho::Eliminado:
        return registoEliminado();
    case DadosMovimentos::Desfecho::Recusado:
        break;
    }
    return recusa(nullptr, r->mensagem, true);
}

void EditorMovimento::verificaRevisao()
{
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return;
    qint64 km = 0;
    const Result<Resposta> devida = Auto.VerRevisao_bln(viatura(), km, &cn);
    cn.close();
    if (!devida) return Msg::erro(devida.error(), Msg::Forma::Falha);
    if (*devida != Resposta::Sim) return;
    if (revisoes()) return revisoes()(parentWidget(), viatura());
    Msg::information(Windows::textoNaoDisponivel(QStringLiteral("Revisões"), JanelaRevisoes));
}
