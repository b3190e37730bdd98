#include "print/Listagem.h"

#include "core/Messages.h"
#include "core/Money.h"
#include "db/AuditLog.h"
#include "print/Impressoes.h"
#include "print/cPrinter.h"

namespace Listagem {

Fim imprime(const QString &titulo, const std::function<bool(cPrinter &)> &desenha, std::optional<int> orientacao,
            const QString &legendaAuditoria)
{
    const int destino = Msg::choice(Pergunta, 1, QStringLiteral("&Ecrã"), QStringLiteral("&Impressora"), true);
    if (destino != 1 && destino != 2) return Fim::Cancelado;
    cPrinter prt;
    if (prt.Init(nullptr, titulo, 1, destino == 1 ? QStringLiteral("S") : QStringLiteral("P"), orientacao) < 0) {
        prt.Abort();
        Msg::critical(ErroImpressora);
        return Fim::FalhouInicio;
    }
    prt.setJumpLine(prt.mY() - 15);
    // A cancel in the progress window keeps the pages drawn: they are shown or printed without the
    // closing footer and the printout is recorded, as a whole one is.
    if (!desenha(prt)) prt.Abort();
    prt.Show(true, 4, true);
    (void)SPMod::Grava_Log(QStringLiteral("G"), QStringLiteral("P"), QString(), legendaAuditoria.isEmpty() ? titulo : legendaAuditoria,
                           QString(), Money());
    return Fim::Impresso;
}

int cabecalho(cPrinter &prt, const QString &titulo, const QList<std::pair<int, QString>> &colunas)
{
    const int h = Impressoes::CabecalhoListagem(prt, 1, 10, 190, 1);
    prt.PFont(QStringLiteral("Times New Roman"), 12);
    prt.L(titulo, h, 10);
    prt.PFont(QStringLiteral("Times New Roman"), 10, true);
    prt.PLine(h + 2, 10, h + 2, 190, 1);
    for (const auto &[x, texto] : colunas) prt.L(texto, h + 7, x);
    prt.PLine(h + 7, 10, h + 7, 190, 1);
    return h + 12;
}

int quebra(cPrinter &prt, int linha, const std::function<int()> &cabecalhoDaPagina)
{
    if (linha < prt.JumpLine()) return linha;
    Impressoes::RodapeListagem(prt, 10, 190);
    prt.PNP();
    return cabecalhoDaPagina();
}

} // namespace Listagem
