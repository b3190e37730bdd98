/*
 * Reads the values of one loan agreement and draws them at fixed places on a page. The rental's
 * row is read first, because the vehicle and responsible codes for the later queries come from it,
 * and everything is returned in one Dados. The drawing then needs no database: it takes the line b
 * from the header and puts each block at an offset from it. Captions and boxes set their own font,
 * so their order is free, but the frames rely on the fill set once near the top.
 */
#include "movements/data/AcordoEmprestimo.h"

#include "core/DataCurta.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/UmRegisto.h"
#include "movements/data/DadosAlugueres.h"
#include "movements/data/DadosMovimentos.h"
#include "movements/data/TextoMontante.h"
#include "print/Impressoes.h"
#include "print/cPrinter.h"

#include <QSqlRecord>

namespace AcordoEmprestimo {

namespace {

const QString Fonte = QStringLiteral("Arial");
// The component's codes: left and bottom 6, right and bottom 8, justified and top 9.
constexpr qint32 EsquerdaFundo = 6, DireitaFundo = 8;
// The conditions run from B+76 down to the employee block at B+176.
constexpr double AlturaCondicoes = 100;

// A caption: bold, its bottom on the line, from the column on.
void legenda(cPrinter &prt, const QString &texto, double y, double x, qint32 alinhamento = 0)
{
    // The bold font is set on each call, since a box drawn before may have left the plain one.
    prt.PFont(Fonte, 9, true);
    prt.m(texto, y, x, {}, {}, alinhamento, false, {}, true);
}

// A box of `largura` x `altura` whose top is on the line, the value fitted and placed inside.
void caixa(cPrinter &prt, const QString &texto, double y, double x, double largura, double altura, qint32 alinhamento, bool moldura,
           bool negrito = false)
{
    // Nothing restores the font afterwards, so text drawn without legenda or caixa has to set its
    // own.
    prt.PFont(Fonte, 9, negrito);
    prt.m(texto, y, x, altura, largura, alinhamento, moldura, {}, true);
}

QString data(const QString &guardada) { return MainMod::DataCurta(guardada); }

// A missing amount counts as zero here; where an empty box is wanted instead, the caller has to
// test the amount itself, as desenha does for the return reading.
QString leitura(const Linha &l, const char *coluna) { return TextoMontante::simples(l.montante(QLatin1String(coluna)).value_or(Money())); }

// A driver's block: heading, address, contacts, identity card, licence; `x` "" or "Ent2_".
void condutor(cPrinter &prt, const Linha &l, const QString &titulo, const QString &x, double b)
{
    // The prefix is joined to the column name: with "Ent2_" the address is read from Ent2_Morada,
    // with "" from Morada, so one layout serves both drivers.
    auto t = [&](const char *c) { return l.texto(x + QLatin1String(c)); };
    legenda(prt, titulo, b, 5);
    // Three text lines in one box. An empty address still keeps its line, so the locality stays on
    // the third.
    caixa(prt, t("Entidade") + QStringLiteral("\r\n") + t("Morada") + QStringLiteral("\r\n") + t("Localidade"), b + 1, 5, 84, 14, 0, true);
    legenda(prt, QStringLiteral("CONTACTOS"), b + 21, 5);
    caixa(prt, t("Contactos"), b + 22, 5, 84, 8, EsquerdaFundo, true);
    legenda(prt, QStringLiteral("C.C. / Passaporte"), b + 36, 5);
    legenda(prt, QStringLiteral("Emitido em"), b + 36, 45);
    legenda(prt, QStringLiteral("Data Nasc."), b + 36, 68);
    caixa(prt, u' ' + t("CartCid"), b + 37, 5, 35, 6, DireitaFundo, true);
    caixa(prt, data(t("CartCidEmi")), b + 37, 45, 20, 6, DireitaFundo, true);
    caixa(prt, data(t("CartCidNasce")), b + 37, 68, 20, 6, DireitaFundo, true);
    legenda(prt, QStringLiteral("Carta de Condução"), b + 49, 5);
    legenda(prt, QStringLiteral("Emitida em"), b + 49, 45);
    legenda(prt, QStringLiteral("Válida até"), b + 49, 68);
    caixa(prt, u' ' + t("CartaCond"), b + 50, 5, 35, 6, DireitaFundo, true);
    caixa(prt, data(t("CartaCondEmi")), b + 50, 45, 20, 6, DireitaFundo, true);
    caixa(prt, data(t("CartaCondVal")), b + 50, 68, 20, 6, DireitaFundo, true);
}

} // namespace

Result<std::optional<Dados>> le(DbConnection &cn, qint64 numRegisto)
{
    Result<std::optional<Linha>> linha = DadosMovimentos::le(cn, DadosAlugueres::Tabela, numRegisto);
    if (!linha) return linha.error();
    // A rental deleted in the meantime ends here, before the other queries; the caller can tell it
    // from a failure, which is returned as an error.
    if (!*linha) return std::optional<Dados>();
    Dados d;
    // The row is moved out, so from here on it is read through d.aluguer and not through linha.
    d.aluguer = std::move(**linha);
    const Result<Resposta> p = Execucao::preenche(cn, d,
                                                  {{"Morada", &Dados::morada},
                                                   {"CPostal", &Dados::codigoPostal},
                                                   {"Telefone", &Dados::telefone},
                                                   {"Fax", &Dados::fax},
                                                   {"Contribuinte", &Dados::contribuinte},
                                                   {"CondicoesEmprestimo", &Dados::condicoes}},
                                                  QStringLiteral("FROM ParamGeral LIMIT 1"), {});
    // Only an error stops the reading. Whether a row was found is not looked at: without one the
    // company's strings stay empty and the page can still be drawn.
    if (!p) return p.error();
    const QString viatura = d.aluguer.texto(QStringLiteral("Viatura"));
    // If a code is repeated, the row with the lowest NumRegisto counts, here and for the
    // responsible below.
    const Result<Resposta> v = Execucao::preenche(cn, d, {{"Descricao", &Dados::viaturaDescricao}, {"Matricula", &Dados::viaturaMatricula}},
                                                  QStringLiteral("FROM TabViaturas WHERE Codigo = ? ORDER BY NumRegisto LIMIT 1"), {viatura});
    if (!v) return v.error();
    Result<std::optional<QString>> resp = Execucao::primeiroValor(
        cn, QStringLiteral("SELECT Descricao FROM TabResponsaveis WHERE Codigo = ? ORDER BY NumRegisto LIMIT 1"),
        {d.aluguer.texto(QStringLiteral("Responsavel"))});
    if (!resp) return resp.error();
    d.responsavel = resp->value_or(QString());
    return std::optional<Dados>(std::move(d));
}

void desenha(cPrinter &prt, const Dados &d)
{
    const Linha &l = d.aluguer;
    auto t = [&](const char *c) { return l.texto(QLatin1String(c)); };
    prt.setPrintPageNumbers(false);
    prt.SetMargens(0, 0, 0, 0, 0, 0);
    // All blocks below are placed from b, so a taller header moves the whole page down together.
    // An offset changed in one block has to be checked against its neighbours, as nothing here
    // tests for overlap.
    const double b = Impressoes::CabecalhoLogotipo(prt, 10, 5);

    // 1. The company, plain lines.
    prt.PFont(Fonte, 9);
    prt.L(d.morada, b + 5, 5);
    prt.L(d.codigoPostal, b + 10, 5);
    prt.L(QStringLiteral("Tel. : ") + d.telefone, b + 15, 5);
    prt.L(QStringLiteral("Fax : ") + d.fax, b + 15, 45);
    prt.L(QStringLiteral("Contribuinte : ") + d.contribuinte, b + 20, 5);
    // Thin black frames, no visible fill.
    prt.PFill(1, 0, 0xFFFFFF, 0, 0.1);

    // 2. The vehicle under repair and the work.
    legenda(prt, QStringLiteral("VIATURA EM REPARAÇÃO"), b + 25, 5);
    legenda(prt, QStringLiteral("SECÇÃO"), b + 25, 57);
    caixa(prt, u' ' + t("ViatRepara"), b + 27, 5, 48, 6, EsquerdaFundo, true);
    caixa(prt, u' ' + t("SeccaoRepara"), b + 27, 57, 32, 6, EsquerdaFundo, true);
    caixa(prt, QStringLiteral(" Processo / OBRA"), b + 35, 5, 84, 24, 0, true, true);
    // The work's text has no frame of its own: b+39 to b+55 lies inside the box just drawn, b+35
    // to b+59, under its heading.
    caixa(prt, u' ' + t("ObraDescricao"), b + 39, 5, 84, 16, 0, false);

    // 3 and 4. The driver and the additional driver, printed with or without one.
    condutor(prt, l, QStringLiteral("CONDUTOR"), QString(), b + 65);
    // A driver's block reaches 56 below its start (its last boxes begin at 50 and are 6 high), so
    // the first ends at b+121 and this one, from b+127, ends at b+183.
    condutor(prt, l, QStringLiteral("CONDUTOR ADICIONAL"), QStringLiteral("Ent2_"), b + 127);

    // 5. The title.
    caixa(prt, QStringLiteral("ACORDO DE EMPRÉSTIMO\r\n") + t("NumProcesso"), b - 5, 130, 60, 12, DireitaFundo, true, true);

    // 6. Delivery and return.
    const struct {
        const char *titulo, *local, *data, *hora;
        double y;
    } passagens[] = {{"Entregue em", "LocalEntrega", "DataSaida", "HoraSaida", b + 15},
                     {"A devolver em", "LocalDevolucao", "DataEntrada", "HoraEntrada", b + 28}};
    // Captions stand on p.y and boxes run from p.y+1 to p.y+7: the delivery ends at b+22 and the
    // return at b+35, above the vehicle's captions at b+41.
    for (const auto &p : passagens) {
        legenda(prt, QString::fromUtf8(p.titulo), p.y, 100);
        legenda(prt, QStringLiteral("Data"), p.y, 148);
        legenda(prt, QStringLiteral("Hora"), p.y, 170);
        caixa(prt, u' ' + t(p.local), p.y + 1, 100, 48, 6, EsquerdaFundo, true);
        caixa(prt, data(t(p.data)), p.y + 1, 149, 20, 6, DireitaFundo, true);
        caixa(prt, t(p.hora), p.y + 1, 170, 20, 6, DireitaFundo, true);
    }

    // 7. The lent vehicle, its readings as stored and its fuel.
    legenda(prt, QStringLiteral("Viatura"), b + 41, 100);
    legenda(prt, QStringLiteral("Matrícula"), b + 41, 170);
    caixa(prt, u' ' + d.viaturaDescricao, b + 42, 100, 69, 6, EsquerdaFundo, true);
    caixa(prt, d.viaturaMatricula, b + 42, 170, 20, 6, DireitaFundo, true);
    caixa(prt, QStringLiteral("Entrega"), b + 52, 100, 20, 6, DireitaFundo, false, true);
    caixa(prt, QStringLiteral("Devolução"), b + 52, 170, 20, 6, DireitaFundo, false, true);
    caixa(prt, leitura(l, "KmSaida"), b + 58, 100, 20, 6, DireitaFundo, true);
    // The unit is centred in the gap between the two readings, from column 120 to 170; the fuel
    // row below is laid out the same way.
    caixa(prt, QStringLiteral("Km"), b + 58, 120, 50, 6, DireitaFundo, false, true);
    // Not returned yet: an empty box.
    const bool devolvida = l.montante(QStringLiteral("KmEntrada")).value_or(Money()) != Money();
    // A stored 0 and a missing KmEntrada look the same here, as value_or gives zero for both.
    caixa(prt, devolvida ? leitura(l, "KmEntrada") : QString(), b + 58, 170, 20, 6, DireitaFundo, true);
    caixa(prt, t("CombustivelEntrega"), b + 66, 100, 20, 6, DireitaFundo, true);
    caixa(prt, QStringLiteral("Combustível"), b + 66, 120, 50, 6, DireitaFundo, false, true);
    caixa(prt, t("CombustivelDevolucao"), b + 66, 170, 20, 6, DireitaFundo, true);

    // 8. The general conditions, kept above the employee block.
    if (!d.condicoes.isEmpty()) {
        // PrintMemoRTF works on a copy, so d stays as it was read.
        QString rtf = d.condicoes;
        prt.PFont(Fonte, 9);
        // The height of 100 ends at b+176, where the employee captions begin; moving either block
        // means changing AlturaCondicoes too.
        prt.PrintMemoRTF(rtf, b + 76, 100, 90, AlturaCondicoes);
    }

    // 9. The employee in charge and the line for the initials.
    legenda(prt, QStringLiteral("Funcionário"), b + 176, 100);
    legenda(prt, QStringLiteral("Rúbrica"), b + 176, 150);
    caixa(prt, u' ' + d.responsavel, b + 177, 100, 48, 6, EsquerdaFundo, true);
    // Level with the bottom of the employee's box, which is b+177 plus 6.
    prt.PLine(b + 183, 150, b + 183, 190, 1);

    // 10. Declaration, signature and observations.
    legenda(prt, QStringLiteral("TOMEI CONHECIMENTO E DECLARO ACEITAR AS CONDIÇÕES GERAIS CONSTANTES DESTE ACORDO"), b + 201, 5, 9);
    legenda(prt, QStringLiteral("Assinatura"), b + 215, 5, 9);
    prt.PLine(b + 215, 25, b + 215, 110, 1);
    caixa(prt, QStringLiteral(" Observações"), b + 227, 5, 185, 24, 9, true, true);
    // Set in by 1 on both sides of the frame: columns 6 to 189 inside 5 to 190.
    caixa(prt, t("Observacao"), b + 231, 6, 183, 22, 9, false);
}

} // namespace AcordoEmprestimo
