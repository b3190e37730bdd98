// Access rights: keys of the program, its windows and their buttons, per user and company,
// in table Acessos of the configuration database. No row allows; a row with Value 0 refuses.
#include "common/EDiv.h"

#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/Connection.h"

#include <QGuiApplication>
#include <QSettings>
#include <QSqlQuery>
#include <QWidget>

namespace {

const QString UtilizadorBase = QStringLiteral("XX");
const QString EmpresaBase = QStringLiteral("XXXX");

QString g_supervisor;
bool g_supervisorLido = false;

class CursorEspera {
public:
    CursorEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QGuiApplication::restoreOverrideCursor(); }
};

// Administrators pass every check: the right comes from the user's record, never from a name.
Result<Resposta> passaSempre(DbConnection &cn, const QString &uID)
{
    const QString sup = EDiv.SupervisorLogin();
    if (!sup.isEmpty() && QString::compare(sup, uID.trimmed(), Qt::CaseInsensitive) == 0) return Resposta::Sim;
    QSqlQuery q = cn.query();
    if (Status s = execBound(q, QStringLiteral("SELECT AdminTasks FROM UserManagement WHERE LoginName = ? ORDER BY NumRegisto LIMIT 1"), {uID}); !s)
        return s.error();
    return resposta(q.next() && !q.value(0).isNull() && q.value(0).toInt() != 0);
}

// The first row of the key for the user and company: std::nullopt when there is none.
Result<std::optional<QVariant>> valorDaChave(DbConnection &cn, const QString &uID, const QString &chave, const QString &empresa)
{
    QSqlQuery q = cn.query();
    if (Status s = execBound(q, QStringLiteral("SELECT Value FROM Acessos WHERE Utilizador = ? AND Chave = ? AND Empresa = ? "
                                               "ORDER BY NumRegisto LIMIT 1"),
                             {uID, chave, empresa});
        !s)
        return s.error();
    if (!q.next()) return std::optional<QVariant>();
    return std::optional<QVariant>(q.value(0));
}

struct Linha {
    QString chave, chave1, form, ctrl, caption, ctrlCap;
};

Status insere(DbConnection &cn, const QString &uID, const QString &empresa, const QVariant &valor, const Linha &l)
{
    QSqlQuery q = cn.query();
    return execBound(q, QStringLiteral("INSERT INTO Acessos (Utilizador, Chave, Value, Chave1, Form, Ctrl, Caption, CtrlCap, Empresa) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {uID, l.chave, valor, l.chave1, l.form, l.ctrl, l.caption, l.ctrlCap, empresa});
}

// A window or button row: its captions refreshed when it exists (its Value stays), else added.
void registaLinha(DbConnection &cn, const QString &uID, const QString &empresa, const QVariant &valorNovo, const Linha &l, bool botao)
{
    QSqlQuery q = cn.query();
    const Status s = botao ? execBound(q, QStringLiteral("UPDATE Acessos SET Caption = ?, CtrlCap = ? WHERE Chave = ? AND Utilizador = ? AND Empresa = ?"),
                                       {l.caption, l.ctrlCap, l.chave, uID, empresa})
                           : execBound(q, QStringLiteral("UPDATE Acessos SET Caption = ? WHERE Chave = ? AND Utilizador = ? AND Empresa = ?"),
                                       {l.caption, l.chave, uID, empresa});
    if (s && q.numRowsAffected() == 0 && valorNovo.isValid()) (void)insere(cn, uID, empresa, valorNovo, l);
}

// Close, cancel, back and exit buttons, navigation buttons, the yes/no buttons of
// confirmations and buttons without a caption are never keys.
bool botaoComChave(const QString &nome, const QString &caption)
{
    if (!nome.startsWith(QStringLiteral("cmd"), Qt::CaseInsensitive)) return false;
    const QString c = caption.trimmed().toUpper();
    if (c.isEmpty()) return false;
    for (const char *p : {"FECHA", "CANCEL", "VOLTA", "SAI"})
        if (c.startsWith(QLatin1String(p))) return false;
    if (caption.startsWith(u'<') || caption.startsWith(u'>') || caption.startsWith(u'.')) return false;
    return nome != u"cmdSim" && nome != u"cmdNao";
}

QString texto(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

QString CEDiv::SupervisorLogin()
{
    if (!g_supervisorLido) {
        // Machine-wide, so that no user can name himself in his own settings.
        QSettings s(QSettings::IniFormat, QSettings::SystemScope, MainMod::ProductPrefix, MainMod::ProductPrefix);
        g_supervisor = s.value(QStringLiteral("Acessos/Supervisor")).toString().trimmed();
        g_supervisorLido = true;
    }
    return g_supervisor;
}

void CEDiv::SetSupervisorLogin(const QString &login)
{
    g_supervisor = login.trimmed();
    g_supervisorLido = true;
}

bool CEDiv::AccCheckAcesso(DbConnection &cn, const QString &uID, const QString &Empresa, const QString &appName,
                           const QString &frmName, const QString &ctrlName, Error *erro)
{
    LeSettings();
    const Result<Resposta> admin = passaSempre(cn, uID);
    if (!admin) {
        if (erro) *erro = admin.error();
        return false;
    }
    if (*admin == Resposta::Sim) return true;
    const auto v = valorDaChave(cn, uID, appName + frmName + ctrlName, Empresa);
    if (!v) {
        if (erro) *erro = v.error();
        return false;
    }
    if (!v->has_value()) return true;
    const QVariant &value = **v;
    return value.isNull() || value.toInt() != 0;
}

bool CEDiv::AccCheckUtilizApp(DbConnection &cn, const QString &uID, const QString &Empresa)
{
    auto falha = [](const Error &e) {
        Msg::box(QString::number(e.number) + QStringLiteral(" - ") + e.text, Msg::Buttons::Ok, Msg::Icon::Critical,
                 QStringLiteral("AccCheckUtilizApp"));
        return false;
    };
    const Result<Resposta> admin = passaSempre(cn, uID);
    if (!admin) return falha(admin.error());
    if (*admin == Resposta::Sim) return true;
    QString empresa = Empresa;
    if (GetAcessoIndependente(cn, Empresa) == 0) {
        const Result<QString> principal = GetAcessoPrincipal(cn);
        if (!principal) return falha(principal.error());
        if (!principal->trimmed().isEmpty()) empresa = principal->trimmed();
    }
    const auto v = valorDaChave(cn, uID, MainMod::ProgramName, empresa);
    if (!v) return falha(v.error());
    // Unlike the other checks, no row refuses here; so does a row without a value.
    return v->has_value() && !(**v).isNull() && (**v).toInt() != 0;
}

Result<QString> CEDiv::GetAcessoPrincipal(DbConnection &cn)
{
    QSqlQuery q = cn.query();
    // Several marked: the last one counts.
    if (Status s = execBound(q, QStringLiteral("SELECT Codigo FROM Empresas WHERE AcessoPrincipal = ? ORDER BY NumRegisto DESC LIMIT 1"), {1}); !s)
        return s.error();
    return q.next() ? texto(q.value(0)) : QString();
}

qint16 CEDiv::GetAcessoIndependente(DbConnection &cn, const QString &Empresa)
{
    QSqlQuery q = cn.query();
    const QString empresa = Empresa.isEmpty() ? MainMod::CodEmpresa : Empresa;
    if (!execBound(q, QStringLiteral("SELECT AcessoIndependente FROM Empresas WHERE Codigo = ? ORDER BY NumRegisto DESC LIMIT 1"), {empresa}) ||
        !q.next())
        return 0;
    return qint16(q.value(0).toInt());
}

Status CEDiv::AccCreateAPP(DbConnection &cn, const QString &uID, const QString &Empresa)
{
    const QString app = MainMod::ProgramName;
    const auto v = valorDaChave(cn, uID, app, Empresa);
    if (!v) return v.error();
    if (v->has_value()) return {};
    return insere(cn, uID, Empresa, 0, {app, app, QString(), QString(), QString(), QString()});
}

void CEDiv::AccGetBotoes(DbConnection &cn, const QString &Empresa, const QString &uID, QWidget &frmForm, QString &CapForm,
                         const QString &strNew)
{
    const QString app = MainMod::ProgramName;
    const QString janela = frmForm.objectName().isEmpty() ? QString::fromLatin1(frmForm.metaObject()->className()) : frmForm.objectName();
    if (CapForm.isEmpty()) CapForm = frmForm.windowTitle();
    const QString chaveJanela = app + janela;

    bool ok = false;
    const int valorJanela = strNew.trimmed().toInt(&ok);
    registaLinha(cn, uID, Empresa, ok ? QVariant(valorJanela) : QVariant(), {chaveJanela, chaveJanela, janela, QString(), CapForm, QString()}, false);

    for (QWidget *w : frmForm.findChildren<QWidget *>()) {
        const QString nome = w->objectName();
        QString caption = w->property("text").toString().trimmed();
        caption.remove(u'&');
        caption = caption.trimmed();
        if (!botaoComChave(nome, caption)) continue;
        registaLinha(cn, uID, Empresa, 1, {chaveJanela + nome, chaveJanela, janela, nome, CapForm, caption}, true);
    }
    ++MainMod::ContadorAcessos;
}

void CEDiv::AccCopiaAcessosBase(DbConnection &cn, const QString &uID, const QString &Empresa, bool SoSenaoExiste)
{
    auto falha = [](const Error &e) {
        Msg::box(QStringLiteral("AccCopiaAcessosBase.\r") + QString::number(e.number) + u'\r' + e.text);
    };
    QSqlQuery base = cn.query();
    if (Status s = execBound(base, QStringLiteral("SELECT Chave, Chave1, Form, Ctrl, Caption, CtrlCap FROM Acessos "
                                                  "WHERE Empresa = ? AND Utilizador = ? ORDER BY NumRegisto"),
                             {EmpresaBase, UtilizadorBase});
        !s)
        return falha(s.error());
    if (base.size() == 0) {
        Msg::box(QStringLiteral("Não Há Acessos Base Definidos !\rOs Acessos base tem que ser criados pelo Administrador do "
                                "sistema, no Menu de utilitários"),
                 Msg::Buttons::Ok, Msg::Icon::Information);
        return;
    }
    CursorEspera espera;
    while (base.next()) {
        const Linha l{texto(base.value(0)), texto(base.value(1)), texto(base.value(2)),
                      texto(base.value(3)), texto(base.value(4)), texto(base.value(5))};
        QSqlQuery q = cn.query();
        if (Status s = execBound(q, QStringLiteral("SELECT Form FROM Acessos WHERE Chave = ? AND Utilizador = ? AND Empresa = ? "
                                                   "ORDER BY NumRegisto LIMIT 1"),
                                 {l.chave, uID, Empresa});
            !s)
            return falha(s.error());
        if (!q.next()) {
            if (Status s = insere(cn, uID, Empresa, 1, l); !s) return falha(s.error());
            continue;
        }
        if (SoSenaoExiste) break;
        if (texto(q.value(0)).trimmed().isEmpty()) continue; // the application row keeps what it has
        QSqlQuery u = cn.query();
        if (Status s = execBound(u, QStringLiteral("UPDATE Acessos SET Caption = ?, CtrlCap = ? WHERE Chave = ? AND Utilizador = ? AND Empresa = ?"),
                                 {l.caption, l.ctrlCap, l.chave, uID, Empresa});
            !s)
            return falha(s.error());
    }
}

Status CEDiv::AccApagaTodososAcessos(DbConnection &cn, const QString &strUtilizador, const QString &Empresa)
{
    QSqlQuery q = cn.query();
    if (strUtilizador != u"TODOS")
        return execBound(q, QStringLiteral("DELETE FROM Acessos WHERE Utilizador = ? AND Empresa = ?"), {strUtilizador, Empresa});
    if (Empresa == u"TODOS") return execBound(q, QStringLiteral("DELETE FROM Acessos"));
    return execBound(q, QStringLiteral("DELETE FROM Acessos WHERE Empresa = ?"), {Empresa});
}
