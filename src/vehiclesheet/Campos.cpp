#include "vehiclesheet/Campos.h"

#include "vehiclesheet/Folha.h"

namespace FichasViaturas::Campos {

TextoDe fixo(const QString &texto)
{
    return [texto](const Linha &, const Viatura &) { return texto; };
}

TextoDe valor(const QString &campo, Tipo tipo, const QString &prefixo)
{
    return [=](const Linha &l, const Viatura &) {
        const QVariant v = l[campo];
        // A text keeps its line breaks: an itemised paragraph prints them, a one-line row drops them.
        if (tipo == Tipo::Texto) return prefixo + v.toString();
        return prefixo + Folha::celula({.tipo = tipo}, v);
    };
}

Campo campo(const QString &rotulo, const QString &nome, Tipo tipo, const QString &modoDiscriminado)
{
    return {.rotulo = fixo(rotulo), .valor = valor(nome, tipo), .modoDiscriminado = modoDiscriminado};
}

int ordinal(const QVariant &posicao)
{
    const QString t = posicao.toString().trimmed();
    qsizetype n = 0;
    while (n < t.size() && t[n].isDigit() && t[n].unicode() < 128) ++n;
    bool ok = false;
    const int v = t.left(n).toInt(&ok);
    return ok ? v : 0;
}

QString doRegisto(const QString &campos, const QString &juncoes)
{
    return QStringLiteral("SELECT ") + campos + QStringLiteral(" FROM TabViaturas v") + juncoes +
           QStringLiteral(" WHERE v.Codigo = ?%1 ORDER BY v.NumRegisto LIMIT 1");
}

} // namespace FichasViaturas::Campos

#include "reports/Historico.h"

namespace FichasViaturas::Campos {

QString camposDe(const QList<Mestre> &mestres)
{
    QString s;
    for (int i = 0; i < mestres.size(); ++i)
        s += QStringLiteral(", COALESCE(m%1.Descricao, '') AS %2").arg(i).arg(mestres[i].nome);
    return s;
}

QString juncoesDe(const QList<Mestre> &mestres)
{
    QString s;
    for (int i = 0; i < mestres.size(); ++i)
        s += Historico::juncaoPrimeira(mestres[i].tabela, QStringLiteral("m%1").arg(i), QStringLiteral("v.") + mestres[i].coluna);
    return s;
}

} // namespace FichasViaturas::Campos

#include "vehicle/DadosListasViatura.h"

namespace FichasViaturas::Campos {

QString daLista(const DadosListasViatura::Lista &l)
{
    const QString ordem = l.colunaOrdem.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("t.") + l.colunaOrdem;
    return QStringLiteral("SELECT %1 AS Ordem, COALESCE(m.Descricao, '') AS Descricao%2 FROM %3 t")
               .arg(ordem, l.comResponsavel ? QStringLiteral(", t.ConsideradoResponsavel") : QString(), l.tabela) +
           Historico::juncaoPrimeira(l.mestre, QStringLiteral("m"), QStringLiteral("t.") + l.coluna) +
           QStringLiteral(" WHERE t.Viatura = ?%1 ORDER BY ") + (l.colunaOrdem.isEmpty() ? QString() : ordem + QStringLiteral(" ASC NULLS FIRST, ")) +
           QStringLiteral("t.NumRegisto");
}

QString dasPecas()
{
    return QStringLiteral("SELECT COALESCE(m.Descricao, '') AS Descricao FROM TabViaturasPecas t") +
           Historico::juncaoPrimeira(QStringLiteral("TabPecas"), QStringLiteral("m"), QStringLiteral("t.Peca")) +
           QStringLiteral(" WHERE t.Viatura = ?%1 ORDER BY t.Peca ASC NULLS FIRST, t.NumRegisto");
}

} // namespace FichasViaturas::Campos
