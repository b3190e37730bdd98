/*
 * Prints the audit log page by page through a cPrinter. cabecalho turns a filter into display
 * texts, and desenha hangs the head and footer on the printer's page events, draws the first head
 * itself and hands the rows to desenhaRegistos. That function walks the rows once with a single
 * index shared by three nested loops (user, company, row), so rows of one group must stand next to
 * each other in the input. The vertical position y belongs to that walk and goes back to
 * LinhaInicial whenever a new page starts.
 */
#include "security/data/ImpressaoLogGeral.h"

#include "core/DataCurta.h"
#include "core/Horas.h"
#include "core/MainMod.h"
#include "core/Textos.h"
#include "print/Impressoes.h"
#include "print/cPrinter.h"

#include <optional>

namespace ImpressaoLogGeral {

namespace {

const QString Fonte = QStringLiteral("Times New Roman");
const QString NaoDefinido = QStringLiteral("Não Def.");
// Lies below the head, whose last rule is at 36. The row walk and setInicialLine share it, so a
// taller head needs a larger value here.
constexpr double LinhaInicial = 42;

// The amount as the list shows it: the regional separators, four decimals.
QString valorSimples(const Money &v) { return Textos::montante(v, 4); }

QString dataOuNaoDef(const QString &amd) { return amd.isEmpty() ? NaoDefinido : MainMod::DataCurta(amd); }

// A key without a case here comes back as it is: "N" prints "Novo", while "I" prints "I".
QString textoAccao(const QString &k)
{
    if (k == QLatin1String("N")) return QStringLiteral("Novo");
    if (k == QLatin1String("A")) return QStringLiteral("Alteração");
    if (k == QLatin1String("E")) return QStringLiteral("Eliminação");
    if (k == QLatin1String("T")) return QStringLiteral("Todas");
    return k;
}

QString textoModulo(const QString &k)
{
    if (k == QLatin1String("TB")) return QStringLiteral("Tabelas");
    if (k == QLatin1String("T")) return QStringLiteral("Todos");
    return k;
}

// One missing bound is named on its own side: "08:00" with an empty end gives the local form of
// 08:00, then " - Não Def.". With both missing the text appears once, without the dash.
QString textoHoras(const QString &ini, const QString &fim)
{
    if (ini.isEmpty() && fim.isEmpty()) return NaoDefinido;
    auto h = [](const QString &x) { return x.isEmpty() ? NaoDefinido : Horas::local(x); };
    return h(ini) + QStringLiteral(" - ") + h(fim);
}

// L takes the line first and then the left edge, r the line and the right edge. The filter labels
// start at 0 with their values at 15; the right-hand block is measured back from mX, so it follows
// the page width.
void desenhaCabecalho(cPrinter &p, const Cabecalho &c)
{
    const double mX = p.mX();
    p.PFont(Fonte, 14, true);
    p.L(MainMod::EmpresaSeleccionada, 10, 0);
    p.PFont(Fonte, 10);
    p.L(c.titulo, 14, 0);
    p.PFont(Fonte, 8);
    p.L(QStringLiteral("Acção : "), 20, 0);
    p.L(c.accao, 20, 15);
    p.L(QStringLiteral("Módulo : "), 24, 0);
    p.L(c.modulo, 24, 15);
    p.L(QStringLiteral("Utilizador :"), 28, 0);
    p.L(c.utilizador, 28, 15);
    p.r(QStringLiteral("Data Inicial :"), 20, mX - 18);
    p.r(c.dataInicial, 20, mX);
    p.r(QStringLiteral("Data Final :"), 24, mX - 18);
    p.r(c.dataFinal, 24, mX);
    p.r(QStringLiteral("Hora :"), 28, mX - 18);
    p.r(c.horas, 28, mX);
    p.PLine(31, 0, 31, mX, 1);
    p.PFont(Fonte, 10, true);
    p.L(QStringLiteral("Mód."), 36, 0);
    p.L(QStringLiteral("Descrição"), 36, 10);
    p.L(QStringLiteral("Registos"), 36, 75);
    p.r(QStringLiteral("Valor"), 36, mX - 42);
    // Over its column (the rows print it at 155), clear of the amount heading that ends at mX - 42.
    p.L(QStringLiteral("Acção"), 36, 155);
    p.r(QStringLiteral("Data"), 36, mX - 15);
    p.r(QStringLiteral("Hora"), 36, mX);
    p.PLine(36, 0, 36, mX, 1);
}

bool desenhaRegistos(cPrinter &p, const std::vector<DadosLogGeral::Registo> &registos)
{
    const double mX = p.mX();
    double y = LinhaInicial;
    // Called after y has moved and before anything is drawn there. If mY() were 280 the limit
    // would be 265: a row at 262 is printed, and the step to 266 opens a new page at 42. A break
    // inside a group does not repeat its headings.
    auto verificaPagina = [&] {
        if (y >= p.mY() - 15) {
            p.PNP();
            y = LinhaInicial;
        }
    };
    // Holds y by reference, so each call writes on the line the walk has reached at that moment.
    const auto L = [&](const QString &s, double x, cPrinter::Mm largura = {}) {
        p.L(s, y, x, largura, std::nullopt, false, true);
    };
    size_t i = 0;
    const size_t n = registos.size();
    while (i < n) {
        // A Null user is equal to another Null user: such rows make one group.
        const std::optional<QString> utilizador = registos[i].utilizador;
        p.PFont(Fonte, 11, true);
        // A Null user is headed by an empty name. It still differs from a user stored as an empty
        // text, which makes a group of its own.
        L(QStringLiteral("Utilizador : ") + utilizador.value_or(QString()), 0);
        y += 4;
        verificaPagina();
        while (i < n && registos[i].utilizador == utilizador) {
            const QString empresa = registos[i].codEmpresa;
            p.PFont(Fonte, 10, true);
            L(QStringLiteral("Empresa : ") + empresa + QStringLiteral(" - ") + registos[i].descEmpresa, 10);
            // No page check here: a company heading stays with its first row.
            y += 4;
            // The outer conditions are repeated here because i moves in this loop: a change of
            // user must end the company group even when the next user's rows have the same
            // company.
            while (i < n && registos[i].utilizador == utilizador && registos[i].codEmpresa == empresa) {
                // Asked before each row. A cancel stops the walk at once and reaches desenha's
                // caller as false; the rows drawn so far are not taken back.
                if (!p.Wait()) return false;
                const DadosLogGeral::Registo &g = registos[i];
                p.PFont(Fonte, 9);
                L(g.modulo, 0);
                L(g.formCaption, 10, 60);
                p.PFont(Fonte, 8);
                L(g.conteudo, 75, 55);
                p.r(valorSimples(g.valor), y, mX - 42);
                p.PFont(Fonte, 9);
                L(g.accao, 155);
                p.r(MainMod::DataCurta(g.data), y, mX - 12);
                p.r(Horas::local(g.hora), y, mX);
                // Leaves before y moves on, so a last row at the foot of a page does not open
                // another page with nothing but a head.
                if (++i >= n) return true;
                y += 4;
                verificaPagina();
            }
        }
    }
    return true;
}

} // namespace

Cabecalho cabecalho(const QString &titulo, const DadosLogGeral::Filtro &f, const QString &utilizador)
{
    // Filled by position in the order of Cabecalho's fields. They are all QString, so two swapped
    // values would still compile and print under the wrong label.
    return {titulo,           dataOuNaoDef(f.dataInicial), dataOuNaoDef(f.dataFinal), textoAccao(f.accao),
            textoModulo(f.modulo), utilizador,             textoHoras(f.horaInicial, f.horaFinal)};
}

bool desenha(cPrinter &p, const Cabecalho &c, const std::vector<DadosLogGeral::Registo> &registos)
{
    // The document has started: the first page's head now, the others' as they begin.
    p.PageBegin = [&p, c](qint32 &) { desenhaCabecalho(p, c); };
    // These handlers stay set on the printer after desenha returns. That is why PageBegin holds
    // its own copy of c, while p is held by reference and must outlive them.
    p.PageEnd = [&p](qint32 &) { ImpMod::RodapePagina(p, true, QString()); };
    desenhaCabecalho(p, c);
    p.setInicialLine(LinhaInicial);
    return desenhaRegistos(p, registos);
}

} // namespace ImpressaoLogGeral
