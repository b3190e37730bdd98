#pragma once
// The access-rights rows of table Acessos (configuration database): one row per user, company
// and key. No row allows; a row whose Value is 0 refuses. Every value is bound. A row's login and
// company code are in their one form (ContaDoLogin; the columns' CHECKs), the base set's own names
// aside: a user is given in any spelling and taken in that form (Papeis::NomeLogin), and compared
// exactly with the rows as stored (no case folding: 'xx' is not the base set's 'XX').
#include "core/Result.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class DbConnection;

namespace Acessos {

// The base set, the catalogue every user's rights are copied from.
inline const QString UtilizadorBase = QStringLiteral("XX");
inline const QString EmpresaBase = QStringLiteral("XXXX");

// A row's key and texts (everything but user, company and Value).
struct Linha {
    QString chave, chave1, form, ctrl, caption, ctrlCap;
};

// Whether the login administers: a member of the administrators' role (Papeis::Admin), the one
// answer the server's functions give too; its record's AdminTasks decides nothing (the login
// cleaning brings the row to the role, never the role to the row). A value of AdminTasks other
// than 0 and 1 is told in a plain box.
Result<Resposta> Administrador(DbConnection &cn, const QString &login);
// The Value of the first row of the key: nullopt when there is none, a null QVariant for a Null.
Result<std::optional<QVariant>> Valor(DbConnection &cn, const QString &utilizador, const QString &chave,
                                      const QString &empresa);
// The code of the main-access company (the last one marked); "" when there is none.
Result<QString> EmpresaPrincipal(DbConnection &cn);
// AcessoIndependente of the company (its last record); 0 when the company is not there.
Result<qint16> Independente(DbConnection &cn, const QString &empresa);

Status Insere(DbConnection &cn, const QString &utilizador, const QString &empresa, const QVariant &valor, const Linha &l);
// The application row (Value 0) when the user has none in the company.
Status CriaAplicacao(DbConnection &cn, const QString &utilizador, const QString &empresa, const QString &aplicacao);

// Registers a window and its buttons in one unit of work: an existing row gets its captions
// (Caption; CtrlCap too on a button row) and keeps its Value; a missing one is added with
// `valorJanela` (nothing when it is absent) or 1 for a button. All rows or none.
Status RegistaJanela(DbConnection &cn, const QString &utilizador, const QString &empresa, const Linha &janela,
                     std::optional<int> valorJanela, const QList<Linha> &botoes);

// Copies the base set to the user and company in one unit of work (all rows or none), through the
// server's CopiaAcessosBase: a key the user lacks is added with Value 1; at a key the user has,
// `soSeNaoExiste` stops the copy, otherwise a row with a Form gets the base captions. Values of
// existing rows stay. Administrators copy for anyone; a working user only his own first entry
// (only-if-missing, no row of his in the company yet), anything else refused (42501).
enum class Copia { Feita, SemBase };
Result<Copia> CopiaBase(DbConnection &cn, const QString &utilizador, const QString &empresa, bool soSeNaoExiste);

// The user's rows in the company, ordered by Form and then Chave (the rights editor's tree).
struct Registo {
    qint64 numRegisto = 0;
    Linha linha;
    QVariant valor; // null for a Null Value
};
Result<QList<Registo>> DoUtilizador(DbConnection &cn, const QString &utilizador, const QString &empresa);
// Sets Value of every row of the key for the user and company; a key without a row stays without.
Status DefineValor(DbConnection &cn, const QString &utilizador, const QString &empresa, const QString &chave, int valor);

// Deletes the user's rows in the company, every row of the company, or every row.
Status Apaga(DbConnection &cn, const QString &utilizador, const QString &empresa);
Status ApagaEmpresa(DbConnection &cn, const QString &empresa);
Status ApagaTudo(DbConnection &cn);
// Deletes the rows of login `utilizador` as stored (an older configuration's account out of the
// form too) in every company; the others take the login in any spelling, in its form.
Status ApagaUtilizador(DbConnection &cn, const QString &utilizador);

// A button's caption as the rights editor shows it: without its "&", trimmed.
QString LegendaBotao(const QString &ctrlCap);

} // namespace Acessos
