#pragma once
// A company code turned into the connection text of its database, by the sibling product's
// company directory (FirmasVek, company/DadosFirmas.h) in the database that ConnectionString
// reaches. The texts keep the directory's own form; Ligacao gives the same in parts, ready to
// open. No other window calls it.
#include "company/data/DadosFirmas.h"
#include "core/Result.h"

#include <QString>
#include <optional>

class CMultiEmpresa {
public:
    // What a company's database is reached with: server, database, login and clear password.
    struct Ligacao {
        QString servidor, baseDados, login, password;
    };

    // Does nothing and answers 0.
    qint32 SelecionarEmpresa(bool blnShowMenu);

    // The deciphered password of the last SQL company CreateConnection resolved.
    QString Pwd() const { return m_pwd; }

    // The directory's connection text (company/DadosFirmas.h, Firmas::LeConexao); set before any lookup.
    QString ConnectionString() const { return m_connectionString; }
    void setConnectionString(const QString &texto) { m_connectionString = texto; }

    // Nothing assigns them: always empty.
    QString ConnectionStringSelecionada1() const { return {}; }
    QString ConnectionStringSelecionada2() const { return {}; }

    // The company's connection text: the Jet form with the file path for tipodb "MDB" (exactly),
    // otherwise the SQL form with login, database and server (never the password, which goes to
    // Pwd); "" for a code the directory does not hold. A failure, or a value holding ";" (it would
    // add parts of its own to the text), is shown (number, carriage return, text; no icon) and
    // gives "", leaving Pwd as it was.
    QString CreateConnection(const QString &codigo);
    // The company's name for an SQL company; "" for a Jet company, a code not held, or after a
    // failure shown as above.
    QString FindEmpresa(const QString &codigo);

    // The parts CreateConnection's SQL text names, with the password deciphered; nullopt for a
    // code not held or a Jet company. Nothing is shown and Pwd is left alone.
    Result<std::optional<Ligacao>> LigacaoEmpresa(const QString &codigo) const;

    static inline const QString TextoJet = QStringLiteral("Provider=Microsoft.Jet.OLEDB.3.51;Persist Security Info=False;Data Source=");
    static inline const QString TextoSql = QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=False;User ID=");

private:
    Result<std::optional<Firmas::Firma>> le(const QString &codigo) const;
    QString m_pwd, m_connectionString;
};
