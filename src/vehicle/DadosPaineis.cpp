/*
 * Reads and writes chosen columns of one TabViaturas row, found by the vehicle's code. Both
 * functions first resolve the table in the catalogue and return that error unchanged, before any
 * row is touched. The read merges the header columns with the panel's own; the save runs lock,
 * update, caller's hook and commit in that order inside a transaction it opens itself.
 */
#include "vehicle/DadosPaineis.h"

#include "db/Catalogo.h"
#include "db/Transacao.h"

namespace DadosPaineis {

namespace {

const QString Tabela = QStringLiteral("TabViaturas");

} // namespace

const QStringList &colunasCabecalho()
{
    static const QStringList c{QStringLiteral("Codigo"), QStringLiteral("Matricula"), QStringLiteral("Descricao")};
    return c;
}

Result<std::optional<Linha>> le(DbConnection &cn, const QString &codigo, const QStringList &colunas)
{
    Result<const Catalogo::Tabela *> t = Catalogo::empresa().procura(Tabela);
    if (!t) return t.error();
    QStringList todas = colunasCabecalho();
    // Matched without regard to letter case, so a panel asking for "matricula" does not select
    // Matricula a second time.
    for (const QString &c : colunas)
        if (!todas.contains(c, Qt::CaseInsensitive)) todas << c;
    return Linhas::carrega(cn, **t, Linhas::Chave::codigo(codigo), todas);
}

Result<Estado> grava(DbConnection &cn, const QString &codigo, const Linha &valores,
                     const std::function<void(Transacao &)> &antesDoCommit)
{
    Result<const Catalogo::Tabela *> t = Catalogo::empresa().procura(Tabela);
    if (!t) return t.error();
    QStringList colunas;
    for (const auto &[c, v] : valores.valores()) colunas << c;
    // The stamps are read to be written back as they stand: these saves stamp nothing.
    QStringList lidas = colunas;
    for (const QString &c : {QStringLiteral("DataSys"), QStringLiteral("Utilizador")})
        if ((*t)->coluna(c) && !lidas.contains(c, Qt::CaseInsensitive)) lidas << c;
    Transacao tr(cn);
    if (!tr) return tr.status().error();
    const Linhas::Chave chave = Linhas::Chave::codigo(codigo);
    Result<std::optional<Linha>> actual = Linhas::carregaParaAlterar(cn, **t, chave, lidas);
    if (!actual) return actual.error();
    // Nothing has been written yet here, so a vanished row leaves before the update, the hook and
    // the commit.
    if (!actual->has_value()) return Estado::Eliminado;
    Linha escrita = valores;
    // A stamp present in `valores` wins; otherwise the value just read under the lock is named
    // explicitly in the update.
    for (const QString &c : {QStringLiteral("DataSys"), QStringLiteral("Utilizador")})
        if ((*t)->coluna(c) && !escrita.contem(c)) escrita.define(c, (*actual)->valor(c));
    if (Status s = Linhas::actualiza(cn, **t, chave, escrita); !s) return s.error();
    // Reached only once the update has succeeded, so a failed save or a deleted vehicle never gets
    // an audit line.
    if (antesDoCommit) antesDoCommit(tr);
    if (Status s = tr.commit(); !s) return s.error();
    return Estado::Gravado;
}

} // namespace DadosPaineis
