#include "security/ServidoresRegistados.h"

#include "core/MainMod.h"
#include "core/NumerosErro.h"
#include "core/UserSettings.h"

#include <QFile>

namespace MainMod {

namespace {

QString chave(const char *valor, int n)
{
    return ProgramName + QStringLiteral("/RegServers/") + QLatin1String(valor) + QString::number(n);
}

// The settings may hold other secrets under the registry cipher: this user's eyes only.
void soDoUtilizador(UserSettings &s)
{
    s.sync();
    QFile::setPermissions(s.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

ServidorRegistado le(const UserSettings &s, int n)
{
    ServidorRegistado r;
    r.numero = n;
    r.servidor = s.value(chave("Server", n)).toString();
    r.modoAuth = s.value(chave("ModoAuth", n)).toString().toInt();
    r.login = s.value(chave("Login", n)).toString();
    return r;
}

// Only the server's name: most numbers are free, and a free one needs no other lookup.
bool livre(const UserSettings &s, int n) { return s.value(chave("Server", n)).toString().isEmpty(); }

} // namespace

ServidorRegistado LeServidorRegistado(int n) { return le(UserSettings(), n); }

void GravaServidorRegistado(int n, const QString &servidor, int modoAuth, const QString &login)
{
    if (n < 1 || n > MaxServidoresRegistados) return;
    UserSettings s;
    // A password kept by an earlier version goes in any case.
    s.remove(chave("Pwd", n));
    if (servidor.isEmpty()) {
        for (const char *v : {"Server", "ModoAuth", "Login"}) s.remove(chave(v, n));
    } else {
        s.setValue(chave("Server", n), servidor);
        s.setValue(chave("ModoAuth", n), QString::number(modoAuth));
        s.setValue(chave("Login", n), login);
    }
    soDoUtilizador(s);
}

QList<ServidorRegistado> ServidoresRegistados()
{
    // One reading of the settings for every number (opened once per number, they were a good
    // part of the program's start).
    const UserSettings s;
    QList<ServidorRegistado> out;
    for (int n = 1; n <= MaxServidoresRegistados; ++n)
        if (!livre(s, n)) out << le(s, n);
    return out;
}

Result<int> NumeroLivre()
{
    const UserSettings s;
    for (int n = 1; n <= MaxServidoresRegistados; ++n)
        if (livre(s, n)) return n;
    return Error{ErrorBox::FalhaGeral, TextoMaxServidores()};
}

QString TextoMaxServidores() { return QStringLiteral("Não é possível registar mais de %1 servidores!").arg(MaxServidoresRegistados); }

bool MigraServidorAnterior()
{
    UserSettings s;
    const QString feita = ProgramName + QStringLiteral("/RegServers/JaConverteuModoAuth");
    if (s.value(feita, QStringLiteral("0")).toString().toInt() != 0) return false;
    s.setValue(feita, QStringLiteral("1"));
    QString grupo = s.value(QLatin1String(VersaoAnteriorDefinicao)).toString();
    if (grupo.isEmpty()) grupo = QString::fromLatin1(VersaoAnteriorPadrao);
    const auto antigo = [&](const char *v) { return s.value(grupo + u'/' + QLatin1String(v)).toString(); };
    const bool windows = antigo("optWinAut").compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    GravaServidorRegistado(1, antigo("txtServerSQL"), windows ? 1 : 0, windows ? QString() : antigo("txtLoginSQL"));
    return true;
}

} // namespace MainMod
