/*
 * Grades a password and shows the result on optional widgets. The grading reads the service
 * account from the user settings at each call and leaves the verdict to Passwords::Avalia; the
 * widget version fills in minima not given from the MainMod context and returns the level.
 */
#include "security/ValidadorPasswords.h"

#include "core/MainMod.h"
#include "core/Messages.h"
#include "core/UserSettings.h"
#include "security/data/Utilizadores.h"

#include <QLabel>
#include <QLineEdit>

namespace MainMod {

Passwords::Avaliacao AvaliaPassword(const QString &login, const QString &password, const Passwords::Minimos &m, bool anexaRegras)
{
    UserSettings s;
    return Passwords::Avalia(login, password, m, anexaRegras, s.value(QLatin1String(ContaServicoLoginDefinicao)).toString(),
                             s.value(QLatin1String(ContaServicoPasswordDefinicao)).toString());
}

int ValidaPassword(const QString &login, const QLineEdit *txtPassword, QLineEdit *indicador, QLabel *aviso, QString &mensagem,
                   bool anexaRegras, bool recarregaRegras, int comprimento, int maiusculas, int minusculas, int algarismos, int simbolos)
{
    // Only -1 means not given, so 0 stays a real minimum: with Pwd_CompMin at 8, passing -1 grades
    // against 8, passing 0 against 0.
    const auto ou = [](int v, qint16 contexto) { return v == -1 ? int(contexto) : v; };
    const Passwords::Minimos m{ou(comprimento, Pwd_CompMin), ou(maiusculas, Pwd_NumMai), ou(minusculas, Pwd_NumMin),
                               ou(algarismos, Pwd_NumNum), ou(simbolos, Pwd_NumEsp)};
    const QString password = txtPassword ? txtPassword->text() : QString();
    const Passwords::Avaliacao a = AvaliaPassword(login, password, m, anexaRegras);
    if (indicador) {
        indicador->setReadOnly(true);
        indicador->setFocusPolicy(Qt::NoFocus);
        // The box follows nivelIndicador, not the nivel returned at the end, so it can look strong
        // while the password is still refused.
        const Passwords::Indicador i = Passwords::indicador(a.nivelIndicador);
        indicador->setText(i.texto);
        indicador->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; color: %2; }").arg(i.fundo.name(), i.letra.name()));
    }
    if (aviso) {
        QFont f = aviso->font();
        f.setPointSize(8);
        aviso->setFont(f);
        aviso->setText(QString(a.aviso).replace(u'\r', u'\n'));
    }
    mensagem = a.mensagem;
    // Empty or all-space text gives 0 whatever the graded level; mensagem already holds the
    // grading's reason.
    if (password.trimmed().isEmpty()) return 0;
    if (recarregaRegras)
        if (Status r = LeRegrasPassword(); !r) {
            Msg::registaErro(r.error());
            mensagem = Msg::textoErro(r.error(), Msg::Forma::NumeroLinha);
            return 0;
        }
    return a.nivel;
}

} // namespace MainMod
