#pragma once
// The rows of a backup file (pg_dump's custom format) and nothing else of it. The list picks the
// data of the program's own tables; pg_restore then writes those rows out as a script, which is
// read here as data: every COPY header names its table and columns, checked against the
// catalogue, and the rows go into the program's table through a COPY the program writes. No
// statement of the file (its COPY text included) ever runs.
//
//     LinhasDaCopia::Carga carga(cn, Catalogo::Base::Empresa);
//     while (bytes of pg_restore's output) carga.recebe(bytes);
//     carga.termina();
#include "core/Result.h"
#include "db/Catalogo.h"
#include "db/Libpq.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class DbConnection;

namespace LinhasDaCopia {

// From a copy's list (pg_restore --list): its TABLE DATA entries of public whose table is one of
// the program's, as a list for --use-list, and those tables as the catalogue declares them.
// Everything else of the file (its tables, sequences, defaults, constraints, indexes, code, other
// tables' rows) is never read.
struct Escolha {
    QByteArray lista;
    QStringList tabelas;
};
Escolha escolhe(const QByteArray &lista, Catalogo::Base base);

// pg_restore's script of the rows, read as it comes, its rows sent to `cn`'s session. A column
// the program does not have refuses the copy, naming it; a column the copy lacks takes the
// program's default. Rows of a table the program does not have are passed over.
class Carga {
public:
    Carga(const DbConnection &cn, Catalogo::Base base);
    ~Carga();
    Carga(const Carga &) = delete;
    Carga &operator=(const Carga &) = delete;
    // The script's next bytes, in any cut.
    Status recebe(QByteArrayView bytes);
    // The script's end: a table's rows left open mean a file cut short.
    Status termina();
    qint64 linhas() const { return m_linhas; }
    // The tables whose rows came (as the catalogue declares them), an empty one included: rows in
    // any other form (INSERT statements) are never run, so their table has none.
    const QStringList &tabelas() const { return m_tabelas; }

private:
    Status cabecalho(const QByteArray &linha);
    Status fechaTabela();
    const DbConnection &m_cn;
    Catalogo::Base m_base;
    QByteArray m_resto;
    enum class Modo { Guiao, Linhas, Saltadas } m_modo = Modo::Guiao;
    std::optional<Libpq::CopiaTexto> m_copia;
    QString m_tabela;
    QStringList m_tabelas;
    qint64 m_linhas = 0;
};

// A column of the copy the program's table does not have (%1 the table, %2 the columns).
inline const QString TextoColunasAlheias = QStringLiteral(
    "A cópia de segurança tem na tabela %1 %2 que o programa não tem: não foi reposta e nada mudou. Reponha uma cópia de segurança "
    "feita por este programa (ou por uma versão anterior) desta base de dados.");

} // namespace LinhasDaCopia
