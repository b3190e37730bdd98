#include "stock/data/MapasStock.h"

#include "core/ErrorBox.h"
#include "core/MainMod.h"
#include "core/Textos.h"
#include "core/NumerosErro.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "print/Impressoes.h"
#include "print/Listagem.h"
#include "print/cPrinter.h"
#include "reports/Totais.h"

#include <QSqlQuery>

namespace MapasStock {

namespace {

const QString TNR = QStringLiteral("Times New Roman");

// Every item's stock in one pass over the journal, by the same rule as Auto.Existencia_cur.
const QString Existencias = QStringLiteral(
    "LEFT JOIN (SELECT PecaCodigo, "
    "COALESCE(sum(Quantidade) FILTER (WHERE TipoAfecta::text IN ('E+', 'S-')), 0) - "
    "COALESCE(sum(Quantidade) FILTER (WHERE TipoAfecta::text IN ('E-', 'S+')), 0) AS Existencia "
    "FROM MovProduto GROUP BY PecaCodigo) m ON m.PecaCodigo = p.Codigo ");

// Null is no limit; a value the amount cannot hold is an error, never taken as no limit.
Result<std::optional<Money>> montante(const QVariant &v, const QString &codigo)
{
    if (v.isNull()) return std::optional<Money>();
    const std::optional<Money> m = Money::fromSql(v);
    if (!m) return Error(ErrorBox::TipoIncompativel, QStringLiteral("Valor inválido na peça %1").arg(codigo));
    return m;
}

// `lugares`: the inventory, which heads the stock "Existência" (the order-point map "Existe").
Result<QList<Item>> itens(DbConnection &cn, const QString &tipo, const Filtro &f, bool lugares)
{
    QString sql = QStringLiteral(" p ") + Existencias + QStringLiteral("WHERE p.NumRegisto > 0") + tipo;
    QVariantList valores;
    auto filtra = [&](const QString &coluna, const QString &valor) {
        if (valor.trimmed().isEmpty()) return;
        sql += QStringLiteral(" AND p.") + coluna + QStringLiteral(" = ?");
        valores << valor;
    };
    filtra(QStringLiteral("Codigo"), f.peca);
    filtra(QStringLiteral("Marca"), f.marca);
    filtra(QStringLiteral("Modelo"), f.modelo);
    if (lugares) {
        filtra(QStringLiteral("Armazem"), f.armazem);
        filtra(QStringLiteral("Cacifo"), f.cacifo);
        filtra(QStringLiteral("Prateleira"), f.prateleira);
    }
    sql += f.porDescricao ? QStringLiteral(" ORDER BY p.Descricao, p.NumRegisto") : QStringLiteral(" ORDER BY p.Codigo, p.NumRegisto");
    // The amounts as exact texts, so that one the amount cannot hold names its item.
    return Execucao::lista<Item>(
        cn, QStringLiteral("TabPecas"),
        {QStringLiteral("Codigo"), QStringLiteral("Descricao"), QStringLiteral("Armazem"), QStringLiteral("Cacifo"),
         QStringLiteral("Prateleira"), {QStringLiteral("PontoEncomendaTexto"), QStringLiteral("p.PontoEncomenda::text")},
         {QStringLiteral("StockMaximoTexto"), QStringLiteral("p.StockMaximo::text")},
         {QStringLiteral("ExistenciaTexto"), QStringLiteral("COALESCE(m.Existencia, 0)::text")}},
        sql, valores, [lugares](const Linha &l) -> Result<Item> {
            Item i;
            i.codigo = l.texto(QStringLiteral("Codigo"));
            i.descricao = l.texto(QStringLiteral("Descricao"));
            i.armazem = l.texto(QStringLiteral("Armazem"));
            i.cacifo = l.texto(QStringLiteral("Cacifo"));
            i.prateleira = l.texto(QStringLiteral("Prateleira"));
            const Result<std::optional<Money>> ponto = montante(l.valor(QStringLiteral("PontoEncomendaTexto")), i.codigo),
                                                maximo = montante(l.valor(QStringLiteral("StockMaximoTexto")), i.codigo);
            for (const auto *v : {&ponto, &maximo})
                if (!*v) return v->error();
            i.pontoEncomenda = *ponto;
            i.stockMaximo = *maximo;
            // The stock is the journal's sum, the server's: one past the amount's range is named as
            // the map heads its column.
            Relatorio::Totais t;
            const Relatorio::Grupo peca = Relatorio::Grupo::peca(i.codigo);
            const QString coluna = lugares ? QStringLiteral("Existência") : QStringLiteral("Existe");
            t.lido(peca, coluna, l.valor(QStringLiteral("ExistenciaTexto")));
            if (Status s = t.estado(); !s) return s.error();
            i.stock = t.ouZero(peca, coluna);
            return i;
        });
}

Impressao::TextoValor numero(const Money &m) { return Impressao::montante(m, int(MainMod::CasasDecPrecos)); }

bool primeiraPagina(cPrinter &prt) { return prt.VSPrinter() && prt.VSPrinter()->contaPaginas() <= 1; }

// The title, and the make and model box on the first page only; the band's line.
int titulo(cPrinter &prt, const QString &legenda, const Filtro &f, int &h)
{
    h = Impressoes::CabecalhoListagem(prt, 1, 10, 190, 1);
    prt.PFont(TNR, 12);
    prt.L(legenda, h, 10);
    prt.PFill(1, 0, 0xFFFFFF, 0, 0.1);
    int t = h + 2;
    if (primeiraPagina(prt) && MainMod::MostraFiltrosCab == u"S") {
        prt.PFont(QStringLiteral("Courier New"), 6);
        prt.PBox(h + 2, 10, 180, 7, 1, 0, 0);
        prt.L(QStringLiteral("Marca      : ") + f.legendaMarca, h + 5, 11);
        prt.L(QStringLiteral("Modelo     : ") + f.legendaModelo, h + 8, 11);
        t = h + 11;
    }
    return t;
}

int cabecalhoPontoEncomenda(cPrinter &prt, const QString &legenda, const Filtro &f)
{
    int h = 0;
    const int t = titulo(prt, legenda, f, h);
    prt.PFont(TNR, 8, true);
    prt.PLine(t, 10, t, 190, 1);
    prt.L(QStringLiteral("Código"), t + 5, 10);
    prt.L(QStringLiteral("Descrição"), t + 5, 32);
    prt.r(QStringLiteral("Existe"), t + 5, 150);
    prt.r(QStringLiteral("Stk Máximo"), t + 5, 170);
    prt.r(QStringLiteral("A Encomendar"), t + 5, 190);
    prt.PLine(t + 5, 10, t + 5, 190, 1);
    return t + 10;
}

int cabecalhoInventario(cPrinter &prt, const QString &legenda, const Filtro &f)
{
    int h = 0;
    const int t = titulo(prt, legenda, f, h);
    prt.PFont(TNR, 8, true);
    prt.PFill(1, 0, 0xFFFFFF, 0, 0.1);
    prt.PBox(t, 10, 180, 6, 1, 0, 0);
    prt.L(QStringLiteral("Código"), t + 5, 10);
    prt.L(QStringLiteral("Descrição"), t + 5, 40);
    prt.PFont(TNR, 7, true);
    prt.c(QStringLiteral("Localização"), t + 3, 130, 166);
    prt.PLine(t + 3, 130, t + 3, 166, 1);
    prt.c(QStringLiteral("Armaz."), t + 6, 130, 142);
    prt.c(QStringLiteral("Cacifo"), t + 6, 142, 154);
    prt.c(QStringLiteral("Pratel."), t + 6, 154, 166);
    prt.PFont(TNR, 8, true);
    prt.r(QStringLiteral("Existência"), t + 5, 190);
    return t + 10;
}

// The loop both maps share: the page break for every row read, then the row when `imprime` says so.
template <typename Linha>
bool percorre(cPrinter &prt, const QList<Item> &itens, const std::function<int()> &cabecalho, Linha linha)
{
    int y = cabecalho();
    for (const Item &i : itens) {
        if (!prt.Wait()) {
            prt.Abort();
            return false;
        }
        y = Listagem::quebra(prt, y, cabecalho);
        if (linha(i, y)) y += 4;
    }
    Impressoes::RodapeListagem(prt, 10, 190);
    return true;
}

} // namespace

bool aEncomendar(const Item &i)
{
    return i.pontoEncomenda && i.stockMaximo && i.stock <= *i.pontoEncomenda && i.stock < *i.stockMaximo;
}

Result<QList<Item>> itensPontoEncomenda(DbConnection &cn, const Filtro &f)
{
    Result<QList<Item>> r = itens(cn, QStringLiteral(" AND p.Tipo::text <> 'S'"), f, false);
    if (!r) return r;
    QList<Item> lista = std::move(r).value();
    // The quantity to order is printed: made once here, and one the amount type cannot hold is
    // told before any page.
    Relatorio::Totais t;
    for (Item &i : lista)
        if (aEncomendar(i)) {
            i.encomenda = t.figura(QStringLiteral("A Encomendar"), Relatorio::Grupo::peca(i.codigo).nome, Money::diferenca(*i.stockMaximo, i.stock));
            if (Status s = t.estado(); !s) return s.error();
        }
    return lista;
}

Result<QList<Item>> itensInventario(DbConnection &cn, const Filtro &f)
{
    return itens(cn, f.incluirServicos ? QString() : QStringLiteral(" AND p.Tipo::text <> 'S'"), f, true);
}


bool desenhaPontoEncomenda(cPrinter &prt, const QString &legenda, const Filtro &f, const QList<Item> &itens)
{
    return percorre(
        prt, itens, [&] { return cabecalhoPontoEncomenda(prt, legenda, f); },
        [&](const Item &i, int y) {
            if (!i.encomenda) return false;
            prt.PFont(TNR, 8);
            prt.L(i.codigo, y, 10);
            prt.L(i.descricao, y, 32, 68.0, {}, false, true);
            prt.r(numero(i.stock), y, 150);
            prt.r(numero(*i.stockMaximo), y, 170);
            prt.r(numero(*i.encomenda), y, 190);
            return true;
        });
}

bool desenhaInventario(cPrinter &prt, const QString &legenda, const Filtro &f, const QList<Item> &itens)
{
    return percorre(
        prt, itens, [&] { return cabecalhoInventario(prt, legenda, f); },
        [&](const Item &i, int y) {
            if (f.apenasComExistencia && i.stock <= Money()) return false;
            prt.PFont(TNR, 8);
            prt.L(i.codigo, y, 10);
            prt.L(i.descricao, y, 40, 90.0, {}, false, true);
            prt.c(i.armazem, y, 130, 142);
            prt.c(i.cacifo, y, 142, 154);
            prt.c(i.prateleira, y, 154, 166);
            prt.r(numero(i.stock), y, 190);
            return true;
        });
}

} // namespace MapasStock
