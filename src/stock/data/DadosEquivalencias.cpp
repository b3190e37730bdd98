/*
 * Lists, saves and deletes the suppliers' codes of parts. The query takes the part's code as its
 * one parameter, and the NumRegisto it returns is what elimina() expects. grava() checks its input
 * before it opens a transaction; after that, a return before the commit leaves nothing saved.
 */
#include "stock/data/DadosEquivalencias.h"

#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Transacao.h"

namespace Equivalencias {

QString consulta()
{
    // The name comes from a subquery limited to one row, so a supplier code found twice does not
    // repeat the part's line as a join would.
    return QStringLiteral("Select e.NumRegisto, e.Fornecedor, COALESCE((Select f.Descricao From TabFornecedores f Where f.Codigo = "
                          "e.Fornecedor Order By f.NumRegisto Limit 1), '') as FornecedorD, e.Equivalencia From "
                          "TabPecasEquivalencias e Where e.Peca = ? Order By e.Fornecedor, e.NumRegisto");
}

Status grava(DbConnection &cn, const QString &peca, const QString &fornecedor, const QString &equivalencia)
{
    if (fornecedor.trimmed().isEmpty()) return Execucao::falha(QStringLiteral("Indique o Fornecedor."));
    if (equivalencia.trimmed().isEmpty()) return Execucao::falha(QStringLiteral("Indique a Equivalência."));
    // The length is that of the untrimmed text, so surrounding blanks count towards the 20.
    if (equivalencia.size() > LarguraCodigo)
        return Execucao::falha(QStringLiteral("A Equivalência não pode ter mais de %1 caracteres.").arg(LarguraCodigo));
    Transacao t(cn);
    if (!t) return t.status();
    // The part's row serialises the saves of its codes.
    if (Status s = Execucao::executa(cn, QStringLiteral("SELECT 1 FROM TabPecas WHERE Codigo = ? FOR UPDATE"), {peca}); !s) return s;
    // FOR UPDATE locks nothing when the pair has no row yet; without the lock on the part, two
    // saves could both find none and both insert.
    const Result<std::optional<QString>> existe = Execucao::primeiroValor(
        cn, QStringLiteral("SELECT NumRegisto FROM TabPecasEquivalencias WHERE Peca = ? AND Fornecedor = ? ORDER BY NumRegisto LIMIT 1 "
                           "FOR UPDATE"),
        {peca, fornecedor});
    if (!existe) return existe.error();
    const Status s = existe->has_value()
                         ? Execucao::executa(cn, QStringLiteral("UPDATE TabPecasEquivalencias SET Equivalencia = ? WHERE NumRegisto = ?"),
                                             {equivalencia, **existe})
                         : Execucao::executa(cn, QStringLiteral("INSERT INTO TabPecasEquivalencias (Peca, Fornecedor, Equivalencia) "
                                                                "VALUES (?, ?, ?)"),
                                             {peca, fornecedor, equivalencia});
    if (!s) return s;
    return t.commit();
}

Status elimina(DbConnection &cn, qint64 numRegisto)
{
    return Execucao::executa(cn, QStringLiteral("DELETE FROM TabPecasEquivalencias WHERE NumRegisto = ?"), {numRegisto});
}

} // namespace Equivalencias
