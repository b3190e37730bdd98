#include "db/TrabalhoHistorico.h"

#include "core/ErrorBox.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Transacao.h"

#include <algorithm>

namespace TrabalhoHistorico {

const QStringList &colunasSelecao()
{
    static const QStringList c{QStringLiteral("Codigo"), QStringLiteral("Marca"), QStringLiteral("Modelo"),
                               QStringLiteral("Categoria"), QStringLiteral("Cor"), QStringLiteral("Combustivel"),
                               QStringLiteral("Estabelecimento"), QStringLiteral("Departamento"),
                               QStringLiteral("Seccao"), QStringLiteral("CentroCusto")};
    return c;
}

QString custoReparacao(const char *p)
{
    return QStringLiteral("COALESCE(%1DespesasMaterial, 0) + COALESCE(%1DespesasServicos, 0)").arg(QLatin1String(p));
}

Result<QList<Execucao::Condicao>> condicoes(const QList<Escolha> &selecao)
{
    QList<Execucao::Condicao> r;
    for (const Escolha &c : selecao) {
        const auto i = std::find_if(colunasSelecao().begin(), colunasSelecao().end(),
                                    [&](const QString &n) { return n.compare(c.coluna, Qt::CaseInsensitive) == 0; });
        if (i == colunasSelecao().end())
            return Error(ErrorBox::ArgumentoInvalido, QStringLiteral("Coluna de selecção inválida: %1").arg(c.coluna));
        r << Execucao::Condicao::compara(*i, QStringLiteral("="), c.valor);
    }
    return r;
}

Result<QString> condicoesSelecao(const QList<Escolha> &selecao, QVariantList &valores)
{
    const Result<QList<Execucao::Condicao>> c = condicoes(selecao);
    if (!c) return c.error();
    const QString sql = Execucao::juntaCondicoes(*c, valores);
    return sql.isEmpty() ? sql : QStringLiteral(" AND ") + sql;
}

Status prepara(DbConnection &cn, const QString &utilizador, const QList<Escolha> &selecao, const QString &inicial,
               const QString &final_)
{
    QVariantList valores;
    const Result<QString> selecionadas = condicoesSelecao(selecao, valores);
    if (!selecionadas) return selecionadas.error();
    const QString condicoes = *selecionadas;
    // Kind by kind, each in its own order; Nulls sort first and the row number breaks ties. The
    // counterparts are the first row of their code in the master tables.
    struct Tipo {
        const char *descricao, *tabela, *data, *ordem, *mestre, *codigo, *contraparte;
        QString valor;
    };
    static const Tipo tipos[] = {
        {"Abastecimento", "TabViaturasAbastecimentos", "Data", "NULL::text", "fo", "Fornecedor", "c.Descricao", QStringLiteral("m.Valor")},
        {"Acidente", "TabViaturasAcidentes", "Data", "m.Hora", "co", "Condutor", "'Condutor : ' || COALESCE(c.Descricao, '')",
         QStringLiteral("m.Despesas")},
        {"Inspecção", "TabViaturasInspeccoes", "Data", "m.Hora", "fo", "Fornecedor", "c.Descricao", QStringLiteral("m.Valor")},
        {"Reparação", "TabViaturasReparacoes", "Data", "m.Hora", "fo", "Fornecedor", "c.Descricao", custoReparacao("m.")},
        {"Seguro", "TabViaturasSeguros", "DataSeguro", "NULL::text", "se", "Seguradora", "c.Descricao",
         QStringLiteral("m.CustoSeguro")},
    };
    QStringList partes;
    QVariantList valoresPartes;
    QString limiteReparacoes;
    QVariantList valoresReparacoes;
    int k = 0;
    for (const Tipo &t : tipos) {
        const QString data = QStringLiteral("m.") + QLatin1String(t.data);
        valoresPartes << QString::fromUtf8(t.descricao);
        // The untrimmed bounds are bound; a blank one sets none.
        QString limite;
        for (const auto &[texto, operador] : {std::pair{inicial, ">="}, std::pair{final_, "<="}})
            if (!texto.trimmed().isEmpty()) {
                limite += QStringLiteral(" AND %1 %2 ?").arg(data, QLatin1String(operador));
                valoresPartes << texto;
                if (QLatin1String(t.tabela) == QLatin1String("TabViaturasReparacoes")) valoresReparacoes << texto;
            }
        if (QLatin1String(t.tabela) == QLatin1String("TabViaturasReparacoes")) limiteReparacoes = limite;
        partes << QStringLiteral("SELECT v.Codigo AS vc, v.vr, %1 AS k, %2 AS o1, %3 AS o2, m.NumRegisto AS n, "
                                 "COALESCE(%2, '') AS Data, ?::text AS Descricao, COALESCE(%4, '') AS Fornecedor, "
                                 "COALESCE(%5, 0) AS Valor FROM v JOIN %6 m ON m.Viatura = v.Codigo "
                                 "LEFT JOIN %7 c ON c.Codigo = m.%8 WHERE true%9")
                      .arg(QString::number(++k), data, QLatin1String(t.ordem), QLatin1String(t.contraparte),
                           t.valor, QLatin1String(t.tabela), QLatin1String(t.mestre),
                           QLatin1String(t.codigo), limite);
    }
    const QString primeiro = QStringLiteral("(SELECT DISTINCT ON (Codigo) Codigo, Descricao FROM %1 ORDER BY Codigo, NumRegisto)");
    const QString insercao =
        // The vehicles ranked once by code, so that the movements sort on a number.
        QStringLiteral("WITH v AS (SELECT Codigo, row_number() OVER (ORDER BY Codigo, NumRegisto) AS vr "
                       "FROM TabViaturas WHERE true%1), fo AS %3, co AS %4, se AS %5 "
                       "INSERT INTO TransaViaturas (Utilizador, Viatura, Data, Descricao, Fornecedor, Valor) "
                       "SELECT ?, s.vc, s.Data, s.Descricao, s.Fornecedor, s.Valor FROM "
                       // The rows sort with their keys first and the fixed-width keys before the
                       // texts: a key behind the texts is found by walking the row at each comparison.
                       // The outer order is the inner one, which the server keeps without a second sort.
                       "(SELECT x.vr, x.k, x.n, x.o1, x.o2, x.vc, x.Data, x.Descricao, x.Fornecedor, x.Valor FROM (%2) x "
                       "ORDER BY x.vr, x.k, x.o1 NULLS FIRST, x.o2 NULLS FIRST, x.n) s "
                       "ORDER BY s.vr, s.k, s.o1 NULLS FIRST, s.o2 NULLS FIRST, s.n")
            .arg(condicoes, partes.join(QStringLiteral(" UNION ALL ")), primeiro.arg(u"TabFornecedores"),
                 primeiro.arg(u"TabCondutores"), primeiro.arg(u"TabSeguros"));
    // The WITH's values come first, then the user, then each kind's.
    QVariantList todos = valores;
    todos << utilizador << valoresPartes;

    Transacao t(cn);
    if (!t) return t.status();
    // A blocked company's session starts read-only; its role may still write the work rows.
    if (t.profundidade() == 1)
        if (Status s = Execucao::executa(cn, QStringLiteral("SET TRANSACTION READ WRITE")); !s) return s;
    // One preparation of a login at a time, to the outermost commit: each print reads its own rows.
    if (Status s = Execucao::executa(cn, QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?), hashtext(lower(?)))"),
                                     {QStringLiteral("transaviaturas"), utilizador});
        !s)
        return s;
    // The rows sort in memory, here and in the read that follows in the same transaction.
    if (Status s = Execucao::executa(cn, QStringLiteral("SET LOCAL work_mem = '64MB'")); !s) return s;
    // A repair's cost (the one sum of these rows) that an amount cannot hold is the run's error, named,
    // before a row is written: the work column would refuse it in the server's words, or keep one
    // that its read cannot take.
    QVariantList valoresFora = valores;
    valoresFora << Money::min().toString() << Money::max().toString() << valoresReparacoes;
    const Result<std::optional<QSqlRecord>> fora = Execucao::primeiroRegisto(
        cn,
        QStringLiteral("WITH v AS (SELECT Codigo FROM TabViaturas WHERE true%1) SELECT m.Viatura, m.Data FROM v "
                       "JOIN TabViaturasReparacoes m ON m.Viatura = v.Codigo WHERE (%2) NOT BETWEEN ?::numeric AND ?::numeric%3 "
                       "ORDER BY m.Data NULLS FIRST, m.NumRegisto LIMIT 1")
            .arg(condicoes, custoReparacao("m."), limiteReparacoes),
        valoresFora);
    if (!fora) return fora.error();
    if (*fora)
        return ErrorBox::excedeMaximo(QStringLiteral("O custo (material mais serviços) da reparação de %1 da viatura %2")
                                          .arg((*fora)->value(1).toString(), (*fora)->value(0).toString()));
    if (Status s = Execucao::executa(cn, QStringLiteral("DELETE FROM TransaViaturas WHERE lower(Utilizador) = lower(?)"), {utilizador}); !s)
        return s;
    if (Status s = Execucao::executa(cn, insercao, todos); !s) return s;
    return t.commit();
}

} // namespace TrabalhoHistorico
