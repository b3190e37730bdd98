#include "db/Connection.h"

#include "core/NumerosErro.h"
#include "db/Log.h"
#include "db/Reserva.h"

#include <QAbstractEventDispatcher>
#include <QAtomicInt>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>
#include <algorithm>
#include <QTimer>
#include <chrono>
#include <libpq-fe.h>
#include <utility>
#include <vector>

std::optional<ServerAddress> ServerAddress::parse(const QString &serverText)
{
    const QString s = serverText.trimmed();
    ServerAddress a;
    if (s.compare(QStringLiteral("(local)"), Qt::CaseInsensitive) == 0) {
        a.local = true;
        return a;
    }
    if (s.isEmpty()) return std::nullopt;
    auto portOf = [](const QString &p, int &out) {
        bool ok = false;
        int v = p.toInt(&ok);
        if (!ok || v <= 0 || v > 65535) return false;
        out = v;
        return true;
    };
    if (s.startsWith(u'[')) { // [v6]:port
        const int close = s.indexOf(u']');
        if (close < 0) return std::nullopt;
        a.host = s.mid(1, close - 1);
        const QString rest = s.mid(close + 1);
        if (!rest.isEmpty() && !(rest.startsWith(u':') && portOf(rest.mid(1), a.port))) return std::nullopt;
        return a;
    }
    const int colon = s.lastIndexOf(u':');
    if (colon > 0 && s.count(u':') == 1) {
        a.host = s.left(colon);
        if (!portOf(s.mid(colon + 1), a.port)) return std::nullopt;
    } else {
        a.host = s;
    }
    if (a.host.isEmpty()) return std::nullopt;
    return a;
}

void fechaLigacao(const QString &nome)
{
    {
        QSqlDatabase d = QSqlDatabase::database(nome, false);
        if (d.isOpen()) d.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

namespace {
QAtomicInt g_counter;
QString novoNome() { return QStringLiteral("marvolen_%1").arg(g_counter.fetchAndAddRelaxed(1)); }

PGconn *sessao(const QSqlDatabase &d)
{
    if (!d.isOpen() || !d.driver()) return nullptr;
    const QVariant h = d.driver()->handle();
    if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0)) return nullptr;
    return *static_cast<PGconn *const *>(h.constData());
}

// The connection's libpq session is at rest: connected, outside any transaction.
bool emRepouso(const QSqlDatabase &d)
{
    PGconn *c = sessao(d);
    return c && PQstatus(c) == CONNECTION_OK && PQtransactionStatus(c) == PQTRANS_IDLE;
}

using Definicoes = QList<std::pair<QString, QString>>;

// What an open must match to take a connection again, and the settings its session started with.
struct Marca {
    QString chave;
    Definicoes definicoes;
};

struct Livre {
    QString nome, base;
    Marca marca;
    std::chrono::steady_clock::time_point desde;
};

// One thread's connections that the reserve may keep (by name, while open) and its idle ones,
// most recently closed last. They go with their thread.
struct Livres {
    QHash<QString, Marca> marcadas;
    std::vector<Livre> lista;
    bool agendada = false;
    ~Livres()
    {
        for (const Livre &l : lista) fechaLigacao(l.nome);
    }
    void expira()
    {
        const auto limite = std::chrono::steady_clock::now() - std::chrono::seconds(Reserva::SegundosDeEspera);
        std::erase_if(lista, [&](const Livre &l) {
            if (l.desde > limite) return false;
            fechaLigacao(l.nome);
            return true;
        });
    }
    // Closes what has waited too long even when nothing opens again: while the thread runs
    // an event loop, a timer looks once more after the wait.
    void agenda()
    {
        if (agendada || lista.empty() || !QThread::currentThread()->eventDispatcher()) return;
        agendada = true;
        QTimer::singleShot(std::chrono::seconds(Reserva::SegundosDeEspera + 1), [this] {
            agendada = false;
            expira();
            agenda();
        });
    }
};

Livres &livresDaThread()
{
    thread_local Livres l;
    return l;
}

constexpr size_t MaximoLivres = 4;

// DISCARD ALL ends what the last operation left in the session (settings, role, temporary
// tables, prepared statements, locks); then the settings of the open come back.
bool repoe(const QString &nome, const Definicoes &definicoes)
{
    QSqlDatabase d = QSqlDatabase::database(nome, false);
    QSqlQuery q(d);
    if (!q.exec(QStringLiteral("DISCARD ALL"))) return false;
    if (definicoes.isEmpty()) return true;
    QStringList chamadas;
    QVariantList valores;
    for (const auto &[n, v] : definicoes) {
        chamadas << QStringLiteral("set_config(?, ?, false)");
        valores << n << v;
    }
    return execBound(q, QStringLiteral("SELECT ") + chamadas.join(u','), valores).ok();
}

// Closes the idle connections of `base` (every one when empty); their server processes.
QStringList fecha(const QString &base)
{
    QStringList pids;
    std::erase_if(livresDaThread().lista, [&](const Livre &l) {
        if (!base.isEmpty() && l.base.compare(base, Qt::CaseInsensitive) != 0) return false;
        if (PGconn *c = sessao(QSqlDatabase::database(l.nome, false))) pids << QString::number(PQbackendPID(c));
        fechaLigacao(l.nome);
        return true;
    });
    return pids;
}
} // namespace

namespace Reserva {

namespace {
thread_local int g_permitidas = 0;
}

Permite::Permite() { ++g_permitidas; }
Permite::~Permite() { --g_permitidas; }
bool Permite::activa() { return g_permitidas > 0; }

void esquece(const QString &nome) { livresDaThread().marcadas.remove(nome); }

void marca(const QString &nome, const QString &chave)
{
    // What the driver and the opener set in the session after its start (encoding, date style,
    // messages): DISCARD ALL takes these back to the server's defaults too.
    QSqlQuery q(QSqlDatabase::database(nome, false));
    if (!q.exec(QStringLiteral("SELECT name, setting FROM pg_settings WHERE source = 'session' ORDER BY name"))) return;
    Marca m{chave, {}};
    while (q.next()) m.definicoes.append({q.value(0).toString(), q.value(1).toString()});
    livresDaThread().marcadas.insert(nome, m);
}

bool guarda(const QString &nome)
{
    Livres &l = livresDaThread();
    const auto marcada = l.marcadas.constFind(nome);
    if (marcada == l.marcadas.constEnd()) return false;
    const Marca m = *marcada;
    l.marcadas.erase(marcada);
    const QSqlDatabase d = QSqlDatabase::database(nome, false);
    if (!emRepouso(d)) return false;
    l.expira();
    if (l.lista.size() >= MaximoLivres) {
        fechaLigacao(l.lista.front().nome);
        l.lista.erase(l.lista.begin());
    }
    l.lista.push_back({nome, d.databaseName(), m, std::chrono::steady_clock::now()});
    l.agenda();
    return true;
}

QString toma(const QString &chave, const QString &password)
{
    Livres &l = livresDaThread();
    l.expira();
    for (auto i = l.lista.rbegin(); i != l.lista.rend(); ++i) {
        if (i->marca.chave != chave || QSqlDatabase::database(i->nome, false).password() != password) continue;
        Livre livre = std::move(*i);
        l.lista.erase(std::next(i).base());
        if (repoe(livre.nome, livre.marca.definicoes)) {
            l.marcadas.insert(livre.nome, livre.marca);
            return livre.nome;
        }
        // A session the server ended meanwhile, or one that cannot be reset: closed.
        fechaLigacao(livre.nome);
        return QString();
    }
    return QString();
}

void esvazia(const QString &base) { (void)fecha(base); }

void esvaziaEEspera(DbConnection &cn, const QString &base)
{
    const QStringList pids = fecha(base);
    if (pids.isEmpty()) return;
    const QString sql = QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ANY (string_to_array(?, ',')::int[])");
    for (int i = 0; i < 100; ++i) {
        QSqlQuery q = cn.query();
        if (!execBound(q, sql, {pids.join(u',')}) || !q.next() || q.value(0).toInt() == 0) return;
        QThread::msleep(10);
    }
}

int livres() { return int(livresDaThread().lista.size()); }

} // namespace Reserva

DbConnection::DbConnection() : m_name(novoNome()) {}

DbConnection::~DbConnection() { close(); }

DbConnection::DbConnection(DbConnection &&other) noexcept
    : m_name(std::move(other.m_name)), m_thread(std::exchange(other.m_thread, nullptr))
{
    other.m_name.clear();
}

DbConnection &DbConnection::operator=(DbConnection &&other) noexcept
{
    if (this != &other) {
        close();
        m_name = std::move(other.m_name);
        m_thread = std::exchange(other.m_thread, nullptr);
        other.m_name.clear();
    }
    return *this;
}

bool DbConnection::naSuaThread() const
{
    if (!m_thread || m_thread == QThread::currentThread()) return true;
    // Qt's driver is not safe across threads; a stop here would lose the user's unsaved work,
    // so the operation fails and says why.
    qCCritical(lcDb) << "connection" << m_name << "used on a thread other than the one that opened it";
    return false;
}

bool DbConnection::isOpen() const { return db().isOpen(); }

void DbConnection::close()
{
    if (m_name.isEmpty() || !QSqlDatabase::contains(m_name)) return;
    if (!naSuaThread()) return; // closing it here would destroy its driver on the wrong thread
    m_thread = nullptr;
    if (Reserva::guarda(m_name))
        m_name = novoNome(); // the idle reserve has it now
    else
        fechaLigacao(m_name);
}

QSqlDatabase DbConnection::db() const
{
    if (m_name.isEmpty() || !QSqlDatabase::contains(m_name) || !naSuaThread()) return QSqlDatabase();
    return QSqlDatabase::database(m_name, false);
}

QSqlQuery DbConnection::query() const
{
    QSqlQuery q(db());
    q.setForwardOnly(false);
    return q;
}

QString DbConnection::databaseName() const { return db().databaseName(); }

QString DbConnection::connectionText() const
{
    const QSqlDatabase d = db();
    if (!d.isValid()) return QString();
    return QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 %5")
        .arg(d.hostName())
        .arg(d.port())
        .arg(d.databaseName(), d.userName(), d.connectOptions());
}

Error sqlErrorDeEstado(const QString &sqlstate, const QString &text)
{
    Error out;
    static const QRegularExpression code(QStringLiteral("^[0-9A-Z]{5}$"));
    if (code.match(sqlstate).hasMatch()) {
        // The server's own numbering of its five-character codes.
        qint32 n = 0;
        for (int i = 0; i < 5; ++i) n += ((sqlstate[i].unicode() - '0') & 0x3F) << (6 * i);
        out.number = n;
        out.text = QStringLiteral("[%1] ").arg(sqlstate);
    } else {
        out.number = ErrorBox::FalhaGeral; // unspecified failure
    }
    out.text += text;
    return out;
}

// The server's main message, without the severity word, the code the driver adds and the DETAIL,
// HINT and CONTEXT lines (where in a function, which statement) that only the log needs. A refused
// privilege the server words in its own language is said in the program's; a message a function
// of the program raised is already in them.
QString mensagemDoServidor(const QString &texto, const QString &sqlstate)
{
    static const QRegularExpression gravidade(QStringLiteral("^(ERROR|FATAL|PANIC|ERRO):\\s+"));
    static const QRegularExpression codigo(QStringLiteral("\\s*\\([0-9A-Z]{5}\\)\\s*$"));
    QString m = texto.section(u'\n', 0, 0).trimmed();
    m.remove(gravidade);
    if (!sqlstate.isEmpty() && m.startsWith(sqlstate + u':')) m = m.mid(sqlstate.size() + 1).trimmed();
    m.remove(codigo);
    const bool doPrograma = texto.contains(QLatin1String(" at RAISE"));
    if (sqlstate == u"42501" && !doPrograma)
        return QStringLiteral("Não tem permissão para esta operação nesta base de dados!");
    // Two sessions each waiting for the other, a wait for another's lock that ran out, or the
    // session's time limit reached (most often waiting for another's lock: the program cancels
    // nothing itself): the transaction was undone whole.
    if ((sqlstate == u"40P01" || sqlstate == u"55P03") && !doPrograma) return TextoOcupado;
    if (sqlstate == u"57014" && !doPrograma) return TextoTempoEsgotado;
    // Without its code when the driver's result lost it (the session's messages not yet verbose).
    if (sqlstate == u"25P03" || (sqlstate.isEmpty() && m.contains(QLatin1String("idle-in-transaction timeout")))) return TextoSessaoInactiva;
    return m.isEmpty() ? texto : m;
}

namespace {

// The server's code of the error. A statement libpq runs whole (Qt's PREPARE) answers the last of
// its results: when the session ended, libpq's own "connection closed" one, without the code the
// server sent before it. The text keeps that code on its first line (`mensagensComCodigo`).
QString codigoDoServidor(const QSqlError &e, const QString &texto)
{
    if (!e.nativeErrorCode().isEmpty()) return e.nativeErrorCode();
    static const QRegularExpression naPrimeiraLinha(QStringLiteral("^(?:ERROR|FATAL|PANIC|ERRO):\\s+([0-9A-Z]{5}):\\s"));
    const QRegularExpressionMatch m = naPrimeiraLinha.match(texto);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The session's messages name their code ("FATAL:  57P01: ..."), whichever of its results libpq
// hands back.
void mensagensComCodigo(const QSqlDriver *driver)
{
    const QVariant h = driver->handle();
    if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0)) return;
    if (PGconn *c = *static_cast<PGconn *const *>(h.constData())) PQsetErrorVerbosity(c, PQERRORS_VERBOSE);
}

} // namespace

Error sqlError(const QSqlError &e, const QString &statement, const std::source_location &loc)
{
    QString text = e.databaseText().trimmed();
    if (text.isEmpty()) text = e.text().trimmed();
    if (text.isEmpty()) text = e.driverText().trimmed();
    const QString estado = codigoDoServidor(e, text);
    const QString mostrado = mensagemDoServidor(text, estado);
    Error out = sqlErrorDeEstado(estado, mostrado);
    out.detail = statement;
    if (mostrado != text) {
        // The server's own words for the log; its DETAIL lines may quote a row's values.
        QStringList linhas = text.split(u'\n');
        linhas.removeIf([](const QString &l) { return l.startsWith(QLatin1String("DETAIL:")) || l.startsWith(QLatin1String("LOCATION:")); });
        qCWarning(lcDb).noquote() << "server:" << linhas.join(u'\n');
    }
    return out.at(loc);
}
Error sqlError(const QSqlQuery &q, const std::source_location &loc) { return sqlError(q.lastError(), q.lastQuery(), loc); }

bool eDuplicado(const Error &e)
{
    static const qint32 numeros[] = {sqlErrorDeEstado(QStringLiteral("23505"), QString()).number,
                                     sqlErrorDeEstado(QStringLiteral("42710"), QString()).number,
                                     sqlErrorDeEstado(QStringLiteral("42P04"), QString()).number};
    return std::find(std::begin(numeros), std::end(numeros), e.number) != std::end(numeros);
}

Status ligacaoAberta(const QSqlQuery &q, const QString &sql, const std::source_location &loc)
{
    if (!q.driver() || !q.driver()->isOpen())
        return Error{ErrorBox::FalhaGeral, QStringLiteral("A ligação à base de dados não está aberta"), sql}.at(loc);
    mensagensComCodigo(q.driver());
    return {};
}

Status execBound(QSqlQuery &q, const QString &sql, const QVariantList &values, const std::source_location &loc)
{
    if (Status s = ligacaoAberta(q, sql, loc); !s) return s;
    // The server prepares only plain queries; statements without values (DDL) run as they are.
    if (values.isEmpty()) {
        if (!q.exec(sql)) return sqlError(q.lastError(), sql, loc);
        return {};
    }
    if (!q.prepare(sql)) return sqlError(q.lastError(), sql, loc);
    for (const QVariant &v : values) q.addBindValue(v);
    if (!q.exec()) return sqlError(q.lastError(), sql, loc);
    return {};
}

bool nomeSqlValido(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}
