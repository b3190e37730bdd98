#include "stock/data/ExtractoPecas.h"

#include "core/DataCurta.h"
#include "core/ErrorBox.h"
#include "core/MainMod.h"
#include "core/Textos.h"
#include "core/NumerosErro.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "print/Impressoes.h"
#include "print/cPrinter.h"
#include "reports/Totais.h"
#include "vehicle/Auto.h"

#include <QDate>
#include <QSqlQuery>

namespace ExtractoPecas {

namespace {

const QString TNR = QStringLiteral("Times New Roman");

// The date and supplier conditions that items and movements share.
void periodo(const Filtro &f, QString &sql, QVariantList &valores)
{
    if (!f.dataInicial.isEmpty()) {
        sql += QStringLiteral(" AND m.Data >= ?");
        valores << f.dataInicial;
    }
    if (!f.dataFinal.isEmpty()) {
        sql += QStringLiteral(" AND m.Data <= ?");
        valores << f.dataFinal;
    }
    if (!f.fornecedor.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND m.Fornecedor = ?");
        valores << f.fornecedor;
    }
}

// Null is 0; a value the amount cannot hold is an error, never taken as 0.
Result<Money> montante(const QVariant &v, const QString &codigo)
{
    if (v.isNull()) return Money();
    const std::optional<Money> m = Money::fromSql(v);
    if (!m) return Error(ErrorBox::TipoIncompativel, QStringLiteral("Valor inválido na peça %1").arg(codigo));
    return *m;
}

Impressao::TextoValor n(const Money &m, int casas) { return Impressao::montante(m, casas); }

int cabecalho(cPrinter &prt, const QString &titulo, const Filtro &f)
{
    const int a = Impressoes::CabecalhoListagem(prt, 1, 10, 270, 1);
    prt.PFont(TNR, 12);
    prt.L(titulo, a, 10);
    prt.PFill(1, 0, 0xFFFFFF, 0, 0.1);
    int b = a + 5;
    if (MainMod::MostraFiltrosCab == u"S") {
        prt.PFont(QStringLiteral("Courier New"), 6);
        prt.PBox(a + 5, 10, 260, 14, 1, 0, 0);
        prt.L(QStringLiteral("Marca      : ") + f.legendaMarca, a + 8, 11);
        prt.L(QStringLiteral("Modelo     : ") + f.legendaModelo, a + 11, 11);
        prt.L(QStringLiteral("Dt Inicial : ") + f.mostraInicial, a + 14, 11);
        prt.L(QStringLiteral("Dt Final   : ") + f.mostraFinal, a + 17, 11);
        b = a + 20;
    }
    prt.PFont(TNR, 8, true);
    prt.PLine(b + 1, 10, b + 1, 270, 1);
    const struct {
        const char *texto;
        int coluna;
        bool direita;
    } colunas[] = {{"Data", 10, false},      {"Tp", 27, false},      {"Número", 34, false},   {"Observação", 50, false},
                   {"Fornecedor", 100, false}, {"Dt Guia", 149, false}, {"Nº Guia", 162, false}, {"Entradas", 190, true},
                   {"Saídas", 210, true},    {"Preço", 230, true},   {"Valor", 250, true},    {"Existência", 270, true}};
    for (const auto &c : colunas) {
        if (c.direita) prt.r(QString::fromUtf8(c.texto), b + 5, c.coluna);
        else prt.L(QString::fromUtf8(c.texto), b + 5, c.coluna);
    }
    prt.PLine(b + 5, 10, b + 5, 270, 1);
    return b + 10;
}

QString rotulo(const QString &tipo)
{
    if (tipo == u"C") return QStringLiteral("Consumível : ");
    if (tipo == u"P") return QStringLiteral("Peça : ");
    if (tipo == u"A") return QStringLiteral("Acessório : ");
    if (tipo == u"S") return QStringLiteral("Serviço : ");
    return QString();
}

const QString Entradas = QStringLiteral("Entradas"), Saidas = QStringLiteral("Saídas"), Existencia = QStringLiteral("Existência");

// The rows' quantities on their sides, the stock after each and the item's totals, named as the
// page heads their columns.
Status figuras(Item &i)
{
    Relatorio::Totais t;
    const Relatorio::Grupo peca = Relatorio::Grupo::peca(i.codigo);
    for (Movimento &m : i.movimentos) {
        const QString de = QStringLiteral(" do movimento de ") + Impressao::dataCurta(m.data).texto + peca.nome;
        const bool entrada = m.tipo == u"E+" || m.tipo == u"E-", saida = m.tipo == u"S+" || m.tipo == u"S-";
        if (entrada || saida) {
            // A returned quantity counts against its side.
            const Money::Conta q = m.tipo.endsWith(u'-') ? Money::simetrico(m.quantidade) : Money::Conta(m.quantidade);
            const QString &coluna = entrada ? Entradas : Saidas;
            const std::optional<Money> lado = t.figura(coluna, de, q);
            t.soma(peca, coluna, lado);
            (entrada ? m.entrada : m.saida) = lado;
        }
        const std::optional<Money> e =
            t.figura(Existencia, de, Money::diferenca(Money::soma(i.anterior, t.ouZero(peca, Entradas)), t.ouZero(peca, Saidas)));
        if (Status s = t.estado(); !s) return s;
        m.existencia = *e;
    }
    i.entradas = t.ouZero(peca, Entradas);
    i.saidas = t.ouZero(peca, Saidas);
    return {};
}

} // namespace

Result<QList<Item>> itens(DbConnection &cn, const Filtro &f)
{
    QString sql = QStringLiteral(" m INNER JOIN TabPecas p ON p.Codigo = m.PecaCodigo WHERE m.NumRegisto > 0");
    QVariantList valores;
    auto filtra = [&](const char *coluna, const QString &valor) {
        if (valor.trimmed().isEmpty()) return;
        sql += QStringLiteral(" AND p.") + QLatin1String(coluna) + QStringLiteral(" = ?");
        valores << valor;
    };
    filtra("Codigo", f.peca);
    filtra("Marca", f.marca);
    filtra("Modelo", f.modelo);
    periodo(f, sql, valores);
    // Each part once, whatever its movements.
    sql += QStringLiteral(" GROUP BY 1, 2, 3");
    sql += f.porDescricao ? QStringLiteral(" ORDER BY p.Descricao, p.Codigo") : QStringLiteral(" ORDER BY p.Codigo");
    Result<QList<Item>> lidos = Execucao::lista<Item>(
        cn, QStringLiteral("MovProduto"),
        {{QStringLiteral("PecaDoItem"), QStringLiteral("p.Codigo")}, {QStringLiteral("TipoDoItem"), QStringLiteral("p.Tipo")},
         {QStringLiteral("DescricaoDoItem"), QStringLiteral("p.Descricao")}},
        sql, valores, [](const Linha &l) {
            return Item{l.texto(QStringLiteral("PecaDoItem")), l.texto(QStringLiteral("TipoDoItem")),
                        l.texto(QStringLiteral("DescricaoDoItem")), Money(), {}};
        });
    if (!lidos) return lidos.error();
    QList<Item> out = std::move(lidos).value();
    QString anteriorA;
    if (!f.dataInicial.isEmpty())
        anteriorA = QDate::fromString(f.dataInicial, QStringLiteral("yyyy-MM-dd")).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    for (Item &i : out) {
        QString s = QStringLiteral(" m WHERE m.PecaCodigo = ?");
        QVariantList v{i.codigo};
        periodo(f, s, v);
        s += QStringLiteral(" ORDER BY m.Data, m.NumRegisto");
        // The amounts as exact texts, so that one the amount cannot hold names its part.
        Result<QList<Movimento>> movimentos = Execucao::lista<Movimento>(
            cn, QStringLiteral("MovProduto"),
            {QStringLiteral("Data"), QStringLiteral("TipoAfecta"), QStringLiteral("Numero"), QStringLiteral("Observacao"),
             QStringLiteral("Fornecedor"),
             {QStringLiteral("FornecedorDescricao"), QStringLiteral("COALESCE((SELECT t.Descricao FROM TabFornecedores t "
                                                                    "WHERE t.Codigo = m.Fornecedor ORDER BY t.NumRegisto LIMIT 1), '')")},
             QStringLiteral("GuiaData"), QStringLiteral("GuiaNumero"), {QStringLiteral("QuantidadeTexto"), QStringLiteral("m.Quantidade::text")},
             {QStringLiteral("PrecoTexto"), QStringLiteral("m.Preco::text")}, {QStringLiteral("TotalTexto"), QStringLiteral("m.Total::text")}},
            s, v, [&i](const Linha &m) -> Result<Movimento> {
                const Result<Money> quantidade = montante(m.valor(QStringLiteral("QuantidadeTexto")), i.codigo),
                                    preco = montante(m.valor(QStringLiteral("PrecoTexto")), i.codigo),
                                    total = montante(m.valor(QStringLiteral("TotalTexto")), i.codigo);
                for (const auto *lido : {&quantidade, &preco, &total})
                    if (!*lido) return lido->error();
                return Movimento{m.texto(QStringLiteral("Data")), m.texto(QStringLiteral("TipoAfecta")), m.texto(QStringLiteral("Numero")),
                                 m.texto(QStringLiteral("Observacao")), m.texto(QStringLiteral("Fornecedor")),
                                 m.texto(QStringLiteral("FornecedorDescricao")), m.texto(QStringLiteral("GuiaData")),
                                 m.texto(QStringLiteral("GuiaNumero")), *quantidade, *preco, *total};
            });
        if (!movimentos) return movimentos.error();
        i.movimentos = std::move(movimentos).value();
        if (!anteriorA.isEmpty()) {
            const Result<Money> a = Auto.Existencia_cur(i.codigo, QString(), anteriorA, &cn);
            if (!a) return a.error();
            i.anterior = *a;
        }
        if (Status feitas = figuras(i); !feitas) return feitas.error();
    }
    return out;
}

Desenho desenha(cPrinter &prt, const QString &titulo, const Filtro &f, const QList<Item> &itens)
{
    const int precos = int(MainMod::CasasDecPrecos), casas = int(MainMod::CasasDec);
    const int recuo = MainMod::MostraFiltrosCab == u"S" ? 26 : 10;
    int linha = cabecalho(prt, titulo, f);
    bool primeiro = true;
    for (const Item &i : itens) {
        if (!prt.Wait()) {
            prt.Abort();
            return Desenho::Interrompido;
        }
        const bool eraPrimeiro = std::exchange(primeiro, false);
        if (i.movimentos.isEmpty()) continue;
        if (!eraPrimeiro) {
            Impressoes::RodapeListagem(prt, 10, 270);
            prt.PNP();
            linha = cabecalho(prt, titulo, f);
        }
        const QString r = rotulo(i.tipo);
        if (!r.isEmpty()) prt.L(r + i.codigo + QStringLiteral(" - ") + i.descricao, linha - recuo, 10);
        if (!f.dataInicial.isEmpty()) {
            prt.PFont(TNR, 8, true);
            prt.r(QStringLiteral("Existência Anterior"), linha, 170);
            prt.r(n(i.anterior, precos), linha, 270);
            linha += 4;
        }
        for (const Movimento &m : i.movimentos) {
            if (linha >= prt.JumpLine()) {
                Impressoes::RodapeListagem(prt, 10, 270);
                prt.PNP();
                linha = cabecalho(prt, titulo, f);
            }
            prt.PFont(TNR, 8);
            prt.L(Impressao::dataCurta(m.data), linha, 10);
            prt.L(m.tipo, linha, 27);
            prt.L(m.numero, linha, 34, 16.0, {}, false, true);
            prt.PFont(TNR, 7);
            prt.L(m.observacao, linha, 50, 50.0, {}, false, true);
            if (!m.fornecedor.trimmed().isEmpty()) prt.L(m.fornecedor + QStringLiteral(" - ") + m.fornecedorNome, linha, 100, 48.0, {}, false, true);
            prt.L(Impressao::dataCurta(m.guiaData), linha, 149);
            prt.L(m.guiaNumero, linha, 162);
            prt.PFont(TNR, 8);
            if (m.entrada) prt.r(n(*m.entrada, precos), linha, 190);
            if (m.saida) prt.r(n(*m.saida, precos), linha, 210);
            prt.r(n(m.preco, precos), linha, 230);
            prt.r(n(m.total, casas), linha, 250);
            prt.r(n(m.existencia, precos), linha, 270);
            linha += 4;
        }
        prt.PFont(TNR, 8, true);
        prt.r(QStringLiteral("TOTAL"), linha, 90);
        prt.r(n(i.entradas, precos), linha, 190);
        prt.r(n(i.saidas, precos), linha, 210);
        prt.PFont(TNR, 8);
    }
    Impressoes::RodapeListagem(prt, 10, 270);
    return Desenho::Inteiro;
}

} // namespace ExtractoPecas
