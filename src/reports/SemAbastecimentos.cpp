#include "reports/SemAbastecimentos.h"

#include "core/Meses.h"
#include "core/Textos.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "print/Impressoes.h"
#include "print/cPrinter.h"
#include "reports/ResumoConsumos.h"

#include <QHash>
#include <QStringView>

#include <algorithm>

namespace SemAbastecimentos {

namespace {

using namespace Historico;

const QString TNR = QStringLiteral("Times New Roman");

bool quebraMarca(const FiltrosHistorico &f) { return f.proprios.value(QuebraMarca) == u"S"; }

// A stored text on one line, as the frame prints it.
QString texto(const QString &s) { return celula(Coluna{}, s).texto; }

Relatorio::Fim imprimeSem(QObject &janela, const Descricao &d, const FiltrosHistorico &f)
{
    // No "no rows" box: a period without such vehicles prints its head and footer.
    return Relatorio::corre<QList<Linha>>(
        {.titulo = d.titulo, .janela = janela, .orientacao = 0, .semRegistos = QString()}, [&](DbConnection &cn) { return le(cn, f); },
        [&](cPrinter &prt, const QList<Linha> &linhas) { return desenha(prt, f, linhas); },
        std::function<bool(const QList<Linha> &)>([](const QList<Linha> &) { return false; }));
}

} // namespace

const Descricao &descricao()
{
    static const Descricao d = [] {
        Descricao r;
        r.janela = QStringLiteral("frmImpMovAbastecimentosSEM");
        r.titulo = QStringLiteral("Controlo de Viaturas sem Abastecimentos");
        r.consulta.tabela = QStringLiteral("TabViaturas");
        r.consulta.soViaturas = true;
        r.consulta.colunaData = QStringLiteral("Data"); // the window's dates and the block's lines; the reader bounds the months
        Ordem o;
        o.legendas = {{QStringLiteral("Viatura"), 14}, {QStringLiteral("Descrição"), 30}, {QStringLiteral("Matrícula"), 120},
                      {QStringLiteral("Condutor"), 140}};
        r.ordens = {o};
        r.pagina.banda.tamanho = 10;
        r.pagina.banda.regraAcima = false;
        r.ecra.dicas = {{Filtro::Combustivel, QStringLiteral("De acordo com os respectivos movimentos de Abastecimentos")}};
        // The same panel fields as the consumption summary's, in the same places.
        const Descricao &resumo = ResumoConsumos::descricao();
        r.proprios = resumo.proprios;
        r.proprios[AnoInicial].centrado = r.proprios[AnoFinal].centrado = true;
        r.ecra.topos = resumo.ecra.topos;
        r.ecra.topoDatas = resumo.ecra.topoDatas;
        r.ecra.larguraJanela = resumo.ecra.larguraJanela;
        r.ecra.legendaDatas = QStringLiteral("Dt Inicial / Final");
        r.ecra.datasObrigatorias = true;
        r.pagina.bloco.direita = [](const FiltrosHistorico &f) {
            QList<TextoBloco> textos;
            if (!f.proprios.value(AnoInicial).trimmed().isEmpty())
                textos.append({0, QStringLiteral("           Ano de Matrícula : ") + f.proprios.value(AnoInicial) + QStringLiteral(" até ") +
                                 f.proprios.value(AnoFinal)});
            return textos;
        };
        r.impressao = imprimeSem;
        return r;
    }();
    return d;
}

QStringList meses(const QString &inicio, const QString &fim)
{
    QStringList r;
    int ano = inicio.left(4).toInt(), mes = inicio.mid(5, 2).toInt();
    const int anoFim = fim.left(4).toInt(), mesFim = fim.mid(5, 2).toInt();
    if (mes < 1 || mes > 12 || mesFim < 1 || mesFim > 12) return r;
    while (ano < anoFim || (ano == anoFim && mes <= mesFim)) {
        r << QString::number(ano) + u'-' + Textos::zerar(QString::number(mes), 2);
        if (++mes > 12) {
            mes = 1;
            ++ano;
        }
    }
    return r;
}

namespace {

// The elements of an array's text as the server writes it ({a,"b c","d\"e"}), each handed to
// `f`: a quoted one unescaped, an unquoted one as it stands.
template <typename F>
void elementos(QStringView t, F &&f)
{
    if (!t.startsWith(u'{')) return;
    QString desfeito;
    for (qsizetype i = 1; i < t.size() && t[i] != u'}';) {
        if (t[i] == u'"') {
            desfeito.clear();
            for (++i; i < t.size() && t[i] != u'"'; ++i) {
                if (t[i] == u'\\') ++i;
                if (i < t.size()) desfeito += t[i];
            }
            ++i;
            f(QStringView(desfeito));
        } else {
            qsizetype fim = i;
            while (fim < t.size() && t[fim] != u',' && t[fim] != u'}') ++fim;
            f(t.sliced(i, fim - i));
            i = fim;
        }
        if (i < t.size() && t[i] == u',') ++i;
    }
}

// A vehicle read, with the months of the list in which it has a fill.
struct Lida {
    QString codigo, matricula, descricao, marca, descricaoMarca, condutor;
    QList<bool> comAbastecimento;
};

} // namespace

Result<QList<Linha>> le(DbConnection &cn, const FiltrosHistorico &filtros)
{
    const Descricao &d = descricao();
    // The vehicle filters alone: the dates bound the months and the immobilisations.
    FiltrosHistorico semDatas = filtros;
    semDatas.dataInicial.clear();
    semDatas.dataFinal.clear();
    const QStringList lista = meses(filtros.dataInicial, filtros.dataFinal);
    // Each vehicle once with its make's description, its first driver and the dates of its fills
    // over the whole period, from one range of the (lower(Viatura), Data) index with nothing
    // computed a fill (the lowered codes are equal exactly when the citext codes are). The makes
    // and drivers by hash, their first row by NumRegisto as primeiroCondutor takes it.
    QVariantList valores{lista.isEmpty() ? QString() : lista.first() + QStringLiteral("-01"),
                         lista.isEmpty() ? QString() : lista.last() + QStringLiteral("-31")};
    QString sql = QStringLiteral(
        "SELECT TabViaturas.Codigo, COALESCE(TabViaturas.Matricula, '') AS Matricula, "
        "COALESCE(TabViaturas.Descricao, '') AS Descricao, COALESCE(TabViaturas.Marca, '') AS Marca, "
        "COALESCE(mk.Descricao, '') AS MarcaDescricao, COALESCE(cd.Descricao, '') AS Condutor, f.Datas "
        "FROM TabViaturas CROSS JOIN LATERAL (SELECT array_agg(a.Data) AS Datas FROM "
        "TabViaturasAbastecimentos a WHERE lower(a.Viatura) = lower(TabViaturas.Codigo) AND a.Data >= ? AND a.Data <= ?) f "
        "LEFT JOIN LATERAL (SELECT vc.Condutor FROM TabViaturasCondutores vc WHERE vc.Viatura = TabViaturas.Codigo "
        "ORDER BY vc.ConsideradoResponsavel DESC NULLS LAST, vc.CondutorOrdem, vc.NumRegisto LIMIT 1) pc ON true "
        "LEFT JOIN (SELECT DISTINCT ON (Codigo) Codigo, Descricao FROM TabCondutores ORDER BY Codigo, NumRegisto) cd "
        "ON cd.Codigo = pc.Condutor "
        "LEFT JOIN (SELECT DISTINCT ON (Codigo) Codigo, Descricao FROM TabMarcas ORDER BY Codigo, NumRegisto) mk "
        "ON mk.Codigo = TabViaturas.Marca "
        "WHERE TabViaturas.NumRegisto > 0");
    QList<Execucao::Condicao> onde;
    for (const Condicao &c : condicoes(d, semDatas)) onde << c.condicao();
    if (const QString e = Execucao::juntaCondicoes(onde, valores); !e.isEmpty()) sql += QStringLiteral(" AND ") + e;
    // Not immobilised over the whole period.
    sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TabViaturasImobilizacoes i WHERE i.Viatura = TabViaturas.Codigo "
                          "AND i.DataInicioIntervencao <= ? AND i.DataEntrega >= ?) ORDER BY %1TabViaturas.Codigo, TabViaturas.NumRegisto")
               .arg(quebraMarca(filtros) ? QStringLiteral("TabViaturas.Marca ASC NULLS FIRST, ") : QString());
    valores << filtros.dataInicial << filtros.dataFinal;

    QHash<QStringView, qsizetype> mesDe;
    for (qsizetype k = 0; k < lista.size(); ++k) mesDe.insert(lista[k], k);
    const Result<QList<Lida>> viaturas = Execucao::lista<Lida>(cn, SqlStatement{sql, valores}, {}, [&](const ::Linha &r) {
        Lida v{r.texto(QStringLiteral("Codigo")), r.texto(QStringLiteral("Matricula")), r.texto(QStringLiteral("Descricao")),
               r.texto(QStringLiteral("Marca")), r.texto(QStringLiteral("MarcaDescricao")), r.texto(QStringLiteral("Condutor")),
               QList<bool>(lista.size(), false)};
        // A fill is in month m when m-01 <= Data <= m-31 as text, which is when its first seven
        // characters are m and the rest lies between "-01" and "-31".
        // A vehicle's fills mostly follow each other within a month: the last month found is tried first.
        qsizetype ultimo = -1;
        elementos(r.texto(QStringLiteral("Datas")), [&](QStringView data) {
            const QStringView mes = data.first(std::min<qsizetype>(data.size(), 7));
            if (ultimo < 0 || mes != lista[ultimo]) {
                const auto k = mesDe.constFind(mes);
                if (k == mesDe.cend()) return;
                ultimo = *k;
            }
            const QStringView resto = data.sliced(mes.size());
            if (resto.compare(u"-01") >= 0 && resto.compare(u"-31") <= 0) v.comAbastecimento[ultimo] = true;
        });
        return v;
    });
    if (!viaturas) return viaturas.error();
    // Every month without one, in month order, then by make with the break, then by code.
    QList<Linha> r;
    for (qsizetype k = 0; k < lista.size(); ++k)
        for (const Lida &v : *viaturas)
            if (!v.comAbastecimento[k]) r.append(Linha{lista[k], v.codigo, v.matricula, v.descricao, v.marca, v.descricaoMarca, v.condutor});
    return r;
}

bool desenha(cPrinter &prt, const FiltrosHistorico &f, const QList<Linha> &linhas)
{
    const Descricao &d = descricao();
    const bool quebra = quebraMarca(f);
    const double fundo = prt.mY();
    int y = cabecalho(prt, d, f);
    const auto novaPagina = [&] {
        Impressoes::RodapeListagem(prt, 10, 190);
        prt.PNP();
        y = cabecalho(prt, d, f);
    };
    QString mes, marca;
    bool cabecaMes = false;
    for (const Linha &l : linhas) {
        if (l.mes != mes) {
            mes = l.mes;
            marca.clear();
            cabecaMes = false;
        }
        if (!prt.Wait()) return false;
        if (y >= fundo - 20) novaPagina();
        if (quebra && l.marca != marca) {
            if (y < fundo - 30) y += 2;
            else novaPagina();
            prt.PFont(TNR, 8, true);
            prt.L(texto(l.descricaoMarca + QStringLiteral(" (") + l.marca + u')'), y, 14);
            prt.PLine(y, 14, y, 190, 1);
            marca = l.marca;
            y += 5;
        }
        if (!cabecaMes) {
            prt.PFont(TNR, 8, true);
            prt.L(Meses::nome(l.mes.mid(5, 2).toInt(), true) + QStringLiteral(" de ") + l.mes.left(4), y + 1, 11);
            prt.PBox(y - 3, 10, 180, 4, 1);
            y += 5;
            cabecaMes = true;
        }
        prt.PFont(TNR, 8);
        prt.L(texto(l.codigo), y, 14);
        prt.L(texto(l.descricao), y, 30, 90);
        prt.L(texto(l.matricula), y, 120, 20);
        prt.L(texto(l.condutor), y, 140, 50);
        y += 4;
    }
    Impressoes::RodapeListagem(prt, 10, 190);
    return true;
}

} // namespace SemAbastecimentos
