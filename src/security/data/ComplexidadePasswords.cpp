/*
 * Reads and writes the password rules and the backup files' password kept in the Entidade row with
 * the lowest NumRegisto. Le first finds out what the login may do and fetches the secret only when
 * it may read it. Grava enciphers and signs the password before opening its transaction, so a
 * failure there touches no row, then locks or adds the row, updates it and commits.
 */
#include "security/data/ComplexidadePasswords.h"

#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Transacao.h"
#include "db/Assinatura.h"
#include "security/data/CifraRegisto.h"

#include <QVariant>

namespace ComplexidadePasswords {

Result<Lidas> Le(DbConnection &cfg)
{
    const Result<Definicoes> regras = Utilizadores::LeRegras(cfg);
    if (!regras) return regras.error();
    Lidas l{*regras, {}};
    // Each privilege becomes one digit, joined into a two-character text: "10" means the password
    // can be read but the rules cannot be written.
    const Result<QString> direitos = Execucao::valorUnico(
        cfg, QStringLiteral("SELECT concat(has_column_privilege('entidade', 'pwd_segurancazip', 'SELECT')::int, "
                            "has_table_privilege('entidade', 'UPDATE')::int)"));
    if (!direitos) return direitos.error();
    l.passwordLegivel = direitos->startsWith(u'1');
    l.gravavel = direitos->endsWith(u'1');
    // Leaving here matters: the server would refuse the next SELECT to a login without the column
    // privilege, and the rules already read would be lost to an error.
    if (!l.passwordLegivel) return l;
    const Result<std::optional<QString>> cifra =
        Execucao::primeiroValor(cfg, QStringLiteral("SELECT Pwd_SegurancaZip FROM Entidade ORDER BY NumRegisto LIMIT 1"));
    if (!cifra) return cifra.error();
    if (cifra->has_value() && !(**cifra).trimmed().isEmpty()) {
        // Left empty so that the cipher takes its default key, as Grava does when it enciphers.
        QString chave;
        const Result<QString> claro = MainMod::DesencriptaBlowfish((**cifra).trimmed(), chave);
        if (!claro) return claro.error();
        l.passwordZip = *claro;
    }
    return l;
}

Status Grava(DbConnection &cfg, const Definicoes &d, const std::optional<QString> &passwordZip)
{
    // A blank password is kept as empty texts, not as Nulls.
    QString cifra = QStringLiteral(""), assinatura = QStringLiteral("");
    if (passwordZip && !passwordZip->trimmed().isEmpty()) {
        QString chave;
        cifra = MainMod::EncriptaBlowfish(*passwordZip, chave);
        // The password is not blank here, so an empty cipher can only mean failure; storing it
        // would wipe the kept password.
        if (cifra.isEmpty()) return Execucao::falha(QStringLiteral("Não foi possível cifrar a password dos ficheiros de segurança"));
        const Result<QString> a = MainMod::AssinaTexto(*passwordZip);
        if (!a) return a.error();
        assinatura = *a;
    }
    Transacao t(cfg);
    if (!t) return t.status();
    // The one row, locked while it is written.
    const Result<std::optional<QString>> linha =
        Execucao::primeiroValor(cfg, QStringLiteral("SELECT NumRegisto FROM Entidade ORDER BY NumRegisto LIMIT 1 FOR UPDATE"));
    if (!linha) return linha.error();
    if (!linha->has_value())
        if (Status s = Execucao::executa(cfg, QStringLiteral("INSERT INTO Entidade (Pwd_CompMin) VALUES (0)")); !s) return s;
    // The order follows the SET list below, since the values are bound by position.
    const QVariantList valores{d.minimos.comprimento, d.minimos.maiusculas, d.minimos.minusculas, d.minimos.algarismos,
                               d.minimos.simbolos,    d.expiraDias,         d.expiraObriga ? 1 : 0};
    // Looked up again by each UPDATE, so that it also finds a row the INSERT above has just added.
    const QString numero = QStringLiteral("(SELECT NumRegisto FROM Entidade ORDER BY NumRegisto LIMIT 1)");
    if (Status s = Execucao::executa(cfg, QStringLiteral("UPDATE Entidade SET Pwd_CompMin = ?, Pwd_NumMai = ?, Pwd_NumMin = ?, Pwd_NumNum = ?, "
                                                         "Pwd_NumEsp = ?, Pwd_Expira = ?, Pwd_ExpiraObriga = ? WHERE NumRegisto = ") + numero,
                                     valores);
        !s)
        return s;
    // No value leaves the stored password and signature untouched; a blank one overwrites both
    // with empty texts.
    if (passwordZip)
        if (Status s = Execucao::executa(cfg, QStringLiteral("UPDATE Entidade SET Pwd_SegurancaZip = ?, Hsh_SegurancaZip = ? WHERE NumRegisto = ") + numero,
                                         {cifra, assinatura});
            !s)
            return s;
    return t.commit();
}

} // namespace ComplexidadePasswords
