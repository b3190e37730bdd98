#pragma once
// What the record's sections are written with: a value of the section's row after ":  ",
// a fixed label, a position's ordinal, and the query over the vehicle's own row.
#include "vehiclesheet/Ficha.h"

namespace FichasViaturas::Campos {

inline const QString DoisPontos = QStringLiteral(":  ");

// The label as given.
TextoDe fixo(const QString &texto);
// `prefixo` and the row's `campo` as a cell of `tipo` prints it (a Null: the prefix alone).
TextoDe valor(const QString &campo, Tipo tipo = Tipo::Texto, const QString &prefixo = DoisPontos);
// A row "label  :  value" of the section's `campo`, "L" in the compact layout and `modoDiscriminado`
// in the itemised one.
Campo campo(const QString &rotulo, const QString &campo, Tipo tipo = Tipo::Texto,
            const QString &modoDiscriminado = QStringLiteral("L"));
// The number a position text begins with ("00003" is 3); 0 when empty, Null or no number.
int ordinal(const QVariant &posicao);
// The fields of these columns of the table under `alias`, each by its column's name; those in
// `montantes` read as amounts.
QList<Historico::Campo> daTabela(const QString &alias, const QStringList &colunas, const QStringList &montantes = {});
// The vehicle's row by its code, the fields and joins given (the vehicle is "v").
Historico::Leitura doRegisto(const QList<Historico::Campo> &campos, const QString &juncoes = QString());

} // namespace FichasViaturas::Campos

namespace FichasViaturas::Campos {

// A master's description of a code ('' when none), as the field `nome`: the lateral join
// `juncaoPrimeira` names it `alias`.
Historico::Campo descricao(const QString &nome, const QString &alias);

// A code's description from its master's first row, as the field `nome` ('' when none).
struct Mestre {
    QString tabela, coluna, nome;
};
// The fields "COALESCE(m1.Descricao, '')" as `nome` ... and the joins of `mestres`, over "v".
QList<Historico::Campo> camposDe(const QList<Mestre> &mestres);
QString juncoesDe(const QList<Mestre> &mestres);

} // namespace FichasViaturas::Campos

namespace DadosListasViatura {
struct Lista;
}

namespace FichasViaturas::Campos {

// A record list's rows of the vehicle by its panel's order (then NumRegisto): the position as
// Ordem, the master's description as Descricao and, for the drivers, ConsideradoResponsavel.
Historico::Leitura daLista(const DadosListasViatura::Lista &l);
// The fitted parts by their code as text.
Historico::Leitura dasPecas();

} // namespace FichasViaturas::Campos
