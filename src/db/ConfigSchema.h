#pragma once
// The configuration database MarvolenConfig, step by step.
#include <QList>
#include <QString>
#include <QStringList>

#include "core/Result.h"

class DbConnection;
class SchemaRun;

namespace ConfigSchema {

// Every table, index, column with its fill and function of the configuration database, in the
// order of its history; the version row and its stamp belong to the frame.
void Passos(SchemaRun &run);
// The first of those steps alone: the tables every version of the program has made (rights,
// companies, users, currencies, the audit log, the backup folder, the entity).
void PrimeiroPasso(SchemaRun &run);

// What a working user may do there: read, write the backup log, change the own password; the
// own first access rows only through CopiaAcessosBase, the currencies only through GravaCambio /
// EliminaCambio, the audit log only through InsertLog.
void Privilegios(SchemaRun &run, const QString &baseDados);
// How long, in seconds, a write of a table all companies share waits for a row another session
// holds before it fails (lock not had in time).
inline constexpr int EsperaEscritaPartilhada = 5;
// How long, in seconds, each wait of a writer of a company's one-time keys (ChaveEmpresa, and a
// change that takes a login's keys away) lasts at most: another session holds that company's keys
// (until its transaction ends) or what they are written to. Past it, the texts below (55P03), %2
// the session that holds the company's turn: TextoSessaoDe with its login (written as
// ContaDoLogin::Mostra writes a login in its form), or TextoOutraSessao when none does now.
inline constexpr int EsperaVezChaves = 5;
inline const QString TextoChavesRetidas = QStringLiteral(
    "As chaves da empresa %1 estão retidas por %2: nada foi feito. Por favor tente de novo daqui a pouco; se continuar, "
    "peça ao administrador que termine essa sessão!");
inline const QString TextoDireitoComChavesRetidas = QStringLiteral(
    "Esta alteração retira chaves da empresa %1, retidas agora por %2: nada foi gravado. Por favor tente de novo daqui a "
    "pouco; se continuar, termine essa sessão!");
inline const QString TextoSessaoDe = QStringLiteral("uma sessão de %1");
inline const QString TextoOutraSessao = QStringLiteral("outra sessão");

// The rights the server's functions check, by what they guard: each a list of keys (window, or
// window and button, without the program's name) that the rights editor sets. The functions ask
// public.ChavesDireito(uso), made from this list; a working user needs a row not 0 for every key.
struct Direito {
    QString uso;
    QStringList chaves;
};
const QList<Direito> &Direitos();
// The uses whose right the configuration lends to a company's own functions as a one-time key
// (ChaveEmpresa): the company database cannot read the rights.
const QStringList &UsosComChave();

// The rows whose login or company code is not in its one form (ContaDoLogin: no space around it,
// no control character, a login in lower case, not empty), each as "Tabela.Coluna: 'valor'" with
// its characters written out; empty when every row is. What the CHECKs of the columns refuse.
Result<QStringList> ForaDaForma(DbConnection &cn);
// The rows of each kind that a person must say which is right (two accounts of one login once in
// their form, an account or a company that has none, two link passwords of one company), named, with
// what to do: what keeps an older configuration's upgrade from bringing its rows into their form.
Result<QStringList> Escolhas(DbConnection &cn);
// Those rows taken out of the configuration on `cn` (a configuration copy's passing database),
// each kind named as Escolhas names it, with what becomes of them and what to do after the restore.
Result<QStringList> DeixaDeFora(DbConnection &cn);
// What bringing the rows into their form rewrites, a line for each group of rows that read alike,
// in the words of the windows that show them, with how many rows: "Direitos de 'rui' na empresa
// '0001\u0020' (passa a '0001'): 157 linhas". The lent keys and their turns, which nobody reads
// as a person's, are left out.
Result<QStringList> Reescritas(DbConnection &cn);
// The rows brought into their form, in one statement, and the CHECKs added (the configuration's
// run does it): where a person must choose (Escolhas), it fails naming them and rewrites nothing.
void FormaDosNomes(SchemaRun &run);
// The prefix of the names of those CHECKs' constraints.
inline const QString PrefixoForma = QStringLiteral("forma_");

// A company is named by its code alone: the rows that give an account a company
// (UserDatabases.Db_Name, and UsersEmpresas.DBName of an older version) hold the code, a key of
// Empresas (constraints empresa_<table>_<column>: ON DELETE CASCADE, so a company's delete takes
// its rows). An older configuration, or a copy made by an older version, named it by the company
// database's name ("Marvolen" + code, in any case); before those rows take the code, a person
// decides what its readers read apart: an account's row that names no company (the editor showed
// one of another prefix as its last four characters, the role plan gave one of a suffix its
// company's role), written as "    'rui': 'Marvolen0002_reposta' (abre também a empresa 0001)",
// and two companies of one code ("    0001: 'Alfa' (registo 1), 'Beta' (registo 4)"). Empty lists
// when nothing waits.
struct EmpresasPorDecidir {
    QStringList contas, empresas;
    bool vazio() const { return contas.isEmpty() && empresas.isEmpty(); }
};
Result<EmpresasPorDecidir> EmpresasDasContasPorDecidir(DbConnection &cn);
// With nothing to decide, every such row given its company's code in one statement (a repeated one
// goes); a row that names no company goes where no reader read it: one of a login without an
// account, any of UsersEmpresas (which nothing reads).
Status EmpresasAoCodigo(DbConnection &cn);
// The prefix of the names of those keys.
inline const QString PrefixoEmpresa = QStringLiteral("empresa_");

} // namespace ConfigSchema
