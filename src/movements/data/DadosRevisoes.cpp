#include "movements/data/DadosRevisoes.h"

#include "core/Arredondamento.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/Revisoes.h"
#include "movements/data/DadosMovimentos.h"

#include <QSqlQuery>

namespace DadosRevisoes {

namespace {

// A reading or tolerance in whole units, halves to even.
// Rounded apart from the amount type, which a value at its ends would leave.
qint64 inteiro(Money m) { return qint64(Arredondamento::metadePar(m.raw(), Arredondamento::Inteiro) / Arredondamento::Inteiro); }

} // namespace

bool listada(qint64 r, Money proxima, std::optional<qint64> tolerancia)
{
    if (r <= 0 || proxima < Money::fromInt(r)) return false;
    // A limit past the range's top is reached by no reading.
    const Money::Conta limite = tolerancia ? Money::soma(proxima, Money::fromInt(*tolerancia)) : Money::Conta();
    return !tolerancia || (limite && Money::fromInt(r) >= *limite);
}

Result<QList<Linha>> devidas(DbConnection &cn, const QString &viatura)
{
    const bool todas = viatura.trimmed().isEmpty();
    // One query the server plans as hash joins: each vehicle's highest reading (the vehicle
    // computations' own expression) once for the vehicles of the lines, each repair's date by its
    // key once (the first repair of a key, as the one-value lookup reads it). The vehicle, the
    // intervention and the part are joined on their unique codes. The server leaves out the lines
    // `listada` can never keep (no reading above 0, or a revision reading a unit or more behind the
    // reading, which rounds to its whole number by half a unit at most); `listada` decides the rest.
    const Revisoes::Expressao leitura = Revisoes::ultimaLeitura(Revisoes::Alvo::deColuna(QStringLiteral("d.Viatura")), QString(), false);
    QVariantList valores = todas ? QVariantList() : QVariantList{viatura};
    valores += leitura.valores;
    QList<Linha> linhas;
    const Status s = Execucao::percorre(
        cn,
        SqlStatement{QStringLiteral("WITH t AS (SELECT * FROM TabViaturasReparacoesLinhas WHERE ProximaRevisao > 0%1), "
                       "k AS MATERIALIZED (SELECT d.Viatura, %2 AS leitura "
                       "FROM (SELECT DISTINCT COALESCE(Viatura, '') AS Viatura FROM t) d), "
                       "r AS (SELECT DISTINCT ON (Chave) Chave, Data FROM TabViaturasReparacoes "
                       "WHERE Chave IN (SELECT Chave FROM t) ORDER BY Chave, NumRegisto) "
                       "SELECT t.NumRegisto, t.Viatura, COALESCE(v.Matricula, '') AS Matricula, "
                       "COALESCE(v.Descricao, '') AS DescricaoViatura, COALESCE(i.Descricao, '') AS Intervencao, "
                       "COALESCE(t.PecaDesc, '') AS Produto, t.ProximaRevisao::text AS Proxima, COALESCE(r.Data, '') AS DataReparacao, "
                       "CASE WHEN p.Codigo IS NOT NULL THEN COALESCE(p.RevisaoDuaracaoTolerancia, 0) END::text AS Tolerancia, "
                       "COALESCE(v.UnidadeContagem, '') AS Unidade, k.leitura::text AS Leitura "
                       "FROM t JOIN k ON k.Viatura = COALESCE(t.Viatura, '') LEFT JOIN r ON r.Chave = t.Chave "
                       "LEFT JOIN TabViaturas v ON v.Codigo = t.Viatura LEFT JOIN TabIntervencoes i ON i.Codigo = t.Intervencao "
                       "LEFT JOIN TabPecas p ON p.Codigo = t.Peca AND p.ControloRevisao = 1 "
                       "WHERE k.leitura > 0 AND t.ProximaRevisao > k.leitura - 1 "
                       "ORDER BY t.Viatura, t.Intervencao, t.NumRegisto")
            .arg(todas ? QString() : QStringLiteral(" AND Viatura = ?"), leitura.sql),
                     valores},
        {}, [&](const ::Linha &r) -> Status {
            Linha l;
            l.numRegisto = r.valor(QStringLiteral("NumRegisto")).toLongLong();
            l.viatura = r.texto(QStringLiteral("Viatura"));
            const Result<Money> km = DadosMovimentos::montante(r.valor(QStringLiteral("Leitura")));
            if (!km) return km.error();
            l.registoActual = inteiro(*km);
            Result<Money> proxima = DadosMovimentos::montante(r.valor(QStringLiteral("Proxima")));
            if (!proxima) return proxima.error();
            l.proximaRevisao = *proxima;
            std::optional<qint64> tolerancia;
            if (!r.nulo(QStringLiteral("Tolerancia"))) {
                Result<Money> t = DadosMovimentos::montante(r.valor(QStringLiteral("Tolerancia")));
                if (!t) return t.error();
                tolerancia = inteiro(*t);
            }
            if (!listada(l.registoActual, l.proximaRevisao, tolerancia)) return {};
            l.matricula = r.texto(QStringLiteral("Matricula"));
            l.descricaoViatura = r.texto(QStringLiteral("DescricaoViatura"));
            l.intervencao = r.texto(QStringLiteral("Intervencao"));
            l.produto = r.texto(QStringLiteral("Produto"));
            l.dataReparacao = r.texto(QStringLiteral("DataReparacao"));
            l.unidade = r.texto(QStringLiteral("Unidade"));
            linhas.append(l);
            return {};
        });
    if (!s) return s.error();
    return linhas;
}

Status guardaData(DbConnection &cn, qint64 numRegisto, const QString &dataAMD)
{
    return Execucao::executa(cn, QStringLiteral("UPDATE TabViaturasReparacoesLinhas SET DataProximaRevisao = ? WHERE NumRegisto = ?"),
                             {dataAMD, numRegisto});
}

} // namespace DadosRevisoes
