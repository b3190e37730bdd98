#pragma once
// The program's tables and columns, read at run time. The catalogue is not written down a
// second time: the schema steps run once against it (SchemaRun without a connection) and leave
// the final shape of every table, as a new database gets it.
//
//     const Catalogo::Tabela *t = Catalogo::empresa().tabela(QStringLiteral("TabMarcas"));
//     t->coluna(QStringLiteral("codigo"))->nome  // "Codigo", as declared
#include "core/Result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace Catalogo {

enum class Tipo { Citext, Texto, Varchar, Numerico, Inteiro16, Inteiro32, Inteiro64, Real, Logico, DataHora, Binario };

// Which database a table belongs to.
enum class Base { Empresa, Configuracao };

struct Coluna {
    QString nome;        // as declared (mixed case)
    Tipo tipo = Tipo::Citext;
    int largura = 0;     // varchar(n): n; numeric(p,s): p; timestamp(p): p
    int decimais = 0;    // numeric(p,s): s
    QString colacao;     // "C" where declared, else empty
    bool nula = true;    // false where declared NOT NULL
    bool identidade = false;

    // The type as the steps write it: "citext", "varchar(10)", "numeric(19,4)", "timestamp(0)"...
    QString tipoSql() const;
    bool texto() const { return tipo == Tipo::Citext || tipo == Tipo::Texto || tipo == Tipo::Varchar; }

    // A column definition of a CREATE TABLE or ADD COLUMN: name, type, then COLLATE, identity,
    // NOT NULL / NULL, DEFAULT (ignored). nullopt for a type the catalogue does not know.
    static std::optional<Coluna> daDefinicao(const QString &definicao);
    // Only the type part ("varchar(10) COLLATE \"C\"", "character varying(256)") onto `c`.
    static bool aplicaTipo(Coluna &c, const QString &tipo);
};

struct Indice {
    QString nome;        // as the database names it: <table>_<name>, lower case
    QStringList colunas; // declared names
    bool unico = false;
};

struct Tabela {
    QString nome; // as declared
    Base base = Base::Empresa;
    QList<Coluna> colunas;       // in the database's order
    QString nomeChave;           // the primary key's constraint name, as declared
    QStringList chave;           // the primary key's columns
    QList<Indice> indices;

    // By name, without regard to case; nullptr when the table has no such column.
    const Coluna *coluna(const QString &nome) const;
    // The record number NumRegisto, when the table has it.
    const Coluna *numRegisto() const { return coluna(QStringLiteral("NumRegisto")); }
    // The column of the table's unique code index (Codigo), when it has one.
    const Coluna *codigo() const;
    // Whether a row is named by this column alone: the one-column primary key or the code.
    bool chaveUnica(const QString &coluna) const;
};

// Every table of one kind of database, in the order the steps create them.
class Esquema {
public:
    explicit Esquema(Base base) : m_base(base) {}

    Base base() const { return m_base; }
    const QList<Tabela> &tabelas() const { return m_tabelas; }
    // By name, without regard to case (as the server folds unquoted names); nullptr if unknown.
    const Tabela *tabela(const QString &nome) const;
    // The same, as an error that names the table when it is unknown, or when the steps could
    // not be followed.
    Result<const Tabela *> procura(const QString &nome) const;
    // Whether every step could be followed; the first step that could not otherwise.
    const Status &estado() const { return m_estado; }

    // The shaping steps, as the server would take them (IF NOT EXISTS, only when missing...).
    // An error where the server would refuse (a missing table or column, an unknown type).
    Status criaTabela(const QString &tabela, const QString &definicoes);
    Status acrescentaColuna(const QString &tabela, const QString &definicao);
    // `tipo` may end in "null" or "not null", which sets the nullability too.
    Status alteraColuna(const QString &tabela, const QString &coluna, const QString &tipo);
    Status chavePrimaria(const QString &tabela, const QString &nome, const QString &colunas);
    Status indice(const QString &tabela, const QString &nome, const QString &colunas, bool unico);
    void falhou(const Error &e) { if (m_estado) m_estado = e; }

private:
    Tabela *existente(const QString &nome);
    Base m_base;
    QList<Tabela> m_tabelas;
    Status m_estado;
};

// Built once per process, on first use, from the schema steps.
const Esquema &empresa();
const Esquema &configuracao();
const Esquema &de(Base base);
// The tables as the schema's first step makes them: those every version of the program has made,
// so that a copy of any version holds them.
const Esquema &primeiroPasso(Base base);

} // namespace Catalogo
