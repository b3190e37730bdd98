#include "events/data/AvisoEvento.h"

#include "core/Clock.h"
#include "core/DataCurta.h"
#include "core/MainMod.h"
#include "core/Meses.h"
#include "core/Money.h"
#include "core/NumerosErro.h"
#include "core/Textos.h"
#include "db/Connection.h"
#include "db/Openers.h"
#include "print/Impressoes.h"
#include "print/cPrinter.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace AvisoEvento {

namespace {

// The first row of `sql` with `valores` bound; an empty record for none.
Result<QSqlRecord> primeira(DbConnection &cn, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q = cn.query();
    if (Status s = execBound(q, sql, valores); !s) return s.error();
    if (!q.next()) return QSqlRecord();
    return q.record();
}

Result<QString> descricao(DbConnection &cn, const QString &tabela, const QString &codigo)
{
    return MainMod::DevolveCampo(tabela, QStringLiteral("Descricao"), QStringLiteral("Codigo"), codigo, cn);
}

} // namespace

Result<QString> convocatoria(DbConnection &cn, const QString &viatura, const QString &dataAMD, const QString &localComparencia)
{
    const Result<QSqlRecord> v =
        primeira(cn, QStringLiteral("SELECT Codigo, Matricula, Marca, Modelo FROM TabViaturas WHERE Codigo = ?"), {viatura});
    if (!v) return v.error();
    if (v->isEmpty()) return QString(); // the letter without its first paragraph
    const Result<QSqlRecord> cond = primeira(
        cn, QStringLiteral("SELECT Condutor FROM TabViaturasCondutores WHERE Viatura = ? "
                           "ORDER BY ConsideradoResponsavel::text DESC NULLS LAST, CondutorOrdem::text, NumRegisto LIMIT 1"),
        {viatura});
    if (!cond) return cond.error();
    const Result<QString> marca = descricao(cn, QStringLiteral("TabMarcas"), v->value(2).toString());
    if (!marca) return marca.error();
    const Result<QString> modelo = descricao(cn, QStringLiteral("TabModelos"), v->value(3).toString());
    if (!modelo) return modelo.error();
    const QString resto = QStringLiteral("que a viatura nº") + v->value(0).toString() + QStringLiteral(" (") + v->value(1).toString() +
                          QStringLiteral("), marca ") + *marca + QStringLiteral(", modelo ") + *modelo +
                          QStringLiteral(" que lhe está entregue, deve comparecer ") + localComparencia + QStringLiteral(" no dia ") +
                          Meses::extenso(dataAMD) + QStringLiteral(", pelo(s) seguinte(s) motivo(s):");
    if (cond->isEmpty()) {
        return QStringLiteral("Avisa-se o Sr. ") + QString(28, u'_') + QStringLiteral(" categoria ") + QString(19, u'_') +
               QStringLiteral(", ") + resto.left(16) + u' ' + resto.mid(16);
    }
    const Result<QSqlRecord> c = primeira(
        cn, QStringLiteral("SELECT Descricao, CategoriaProfis FROM TabCondutores WHERE Codigo = ?"), {cond->value(0).toString()});
    if (!c) return c.error();
    if (c->isEmpty()) return QString();
    const Result<QString> cat = descricao(cn, QStringLiteral("TabCategoriasProf"), c->value(1).toString());
    if (!cat) return cat.error();
    return QStringLiteral("Avisa-se o Sr. ") + c->value(0).toString() + QStringLiteral(", categoria ") + *cat +
           QStringLiteral(", ") + resto;
}

Result<std::optional<Dados>> le(DbConnection &cn, qint64 numRegisto, const QString &localEmissao,
                                const QString &localComparencia)
{
    const Result<QSqlRecord> ev = primeira(
        cn, QStringLiteral("SELECT Identifica, Viatura, Assunto, Execucao_Data FROM TabEventos WHERE NumRegisto = ?"), {numRegisto});
    if (!ev) return ev.error();
    const QString identifica = ev->value(0).toString();
    if (identifica.trimmed().isEmpty()) return std::optional<Dados>();
    const QString viatura = ev->value(1).toString(), execucao = ev->value(3).toString();
    Dados d;
    d.assunto = ev->value(2).toString();
    d.linhaFinal = localEmissao + hojePorExtenso();

    const Result<QSqlRecord> al = primeira(
        cn, QStringLiteral("SELECT RequisaoNumero, RequisicaoData, RequisicaoDepartamento, ObraDescricao, DataSaida, Entidade, "
                           "Valor::text FROM TabViaturasAluguer WHERE Identifica = ? AND btrim(coalesce(Viatura, '')) <> '' "
                           "ORDER BY NumRegisto LIMIT 1"),
        {identifica});
    if (!al) return al.error();
    if (!al->isEmpty()) {
        d.aluguer = true;
        const Result<QString> dep = descricao(cn, QStringLiteral("TabDepartamentos"), al->value(2).toString());
        if (!dep) return dep.error();
        d.paragrafo1 = QStringLiteral("O serviço de aluguer com o nº de Requisição ") + al->value(0).toString() +
                       QStringLiteral(" de ") + MainMod::DataCurta(al->value(1).toString()) + QStringLiteral(" do Departamento ") + *dep +
                       QStringLiteral(", referente à obra ") + al->value(3).toString() + QStringLiteral(", com início em ") +
                       MainMod::DataCurta(al->value(4).toString()) + QStringLiteral(", alugado à Entidade ") + al->value(5).toString() +
                       QStringLiteral(" terminou nesta data (") + MainMod::DataCurta(execucao) + QStringLiteral(").\r\n");
        // A Null cost is 0; one the amount cannot hold is an error, never printed as 0.
        const std::optional<Money> valor = al->isNull(6) ? Money() : Money::fromSql(al->value(6));
        if (!valor) return Error(ErrorBox::TipoIncompativel, QStringLiteral("Valor inválido no aluguer %1").arg(identifica));
        d.paragrafo2 = QStringLiteral("O custo total do aluguer foi de ") + Textos::montante(*valor, MainMod::CasasDec).trimmed() + u'.';
        return std::optional<Dados>(d);
    }

    const Result<QString> p = convocatoria(cn, viatura, execucao, localComparencia);
    if (!p) return p.error();
    d.paragrafo1 = *p;
    return std::optional<Dados>(d);
}

QString hojePorExtenso() { return Meses::extenso(Clock::today().toString(QStringLiteral("yyyy-MM-dd"))); }

int paragrafo(cPrinter &prt, const QString &texto, int y, bool emCaixa)
{
    if (Impressao::Componente *c = prt.VSPrinter()) c->indentePrimeira = 6 * 56.7;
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
    int y = Impressoes::CabecalhoListagem(prt, 1, 10, 190, 1) + 15;
    prt.PFont(fonte, 12, true, false, true);
    y += 10;
    prt.c(QStringLiteral("AVISO"), y, 10, 190);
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
    y += 15;
    prt.r(d.linhaFinal, y, 160);
}

} // namespace AvisoEvento
