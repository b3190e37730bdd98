#include "masterdata/dados/MoedasListagem.h"

#include "core/ErrorBox.h"
#include "core/Textos.h"
#include "db/Connection.h"
#include "print/Impressoes.h"
#include "print/cPrinter.h"

#include <QSqlQuery>

namespace Moedas {

Result<QList<LinhaListagem>> linhasListagem(DbConnection &cfg, bool porAbreviatura)
{
    QSqlQuery q = cfg.query();
    const QString ordem = porAbreviatura ? QStringLiteral(" ORDER BY Abreviatura, Codigo") : QStringLiteral(" ORDER BY Codigo");
    if (Status s = execBound(q, QStringLiteral("SELECT Codigo, Abreviatura, coalesce(Valor, 0)::numeric(19,4)::text, "
                                               "coalesce(Valor1, 0)::numeric(19,4)::text FROM Cambios") + ordem, {});
        !s)
        return s.error();
    QList<LinhaListagem> r;
    while (q.next()) {
        const std::optional<Money> v = Money::parse(q.value(2).toString()), v1 = Money::parse(q.value(3).toString());
        if (!v || !v1) return Error(ErrorBox::TipoIncompativel, QStringLiteral("Valor inválido na moeda %1").arg(q.value(0).toString()));
        r.append({q.value(0).toString(), q.value(1).toString(), *v, *v1});
    }
    return r;
}

namespace {
qint16 cabecalho(cPrinter &prt, const QString &titulo)
{
    const qint16 h = Impressoes::CabecalhoListagem(prt, 1, 10, 190, 1);
    prt.PFont(QStringLiteral("Times New Roman"), 12);
    prt.L(titulo, h, 10);
    prt.PLine(h + 2, 10, h + 2, 190, 1);
    prt.PFont(QStringLiteral("Times New Roman"), 10, true);
    prt.L(QStringLiteral("Código"), h + 7, 10);
    prt.L(QStringLiteral("Abreviatura"), h + 7, 50);
    prt.r(QStringLiteral("Valor Até 2001"), h + 7, 160);
    prt.r(QStringLiteral("Valor Após 2002"), h + 7, 190);
    prt.PLine(h + 7, 10, h + 7, 190, 1);
    return h + 12;
}
} // namespace

bool desenhaListagem(cPrinter &prt, const QString &titulo, const QList<LinhaListagem> &linhas)
{
    prt.setJumpLine(prt.mY() - 15);
    double l = cabecalho(prt, titulo);
    for (const LinhaListagem &x : linhas) {
        if (!prt.Wait()) {
            prt.Abort();
            return false;
        }
        if (l >= prt.JumpLine()) {
            Impressoes::RodapeListagem(prt, 10, 190);
            prt.PNP();
            l = cabecalho(prt, titulo);
        }
        prt.PFont(QStringLiteral("Times New Roman"), 10);
        prt.L(x.codigo, l, 10);
        prt.L(x.abreviatura, l, 50);
        prt.r(Impressao::montante(x.valor, 4), l, 160);
        prt.r(Impressao::montante(x.valor1, 4), l, 190);
        l += 4;
    }
    Impressoes::RodapeListagem(prt, 10, 190);
    return true;
}

} // namespace Moedas
