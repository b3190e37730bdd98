#pragma once
// The lookups' reads: the program's own query text with every value bound (the typed code, the
// search text, the extra conditions' values). No widgets here.
#include "core/Result.h"
#include "db/Condicao.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

class DbConnection;

namespace DadosPesquisa {


// The first row of the query, nullopt when it has none.
Result<std::optional<QSqlRecord>> primeiraLinha(DbConnection &cn, const QString &sql, const QVariantList &valores);

// " and <column> LIKE ?" without regard to case, the column read as text (a code or a number may
// be searched too), and the pattern for `texto` at the start of the column (`soPrincipio`) or
// anywhere in it: "%" and "_" typed keep their meaning as wildcards, "\" is itself.
QString condicaoLike(const QString &coluna);
QString padraoLike(const QString &texto, bool soPrincipio);
// " and <column> = ?": the column read as text equals the value, without regard to case.
QString condicaoIgual(const QString &coluna);

// A column expression the program names: "Coluna" or "Tabela.Coluna", each part an identifier.
bool colunaValida(const QString &coluna);

// The company's ParamGeral column `parametro` is exactly "S" (first row; Null: no; no row: what
// the parameters window would save, MainMod::DevolveParametro).
Result<Resposta> parametroSim(DbConnection &cn, const QString &parametro);

// The table and each of `colunas` exist in the database of `cn` (its own catalogue); the error
// names what is missing.
Status verificaTabela(DbConnection &cn, const QString &tabela, const QStringList &colunas);

} // namespace DadosPesquisa
