#pragma once
// One row of a catalogued table, and its access by key: load, insert, update, delete, every
// value bound and every column name checked against the catalogue before any SQL.
//
//     auto t = Catalogo::empresa().procura(QStringLiteral("TabMarcas"));
//     if (!t) return t.error();
//     Linha l;
//     l.define(QStringLiteral("Codigo"), codigo);
//     l.define(QStringLiteral("Descricao"), descricao);
//     Transacao tr(cn);
//     auto n = Linhas::insere(cn, **t, l);          // the new NumRegisto
//
// Values as they come and go: texts QString (dates and hours kept as text stay text), amounts
// Money (numeric read as text, never through a double), integers qint64/int, timestamp
// QDateTime, bytea QByteArray, boolean bool, Null an invalid QVariant (a null QString or
// QByteArray is the empty value, not Null). Texts of a code column (the key) lose their
// trailing blanks on the way in.
#include "core/Money.h"
#include "core/Result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

class DbConnection;
namespace Catalogo {
struct Tabela;
}
namespace Execucao {
class Preparadas;
}

class Linha {
public:
    // Sets (or replaces) a column's value; names compare without regard to case.
    void define(const QString &coluna, const QVariant &valor);
    // Replaces the value of the `i`-th column defined (a read fills its row in place).
    void substitui(qsizetype i, QVariant valor) { m_valores[i].second = std::move(valor); }
    bool contem(const QString &coluna) const { return indice(coluna) >= 0; }
    // The value, or an invalid QVariant when the row has no such column (or it is Null). A row a
    // read hands keeps the first name asked that it does not have: the read's error.
    QVariant valor(const QString &coluna) const;
    QString texto(const QString &coluna) const { return valor(coluna).toString(); }
    // An amount column's value; nullopt for Null.
    std::optional<Money> montante(const QString &coluna) const;
    bool nulo(const QString &coluna) const { return valor(coluna).isNull(); }

    // In the order they were defined (a loaded row: the table's order), names as declared.
    const QList<std::pair<QString, QVariant>> &valores() const { return m_valores; }
    bool vazia() const { return m_valores.isEmpty(); }

    // The row a read fills in place: each name asked is found once per read, and the first one
    // it does not have is kept for the read to answer (`emFalta`).
    void paraLeitura() { m_leitura = true; }
    const std::optional<QString> &emFalta() const { return m_emFalta; }

private:
    int indice(const QString &coluna) const;
    int indiceLido(const QString &coluna) const;
    QList<std::pair<QString, QVariant>> m_valores;
    // A read's names already found: a name holds its text's data, so the same data is the same name.
    struct Achado {
        QString nome;
        int indice;
    };
    bool m_leitura = false;
    mutable QList<Achado> m_achados;
    mutable qsizetype m_proximo = 0; // readers ask in the same order on every row
    mutable std::optional<QString> m_emFalta;
};

namespace Linhas {

// A row named by one column that names it alone: NumRegisto, or the table's code column.
struct Chave {
    QString coluna;
    QVariant valor;
    static Chave numero(qint64 numRegisto) { return {QStringLiteral("NumRegisto"), numRegisto}; }
    static Chave codigo(const QString &codigo) { return {QStringLiteral("Codigo"), codigo}; }
};

// The row (only `colunas`, or every column); nullopt when there is none.
Result<std::optional<Linha>> carrega(DbConnection &cn, const Catalogo::Tabela &tabela, const Chave &chave,
                                     const QStringList &colunas = {});
// The same for a save in mode "A": the row is locked (FOR UPDATE) until the caller's Transacao
// ends, so that nobody changes it between this read and the save; outside a Transacao, an error.
Result<std::optional<Linha>> carregaParaAlterar(DbConnection &cn, const Catalogo::Tabela &tabela, const Chave &chave,
                                                const QStringList &colunas = {});
// Inserts the row's columns (the others take their defaults); the new NumRegisto where the
// table has one. Where the table has DataSys and Utilizador and the row does not give them,
// they are stamped with Clock::now() and MainMod::UtilizadorActivo (so for actualiza too).
Result<std::optional<qint64>> insere(DbConnection &cn, const Catalogo::Tabela &tabela, const Linha &linha);
// The insert alone, without the savepoint of its own, through a run's statements (prepared once
// for the run): for a caller whose own Transacao is undone when this fails.
Result<std::optional<qint64>> insereNaTransacao(Execucao::Preparadas &p, const Catalogo::Tabela &tabela, const Linha &linha);
// Many rows of the same columns, each checked and stamped as insere checks it, loaded with one COPY
// inside the caller's Transacao (a refused row keeps none of them); their NumRegisto follow the
// list's order. The rows loaded.
Result<qint64> copiaNaTransacao(const DbConnection &cn, const Catalogo::Tabela &tabela, const QList<Linha> &linhas);
// Writes only the row's columns (and the stamps) into the row of `chave`; an error when there
// is no such row.
Status actualiza(DbConnection &cn, const Catalogo::Tabela &tabela, const Chave &chave, const Linha &linha);
// Deletes the row of `chave`; an error when there is no such row.
Status elimina(DbConnection &cn, const Catalogo::Tabela &tabela, const Chave &chave);

} // namespace Linhas
