#pragma once
// What the archive's runs and the copy onto another server share: a database's tables as the
// server lists them, under the program's declared names, and the session forms their values are
// read and written in. Private to the backup library.
#include "core/Result.h"
#include "db/Catalogo.h"

#include <QList>
#include <QString>

#include <functional>

class DbConnection;

namespace Arquivo::Tabelas {

struct ColunaBD {
    QString nome; // as the program declares it, else as the server names it
    QString udt;
    int largura = 0, precisao = 0, escala = 0;
    bool legivel = true;
    QString tipoSql; // format_type: a definer function's record is read under these
};
struct TabelaBD {
    QString nome;
    QList<ColunaBD> colunas;
    const ColunaBD *coluna(const QString &n) const
    {
        for (const ColunaBD &c : colunas)
            if (c.nome.compare(n, Qt::CaseInsensitive) == 0) return &c;
        return nullptr;
    }
};

bool identificador(const QString &n);
// The tables of the database on `cn` and their columns, in the server's order.
Result<QList<TabelaBD>> tabelas(DbConnection &cn, Catalogo::Base base);
// The settings every read and load of a run works under (inside a transaction).
Status formasDeTexto(DbConnection &cn);
// The database brought to the program's schema (every step guarded), then its tables.
Result<QList<TabelaBD>> actualizaELista(DbConnection &cn, bool configuracao, const QString &baseDados);
// One snapshot for every table a run reads, in the forms above: read-only unless a one-time key
// of the configuration is used in it (the company records its use).
Status instantaneo(DbConnection &cn, bool usaChave = false);
// Empties `tabela` (its identity from 1 again) and fills it with `carga`, the indexes no
// constraint needs dropped meanwhile and built again after it (no `carga`: only emptied). Inside the run's transaction: a
// failure anywhere brings back the indexes with the rows.
Status esvaziaECarrega(DbConnection &cn, const QString &tabela, const std::function<Status()> &carga);
// `texto`, the error's number and its text, one to a line.
Error comLigacao(const QString &texto, const Error &e);

} // namespace Arquivo::Tabelas
