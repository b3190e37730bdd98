/*
 * Prints a repair's work sheet: le gathers the repair, its rows and their sum into one Dados, and
 * desenha puts it on the printer. cabeca draws the heading and returns the height at which the
 * body starts, which linhas or maoPropria continues from. The filled model prints the stored rows
 * and repeats the heading on each new page; otherwise blank rules are drawn for completing by
 * hand. The database is read in le, and the drawing functions take no connection.
 */
#include "movements/data/FolhaObra.h"

#include "core/DataCurta.h"
#include "core/ErrorBox.h"
#include "core/MainMod.h"
#include "core/Textos.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/UmRegisto.h"
#include "movements/data/DadosMovimentos.h"
#include "movements/data/DadosReparacoes.h"
#include "movements/data/TextoMontante.h"
#include "print/Impressoes.h"
#include "print/cPrinter.h"
#include "vehicle/Auto.h"

#include <QSqlRecord>
#include <utility>

namespace FolhaObra {

namespace {

const QString Fonte = QStringLiteral("Times New Roman");
// The side margins shared by the boxes, rules and footers, and the height of one row. The column
// positions below are written as plain numbers, so changing a margin does not move them.
constexpr int Esquerda = 10, Direita = 270, Passo = 4;

Impressao::TextoValor numero(const Money &m, int casas) { return Impressao::montante(m, casas); }

// A label in 10 bold at 11 and its value in 10 regular at 42.
void campo(cPrinter &prt, int linha, const QString &rotulo, const QString &valor)
{
    prt.PFont(Fonte, 10, true);
    prt.L(rotulo, linha, 11);
    prt.PFont(Fonte, 10);
    prt.L(valor, linha, 42);
}

// Sets no font of its own and relies on the bold 8 that cabeca selects just before the call. The
// column positions here go with those in linha and have to be moved together.
void captions(cPrinter &prt, int H)
{
    prt.PLine(H + 61, Esquerda, H + 61, Direita, 1);
    const int y = H + 66;
    prt.L(QStringLiteral("Data Guia"), y, 10);
    prt.L(QStringLiteral("Núm. Guia"), y, 26);
    prt.L(QStringLiteral("Intervenção"), y, 46);
    prt.L(QStringLiteral("Técnico"), y, 80);
    prt.L(QStringLiteral("Tp"), y, 129);
    prt.L(QStringLiteral("Consumível/Peça/outros"), y, 134);
    prt.r(QStringLiteral("Quantidade"), y, 240);
    prt.r(QStringLiteral("Preço"), y, 255);
    prt.r(QStringLiteral("Total"), y, 270);
    prt.PLine(y, Esquerda, y, Direita, 1);
}

void linha(cPrinter &prt, int y, const Linha &l)
{
    // Set again for each row because a page break in between leaves the heading's bold font
    // selected.
    prt.PFont(Fonte, 8);
    prt.L(Impressao::dataCurta(l.guiaData), y, 10);
    prt.L(l.guiaNumero, y, 26);
    prt.L(l.intervencao, y, 46, 35.0, {}, false, true);
    prt.L(l.tecnico, y, 80, 40.0, {}, false, true);
    prt.L(l.tipo, y, 130);
    prt.L(l.peca, y, 134);
    prt.L(l.pecaDesc, y, 160, 60.0, {}, false, true);
    // Quantities take the price decimals.
    prt.r(numero(l.quantidade, MainMod::CasasDecPrecos), y, 240);
    prt.r(numero(l.preco, MainMod::CasasDecPrecos), y, 255);
    prt.r(numero(l.total, MainMod::CasasDec), y, 270);
}

Fim linhas(cPrinter &prt, const Dados &d, int y)
{
    if (d.linhas.isEmpty()) return Fim::Completo; // no rows, no total
    for (const Linha &l : d.linhas) {
        // Asked before each row, so a cancelled print stops between rows, without the total or the
        // footer.
        if (!prt.Wait()) return Fim::Cancelado;
        // With a body starting at 91 and a limit of 180, rows fall at 91, 95 and so on up to 179;
        // the next, at 183, goes to a new page. The old page gets its footer before the new one
        // begins, and the heading gives the new start.
        if (y >= prt.JumpLine()) {
            Impressoes::RodapeListagem(prt, Esquerda, Direita);
            prt.PNP();
            y = cabeca(prt, d, Modelo::Preenchido);
        }
        linha(prt, y, l);
        y += Passo;
    }
    // Under the last row, whatever the page-break line.
    prt.PFont(Fonte, 8, true);
    prt.r(QStringLiteral("Total Geral"), y, 175);
    prt.r(numero(d.total, MainMod::CasasDec), y, 270);
    return Fim::Completo;
}

void maoPropria(cPrinter &prt, int L0)
{
    prt.PFont(Fonte, 10, true);
    prt.PBox(L0 - 5, Esquerda, 260, 12, 1);
    // The blanks inside one string set the gaps between the three captions and between the spaces
    // to write in, so another font or size shifts both lines and they must be aligned anew.
    const QString b = QStringLiteral(" ");
    prt.L(QStringLiteral("Data de Conclusão") + b.repeated(26) + QStringLiteral("Data de Saída") + b.repeated(27) +
              QStringLiteral("Levantada por:"),
          L0, 11, 270.0);
    const QString data = QStringLiteral("____ / ____ / ______");
    prt.L(data + b.repeated(23) + data + b.repeated(17) + QString(46, u'_'), L0 + 5, 11, 270.0);
    const int L1 = L0 + 20;
    // Three pairs of columns, technician and hours, which is why the caption alternates with the
    // index. The segments below start at the same positions and end short of the next column to
    // leave gaps.
    const int colunas[] = {10, 78, 98, 166, 186, 254};
    for (int i = 0; i < 6; ++i) prt.L(i % 2 == 0 ? QStringLiteral("Técnico") : QStringLiteral("Nº Horas"), L1, colunas[i]);
    prt.PLine(L1, 10, L1, 98, 1);
    prt.PLine(L1, 102, L1, 270, 1);
    const int segmentos[][2] = {{10, 76}, {78, 94}, {98, 164}, {166, 182}, {186, 252}, {254, 270}};
    // Seven writing lines, 9 apart. With L1 at 106 they lie at 116, 125 and on to 170.
    for (int k = 0; k < 7; ++k) {
        const int y = L1 + 10 + 9 * k;
        for (const auto &s : segmentos) prt.PLine(y, s[0], y, s[1], 1);
    }
}

} // namespace

Result<std::optional<Dados>> le(DbConnection &cn, qint64 numRegisto)
{
    using DadosMovimentos::descricaoDe;
    // The registration comes from a subquery limited to one row, so a vehicle code held twice
    // cannot multiply the repair's row, and an unknown code still leaves the repair readable with
    // an empty text.
    const QString sql =
        QStringLiteral("SELECT COALESCE(t.Viatura, '') AS Viatura, %1 AS ViaturaDescricao, "
                       "COALESCE((SELECT v.Matricula FROM TabViaturas v WHERE v.Codigo = t.Viatura ORDER BY v.NumRegisto LIMIT 1), '') "
                       "AS Matricula, COALESCE(t.NumObra, '') AS NumObra, COALESCE(t.Descricao, '') AS Descricao, "
                       "%2 AS Fornecedor, %3 AS Condutor, COALESCE(t.Data, '') AS Data, COALESCE(t.Hora, '') AS Hora, "
                       "COALESCE(t.DataFim, '') AS DataFim, COALESCE(t.HoraFim, '') AS HoraFim, t.NumKilometros, "
                       "COALESCE(t.Chave, '') AS Chave FROM TabViaturasReparacoes t WHERE t.NumRegisto = ?")
            .arg(descricaoDe(QStringLiteral("TabViaturas"), QStringLiteral("Viatura")),
                 descricaoDe(QStringLiteral("TabFornecedores"), QStringLiteral("Fornecedor")),
                 descricaoDe(QStringLiteral("TabCondutores"), QStringLiteral("Condutor")));
    // The key travels beside Dados in a pair, as it is needed to find the rows and is not kept in
    // the result.
    const Result<std::optional<std::pair<Dados, QString>>> r = Execucao::primeiro<std::pair<Dados, QString>>(
        cn, sql, {numRegisto}, [](const Execucao::Registo &q) -> Result<std::pair<Dados, QString>> {
            Dados d;
            const std::pair<QString *, const char *> textos[] = {
                {&d.viatura, "Viatura"}, {&d.viaturaDescricao, "ViaturaDescricao"}, {&d.matricula, "Matricula"}, {&d.numObra, "NumObra"},
                {&d.descricao, "Descricao"}, {&d.fornecedor, "Fornecedor"}, {&d.condutor, "Condutor"}, {&d.data, "Data"},
                {&d.hora, "Hora"}, {&d.dataFim, "DataFim"}, {&d.horaFim, "HoraFim"}};
            for (const auto &[destino, coluna] : textos) *destino = q.value(QLatin1String(coluna)).toString();
            Result<Money> km = q.montante(QStringLiteral("NumKilometros"));
            if (!km) return km.error();
            d.numKilometros = *km;
            return std::pair{d, q.value(QStringLiteral("Chave")).toString()};
        });
    if (!r) return r.error();
    // No such repair is an empty optional, not an error; cabeca and desenha accept that value as
    // it is.
    if (!r->has_value()) return std::optional<Dados>();
    Dados d = (*r)->first;
    const QString chave = (*r)->second;

    Result<QString> unidade = Auto.UnidadeContagem_str(d.viatura, &cn);
    if (!unidade) return unidade.error();
    d.unidade = *unidade;

    // `::Linha` is the database row and the plain `Linha` inside is this namespace's printed row;
    // dropping the colons would pick the wrong type. The vehicle and key just read select the
    // rows.
    const Status s = Execucao::percorre(cn, SqlStatement{DadosReparacoes::sqlLinhas(), {d.viatura, chave}}, {}, [&](const ::Linha &ql) -> Status {
        Linha x;
        const std::pair<QString *, const char *> campos[] = {
            {&x.guiaData, "GuiaData"}, {&x.guiaNumero, "GuiaNumero"}, {&x.intervencao, "IntervencaoDesc"},
            {&x.tecnico, "TecnicoDesc"}, {&x.tipo, "PecaTipo"}, {&x.peca, "Peca"}, {&x.pecaDesc, "PecaDesc"}};
        for (const auto &[destino, coluna] : campos) *destino = ql.texto(QLatin1String(coluna));
        const std::pair<Money *, const char *> montantes[] = {{&x.quantidade, "Quantidade"}, {&x.preco, "Preco"}, {&x.total, "Total"}};
        for (const auto &[destino, coluna] : montantes) {
            Result<Money> m = DadosMovimentos::montante(ql.valor(QLatin1String(coluna)));
            if (!m) return m.error();
            *destino = *m;
        }
        // The total is summed from the rows that will be printed, not read from the repair. A sum
        // that leaves the amount's range ends the reading with an error, so no sheet is produced
        // with a wrong total.
        const Result<Money> total = ErrorBox::cabe(Money::soma(d.total, x.total), QStringLiteral("O total da obra"));
        if (!total) return total.error();
        d.total = *total;
        d.linhas.append(x);
        return {};
    });
    if (!s) return s.error();
    return std::optional<Dados>(d);
}

int cabeca(cPrinter &prt, const std::optional<Dados> &d, Modelo modelo)
{
    // With no data nothing is drawn and the start height is 0.
    if (!d) return 0;
    const int H = Impressoes::CabecalhoListagem(prt, 1, Esquerda, Direita, 1);
    prt.PFont(Fonte, 12, true, false, true);
    prt.L(QStringLiteral("VIATURA: ") + d->viaturaDescricao + QStringLiteral(" (") + d->matricula + QStringLiteral(")"), H, 10);
    prt.PFont(Fonte, 8, true);
    prt.L(QStringLiteral("(Código - ") + d->viatura + QStringLiteral(")"), H + 4, 10);
    prt.PFont(Fonte, 10, true, false, true);
    prt.L(QStringLiteral("Obra / Ordem de Serviço nº ") + d->numObra, H + 12, 10);
    // Outlines only.
    prt.PFill(1, 0, 0xFFFFFF, 0, 0.1);
    prt.PBox(H + 14, Esquerda, 260, 22, 1);
    prt.PFont(Fonte, 10, true);
    prt.L(QStringLiteral("Descrição:"), H + 19, 11);
    prt.PFont(Fonte, 10);
    prt.m(d->descricao, H + 19, 15, 16.0, 174.0, 9);
    prt.PBox(H + 37, Esquerda, 260, 22, 1);
    campo(prt, H + 42, QStringLiteral("Fornecedor: "), d->fornecedor);
    campo(prt, H + 46, QStringLiteral("Condutor: "), d->condutor);
    campo(prt, H + 50, QStringLiteral("Data / Hora Início: "), MainMod::DataCurta(d->data) + QStringLiteral(" / ") + d->hora);
    campo(prt, H + 54, QStringLiteral("Data / Hora Fim: "), MainMod::DataCurta(d->dataFim) + QStringLiteral(" / ") + d->horaFim);
    campo(prt, H + 58, QStringLiteral("Número de ") + d->unidade, TextoMontante::simples(d->numKilometros));
    prt.PFont(Fonte, 8, true);
    // The bold 8 set above must stay ahead of this choice, since captions depends on it. With H at
    // 20, the blank model's body starts at 86 and the filled model's first row at 91, below the
    // captions.
    if (modelo != Modelo::Preenchido) return H + 66;
    captions(prt, H);
    return H + 71;
}

Fim desenha(cPrinter &prt, const std::optional<Dados> &d, Modelo modelo)
{
    const int y = cabeca(prt, d, modelo);
    if (modelo == Modelo::Preenchido) {
        // Without data the filled model prints just the footer. A cancelled run returns before the
        // footer below.
        if (d && linhas(prt, *d, y) == Fim::Cancelado) return Fim::Cancelado;
    } else {
        maoPropria(prt, y);
    }
    // Closes the last page; linhas has already put the footer on the pages it broke.
    Impressoes::RodapeListagem(prt, Esquerda, Direita);
    return Fim::Completo;
}

} // namespace FolhaObra
