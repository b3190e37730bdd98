#include "reports/Relatorio.h"

#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/AuditLog.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Openers.h"
#include "db/Transacao.h"
#include "print/cPrinter.h"
#include "reports/ImpressaoEmCurso.h"

namespace Relatorio {

namespace {

// The rows in one transaction: one snapshot read only, or the work tables prepared and read.
// nullopt: the connection failed, and its box has told it.
std::optional<Result<Lido>> leNumInstantaneo(const Descricao &d, const Leitor &le)
{
    DbConnection cn;
    const bool aberta = d.base == Base::Config ? MainMod::AbreConnexaoConfig(cn) : MainMod::AbreConnexaoGeral(cn);
    if (!aberta) {
        MainMod::MostraErroConexao();
        return std::nullopt;
    }
    Transacao t(cn);
    if (!t) return t.status().error();
    // A preparation waits for its login's lock before it reads: under REPEATABLE READ its
    // snapshot would be older than the rows the previous holder committed, and its delete of them
    // would fail. Each of its statements (delete, insert ... select, the read) is whole in itself.
    const QString modo = d.leitura == Leitura::SoLeitura ? QStringLiteral("REPEATABLE READ, READ ONLY")
                                                         : QStringLiteral("READ COMMITTED, READ WRITE");
    if (Status s = Execucao::executa(cn, QStringLiteral("SET TRANSACTION ISOLATION LEVEL ") + modo); !s)
        return s.error();
    Result<Lido> r = le(cn);
    if (!r) return r;
    if (Status s = t.commit(); !s) return Result<Lido>(s.error());
    return r;
}

void semRegistos(const Descricao &d)
{
    if (d.semRegistosInformacao) Msg::information(d.semRegistos, d.tituloSemRegistos);
    else Msg::exclamation(d.semRegistos, d.tituloSemRegistos);
}

} // namespace

Fim corre(const Descricao &d, const Leitor &le, const Desenho &desenha)
{
    // A nested event loop (the progress window) must not start a second run of the same window.
    const ImpressaoEmCurso guarda(d.janela);
    if (guarda.recusada()) return Fim::EmCurso;

    if (le) {
        std::optional<Result<Lido>> ha;
        if (d.base == Base::Nenhuma) {
            DbConnection nenhuma;
            ha = le(nenhuma);
        } else {
            ha = leNumInstantaneo(d, le);
        }
        if (!ha) return Fim::SemLigacao;
        if (!*ha) {
            Msg::erro(ha->error(), d.formaErro);
            return Fim::ErroLeitura;
        }
        if (**ha == Lido::Nada && !d.semRegistos.isEmpty()) {
            semRegistos(d);
            return Fim::NadaAImprimir;
        }
    }

    bool ecra = d.destino != Destino::Impressora;
    if (d.destino == Destino::Perguntar) {
        const int destino = d.perguntaDestino ? d.perguntaDestino()
                                              : Msg::choice(TextoPergunta, 1, QStringLiteral("&Ecrã"), QStringLiteral("&Impressora"), true);
        if (destino != 1 && destino != 2) return Fim::Cancelado;
        ecra = destino == 1;
    }

    cPrinter prt;
    if (prt.Init(nullptr, d.titulo, 1, ecra ? QStringLiteral("S") : QStringLiteral("P"), d.orientacao) < 0) {
        prt.Abort();
        Msg::critical(TextoErroImpressora);
        return Fim::FalhouInicio;
    }
    prt.setJumpLine(prt.mY() - d.saltoAntesDoFim);

    // A cancel, or a failure while drawing, keeps the pages drawn: they are shown or printed
    // without the closing footer and the printout is recorded, as a whole one is.
    const Result<Desenhado> fim = desenha(prt);
    if (!fim) Msg::erro(fim.error(), Msg::Forma::NumeroLinha);
    const bool completo = fim && *fim == Desenhado::Inteiro;
    if (!completo) prt.Abort();
    prt.Show(true, 4, true);
    if (d.audita)
        (void)SPMod::GravaLogAvisando(QStringLiteral("G"), QStringLiteral("P"), d.registoAuditoria,
                                      d.legendaAuditoria.isEmpty() ? d.titulo : d.legendaAuditoria);
    return completo ? Fim::Impresso : Fim::Interrompido;
}

} // namespace Relatorio
