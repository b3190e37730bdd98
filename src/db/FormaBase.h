#pragma once
// What a restored database holds: the program's structure, with the rows every version's copy
// carries. The checks read the catalogue alone and run nothing of the database.
#include "core/Result.h"
#include "db/Catalogo.h"

#include <QStringList>

class DbConnection;

namespace FormaBase {

// Every table of the schema's first step (Catalogo::primeiroPasso: the tables every version has
// made) comes with its rows: `comDados` are the tables the copy holds data for. A copy of the
// structure alone, or one made without a table's data, would empty what it replaces: the error
// names what is missing and says what to do. A table present with no rows is data like any other.
Status TemAsDeSempre(Catalogo::Base base, const QStringList &comDados);
inline const QString TextoSemDados = QStringLiteral(
    "A cópia de segurança não tem %1, que todas as versões do programa fazem: não é uma cópia completa (só da estrutura, ou "
    "feita sem os dados de alguma tabela) e não foi reposta; nada mudou. Reponha outra cópia de segurança desta base de dados, "
    "feita pelo programa em \"Backups\" (que leva os dados de todas as tabelas), ou faça uma cópia nova da base de dados de onde "
    "esta veio.");
// After the schema routine: every table of the catalogue with exactly its columns, types, Null
// rule, primary key and indexes.
Status ComoOPrograma(DbConnection &cn, Catalogo::Base base);
// After the schema routine, the code: no function or procedure but `funcoes` (signatures in
// public, owned by `dono`) and the citext extension's, and no trigger, rule, policy, view, event
// trigger or schema of anyone's. What slipped in after the rows were handed over is named.
Status SoObjectosDoPrograma(DbConnection &cn, const QStringList &funcoes, const QString &dono);

} // namespace FormaBase
