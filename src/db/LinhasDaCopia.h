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
// program's default. Rows of a table the program does not have are passed over. The script is
// read in one pass, its rows streamed to the server as they come: a row of any size costs its
// bytes once, and no more than a script line and the bytes given are held.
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
    // How many bytes the reading has looked at, each look counted: the script's size, give or take
    // the two bytes a cut in a line's "\." may look at again.
    qint64 vistos() const { return m_vistos; }

private:
    enum class Codificacao { Utf8, Latin1, Windows1252 };
    Status guiao(QByteArrayView bytes, qsizetype &i);
    Status linhasDe(QByteArrayView bytes, qsizetype &i);
    Status linhaDoGuiao(const QByteArray &linha);
    Status cabecalho(const QString &linha);
    Status envia(QByteArrayView dados);
    Status fechaTabela();
    Error recusaDoServidor(const Error &e) const;
    QString texto(const QByteArray &bytes) const;
    const DbConnection &m_cn;
    Catalogo::Base m_base;
    enum class Modo { Guiao, Linhas, Saltadas } m_modo = Modo::Guiao;
    // Where the rows' reading stands: at a line's start, inside it, after a backslash (inside, or
    // as the line's first byte), after a line's leading "\.".
    enum class Passo { Inicio, Meio, Barra, BarraInicial, Marca } m_passo = Passo::Inicio;
    QByteArray m_linha; // the script line read so far, up to MaximoLinhaGuiao
    bool m_linhaLonga = false;
    QByteArray m_retido; // a line's leading "\" or "\." a cut left undecided, read again with the next bytes
    Codificacao m_codificacao = Codificacao::Utf8;
    std::optional<Libpq::CopiaTexto> m_copia;
    QString m_tabela;
    QStringList m_tabelas;
    qint64 m_linhas = 0, m_linhasTabela = 0, m_vistos = 0;
};

// The longest script line kept: a COPY header, the longest there is, holds a table's column names.
inline constexpr qsizetype MaximoLinhaGuiao = 1024 * 1024;

// What ends every refusal of a copy's rows.
inline const QString TextoNadaReposto = QStringLiteral(
    "não foi reposta e nada mudou. Reponha uma cópia de segurança feita por este programa (ou por uma versão anterior) desta base de dados, "
    "em \"Backups\".");
// A column of the copy the program's table does not have (%1 the table, %2 the columns).
inline const QString TextoColunasAlheias = QStringLiteral("A cópia de segurança tem na tabela %1 %2 que o programa não tem: ") + TextoNadaReposto;
// A column named twice in a table's header (%1 the table, %2 the column).
inline const QString TextoColunaRepetida =
    QStringLiteral("A cópia de segurança tem na tabela %1 a coluna %2 mais de uma vez: ") + TextoNadaReposto;
// Rows of a table the server refused (%1 the table, %2 what is wrong with them); the server's text beneath.
inline const QString TextoLinhasRecusadas =
    QStringLiteral("A cópia de segurança tem na tabela %1 linhas que o programa não aceita (%2): ") + TextoNadaReposto;
// A row holding an unescaped "\.", which would end the table's rows there (%1 the table).
inline const QString TextoMarcaNaLinha = QStringLiteral(
    "A cópia de segurança tem na tabela %1 uma linha com a marca de fim \"\\.\" no meio, que deixaria de fora as linhas seguintes: ") +
    TextoNadaReposto;
// Rows sent that the server did not keep (%1 the table, %2 sent, %3 kept).
inline const QString TextoLinhasPerdidas =
    QStringLiteral("A cópia de segurança tem na tabela %1 %2 linhas, das quais só %3 foram lidas: ") + TextoNadaReposto;
// A script written in an encoding the program does not read (%1 its name).
inline const QString TextoCodificacaoAlheia = QStringLiteral(
    "A cópia de segurança está escrita na codificação %1, que o programa não lê (lê UTF8, LATIN1 e WIN1252): não foi reposta e nada mudou. "
    "Faça a cópia de segurança no programa, em \"Backups\", ou com o pg_dump numa dessas codificações.");
// A script line past MaximoLinhaGuiao that begins a table's rows.
inline const QString TextoCabecalhoLongo = QStringLiteral("A cópia de segurança tem um cabeçalho de linhas ilegível: ") + TextoNadaReposto;

} // namespace LinhasDaCopia
