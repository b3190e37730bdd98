#include "masterdata/data/MoedasListagem.h"

#include "core/ErrorBox.h"
#include "core/Textos.h"
#include "db/Catalogo.h"
#include "db/Connection.h"
#include "db/Lista.h"
#include "print/Impressoes.h"
#include "print/cPrinter.h"

#include <QSqlQuery>

namespace Moedas {

Result<QList<LinhaListagem>> linhasListagem(DbConnection &cfg, bool porAbreviatura)
{
    const Result<const Catalogo::Tabela *> t = Catalogo::configuracao().procura(QStringLiteral("Cambios"));
    if (!t) return t.error();
    // The rates are doubles: read at four places, as the list shows them.
    return Execucao::lista<LinhaListagem>(
        cfg, **t,
        {QStringLiteral("Codigo"), QStringLiteral("Abreviatura"), {QStringLiteral("Ate2001"), QStringLiteral("coalesce(Valor, 0)::numeric(19,4)::text")},
         {QStringLiteral("Desde2001"), QStringLiteral("coalesce(Valor1, 0)::numeric(19,4)::text")}},
        porAbreviatura ? QStringLiteral(" ORDER BY Abreviatura, Codigo") : QStringLiteral(" ORDER BY Codigo"), {},
        [](const Linha &l) -> Result<LinhaListagem> {
            const std::optional<Money> v = Money::parse(l.texto(QStringLiteral("Ate2001"))),
                                       v1 = Money::parse(l.texto(QStringLiteral("Desde2001")));
            if (!v || !v1)
                return Error(ErrorBox::TipoIncompativel, QStringLiteral("Valor inválido na moeda %1").arg(l.texto(QStringLiteral("Codigo"))));
            return LinhaListagem{l.texto(QStringLiteral("Codigo")), l.texto(QStringLiteral("Abreviatura")), *v, *v1};
        });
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
