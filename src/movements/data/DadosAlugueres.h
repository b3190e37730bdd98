#pragma once
// The rentals and loans of a vehicle in the database: the panel's list, the next process
// number and its count, an entity's data from its latest rental, a work's start date, the
// vehicle's earlier-counter total, and the save's own step (the process number again and the
// previous rental's return reading). Rows are read and saved whole through DadosMovimentos. No
// widgets; every value bound.
#include "core/Money.h"
#include "core/Result.h"
#include "movements/data/DadosMovimentos.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DbConnection;

namespace DadosAlugueres {

inline const QString Tabela = QStringLiteral("TabViaturasAluguer");

struct LinhaLista {
    qint64 numRegisto = 0;
    QString dataSaida, horaSaida, entidade, dataEntrada, horaEntrada, numProcesso;
    std::optional<Money> valor; // nullopt: Null
};
// The vehicle's rentals by delivery date and hour, then return date and hour.
Result<QList<LinhaLista>> lista(DbConnection &cn, const QString &viatura);

// One more than the highest process number made only of digits, of every vehicle, filled on the
// left with "0" to 10 characters ("0000000001" for none).
Result<QString> proximoProcesso(DbConnection &cn);
// How many rentals of any vehicle hold `numero`.
Result<qint64> contaProcesso(DbConnection &cn, const QString &numero);

// The ten identity fields of one entity page, as stored ("" for a Null).
struct Entidade {
    QString entidade, morada, localidade, contactos, cartCid, cartCidEmi, cartCidNasce, cartaCond, cartaCondEmi,
        cartaCondVal;
};
// The entity `nome` as its latest rental (the one saved last) holds it: from that rental's main
// entity when its Entidade is the name, else from its second entity; nullopt: no rental names it.
Result<std::optional<Entidade>> entidade(DbConnection &cn, const QString &nome);
// The start date of a rental of the work `descricao`; "" when none has one.
Result<QString> obraDataInicial(DbConnection &cn, const QString &descricao);
// The editor's lists, each value once (in the database's text comparison, which ignores case)
// and sorted: the names of both entity columns, the works, the procedures, the sections.
struct Listas {
    QStringList entidades, obras, procedimentos, seccoes;
};
Result<Listas> listas(DbConnection &cn);
// TabViaturas.TotalUnidadesAnterior of the vehicle; 0 without a row or a value.
Result<Money> totalAnterior(DbConnection &cn, const QString &viatura);

// What the save's own step needs of the rental being saved.
struct Gravacao {
    bool novo = false;    // mode "N": its process number is checked
    QString numProcesso;  // as typed
    QString viatura;
    QString dataSaida;    // "yyyy-mm-dd"
    Money kmSaida;        // as stored: the reading plus the offset
    Money anterior;       // its NumKilometrosAnterior
};
inline const QString TextoProcessoExistente = QStringLiteral("Número de processo Já existente!");
// The step of the save, in its Transacao under the vehicle's lock. Every rental save takes one
// lock of the company's first, so that two saves of one new number, of any vehicles, take turns:
// a number stored meanwhile refuses (TextoProcessoExistente). Then the vehicle's previous rental
// (the latest return on or before the delivery date) gets the delivery reading as its return
// reading when it has none and counts with the same earlier-counter total, its distance with it.
DadosMovimentos::Passo passo(const Gravacao &g);

} // namespace DadosAlugueres
