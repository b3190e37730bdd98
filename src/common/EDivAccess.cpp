// Access rights: keys of the program, its windows and their buttons, per user and company,
// in table Acessos of the configuration database. No row allows; a row with Value 0 refuses.
#include "common/EDiv.h"

#include "common/Log.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/Acessos.h"
#include "ui/CursorEspera.h"

#include <QSettings>
#include <QWidget>

namespace {

QString g_supervisor;
bool g_supervisorLido = false;

// Administrators pass every check: the right comes from the user's record, never from a name.
Result<Resposta> passaSempre(DbConnection &cn, const QString &uID)
{
    const QString sup = EDiv.SupervisorLogin();
    if (!sup.isEmpty() && QString::compare(sup, uID.trimmed(), Qt::CaseInsensitive) == 0) return Resposta::Sim;
    return Acessos::Administrador(cn, uID);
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

Result<Resposta> CEDiv::PodeAceder(DbConnection &cn, const QString &uID, const QString &Empresa, const QString &appName,
                                   const QString &frmName, const QString &ctrlName)
{
    LeSettings();
    const Result<Resposta> admin = passaSempre(cn, uID);
    if (!admin || *admin == Resposta::Sim) return admin;
    const auto v = Acessos::Valor(cn, uID, appName + frmName + ctrlName, Empresa);
    if (!v) return v.error();
    if (!v->has_value()) return Resposta::Sim;
    const QVariant &value = **v;
    return resposta(value.isNull() || value.toInt() != 0);
}

bool CEDiv::AccCheckAcesso(DbConnection &cn, const QString &uID, const QString &Empresa, const QString &appName,
                           const QString &frmName, const QString &ctrlName, Error *erro)
{
    const Result<Resposta> r = PodeAceder(cn, uID, Empresa, appName, frmName, ctrlName);
    if (!r && erro) *erro = r.error();
    return r && *r == Resposta::Sim;
}

bool CEDiv::AccCheckUtilizApp(DbConnection &cn, const QString &uID, const QString &Empresa)
{
    const Result<Resposta> r = PodeEntrarNaEmpresa(cn, uID, Empresa);
    if (r) return *r == Resposta::Sim;
    Msg::erro(r.error(), Msg::Forma::NumeroTraco, {.titulo = QStringLiteral("AccCheckUtilizApp")});
    return false;
}

Result<Resposta> CEDiv::PodeEntrarNaEmpresa(DbConnection &cn, const QString &uID, const QString &Empresa)
{
    const Result<Resposta> admin = passaSempre(cn, uID);
    if (!admin) return admin.error();
    if (*admin == Resposta::Sim) return Resposta::Sim;
    QString empresa = Empresa;
    const Result<qint16> independente = Acessos::Independente(cn, Empresa.isEmpty() ? MainMod::CodEmpresa : Empresa);
    if (!independente) return independente.error();
    if (*independente == 0) {
        const Result<QString> principal = Acessos::EmpresaPrincipal(cn);
        if (!principal) return principal.error();
        if (!principal->trimmed().isEmpty()) empresa = principal->trimmed();
    }
    const auto v = Acessos::Valor(cn, uID, MainMod::ProgramName, empresa);
    if (!v) return v.error();
    // Unlike the other checks, no row refuses here; so does a row without a value.
    return resposta(v->has_value() && !(**v).isNull() && (**v).toInt() != 0);
}

Result<QString> CEDiv::GetAcessoPrincipal(DbConnection &cn) { return Acessos::EmpresaPrincipal(cn); }

Result<qint16> CEDiv::GetAcessoIndependente(DbConnection &cn, const QString &Empresa)
{
    return Acessos::Independente(cn, Empresa.isEmpty() ? MainMod::CodEmpresa : Empresa);
}

Status CEDiv::AccCreateAPP(DbConnection &cn, const QString &uID, const QString &Empresa)
{
    return Acessos::CriaAplicacao(cn, uID, Empresa, MainMod::ProgramName);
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
    QList<Acessos::Linha> botoes;
    for (QWidget *w : frmForm.findChildren<QWidget *>()) {
        const QString nome = w->objectName();
        QString caption = w->property("text").toString().trimmed();
        caption.remove(u'&');
        caption = caption.trimmed();
        if (botaoComChave(nome, caption)) botoes.append({chaveJanela + nome, chaveJanela, janela, nome, CapForm, caption});
    }
    // A window that cannot be registered stays out of the catalogue and the run goes on.
    if (Status s = Acessos::RegistaJanela(cn, uID, Empresa, {chaveJanela, chaveJanela, janela, QString(), CapForm, QString()},
                                          ok ? std::optional<int>(valorJanela) : std::nullopt, botoes);
        !s)
        qCWarning(lcCommon) << "access registration of" << janela << "failed:" << s.error().number << s.error().text;
    ++MainMod::ContadorAcessos;
}

bool CEDiv::AccCopiaAcessosBase(DbConnection &cn, const QString &uID, const QString &Empresa, bool SoSenaoExiste)
{
    Result<Acessos::Copia> r = [&] {
        CursorEspera espera;
        return Acessos::CopiaBase(cn, uID, Empresa, SoSenaoExiste);
    }();
    if (!r) {
        Msg::erro(r.error(), Msg::Forma::NumeroLinha, {.icone = Msg::Icon::None, .antes = QStringLiteral("AccCopiaAcessosBase.")});
        return false;
    }
    if (*r == Acessos::Copia::SemBase) {
        Msg::box(QStringLiteral("Não Há Acessos Base Definidos !\rOs Acessos base tem que ser criados pelo Administrador do "
                                "sistema, no Menu de utilitários"),
                 Msg::Buttons::Ok, Msg::Icon::Information);
        return false;
    }
    return true;
}

Status CEDiv::AccApagaTodososAcessos(DbConnection &cn, const QString &strUtilizador, const QString &Empresa)
{
    if (strUtilizador != u"TODOS") return Acessos::Apaga(cn, strUtilizador, Empresa);
    if (Empresa == u"TODOS") return Acessos::ApagaTudo(cn);
    return Acessos::ApagaEmpresa(cn, Empresa);
}
