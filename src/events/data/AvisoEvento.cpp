/*
 * Composes the texts of a one-page notice from database rows and then draws them. le reads the
 * event and looks for a rental with the same Identifica; a hit gives the end-of-rental paragraphs,
 * otherwise convocatoria supplies the summons. Database failures come back as errors, while
 * missing rows give an empty result or a variant of the text. desenha needs only the filled Dados
 * and passes a running height down the page, each block starting from where the one before it
 * ended.
 */
#include "events/data/AvisoEvento.h"

#include "core/Clock.h"
#include "core/DataCurta.h"
#include "core/MainMod.h"
#include "core/Meses.h"
#include "core/Money.h"
#include "core/NumerosErro.h"
#include "core/Textos.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Openers.h"
#include "db/UmRegisto.h"
#include "print/Impressoes.h"
#include "print/cPrinter.h"

namespace AvisoEvento {

namespace {

// The query fills this through member pointers. `marca` and `modelo` hold codes, whose
// descriptions are looked up afterwards.
struct Viatura {
    QString codigo, matricula, marca, modelo;
};
struct Condutor {
    QString codigo, descricao, categoria;
};
struct Evento {
    QString identifica, viatura, assunto, execucao;
};
struct Aluguer {
    QString requisicao, data, departamento, obra, saida, entidade, valor;
};

// Turns a code into its Descricao; the brand, model, category and department lookups share it.
Result<QString> descricao(DbConnection &cn, const QString &tabela, const QString &codigo)
{
    return MainMod::DevolveCampo(tabela, QStringLiteral("Descricao"), QStringLiteral("Codigo"), codigo, cn);
}

} // namespace

Result<QString> convocatoria(DbConnection &cn, const QString &viatura, const QString &dataAMD, const QString &localComparencia)
{
    Viatura v;
    const Result<Resposta> temViatura = Execucao::preenche(
        cn, v, {{"Codigo", &Viatura::codigo}, {"Matricula", &Viatura::matricula}, {"Marca", &Viatura::marca}, {"Modelo", &Viatura::modelo}},
        QStringLiteral("FROM TabViaturas WHERE Codigo = ?"), {viatura});
    if (!temViatura) return temViatura.error();
    if (*temViatura == Resposta::Nao) return QString(); // the letter without its first paragraph
    Condutor condutor;
    // NULLS LAST is needed because PostgreSQL puts nulls first in a descending sort, which would
    // place drivers without the mark ahead of the responsible one. NumRegisto settles ties, so the
    // same driver is chosen each time.
    const Result<Resposta> cond = Execucao::preenche(
        cn, condutor, {{"Condutor", &Condutor::codigo}},
        QStringLiteral("FROM TabViaturasCondutores WHERE Viatura = ? "
                       "ORDER BY ConsideradoResponsavel::text DESC NULLS LAST, CondutorOrdem::text, NumRegisto LIMIT 1"),
        {viatura});
    if (!cond) return cond.error();
    const Result<QString> marca = descricao(cn, QStringLiteral("TabMarcas"), v.marca);
    if (!marca) return marca.error();
    const Result<QString> modelo = descricao(cn, QStringLiteral("TabModelos"), v.modelo);
    if (!modelo) return modelo.error();
    // This tail is common to the letter with a named driver and the one with blanks.
    const QString resto = QStringLiteral("que a viatura nº") + v.codigo + QStringLiteral(" (") + v.matricula +
                          QStringLiteral("), marca ") + *marca + QStringLiteral(", modelo ") + *modelo +
                          QStringLiteral(" que lhe está entregue, deve comparecer ") + localComparencia + QStringLiteral(" no dia ") +
                          Meses::extenso(dataAMD) + QStringLiteral(", pelo(s) seguinte(s) motivo(s):");
    // No driver: name and category become lines of 28 and 19 underscores. "que a viatura nº" is
    // exactly 16 characters, so the split at 16 puts a space between "nº" and the vehicle code;
    // rewording that start means adjusting the 16.
    if (*cond == Resposta::Nao) {
        return QStringLiteral("Avisa-se o Sr. ") + QString(28, u'_') + QStringLiteral(" categoria ") + QString(19, u'_') +
               QStringLiteral(", ") + resto.left(16) + u' ' + resto.mid(16);
    }
    // Completes the same `condutor`, whose code from the previous query is the key here.
    const Result<Resposta> c =
        Execucao::preenche(cn, condutor, {{"Descricao", &Condutor::descricao}, {"CategoriaProfis", &Condutor::categoria}},
                           QStringLiteral("FROM TabCondutores WHERE Codigo = ?"), {condutor.codigo});
    if (!c) return c.error();
    if (*c == Resposta::Nao) return QString();
    const Result<QString> cat = descricao(cn, QStringLiteral("TabCategoriasProf"), condutor.categoria);
    if (!cat) return cat.error();
    return QStringLiteral("Avisa-se o Sr. ") + condutor.descricao + QStringLiteral(", categoria ") + *cat +
           QStringLiteral(", ") + resto;
}

Result<std::optional<Dados>> le(DbConnection &cn, qint64 numRegisto, const QString &localEmissao,
                                const QString &localComparencia)
{
    Evento ev;
    const Result<Resposta> lido = Execucao::preenche(
        cn, ev,
        {{"Identifica", &Evento::identifica}, {"Viatura", &Evento::viatura}, {"Assunto", &Evento::assunto},
         {"Execucao_Data", &Evento::execucao}},
        QStringLiteral("FROM TabEventos WHERE NumRegisto = ?"), {numRegisto});
    if (!lido) return lido.error();
    const QString &identifica = ev.identifica;
    // An event that does not exist leaves the field empty, so this one test covers both that case
    // and an event without a movement.
    if (identifica.trimmed().isEmpty()) return std::optional<Dados>();
    const QString &viatura = ev.viatura, &execucao = ev.execucao;
    Dados d;
    d.assunto = ev.assunto;
    // The place and the date are joined with nothing between them, so the caller's text brings its
    // own separator: "Lisboa, " gives "Lisboa, 12 de Maio de 2024".
    d.linhaFinal = localEmissao + hojePorExtenso();

    // The cost is read as its exact text (a Null one as no text).
    Aluguer a;
    // Rentals without a vehicle are passed over, and of several for the same Identifica the one
    // with the lowest NumRegisto is used.
    const Result<Resposta> al = Execucao::preenche(
        cn, a,
        {{"RequisaoNumero", &Aluguer::requisicao}, {"RequisicaoData", &Aluguer::data}, {"RequisicaoDepartamento", &Aluguer::departamento},
         {"ObraDescricao", &Aluguer::obra}, {"DataSaida", &Aluguer::saida}, {"Entidade", &Aluguer::entidade},
         {"Valor", &Aluguer::valor}},
        QStringLiteral("FROM TabViaturasAluguer WHERE Identifica = ? AND btrim(coalesce(Viatura, '')) <> '' ORDER BY NumRegisto LIMIT 1"),
        {identifica});
    if (!al) return al.error();
    // From here a rental either returns its notice or an error; it never falls through to the
    // summons.
    if (*al == Resposta::Sim) {
        d.aluguer = true;
        const Result<QString> dep = descricao(cn, QStringLiteral("TabDepartamentos"), a.departamento);
        if (!dep) return dep.error();
        d.paragrafo1 = QStringLiteral("O serviço de aluguer com o nº de Requisição ") + a.requisicao + QStringLiteral(" de ") +
                       MainMod::DataCurta(a.data) + QStringLiteral(" do Departamento ") + *dep + QStringLiteral(", referente à obra ") +
                       a.obra + QStringLiteral(", com início em ") + MainMod::DataCurta(a.saida) + QStringLiteral(", alugado à Entidade ") +
                       a.entidade + QStringLiteral(" terminou nesta data (") + MainMod::DataCurta(execucao) + QStringLiteral(").\r\n");
        // A Null cost is 0; one the amount cannot hold is an error, never printed as 0.
        const std::optional<Money> valor = a.valor.isNull() ? Money() : Money::fromSql(a.valor);
        if (!valor) return Error(ErrorBox::TipoIncompativel, QStringLiteral("Valor inválido no aluguer %1").arg(identifica));
        d.paragrafo2 = QStringLiteral("O custo total do aluguer foi de ") + Textos::montante(*valor, MainMod::CasasDec).trimmed() + u'.';
        return std::optional<Dados>(d);
    }

    // The event's execution date is the day to appear. An empty text is accepted: the notice is
    // still returned, with its first paragraph blank.
    const Result<QString> p = convocatoria(cn, viatura, execucao, localComparencia);
    if (!p) return p.error();
    d.paragrafo1 = *p;
    return std::optional<Dados>(d);
}

QString hojePorExtenso() { return Meses::extenso(Clock::today().toString(QStringLiteral("yyyy-MM-dd"))); }

int paragrafo(cPrinter &prt, const QString &texto, int y, bool emCaixa)
{
    // The indent is 6 mm at 56.7 units per mm, 340.2 in all. It is set before the text is placed,
    // and skipped when the printer has no such component.
    if (Impressao::Componente *c = prt.VSPrinter()) c->indentePrimeira = 6 * 56.7;
    // The box has a fixed height, so the next line depends only on `y`: a box at 60 gives 90
    // however short the text. Without a box the position comes from the printing call.
    if (emCaixa) {
        prt.m(texto, y, 15, 30, 170, 9, false, {}, false);
        return y + 30;
    }
    return prt.m(texto, y, 15, {}, 170, 9, false, {}, false);
}

void desenha(cPrinter &prt, const Dados &d)
{
    prt.setPrintPageNumbers(false);
    const QString fonte = QStringLiteral("Times New Roman");
    // Everything below is placed relative to the end of the page head, so a taller head moves the
    // whole notice down.
    int y = Impressoes::CabecalhoListagem(prt, 1, 10, 190, 1) + 15;
    prt.PFont(fonte, 12, true, false, true);
    y += 10;
    prt.c(QStringLiteral("AVISO"), y, 10, 190);
    // A rental prints two free paragraphs, the second 2 mm under the first, and leaves `assunto`
    // out.
    if (d.aluguer) {
        prt.PFont(fonte, 12);
        y += 20;
        y = paragrafo(prt, d.paragrafo1, y, false);
        y += 2;
        y = paragrafo(prt, d.paragrafo2, y, false);
    } else {
        prt.PFont(fonte, 12);
        y += 10;
        y = paragrafo(prt, d.paragrafo1, y, true);
        // The fill is set before the two boxes are drawn. They start 5 above the reason's line and
        // touch: the first begins at 58 and is 80 wide, the second begins at 138.
        prt.PFill(1, 0, 0xFFFFFF, 0, 0.1);
        y += 20;
        prt.PFont(fonte, 10);
        prt.L(d.assunto, y, 59, 100, {}, false, true);
        prt.PBox(y - 5, 58, 80, 6, 1);
        prt.PBox(y - 5, 138, 6, 6, 1);
        prt.PFont(fonte, 12);
        y += 8;
        y = paragrafo(prt, Fecho, y, true);
    }
    prt.PFont(fonte, 12);
    // Both kinds of notice close with the same line, 15 below whatever height their branch
    // reached.
    y += 15;
    prt.r(d.linhaFinal, y, 160);
}

} // namespace AvisoEvento
