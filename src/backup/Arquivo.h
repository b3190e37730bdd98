#pragma once
// Company archives: "Marvolen" + code + ".Zip", one table file per table of the company database
// and per configuration table that travels, protected by the processing entity's archive password
// when one is configured. The export and the import run here without widgets; the transfer window
// asks the questions, shows the messages and writes the security log's row.
#include "core/Result.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>
#include <chrono>
#include <functional>
#include <optional>

class DbConnection;

namespace Arquivo {

// Texts the export and the import end with.
inline const QString TextoDanificado = QStringLiteral("O ficheiro encontra-se danificado, por favor tente de novo! ");
inline const QString TextoVersaoSuperior =
    QStringLiteral("O ficheiro de segurança foi criado por uma versão do aplicativo superior à sua !");
// The company stage refused: other users' saves, or another import, held the company's tables
// longer than the import waits for them.
inline const QString TextoEmpresaEmUso = QStringLiteral(
    "A empresa esteve ocupada por gravações de outros utilizadores ou por outra importação: os dados da empresa não foram "
    "importados. Por favor tente de novo!");
// How long, in all, the company stage waits for the tables it empties while saves (or another
// import) hold them; saves begun meanwhile queue behind it.
inline constexpr std::chrono::milliseconds EsperaTabelas{15000};
// Tests shorten it (EsperaTabelas puts it back).
void defineEsperaTabelas(std::chrono::milliseconds espera);
// Two imports of one company at once: the second waits up to this for the first to end, then
// runs whole.
inline constexpr std::chrono::milliseconds EsperaOutraImportacao{10 * 60 * 1000};
// The advisory turn an import takes: of the company's database, then of the configuration's stage.
inline const QString VezDaImportacao = QStringLiteral("marvolen.importacao");
// Two exports of one company that read the drivers' passwords: the second waits up to this for
// the first to end, then runs whole; after it, refused with TextoEmpresaEmExportacao.
inline constexpr std::chrono::milliseconds EsperaOutraExportacao{10 * 60 * 1000};
inline const QString TextoEmpresaEmExportacao =
    QStringLiteral("A empresa esteve ocupada por outra exportação: o ficheiro não foi criado. Por favor tente de novo!");
// The company's data is in, but the schema routine that follows failed (its report after this).
inline const QString TextoEstruturaPorActualizar =
    QStringLiteral("Os dados da empresa foram importados, mas a actualização da base de dados falhou:\r");

// False for the configuration tables that never travel (users, rights, companies, audit log,
// version stamp, the links' secrets), compared in lower case; true for every other name.
bool TabelaTransferivel(const QString &tabela);

// The code of a company database name ("Marvolen0001": "0001"), characters 9 to 12.
QString codigo(const QString &baseDadosOuFicheiro);
// The archive's name and its place in `pasta` (one trailing separator dropped).
QString nomeArquivo(const QString &baseDados);
QString caminhoArquivo(const QString &pasta, const QString &baseDados);
// Member names of the table files.
QString ficheiroConfig(const QString &tabela);
QString ficheiroEmpresa(const QString &codigo, const QString &tabela);

// Whether the destination already holds the row that `chave` names, for the four tables that
// have a test (Cambios by Codigo, Entidade and SegurancasConfigura any row, LogSegurancas by
// DataSys to the second); an error for any other table.
Result<Resposta> ExisteRegistoDestino(DbConnection &cn, const QString &tabela, const QVariant &chave);
// Adds one row of `valores` under `colunas` (the destination's names, NumRegisto never among
// them), Nulls written as Nulls. With `chaveUnica` (a column of a unique index), a row whose key
// is already there, or is being written by another session, is left as it is and nothing added.
Status CopiaRegisto(DbConnection &cn, const QString &tabela, const QStringList &colunas, const QVariantList &valores,
                    const QString &chaveUnica = {});

// Whether every member passes its test with the password (blank: none).
bool TestaZip(const QString &arquivo, const QString &password);
// Whether the archive cannot be tested without a password: protected, damaged or unreadable.
bool ZipProtegido(const QString &arquivo);

// Where one run stages its table files: a private folder (owner only), removed with the object
// on every way out.
class Estagio {
public:
    Estagio();
    Status estado() const;
    QString pasta() const { return m_dir.path(); }
    QString caminho(const QString &nome) const { return m_dir.filePath(nome); }
    // Deletes the staged files (this folder only, never the shared temporary folder's).
    void ApagaXmlTemp();

private:
    QTemporaryDir m_dir;
};

// What a long run tells: the status line and the record indicator.
class Progresso {
public:
    virtual ~Progresso() = default;
    virtual void info(const QString &texto) { (void)texto; }
    virtual void registo(const QString &texto) { (void)texto; }
};

// The entity's settings the export needs, read through the server's check of the transfer's right.
struct Entidade {
    bool existe = false;
    QString cifraZip, assinaturaZip;               // Pwd_SegurancaZip, Hsh_SegurancaZip ("" for Null)
    std::optional<QString> ftpUser, ftpPwd, ftpPath; // FtpPWD enciphered; nullopt for Null
    QString smtpLogin, smtpPassword, emailOrigem; // SMTPPassword enciphered
};
Result<Entidade> LeEntidade(DbConnection &cfg, const QString &codEmpresa);

struct Exportacao {
    QString baseDados; // the company's, "Marvolen" + code
    QString pasta;
    QString password;  // empty: no protection
    QString codEmpresa; // whose right the server checks; empty: the database's code
};
// Writes and tests the archive; its path. Errors carry the text to show.
Result<QString> Exporta(const Exportacao &e, Progresso &p);

struct Importacao {
    QString arquivo;
    QString password;  // empty: none
    QString baseDados; // the destination company's
    bool sobrepor = true; // empties ImagensOficiais first
    bool empresa = true;  // runs the company stage
};
// Reads the archive into the configuration database (merged by each table's rule) and the company
// (each table the archive carries emptied and refilled), each stage whole or not at all; every
// table file is read and checked against the destination's columns before anything changes. The
// configuration stages of two imports take turns. The company stage takes every table it empties at its start (waiting up to EsperaTabelas while
// other sessions write them, then refused, `TextoEmpresaEmUso`); the schema routine after its commit runs without a time limit,
// and its failure is the import's (`TextoEstruturaPorActualizar`, the data already in).
Status Importa(const Importacao &i, Progresso &p);

// The official images archive: one table file of the configuration table ImagensOficiais, which
// this program does not create (the installation brings it).
inline const QString ArquivoImagens = QStringLiteral("ImagensOficiaisVEK.zip");
inline const QString FicheiroImagens = QStringLiteral("ImagensOficiaisVEK.xml");
inline const QString TabelaImagens = QStringLiteral("ImagensOficiais");
// Replaces the content of ImagensOficiais on `cfg` by one row: the images file's last row, in the
// columns the file and the table share (numregisto never written; `ind` 0 unless the file gives
// it). The file is read whole before anything changes, then the table is emptied and its row
// written in one transaction; a missing, damaged or unreadable archive or file keeps the old row.
Status ImportaImagens(DbConnection &cfg, const QString &arquivo);

// ---- The copy of a company onto another server: the transfer window runs the phases in order
// and asks its questions between them; each writing phase is one transaction on the target.

// Opens `baseDados` of `servidor` with `login` and `password` (in the context's authentication
// mode): `ligacao` seconds to connect, and no limit on the statements that follow (a large table
// may take longer than any fixed limit to read or load).
Status LigaServidor(DbConnection &cn, const QString &servidor, const QString &baseDados, const QString &login,
                    const QString &password, int ligacao);
// The same on the context's server with the context's credentials (the source).
Status LigaOrigem(DbConnection &cn, const QString &baseDados, int ligacao);
// Whether the two sessions are on one server, whatever names reached it: the same cluster
// identifier (pg_control_system(), which every login may read unless an administrator revoked it).
Result<Resposta> MesmoServidor(DbConnection &a, DbConnection &b);
// Whether `baseDados` exists on `servidor`, read from its pg_database with the login given: a
// failure to connect or to read is the error, never an answer.
Result<Resposta> ExisteBaseDadosDestino(const QString &baseDados, const QString &servidor, const QString &login,
                                        const QString &password);
// The configuration tables that travel are named in turn; of them only ImagensOficiais is
// written: the target's emptied (numbering restarted) and filled with the source's rows. One
// transaction on `destino`, committed at the end; any failure rolls it back.
Status CopiaConfiguracao(DbConnection &origem, DbConnection &destino, Progresso &p);
// Every company table of the source that the target has: emptied (numbering restarted) and
// filled with the source's rows in NumRegisto order, NumRegisto left to the target, the columns
// both have. One transaction on `destino`: a refused row, a failed read or commit keeps nothing.
Status CopiaEmpresa(DbConnection &origem, DbConnection &destino, Progresso &p);

// The hand-offs to the FTP windows, filled by them; unset, they say they are not available.
struct EnvioFtp {
    QString servidor, login, password, pastaServidor, ficheiro, pastaLocal;
};
inline std::function<Status(const EnvioFtp &)> enviaFtp;
// A window's own end: the FTP client's code (a failed connect, which the window has shown, or the
// user's cancel), nothing to show again.
inline bool terminouNaJanelaFtp(const Error &e) { return e.number >= 25701 && e.number <= 25764; }
inline std::function<Status(const EnvioFtp &)> recebeFtp;
Status EnviaFtp(const EnvioFtp &e);
Status RecebeFtp(const EnvioFtp &e);

} // namespace Arquivo
