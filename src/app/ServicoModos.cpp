#include "app/ServicoModos.h"

#include "backup/Arquivo.h"
#include "common/EDiv.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "db/CSql.h"
#include "db/Catalogo.h"
#include "db/Lista.h"
#include "db/Papeis.h"
#include "db/VekDBase.h"
#include "db/Versao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>
#include <optional>
#include <iostream>
#include <string>

namespace App {

std::optional<ComandoServico> LeComandoServico(const QString &linha)
{
    const QString texto = linha.trimmed();
    if (!texto.startsWith(SeparadorServico)) return std::nullopt;
    const QStringList campos = texto.mid(SeparadorServico.size()).split(SeparadorServico);
    auto campo = [&](int n) { return n <= campos.size() ? campos[n - 1] : QString(); };
    ComandoServico c;
    c.modo = campo(1).toUpper();
    c.servidor = campo(2);
    bool ok = false;
    const int autenticacao = campo(3).trimmed().toInt(&ok);
    c.autenticacao = ok ? autenticacao : 0;
    c.login = campo(4);
    c.password = campo(5);
    c.baseDados = campo(6);
    return c;
}

ConsolaServico ConsolaServico::doProcesso()
{
    ConsolaServico c;
    c.erro = [](const QString &linha) {
        std::fprintf(stderr, "%s\n", linha.toLocal8Bit().constData());
        std::fflush(stderr);
    };
    c.leEntrada = []() -> std::optional<QString> {
        // A line of at most LimitePassword bytes: an endless input without a line end is refused.
        std::string linha;
        for (int ch = std::cin.get(); ch != EOF && ch != '\n'; ch = std::cin.get()) {
            if (linha.size() >= std::size_t(LimitePassword)) return std::nullopt;
            linha += char(ch);
        }
        if (linha.empty() && std::cin.eof()) return std::nullopt;
        return QString::fromLocal8Bit(linha).remove(u'\r');
    };
    c.pastaPrograma = QCoreApplication::applicationDirPath();
    if (!c.pastaPrograma.endsWith(u'/')) c.pastaPrograma += u'/';
    c.nomePrograma = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return c;
}

namespace {

using Saida = SaidaServico;

// The password of field 5: kept off the command line where the caller can ("-" standard input,
// "@file" the file's first line); "@@" stands for a password that itself begins with "@".
std::optional<QString> lePassword(const QString &campo, const ConsolaServico &consola)
{
    if (campo == u"-") {
        const std::optional<QString> linha = consola.leEntrada ? consola.leEntrada() : std::nullopt;
        if (!linha) consola.erro(QStringLiteral("Não foi possível ler a password da entrada padrão"));
        return linha;
    }
    if (campo.startsWith(QStringLiteral("@@"))) return campo.mid(1);
    if (campo.startsWith(u'@')) {
        QFile f(campo.mid(1));
        // A device or a pipe could give no end (or no line) at all: only a file is read.
        if (!QFileInfo(f.fileName()).isFile()) {
            consola.erro(QStringLiteral("Não foi possível ler a password de %1: não é um ficheiro").arg(f.fileName()));
            return std::nullopt;
        }
        if (!f.open(QIODevice::ReadOnly)) {
            consola.erro(QStringLiteral("Não foi possível ler a password de %1: %2").arg(f.fileName(), f.errorString()));
            return std::nullopt;
        }
        QByteArray linha = f.readLine(LimitePassword + 2);
        if (linha.size() > LimitePassword && !linha.endsWith('\n')) {
            consola.erro(QStringLiteral("Não foi possível ler a password de %1: a primeira linha passa de %2 bytes")
                             .arg(f.fileName())
                             .arg(LimitePassword));
            return std::nullopt;
        }
        while (linha.endsWith('\n') || linha.endsWith('\r')) linha.chop(1);
        return QString::fromUtf8(linha);
    }
    return campo;
}

struct Alvo {
    QString nome;
    bool configuracao = false;
    QString codigo; // a company's
};

// The context's login: the one given, or the login of the moment that works for a superuser.
Status abreComoContexto(DbConnection &cn, const ComandoServico &c, const QString &baseDados)
{
    const Autenticacao modo = MainMod::AutenticacaoWindows ? Autenticacao::Sistema : Autenticacao::Senha;
    return Sql.CreateDBConnection(cn, c.servidor, baseDados, MainMod::UID, MainMod::PWD, 120, modo);
}

// A database that is not the program's (another owner than its roles and logins) is told and left as it is.
bool doPrograma(DbConnection &servidor, const QString &nome, const ConsolaServico &consola)
{
    const Result<Resposta> r = Papeis::BaseDoPrograma(servidor, nome);
    if (!r) consola.erro(QStringLiteral("%1: %2").arg(nome, r.error().text));
    else if (*r == Resposta::Nao) consola.erro(QStringLiteral("%1: a base de dados não pertence ao programa; não foi alterada").arg(nome));
    return r && *r == Resposta::Sim;
}

// "ACT_DB": the configuration database and the companies registered in it, or the one of them
// named in field 6. A database of the server that is not one of these is never touched, whatever
// its name.
Saida actualizaBasesDados(const ComandoServico &c, const ConsolaServico &consola)
{
    auto abre = [&](DbConnection &cn, const QString &baseDados) { return abreComoContexto(cn, c, baseDados); };

    // Declared first, so that it outlives the login of the moment, which it drops.
    DbConnection servidor;
    if (Status s = abre(servidor, QStringLiteral("postgres")); !s) {
        consola.erro(QStringLiteral("%1: %2").arg(c.servidor, s.error().text));
        return Saida::ServidorInacessivel;
    }
    QSet<QString> existentes;
    const Result<Resposta> superutilizador = Papeis::SuperutilizadorSoCatalogo(servidor);
    {
        Status s = superutilizador ? Execucao::percorre(servidor, SqlStatement{QStringLiteral("SELECT datname FROM pg_catalog.pg_database"), {}}, {},
                                                        [&existentes](const Linha &l) -> Status {
                                                            existentes.insert(l.texto(QStringLiteral("datname")));
                                                            return {};
                                                        })
                                   : Status(superutilizador.error());
        if (!s) {
            consola.erro(QStringLiteral("%1: %2").arg(c.servidor, s.error().text));
            return Saida::ServidorInacessivel;
        }
    }

    const QString config = MainMod::ConfigDatabase.toLower();
    if (!existentes.contains(config)) {
        consola.erro(QStringLiteral("%1: a base de dados de configuração não existe no servidor").arg(MainMod::ConfigDatabase));
        return Saida::Falhou;
    }
    if (!doPrograma(servidor, MainMod::ConfigDatabase, consola)) return Saida::Falhou;
    // The superuser does the roles and the login functions; the rest runs as a login of the
    // moment, so that nothing an administrator left in a database runs with the superuser's powers.
    std::optional<Papeis::Delegado> delegado;
    if (*superutilizador == Resposta::Sim) {
        Status s;
        {
            DbConnection suConfig;
            s = abre(suConfig, config);
            if (s) s = Papeis::EsquemaLogins(suConfig);
        }
        if (s) {
            delegado.emplace(servidor, c.servidor);
            s = delegado->estado();
        }
        if (s) s = delegado->prepara(config, true);
        if (!s) {
            consola.erro(QStringLiteral("%1: %2").arg(MainMod::ConfigDatabase, s.error().text));
            return Saida::Falhou;
        }
    }
    QList<Alvo> alvos{{MainMod::ConfigDatabase, true, QString()}};
    {
        DbConnection cfg;
        if (const Status aberta = abre(cfg, config); !aberta) {
            // The server answered but refused this login on the configuration database.
            consola.erro(QStringLiteral("%1: %2").arg(MainMod::ConfigDatabase, aberta.error().text));
            return Saida::ServidorInacessivel;
        }
        const Result<const Catalogo::Tabela *> empresas = Catalogo::configuracao().procura(QStringLiteral("Empresas"));
        const Status s = !empresas ? Status(empresas.error())
                                   : Execucao::percorre(cfg, **empresas, {QStringLiteral("Codigo")}, QStringLiteral(" ORDER BY Codigo"), {},
                                                        [&alvos](const Linha &l) -> Status {
                                                            const QString codigo = l.texto(QStringLiteral("Codigo")).trimmed();
                                                            alvos.append({MainMod::ProductPrefix + codigo, false, codigo});
                                                            return {};
                                                        });
        if (!s) {
            consola.erro(QStringLiteral("%1: %2").arg(MainMod::ConfigDatabase, s.error().text));
            return Saida::Falhou;
        }
    }
    if (!c.baseDados.isEmpty()) {
        QList<Alvo> escolhido;
        for (const Alvo &a : alvos)
            if (a.nome.compare(c.baseDados, Qt::CaseInsensitive) == 0) escolhido = {a};
        if (escolhido.isEmpty()) {
            consola.erro(QStringLiteral("%1: não é uma base de dados do programa; não foi alterada").arg(c.baseDados));
            return Saida::ArgumentosInvalidos;
        }
        alvos = escolhido;
    }

    Saida saida = Saida::Sucesso;
    for (const Alvo &a : alvos) {
        const QString nome = a.nome.toLower();
        if (!nomeSqlValido(nome)) {
            consola.erro(QStringLiteral("%1: nome de base de dados inválido; não foi alterada").arg(a.nome));
            saida = Saida::Falhou;
            continue;
        }
        if (!existentes.contains(nome)) {
            consola.erro(QStringLiteral("%1: a empresa está registada mas a base de dados não existe").arg(a.nome));
            saida = Saida::Falhou;
            continue;
        }
        if (!a.configuracao && !doPrograma(servidor, a.nome, consola)) {
            saida = Saida::Falhou;
            continue;
        }
        DbConnection cn;
        Status aberta = delegado && !a.configuracao ? delegado->prepara(nome, false) : Status();
        if (aberta) aberta = abre(cn, nome);
        if (Status s = aberta; !s) {
            consola.erro(QStringLiteral("%1: %2").arg(a.nome, s.error().text));
            saida = Saida::Falhou;
            continue;
        }
        if (!a.configuracao) MainMod::BaseDadosEmpresa = a.nome;
        const VekDBase::Relatorio r = VekDBase::Actualiza_BaseDados(cn, a.configuracao, a.configuracao ? QString() : a.nome, false);
        consola.erro(a.nome + QStringLiteral(": ") + QString(r.texto()).replace(u'\r', QStringLiteral("; ")));
        if (!r.ok()) saida = Saida::Falhou;
        if (r.ok() && !a.configuracao) {
            DbConnection cfg;
            Status s = abre(cfg, config);
            if (s) s = VekDBase::MudaSegredosLigacao(cfg, cn, a.codigo);
            if (!s) {
                consola.erro(QStringLiteral("%1: %2").arg(a.nome, s.error().text));
                saida = Saida::Falhou;
            }
        }
    }
    return saida;
}

// "ACT_CHK": an empty file in the program's folder named by the program and its version, so that
// an installer can tell which version is there.
Saida escreveMarcador(const ConsolaServico &consola)
{
    const MainMod::NumerosVersao v = MainMod::VersaoPrograma();
    const QString nome = consola.pastaPrograma + consola.nomePrograma + EDiv.Zerar(QString::number(v.maior), 2)
                         + EDiv.Zerar(QString::number(v.menor), 2) + EDiv.Zerar(QString::number(v.revisao), 3)
                         + QStringLiteral(".txt");
    QFile f(nome);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        consola.erro(QStringLiteral("%1: %2").arg(nome, f.errorString()));
        return Saida::Falhou;
    }
    f.close();
    return Saida::Sucesso;
}

// "ACT_IMG": the official images archive of the program's folder into the configuration
// database, as the import window's "Importar" does it, without a window. The table is the
// installation's, which an administrator may own or hang code on: given the server's superuser,
// the import runs as a login of the moment, never in the superuser's session.
Saida importaImagens(const ComandoServico &c, const ConsolaServico &consola)
{
    const QString arquivo = consola.pastaPrograma + Arquivo::ArquivoImagens;
    const auto semLigacao = [&](const Error &e) {
        consola.erro(QStringLiteral("%1: %2").arg(c.servidor, Msg::textoErro(e, Msg::Forma::NumeroTraco)));
        return Saida::ServidorInacessivel;
    };
    // Declared first, so that it outlives the login of the moment, which it drops.
    DbConnection servidor;
    if (Status s = abreComoContexto(servidor, c, QStringLiteral("postgres")); !s) return semLigacao(s.error());
    const Result<Resposta> superutilizador = Papeis::SuperutilizadorSoCatalogo(servidor);
    if (!superutilizador) return semLigacao(superutilizador.error());
    std::optional<Papeis::Delegado> delegado;
    if (*superutilizador == Resposta::Sim) {
        delegado.emplace(servidor, c.servidor);
        if (Status s = delegado->estado(); !s) {
            consola.erro(QStringLiteral("%1: %2").arg(MainMod::ConfigDatabase, Msg::textoErro(s.error(), Msg::Forma::NumeroTraco)));
            return Saida::Falhou;
        }
    }
    DbConnection cfg;
    if (Status s = MainMod::LigaConfig(cfg); !s) return semLigacao(s.error());
    if (Status s = Arquivo::ImportaImagens(cfg, arquivo); !s) {
        consola.erro(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(arquivo), Msg::textoErro(s.error(), Msg::Forma::NumeroTraco)));
        return Saida::Falhou;
    }
    return Saida::Sucesso;
}

} // namespace

} // namespace App

namespace MainMod {

std::optional<int> ExecutaComando(const QString &linha, const App::ConsolaServico &consola)
{
    using App::SaidaServico;
    const std::optional<App::ComandoServico> c = App::LeComandoServico(linha);
    if (!c) return std::nullopt;

    Servidor = c->servidor;
    UID = c->login;
    AutenticacaoWindows = c->autenticacao == 1;
    AcertaLocale();

    SaidaServico saida = SaidaServico::ArgumentosInvalidos;
    const bool comServidor = c->modo == u"ACT_DB" || c->modo == u"ACT_IMG";
    if (comServidor && c->servidor.trimmed().isEmpty()) {
        consola.erro(QStringLiteral("%1: falta o servidor").arg(c->modo));
    } else if (comServidor) {
        // The operating system's user needs no password, so none is read for it.
        const std::optional<QString> password = AutenticacaoWindows ? QString() : App::lePassword(c->password, consola);
        if (password) {
            PWD = *password;
            saida = c->modo == u"ACT_DB" ? App::actualizaBasesDados(*c, consola) : App::importaImagens(*c, consola);
        }
    } else if (c->modo == u"ACT_CHK") {
        saida = App::escreveMarcador(consola);
    } else {
        consola.erro(QStringLiteral("Modo de serviço desconhecido: \"%1\" (ACT_DB, ACT_CHK ou ACT_IMG)").arg(c->modo));
    }
    return int(saida);
}

} // namespace MainMod
