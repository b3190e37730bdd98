#pragma once
// The audit log as the viewer reads it: the filters as bound conditions, the program's users for
// the user filter, the rows listed and the rows printed. No widgets here.
#include "core/Money.h"
#include "core/Result.h"
#include "db/Condicao.h"

#include <QString>
#include <optional>
#include <vector>

class DbConnection;

namespace DadosLogGeral {

// The option lists of the action and module filters; their captions also name the stored codes
// in the list.
inline const QString ListaAccoes =
    QStringLiteral("T:Todas;N:Novo;E:Eliminar;A:Alterar;I:Log In;O:Log Off;P:Imprimir;C:Consultar;");
inline const QString ListaModulos =
    QStringLiteral("T:Todos;TB:Tabelas;UT:Utilitários;I:Log In;O:Log Off;MV:Movimentos;G:Geral;");
// The key of "every user" in the user filter, and of "every action / module".
inline const QString TodosUtilizadores = QStringLiteral("NULL");
inline const QString Todos = QStringLiteral("T");

// What the user chose. Days are stored texts ("yyyy-mm-dd"), hours "hh:mm"; an empty one sets no
// bound.
struct Filtro {
    QString accao = Todos;
    QString modulo = Todos;
    QString utilizador = TodosUtilizadores;
    QString dataInicial, dataFinal;
    QString horaInicial, horaFinal;
};

// " and Accao = ? and ..." for every filter that narrows, with its values in order. The hour
// bounds apply to the time of day on every day of the range.
SqlStatement condicoes(const Filtro &f);

// The list's query of the company `codEmpresa` under the filter, in the order of writing.
SqlStatement consultaLista(const QString &codEmpresa, const Filtro &f);

// "NULL:Todos;" and one entry per user of the program (UserManagement), by login: the login in
// capitals as key, as stored as caption.
Result<QString> listaUtilizadores(DbConnection &cfg);

// One row as printed.
struct Registo {
    std::optional<QString> utilizador; // nullopt for a Null user
    QString codEmpresa, descEmpresa, modulo, accao, formCaption, conteudo, data, dataMov, hora;
    Money valor;
};

// The rows of the company `codEmpresa` under the filter, whole, ordered by user, company, day
// and hour (then the order of writing), so that each user and company heading is printed once.
Result<std::vector<Registo>> registosParaImprimir(DbConnection &cfg, const QString &codEmpresa, const Filtro &f);

} // namespace DadosLogGeral
