/*
 * Reads one supplier row, by NumRegisto or by code, into a Fornecedor. The list in colunas()
 * drives both the SELECT list and the copy into the struct, so the two reads fill the same
 * members. Each returns an optional inside a Result: an error means the read failed, an empty
 * optional means that there is no such row.
 */
#include "masterdata/data/DadosFornecedores.h"

#include "db/Catalogo.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Linha.h"
#include "db/UmRegisto.h"

namespace Fornecedores {

const QList<Coluna> &colunas()
{
    // An entry added here is fetched and filled by both reads. Codigo and Descricao are absent
    // because nomes() and deLinha() name them themselves.
    static const QList<Coluna> c{
        {"Contribuinte", &Fornecedor::contribuinte, 20},
        {"Morada", &Fornecedor::morada, 50},
        {"Localidade", &Fornecedor::localidade, 50},
        {"CodigoPostal", &Fornecedor::codigoPostal, 50},
        {"EMail", &Fornecedor::email, 50},
        {"Telefones", &Fornecedor::telefones, 50},
        {"OutrosContactos", &Fornecedor::outrosContactos, 0},
        {"Observacao", &Fornecedor::observacao, 0},
        {"CaminhoFrota", &Fornecedor::caminhoFrota, LarguraPasta},
        {"TipoFicheiro", &Fornecedor::tipoFicheiro, 2},
        {"PrecoFrota", &Fornecedor::precoFrota, 10},
    };
    return c;
}

namespace {

QStringList nomes()
{
    QStringList n{QStringLiteral("Codigo"), QStringLiteral("Descricao")};
    for (const Coluna &c : colunas()) n << QString::fromLatin1(c.nome);
    return n;
}

Fornecedor deLinha(const Linha &l)
{
    Fornecedor f;
    f.codigo = l.texto(QStringLiteral("Codigo"));
    f.descricao = l.texto(QStringLiteral("Descricao"));
    // membro is a pointer to member: for the entry "Morada" this assigns f.morada.
    for (const Coluna &c : colunas()) f.*c.membro = l.texto(QString::fromLatin1(c.nome));
    return f;
}

} // namespace

Result<std::optional<Fornecedor>> carrega(DbConnection &cn, qint64 numRegisto)
{
    const Result<const Catalogo::Tabela *> t = Catalogo::empresa().procura(Tabela);
    if (!t) return t.error();
    const auto l = Linhas::carrega(cn, **t, Linhas::Chave::numero(numRegisto), nomes());
    if (!l) return l.error();
    if (!l->has_value()) return std::optional<Fornecedor>();
    return std::optional<Fornecedor>(deLinha(**l));
}

Result<std::optional<Fornecedor>> carregaPorCodigo(DbConnection &cn, const QString &codigo)
{
    // The code as the box holds it, blanks and all: the sheet is of the row stored under it.
    const QStringList n = nomes();
    // Should two rows hold the same code, the one with the lowest NumRegisto is read. The record
    // is copied into a Linha so that deLinha() serves this read too.
    return Execucao::primeiro<Fornecedor>(
        cn, QStringLiteral("SELECT %1 FROM %2 WHERE Codigo = ? ORDER BY NumRegisto LIMIT 1").arg(n.join(QStringLiteral(", ")), Tabela), {codigo},
        [&n](const Execucao::Registo &r) {
            Linha l;
            for (const QString &c : n) l.define(c, r.value(c));
            return deLinha(l);
        });
}

} // namespace Fornecedores
