#include "movements/data/DadosTrabalhos.h"

#include "core/Regional.h"
#include "db/Connection.h"
#include "db/AuditLog.h"
#include "db/Execucao.h"
#include "db/Transacao.h"
#include "core/Clock.h"
#include "core/MainMod.h"
#include "db/Openers.h"
#include "db/PasswordsCondutores.h"
#include "movements/data/DadosAbastecimentos.h"
#include "movements/data/RegrasAbastecimento.h"

#include <QSqlQuery>

namespace DadosTrabalhos {

Result<std::optional<Viatura>> viatura(DbConnection &cn, const QString &codigo)
{
    Result<QSqlQuery> q = Execucao::consulta(
        cn,
        QStringLiteral("SELECT COALESCE(Descricao, ''), COALESCE(Matricula, ''), COALESCE(UnidadeContagem, ''), "
                       "TotalUnidadesAnterior::text FROM TabViaturas WHERE Codigo = ? ORDER BY NumRegisto LIMIT 1"),
        {codigo});
    if (!q) return q.error();
    if (!q.value().next()) return std::optional<Viatura>();
    Viatura v{q.value().value(0).toString(), q.value().value(1).toString(), q.value().value(2).toString(), {}};
    Result<Money> anterior = DadosMovimentos::montante(q.value().value(3));
    if (!anterior) return anterior.error();
    v.totalUnidadesAnterior = *anterior;
    return std::optional<Viatura>(v);
}

Result<Money> distanciaItinerario(DbConnection &cn, const QString &itinerario)
{
    const Result<QString> t = MainMod::DevolveCampo(QStringLiteral("TabItinerarios"), QStringLiteral("TotalKilometros"),
                                                    QStringLiteral("Codigo"), itinerario, cn);
    if (!t) return t.error();
    // The stored amount's own text, read whatever the regional separators.
    if (const std::optional<Money> m = Money::parse(t->trimmed())) return *m;
    return MainMod::ConverteNumero(*t);
}

Result<std::optional<QString>> recusa30Dias(DbConnection &cn, const QString &viatura, const QString &data, qint64 numRegisto)
{
    // The latest earlier trip; an empty end date (earlier than any date) gives none.
    Result<std::optional<QString>> t = Execucao::primeiroValor(
        cn,
        QStringLiteral("SELECT DataFinal FROM TabViaturasTrabalho WHERE Viatura = ? AND DataFinal < ? AND NumRegisto <> ? "
                       "ORDER BY Data DESC NULLS LAST, NumRegisto LIMIT 1"),
        {viatura, data, numRegisto});
    if (!t) return t.error();
    std::optional<QString> ultimo = *t;
    if (ultimo && ultimo->trimmed().isEmpty()) ultimo.reset();
    Result<std::optional<QString>> e = DadosAbastecimentos::ultimaEntrega(cn, viatura, data);
    if (!e) return e.error();
    const std::optional<QString> ref = RegrasAbastecimento::referencia30Dias(ultimo, *e);
    if (ref && RegrasAbastecimento::excede30Dias(data, *ref)) return std::optional<QString>(RegrasAbastecimento::mensagem30Dias(*ref));
    return std::optional<QString>();
}

Result<std::optional<Viagem>> viagemAberta(DbConnection &cn, const QString &viatura)
{
    Result<QSqlQuery> q = Execucao::consulta(
        cn,
        QStringLiteral("SELECT NumRegisto, COALESCE(Data, ''), COALESCE(DataFinal, ''), COALESCE(HoraIda, ''), "
                       "COALESCE(HoraVolta, ''), COALESCE(Condutor, ''), COALESCE(TipoServico, ''), COALESCE(Itinerario, ''), "
                       "COALESCE(Observacao, ''), (KmSaida - COALESCE(NumKilometrosAnterior, 0))::text, "
                       "(KmEntrada - COALESCE(NumKilometrosAnterior, 0))::text, NumKilometros::text, Consumo::text, Custo::text "
                       "FROM TabViaturasTrabalho WHERE Viatura = ? AND Estado::text = 'A' ORDER BY NumRegisto LIMIT 1"),
        {viatura});
    if (!q) return q.error();
    if (!q.value().next()) return std::optional<Viagem>();
    Viagem v;
    v.numRegisto = q.value().value(0).toLongLong();
    QString *textos[] = {&v.data, &v.dataFinal, &v.horaIda, &v.horaVolta, &v.condutor, &v.tipoServico, &v.itinerario, &v.observacao};
    for (int i = 0; i < 8; ++i) *textos[i] = q.value().value(1 + i).toString();
    Money *montantes[] = {&v.kmSaida, &v.kmEntrada, &v.numKilometros, &v.consumo, &v.custo};
    for (int i = 0; i < 5; ++i) {
        Result<Money> m = DadosMovimentos::montante(q.value().value(9 + i));
        if (!m) return m.error();
        *montantes[i] = *m;
    }
    return std::optional<Viagem>(v);
}

Result<Resposta> temPassword(DbConnection &cn, const QString &condutor) { return PasswordsCondutores::tem(cn, condutor); }

Result<FimViagem> gravaViagem(DbConnection &cn, const QString &viatura, const Viagem &v, const QString &titulo)
{
    Transacao tr(cn);
    if (!tr) return tr.status().error();
    // Two terminals saving one vehicle take turns here: the later finds the earlier's open trip.
    Result<Resposta> existe = DadosMovimentos::bloqueiaViatura(cn, viatura);
    if (!existe) return existe.error();
    if (*existe == Resposta::Nao) return FimViagem::SemViatura;
    Result<std::optional<Viatura>> vi = DadosTrabalhos::viatura(cn, viatura);
    if (!vi) return vi.error();
    Result<QSqlQuery> aberta = Execucao::consulta(
        cn,
        QStringLiteral("SELECT NumRegisto, COALESCE(NumKilometrosAnterior, 0)::text FROM TabViaturasTrabalho "
                       "WHERE Viatura = ? AND Estado::text = 'A' ORDER BY NumRegisto LIMIT 1 FOR UPDATE"),
        {viatura});
    if (!aberta) return aberta.error();
    const bool haAberta = aberta.value().next();
    Money anterior = (*vi)->totalUnidadesAnterior;
    qint64 numero = 0;
    if (haAberta) {
        numero = aberta.value().value(0).toLongLong();
        Result<Money> a = DadosMovimentos::montante(aberta.value().value(1));
        if (!a) return a.error();
        anterior = *a;
    }
    const bool fechada = v.kmEntrada > Money();
    // An empty field is stored as an empty text, never Null.
    auto t = [](const QString &x) { return x.isNull() ? QStringLiteral("") : x; };
    const QVariantList valores{viatura,
                               t(v.data),
                               t(v.dataFinal),
                               t(v.horaIda),
                               t(v.horaVolta),
                               t(v.condutor),
                               t(v.tipoServico),
                               t(v.itinerario),
                               (v.kmSaida + anterior).toSql(),
                               (v.kmEntrada > Money() ? v.kmEntrada + anterior : Money()).toSql(),
                               v.numKilometros.toSql(),
                               v.consumo.toSql(),
                               v.custo.toSql(),
                               t(v.observacao),
                               MainMod::Utilizador,
                               Clock::now(),
                               fechada ? QStringLiteral("F") : QStringLiteral("A")};
    Status s;
    if (haAberta) {
        QVariantList comNumero = valores;
        comNumero.append(numero);
        s = Execucao::executa(cn,
                              QStringLiteral("UPDATE TabViaturasTrabalho SET Viatura = ?, Data = ?, NumDiasPrevistos = 1, DataFinal = ?, "
                                             "HoraIda = ?, HoraVolta = ?, Condutor = ?, TipoServico = ?, Itinerario = ?, "
                                             "KmSaida = ?::numeric, KmEntrada = ?::numeric, NumKilometros = ?::numeric, "
                                             "Consumo = ?::numeric, Custo = ?::numeric, Observacao = ?, Utilizador = ?, DataSys = ?, "
                                             "Estado = ? WHERE NumRegisto = ?"),
                              comNumero);
    } else {
        QVariantList comAnterior = valores;
        comAnterior.append(anterior.toSql());
        s = Execucao::executa(cn,
                              QStringLiteral("INSERT INTO TabViaturasTrabalho (Viatura, Data, NumDiasPrevistos, DataFinal, HoraIda, "
                                             "HoraVolta, Condutor, TipoServico, Itinerario, KmSaida, KmEntrada, NumKilometros, "
                                             "Consumo, Custo, Observacao, Utilizador, DataSys, Estado, NumKilometrosAnterior) "
                                             "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?::numeric, ?::numeric, ?::numeric, ?::numeric, "
                                             "?::numeric, ?, ?, ?, ?, ?::numeric)"),
                              comAnterior);
    }
    if (!s) return s.error();
    SPMod::GravaLogDepoisDoCommit(tr, QStringLiteral("MV"), fechada ? QStringLiteral("A") : QStringLiteral("N"),
                                  viatura + QStringLiteral(" - ") + (*vi)->descricao, titulo, QString(), Money());
    if (Status c = tr.commit(); !c) return c.error();
    return fechada ? FimViagem::Fechada : FimViagem::Aberta;
}

} // namespace DadosTrabalhos
