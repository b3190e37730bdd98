#include "backup/Arquivo.h"
#include "backup/ArquivoTabelas.h"

#include "backup/TabelaXml.h"
#include "backup/Zip.h"
#include "core/ErrorBox.h"
#include "core/MainMod.h"
#include "core/Windows.h"
#include "db/Catalogo.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/LocksTabelas.h"
#include "db/Libpq.h"
#include "db/Openers.h"
#include "db/Papeis.h"
#include "db/PasswordsCondutores.h"
#include "db/Transacao.h"
#include "db/VekDBase.h"
#include "db/UmRegisto.h"
#include "db/Versao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QVariant>

#include <algorithm>
#include <optional>
#include <utility>

namespace Arquivo {

namespace Tabelas {

bool identificador(const QString &n)
{
    static const QRegularExpression re(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    return re.match(n).hasMatch();
}

// The tables of the database on `cn` and their columns, in the server's order, by the names the
// program declares (the server keeps them in lower case).
Result<QList<TabelaBD>> tabelas(DbConnection &cn, Catalogo::Base base)
{
    const Catalogo::Esquema &esquema = Catalogo::de(base);
    QList<TabelaBD> out;
    const Status lida = Execucao::percorre(cn, SqlStatement{QStringLiteral(
        "SELECT c.relname::text AS tabela, a.attname::text AS coluna, t.typname::text AS tipo, "
        "CASE WHEN t.typname IN ('varchar', 'bpchar') AND a.atttypmod > 4 THEN a.atttypmod - 4 ELSE 0 END AS largura, "
        "CASE WHEN t.typname = 'numeric' AND a.atttypmod > 4 THEN ((a.atttypmod - 4) >> 16) & 65535 ELSE 0 END AS precisao, "
        "CASE WHEN t.typname = 'numeric' AND a.atttypmod > 4 THEN (a.atttypmod - 4) & 65535 ELSE 0 END AS decimais, "
        "has_column_privilege(c.oid, a.attnum, 'SELECT') AS legivel, format_type(a.atttypid, a.atttypmod) AS formato "
        "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace AND n.nspname = 'public' "
        "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
        "JOIN pg_type t ON t.oid = a.atttypid WHERE c.relkind IN ('r', 'p') ORDER BY c.relname, a.attnum"), {}}, {},
        [&](const Linha &r) -> Status {
        const QString tabela = r.texto(QStringLiteral("tabela")), coluna = r.texto(QStringLiteral("coluna"));
        if (!identificador(tabela) || !identificador(coluna)) return {}; // no table of the program
        if (out.isEmpty() || out.last().nome.compare(tabela, Qt::CaseInsensitive) != 0) {
            const Catalogo::Tabela *t = esquema.tabela(tabela);
            out.append(TabelaBD{t ? t->nome : tabela, {}});
        }
        const Catalogo::Tabela *t = esquema.tabela(tabela);
        const Catalogo::Coluna *c = t ? t->coluna(coluna) : nullptr;
        out.last().colunas.append(ColunaBD{c ? c->nome : coluna, r.texto(QStringLiteral("tipo")), r.valor(QStringLiteral("largura")).toInt(),
                                           r.valor(QStringLiteral("precisao")).toInt(), r.valor(QStringLiteral("decimais")).toInt(),
                                           r.valor(QStringLiteral("legivel")).toBool(), r.texto(QStringLiteral("formato"))});
        return {};
    });
    if (!lida) return lida.error();
    return out;
}

// The settings every read and load of a run works under: values in the forms the table files keep.
Status formasDeTexto(DbConnection &cn)
{
    for (const char *s : {"SET LOCAL DateStyle = 'ISO, YMD'", "SET LOCAL bytea_output = 'hex'", "SET LOCAL extra_float_digits = 1",
                          "SET LOCAL IntervalStyle = 'postgres'"})
        if (Status st = Execucao::executa(cn, QLatin1String(s)); !st) return st;
    return {};
}

// The database brought to the program's schema (every step guarded: the routine never fails as a
// whole), then its tables as they stand.
Result<QList<TabelaBD>> actualizaELista(DbConnection &cn, bool configuracao, const QString &baseDados)
{
    (void)VekDBase::Actualiza_BaseDados(cn, configuracao, baseDados, false);
    return tabelas(cn, configuracao ? Catalogo::Base::Configuracao : Catalogo::Base::Empresa);
}

// One snapshot for every table an export reads. Read-only unless a one-time key is used in it
// (its use is recorded by the company's function).
Status instantaneo(DbConnection &cn, bool usaChave)
{
    if (Status s = Execucao::executa(cn, usaChave ? QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ")
                                                  : QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
        !s)
        return s;
    return formasDeTexto(cn);
}

Error comLigacao(const QString &texto, const Error &e)
{
    return Error(e.number, texto + u'\r' + QString::number(e.number) + u'\r' + e.text, e.detail, e.where);
}

Status esvaziaECarrega(DbConnection &cn, const QString &tabela, const std::function<Status()> &carga)
{
    if (Status s = Execucao::executa(cn, QStringLiteral("TRUNCATE TABLE %1 RESTART IDENTITY").arg(tabela)); !s) return s;
    if (!carga) return {};
    // Each index kept up row by row costs the load several times a sorted build (text keys under
    // the database's collation above all). Those a constraint needs stay: keys are still checked
    // as rows come, and a foreign key may lean on them.
    Result<Libpq::Linhas> indices = Libpq::consulta(
        cn, QStringLiteral("SELECT i.indexrelid::pg_catalog.regclass::text, pg_catalog.pg_get_indexdef(i.indexrelid) "
                           "FROM pg_catalog.pg_index i WHERE i.indrelid = ?::text::pg_catalog.regclass "
                           "AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_constraint c WHERE c.conindid = i.indexrelid) "
                           "ORDER BY i.indexrelid"),
        {tabela});
    if (!indices) return indices.error();
    QStringList nomes, definicoes;
    for (int i = 0; i < indices->quantas(); ++i) {
        nomes << QString::fromUtf8(indices->valor(i, 0));
        definicoes << QString::fromUtf8(indices->valor(i, 1));
    }
    if (!nomes.isEmpty())
        if (Status s = Execucao::executa(cn, QStringLiteral("DROP INDEX ") + nomes.join(QStringLiteral(", "))); !s) return s;
    if (Status s = carga(); !s) return s;
    // The server's own definitions: the same names, columns and conditions as before.
    for (const QString &d : definicoes)
        if (Status s = Execucao::executa(cn, d); !s) return s;
    return {};
}

} // namespace Tabelas

namespace {

using namespace Tabelas;

// Writes the table's rows as its member, deflated into `ficheiro` while the rows come: the columns
// the session may read, or every column when a definer function reads them. A table the session
// may read none of travels not at all (nullopt).
Result<std::optional<Zip::Membro>> escreveTabela(DbConnection &cn, const TabelaBD &t, const QString &fonte, const QVariantList &valores,
                                                 bool todas, const QString &nome, const QString &ficheiro,
                                                 const QHash<QString, QString> &qualificadas = {})
{
    QList<TabelaXml::Coluna> colunas;
    QStringList nomes, definicoes;
    for (const ColunaBD &c : t.colunas) {
        if (!todas && !c.legivel) continue;
        TabelaXml::Coluna x;
        x.nome = c.nome;
        x.tipo = TabelaXml::tipoDoServidor(c.udt);
        x.largura = c.largura;
        x.precisao = c.precisao;
        x.escala = c.escala;
        colunas << x;
        nomes << (qualificadas.isEmpty() ? c.nome : qualificadas.value(c.nome.toLower(), QStringLiteral("t.") + c.nome));
        definicoes << c.nome + u' ' + c.tipoSql;
    }
    if (nomes.isEmpty()) return std::optional<Zip::Membro>();
    Zip::Compressor f(ficheiro);
    TabelaXml::Escritor w(&f);
    w.inicia(colunas);
    const QString sql = fonte.startsWith(u"LEFT JOIN")
                            ? QStringLiteral("SELECT %1 FROM %2 t %3 ORDER BY t.NumRegisto").arg(nomes.join(QStringLiteral(", ")), t.nome, fonte)
                        : fonte.isEmpty()
                            ? QStringLiteral("SELECT %1 FROM %2%3").arg(nomes.join(QStringLiteral(", ")), t.nome,
                                                                       t.coluna(QStringLiteral("NumRegisto")) ? QStringLiteral(" ORDER BY NumRegisto")
                                                                                                              : QString())
                            : QStringLiteral("SELECT %1 FROM %2 AS t(%3)").arg(nomes.join(QStringLiteral(", ")), fonte, definicoes.join(QStringLiteral(", ")));
    const qsizetype n = colunas.size();
    Result<qint64> lidas = Libpq::percorre(cn, sql, valores, [&](const Libpq::LinhaLida &l) -> Status {
        w.comecaLinha();
        for (int i = 0; i < n; ++i)
            if (!l.nulo(i)) w.valor(i, l.bytes(i));
        w.terminaLinha();
        return {};
    });
    if (!lidas) return lidas.error();
    const Status escrito = w.termina();
    Result<Zip::Comprimido> comprimido = f.termina();
    if (!escrito) return escrito.error();
    if (!comprimido) return comprimido.error();
    return std::optional<Zip::Membro>(Zip::Membro{nome, ficheiro, *comprimido});
}

// The table as it travels. The links' old password columns of ParamGeral never do (the links'
// secrets stay with each installation); `trazidas` come through a definer function. Any other
// column the session may not read stops the export, named, rather than leave the archive short of it unsaid.
Result<TabelaBD> queViaja(const TabelaBD &t, const QStringList &trazidas = {})
{
    const QStringList fora = t.nome.compare(u"ParamGeral", Qt::CaseInsensitive) == 0 ? Papeis::ColunasEscondidas(t.nome) : QStringList();
    TabelaBD out{t.nome, {}};
    QStringList ilegiveis;
    for (const ColunaBD &c : t.colunas) {
        if (fora.contains(c.nome.toLower()) && !trazidas.contains(c.nome.toLower())) continue;
        if (!c.legivel && !trazidas.contains(c.nome.toLower())) ilegiveis << t.nome + u'.' + c.nome;
        out.colunas << c;
    }
    if (!ilegiveis.isEmpty() && ilegiveis.size() < t.colunas.size())
        return Error(ErrorBox::PermissaoNegada,
                     QStringLiteral("A exportação não pode ler as colunas %1: o ficheiro não se cria sem elas.").arg(ilegiveis.join(QStringLiteral(", "))));
    return out;
}

// The staged files by their names in lower case.
QHash<QString, QString> porNome(const Estagio &e, const QStringList &nomes)
{
    QHash<QString, QString> out;
    for (const QString &n : nomes) out.insert(n.toLower(), e.caminho(n));
    return out;
}

// A table file read through, checked against the destination's columns: its columns by the
// destination's names (NumRegisto apart, which is never written back).
struct Ficheiro {
    QString caminho;
    const TabelaBD *destino = nullptr;
};

Error naFicheiro(const Error &e, const QString &caminho)
{
    return Error(e.number, e.text + QStringLiteral(" (") + QFileInfo(caminho).fileName() + u')', e.detail, e.where);
}

// A table file opened and its columns matched to the destination's (every one must be there, or,
// with `soComuns`, those that are not are passed over); each row's values by destination column,
// NumRegisto left out (never written back).
class LeituraFicheiro {
public:
    explicit LeituraFicheiro(const Ficheiro &f, bool soComuns = false) : m_f(f), m_soComuns(soComuns), m_in(f.caminho), m_r(&m_in) {}
    Status abre()
    {
        if (!m_in.open(QIODevice::ReadOnly)) return naFicheiro(Error(ErrorBox::FicheiroNaoEncontrado, m_in.errorString()), m_f.caminho);
        if (Status s = m_r.abre(); !s) return naFicheiro(s.error(), m_f.caminho);
        for (int i = 0; i < m_r.colunas().size(); ++i) {
            const ColunaBD *c = m_f.destino->coluna(m_r.colunas()[i].nome);
            if (!c && m_soComuns) continue;
            if (!c)
                return naFicheiro(Error(ErrorBox::FicheiroExportacaoInvalido,
                                        QStringLiteral("Ficheiro de tabela inválido: a coluna %1 não existe em %2")
                                            .arg(m_r.colunas()[i].nome, m_f.destino->nome)),
                                  m_f.caminho);
            if (c->nome.compare(u"NumRegisto", Qt::CaseInsensitive) == 0) continue;
            m_indices << i;
            m_colunas << c->nome;
        }
        return {};
    }
    const QStringList &colunas() const { return m_colunas; }
    Result<TabelaXml::Leitor::Proxima> proxima(QVariantList &valores)
    {
        Result<TabelaXml::Leitor::Proxima> p = m_r.proxima(m_linha);
        if (!p) return naFicheiro(p.error(), m_f.caminho);
        valores.clear();
        if (*p == TabelaXml::Leitor::Proxima::Linha)
            for (int i : m_indices) valores << m_linha[i];
        return p;
    }

private:
    const Ficheiro &m_f;
    bool m_soComuns;
    QFile m_in;
    TabelaXml::Leitor m_r;
    QList<int> m_indices;
    QStringList m_colunas;
    QVariantList m_linha;
};

// Reads the whole file with `cada` for each row; the destination's column names in `colunas`.
Status leFicheiro(const Ficheiro &f, QStringList *colunas, const std::function<Status(const QVariantList &)> &cada)
{
    LeituraFicheiro l(f);
    if (Status s = l.abre(); !s) return s;
    if (colunas) *colunas = l.colunas();
    QVariantList valores;
    for (;;) {
        Result<TabelaXml::Leitor::Proxima> p = l.proxima(valores);
        if (!p) return p.error();
        if (*p == TabelaXml::Leitor::Proxima::Fim) return {};
        if (cada)
            if (Status s = cada(valores); !s) return s;
    }
}

} // namespace

bool TabelaTransferivel(const QString &tabela)
{
    static const QStringList fora{QStringLiteral("admins"),        QStringLiteral("acessos"),        QStringLiteral("empresas"),
                                  QStringLiteral("loggeral"),      QStringLiteral("usersempresas"),  QStringLiteral("usermanagement"),
                                  QStringLiteral("userdatabases"), QStringLiteral("actualiza"),   QStringLiteral("segredosligacao"),
                                  QStringLiteral("chavesempresa")};
    return !fora.contains(tabela.toLower());
}

QString codigo(const QString &nome) { return nome.mid(8, 4); }
QString nomeArquivo(const QString &baseDados) { return MainMod::ProductPrefix + codigo(baseDados) + QStringLiteral(".Zip"); }
QString caminhoArquivo(const QString &pasta, const QString &baseDados)
{
    QString p = pasta;
    if (p.endsWith(u'/') || p.endsWith(u'\\')) p.chop(1);
    return p + u'/' + nomeArquivo(baseDados);
}
QString ficheiroConfig(const QString &tabela) { return QStringLiteral("MarvolenConfig") + tabela + QStringLiteral(".xml"); }
QString ficheiroEmpresa(const QString &cod, const QString &tabela) { return MainMod::ProductPrefix + cod + tabela + QStringLiteral(".xml"); }

bool TestaZip(const QString &arquivo, const QString &password) { return Zip::testa(arquivo, password) == 0; }
bool ZipProtegido(const QString &arquivo) { return Zip::testa(arquivo, QString()) != 0; }

Estagio::Estagio() : m_dir(QDir(QDir::tempPath()).filePath(QStringLiteral("marvolen-arquivo-XXXXXX"))) {}

Status Estagio::estado() const
{
    if (m_dir.isValid()) return {};
    return Error(ErrorBox::PermissaoNegada, QStringLiteral("Não foi possível criar a pasta temporária: ") + m_dir.errorString());
}

void Estagio::ApagaXmlTemp()
{
    if (!m_dir.isValid()) return;
    QDir d(m_dir.path());
    for (const QString &n : d.entryList(QDir::Files | QDir::Hidden | QDir::System)) d.remove(n);
}

Result<Entidade> LeEntidade(DbConnection &cfg, const QString &codEmpresa)
{
    // The definer function's record, read under the table's own columns.
    const Result<QString> registo = Execucao::valorUnico(
        cfg, QStringLiteral("SELECT string_agg(attname || ' ' || format_type(atttypid, atttypmod), ', ' ORDER BY attnum) FROM pg_attribute "
                            "WHERE attrelid = 'public.entidade'::regclass AND attnum > 0 AND NOT attisdropped"));
    if (!registo) return registo.error();
    // Each column named once: the statement's list and the reader come from the same pairs.
    static const std::pair<const char *, QString Entidade::*> textos[] = {
        {"Pwd_SegurancaZip", &Entidade::cifraZip}, {"Hsh_SegurancaZip", &Entidade::assinaturaZip}, {"SMTPLogin", &Entidade::smtpLogin},
        {"SMTPPassword", &Entidade::smtpPassword}, {"EmailOrigem", &Entidade::emailOrigem}};
    static const std::pair<const char *, std::optional<QString> Entidade::*> opcionais[] = {
        {"FtpUser", &Entidade::ftpUser}, {"FtpPWD", &Entidade::ftpPwd}, {"FTPPath", &Entidade::ftpPath}};
    QStringList colunas;
    for (const auto &[coluna, membro] : textos) colunas << QLatin1String(coluna);
    for (const auto &[coluna, membro] : opcionais) colunas << QLatin1String(coluna);
    const Result<std::optional<Entidade>> e = Execucao::primeiro<Entidade>(
        cfg, QStringLiteral("SELECT %1 FROM ArquivoEntidade(?) AS t(%2) LIMIT 1").arg(colunas.join(QStringLiteral(", ")), *registo), {codEmpresa},
        [](const Execucao::Registo &r) {
            Entidade l;
            l.existe = true;
            r.textos(l, textos);
            for (const auto &[coluna, membro] : opcionais) {
                const QVariant v = r.value(QLatin1String(coluna));
                l.*membro = v.isNull() ? std::optional<QString>() : v.toString();
            }
            return l;
        });
    if (!e) return e.error();
    return e->value_or(Entidade{});
}

Result<QString> Exporta(const Exportacao &e, Progresso &p)
{
    Estagio estagio;
    if (Status s = estagio.estado(); !s) return s.error();
    const QString cod = codigo(e.baseDados);
    QList<Zip::Membro> membros;

    p.info(QStringLiteral("Verificando Base de Dados Origem"));
    p.info(QStringLiteral("Abrindo Conecções na Origem"));
    {
        DbConnection cfg;
        if (Status s = MainMod::LigaConfig(cfg); !s) return comLigacao(QStringLiteral("Erro ao tentar Abrir a B.Dados Origem (MarvolenConfig)"), s.error());
        Result<QList<TabelaBD>> ts = actualizaELista(cfg, true, QString());
        if (!ts) return ts.error();
        Transacao t(cfg);
        if (!t) return t.status().error();
        if (Status s = instantaneo(cfg, false); !s) return s.error();
        for (const TabelaBD &tb : *ts) {
            if (!TabelaTransferivel(tb.nome)) continue;
            p.info(QStringLiteral("Copiando Dados da Tabela (") + tb.nome + u')');
            const bool doDono = tb.nome.compare(u"Entidade", Qt::CaseInsensitive) == 0 ||
                                tb.nome.compare(u"LogSegurancas", Qt::CaseInsensitive) == 0;
            const QString nome = ficheiroConfig(tb.nome);
            if (!doDono && std::none_of(tb.colunas.cbegin(), tb.colunas.cend(), [](const ColunaBD &c) { return c.legivel; })) continue;
            const Result<TabelaBD> viaja = doDono ? Result<TabelaBD>(tb) : queViaja(tb);
            if (!viaja) return viaja.error();
            Result<std::optional<Zip::Membro>> m =
                escreveTabela(cfg, *viaja, doDono ? QStringLiteral("Arquivo%1(?)").arg(tb.nome) : QString(),
                              doDono ? QVariantList{e.codEmpresa.isEmpty() ? cod : e.codEmpresa} : QVariantList{}, doDono, nome, estagio.caminho(nome));
            if (!m) return m.error();
            if (*m) membros << **m;
        }
    }
    {
        DbConnection cn;
        if (Status s = MainMod::LigaGeral(cn, e.baseDados); !s) return comLigacao(QStringLiteral("Erro ao tentar Abrir a B.Dados Origem"), s.error());
        Result<QList<TabelaBD>> ts = actualizaELista(cn, false, e.baseDados);
        if (!ts) return ts.error();
        // The drivers' hashes the session may not read come through the server's check of the right.
        QString chaveCondutores;
        for (const TabelaBD &tb : *ts) {
            const ColunaBD *c = tb.nome.compare(u"TabCondutores", Qt::CaseInsensitive) == 0 ? tb.coluna(QStringLiteral("Password")) : nullptr;
            if (!c || c->legivel) continue;
            DbConnection cfg;
            if (Status s = MainMod::LigaConfig(cfg); !s) return comLigacao(QStringLiteral("Erro ao tentar Abrir a B.Dados Origem (MarvolenConfig)"), s.error());
            Result<QString> chave =
                PasswordsCondutores::chave(cfg, e.codEmpresa.isEmpty() ? cod : e.codEmpresa, e.baseDados, QStringLiteral("transferencia"));
            if (!chave) return chave.error();
            chaveCondutores = *chave;
        }
        // An export that uses a key takes the keys' turn as its snapshot begins, waiting for
        // another's use to end: its own use must find the version row as its snapshot saw it.
        std::optional<Transacao> t;
        if (!chaveCondutores.isEmpty()) {
            if (Status s = PasswordsCondutores::tomaVez(cn, chaveCondutores, QStringLiteral("transferencia"), EsperaOutraExportacao, t,
                                                        [&] { return instantaneo(cn, true); });
                !s)
                return s.error().number == sqlErrorDeEstado(QStringLiteral("55P03"), QString()).number
                           ? Error(s.error().number, TextoEmpresaEmExportacao, s.error().text)
                           : s.error();
        } else {
            t.emplace(cn);
            if (!*t) return t->status().error();
            if (Status s = instantaneo(cn, false); !s) return s.error();
        }
        for (const TabelaBD &tb : *ts) {
            if (tb.nome.compare(u"DTPROPERTIES", Qt::CaseInsensitive) == 0) continue;
            p.info(QStringLiteral("Copiando Dados da Tabela (") + tb.nome + u')');
            const QString nome = ficheiroEmpresa(cod, tb.nome);
            if (std::none_of(tb.colunas.cbegin(), tb.colunas.cend(), [](const ColunaBD &c) { return c.legivel; })) continue;
            const bool comChave = !chaveCondutores.isEmpty() && tb.nome.compare(u"TabCondutores", Qt::CaseInsensitive) == 0;
            const Result<TabelaBD> viaja = queViaja(tb, comChave ? QStringList{QStringLiteral("password")} : QStringList{});
            if (!viaja) return viaja.error();
            Result<std::optional<Zip::Membro>> m =
                comChave ? escreveTabela(cn, *viaja, QStringLiteral("LEFT JOIN ArquivoPasswordsCondutores(?) p ON p.registo = t.NumRegisto"),
                                         {chaveCondutores}, true, nome, estagio.caminho(nome), {{QStringLiteral("password"), QStringLiteral("p.hash")}})
                         : escreveTabela(cn, *viaja, QString(), {}, true, nome, estagio.caminho(nome));
            if (!m) return m.error();
            if (*m) membros << **m;
        }
    }
    p.info(QStringLiteral("Compactando Dados !"));
    const QString arquivo = caminhoArquivo(e.pasta, e.baseDados);
    if (Status s = Zip::escreve(arquivo, membros, e.password); !s) return Error(s.error().number, TextoDanificado, s.error().text);
    if (!TestaZip(arquivo, e.password)) return Error(ErrorBox::FicheiroExportacaoInvalido, TextoDanificado, arquivo);
    p.info(QString());
    return arquivo;
}

Result<Resposta> ExisteRegistoDestino(DbConnection &cn, const QString &tabela, const QVariant &chave)
{
    const QString t = tabela.toLower();
    QString sql;
    QVariantList v;
    if (t == u"cambios") {
        sql = QStringLiteral("SELECT count(NumRegisto) AS Contagem FROM Cambios WHERE Codigo = ?");
        v << chave;
    } else if (t == u"entidade" || t == u"segurancasconfigura") {
        sql = QStringLiteral("SELECT count(NumRegisto) AS Contagem FROM %1").arg(t);
    } else if (t == u"logsegurancas") {
        sql = QStringLiteral("SELECT count(NumRegisto) AS Contagem FROM LogSegurancas WHERE date_trunc('second', DataSys) = "
                             "date_trunc('second', ?::timestamp)");
        v << chave;
    } else {
        return Execucao::falha(QStringLiteral("Não há teste de registo existente para a tabela ") + tabela);
    }
    Result<QString> n = Execucao::valorUnico(cn, sql, v);
    if (!n) return n.error();
    return n->toLongLong() != 0 ? Resposta::Sim : Resposta::Nao;
}

Status CopiaRegisto(DbConnection &cn, const QString &tabela, const QStringList &colunas, const QVariantList &valores,
                    const QString &chaveUnica)
{
    QStringList marcas;
    for (qsizetype i = 0; i < colunas.size(); ++i) marcas << QStringLiteral("?");
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    if (!chaveUnica.isEmpty()) sql += QStringLiteral(" ON CONFLICT (%1) DO NOTHING").arg(chaveUnica);
    Result<qint64> r = Libpq::executa(cn, sql, valores);
    if (!r) return r.error();
    return {};
}

namespace {

std::chrono::milliseconds g_esperaTabelas = EsperaTabelas;

// The destination's tables that the stage works on, each with its staged file when there is one.
QList<Ficheiro> ficheirosDoEstagio(const QList<TabelaBD> &ts, const QHash<QString, QString> &staged,
                                   const std::function<QString(const QString &)> &nome,
                                   const std::function<bool(const QString &)> &aceita)
{
    QList<Ficheiro> out;
    for (const TabelaBD &t : ts) {
        if (!aceita(t.nome)) continue;
        const QString caminho = staged.value(nome(t.nome).toLower());
        if (caminho.isEmpty()) continue;
        out << Ficheiro{caminho, &t};
    }
    return out;
}

// The company stage's tables taken together before the first is emptied, or none: a save in
// flight ends first (kept, then replaced by the archive's rows), and a save that comes after
// queues behind the import and finds its rows. Taken one by one as it reached them, the import
// replaced rows saved meanwhile and deadlocked with saves that write two tables; taken in tries
// that wait for the first table alone, nothing waits on what the import holds while it waits.
Status tomaTabelas(DbConnection &cn, const QList<Ficheiro> &ficheiros)
{
    QStringList nomes;
    for (const Ficheiro &f : ficheiros) nomes << f.destino->nome;
    return LocksTabelas::tomaEmTentativas(cn, nomes, QStringLiteral("ACCESS EXCLUSIVE"), g_esperaTabelas, TextoEmpresaEmUso);
}

// One import at a time in the database of `cn`: its advisory lock, waited for a bounded time, so
// that no session that keeps it stalls an import for ever. Held to the end of the open
// transaction (`daTransaccao`), else until the session gives it back.
Status esperaVez(DbConnection &cn, bool daTransaccao)
{
    const Status s = LocksTabelas::tomaVez(cn, VezDaImportacao, EsperaOutraImportacao, daTransaccao);
    if (!s && s.error().number == sqlErrorDeEstado(QStringLiteral("55P03"), QString()).number)
        return Error(s.error().number, TextoEmpresaEmUso, s.error().text);
    return s;
}

int indice(const QStringList &colunas, const QString &nome)
{
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas[i].compare(nome, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

} // namespace

void defineEsperaTabelas(std::chrono::milliseconds espera) { g_esperaTabelas = espera; }

Status Importa(const Importacao &imp, Progresso &p)
{
    Estagio estagio;
    if (Status s = estagio.estado(); !s) return s;
    p.info(QStringLiteral("Descompactando Informação"));
    Result<QStringList> extraidos = Zip::extrai(imp.arquivo, imp.password, estagio.pasta());
    if (!extraidos) return Zip::recusaDaExtracao(extraidos.error());
    const QHash<QString, QString> staged = porNome(estagio, *extraidos);
    const QString cod = codigo(QFileInfo(imp.arquivo).fileName());

    p.info(QStringLiteral("Verificando Base de Dados Destino"));
    // One import of a company at a time, the next after it (two schema runs at once on one
    // database refuse each other's grants); a bounded wait, so that no session that keeps the
    // mark stalls the import for ever.
    DbConnection vez;
    if (imp.empresa) {
        if (Status s = MainMod::LigaGeral(vez, imp.baseDados); !s) return comLigacao(QStringLiteral("Erro ao tentar Abrir a B.Dados Destino"), s.error());
        if (Status s = esperaVez(vez, false); !s) return s;
    }
    // Given back on every way out: a closed connection may rest in the idle reserve a while.
    struct DevolveVez {
        DbConnection &cn;
        ~DevolveVez()
        {
            if (cn.isOpen()) (void)Execucao::executa(cn, QStringLiteral("SELECT pg_advisory_unlock_all()"));
        }
    } devolve{vez};
    p.info(QStringLiteral("Abrindo Conecções no Destino"));
    p.info(QStringLiteral("Abrindo Conecções na Origem"));
    // The destinations brought to the program's schema, then every file read through against their
    // columns: nothing changes for a file that would stop a stage half way.
    QList<TabelaBD> tsConfig, tsEmpresa;
    {
        DbConnection cfg;
        if (Status s = MainMod::LigaConfig(cfg); !s) return comLigacao(QStringLiteral("Erro ao tentar Abrir a B.Dados Origem (MarvolenConfig)"), s.error());
        Result<QList<TabelaBD>> ts = actualizaELista(cfg, true, QString());
        if (!ts) return ts.error();
        tsConfig = *ts;
    }
    if (imp.empresa) {
        DbConnection cn;
        if (Status s = MainMod::LigaGeral(cn, imp.baseDados); !s) return comLigacao(QStringLiteral("Erro ao tentar Abrir a B.Dados Destino"), s.error());
        Result<QList<TabelaBD>> ts = actualizaELista(cn, false, imp.baseDados);
        if (!ts) return ts.error();
        tsEmpresa = *ts;
    }
    const QList<Ficheiro> fConfig = ficheirosDoEstagio(tsConfig, staged, ficheiroConfig, TabelaTransferivel);
    const QList<Ficheiro> fEmpresa = ficheirosDoEstagio(
        tsEmpresa, staged, [&](const QString &t) { return ficheiroEmpresa(cod, t); },
        [](const QString &t) { return t.compare(u"DTPROPERTIES", Qt::CaseInsensitive) != 0; });
    // A newer program's archive: its schema's columns would be lost.
    for (const Ficheiro &f : fEmpresa) {
        if (f.destino->nome.compare(u"Actualiza", Qt::CaseInsensitive) != 0) continue;
        QStringList colunas;
        if (Status s = leFicheiro(f, &colunas, [&](const QVariantList &v) -> Status {
                const int i = indice(colunas, QStringLiteral("Versao"));
                if (i >= 0 && !v[i].isNull() &&
                    MainMod::ComparaVersao(v[i].toString(), MainMod::TextoVersao()) == MainMod::EstadoVersao::MaisRecente)
                    return Error(ErrorBox::FicheiroExportacaoInvalido, TextoVersaoSuperior, v[i].toString());
                return {};
            });
            !s)
            return s;
    }
    for (const QList<Ficheiro> *lista : {&fConfig, &fEmpresa})
        for (const Ficheiro &f : *lista)
            if (Status s = leFicheiro(f, nullptr, {}); !s) return s;

    // The configuration stage: each table merged by its rule.
    {
        DbConnection cfg;
        if (Status s = MainMod::LigaConfig(cfg); !s) return comLigacao(QStringLiteral("Erro ao tentar Abrir a B.Dados Origem (MarvolenConfig)"), s.error());
        Transacao t(cfg);
        if (!t) return t.status();
        if (Status s = formasDeTexto(cfg); !s) return s;
        // Two imports into two companies merge into the one configuration one after the other: at
        // once, each found the other's new rows absent and wrote them again. The turn is a lock of
        // the currencies that stops no reader and no writer, only another import, and that no
        // working user may take (it needs a write privilege they lack on every configuration table).
        if (Status s = LocksTabelas::tomaEmTentativas(cfg, {QStringLiteral("Cambios")}, QStringLiteral("SHARE UPDATE EXCLUSIVE"),
                                                      EsperaOutraImportacao, TextoEmpresaEmUso);
            !s)
            return s;
        for (const Ficheiro &f : fConfig) {
            const QString tabela = f.destino->nome, regra = tabela.toLower();
            p.info(QStringLiteral("Copiando Dados da Tabela (") + tabela + u')');
            const bool cambios = regra == u"cambios", imagens = regra == u"imagensoficiais", uma = regra == u"entidade" || regra == u"segurancasconfigura",
                       log = regra == u"logsegurancas";
            if (!cambios && !imagens && !uma && !log) continue; // read, nothing written
            if (imagens && imp.sobrepor)
                if (Status s = Execucao::executa(cfg, QStringLiteral("TRUNCATE TABLE ImagensOficiais")); !s) return s;
            if (cambios || uma) p.registo(QString());
            QStringList colunas;
            if (Status s = leFicheiro(f, &colunas, [&](const QVariantList &v) -> Status {
                    if (!imagens) {
                        QVariant chave;
                        if (cambios || log) {
                            const int i = indice(colunas, cambios ? QStringLiteral("Codigo") : QStringLiteral("DataSys"));
                            if (i < 0) return Execucao::falha(QStringLiteral("Ficheiro de tabela sem a coluna chave: ") + tabela);
                            chave = v[i];
                            if (cambios) p.registo(chave.toString());
                        }
                        Result<Resposta> existe = ExisteRegistoDestino(cfg, tabela, chave);
                        if (!existe) return existe.error();
                        if (*existe == Resposta::Sim) return {};
                    }
                    // A currency saved meanwhile by the currencies window keeps its row.
                    return CopiaRegisto(cfg, tabela, colunas, v, cambios ? QStringLiteral("Codigo") : QString());
                });
                !s)
                return s;
        }
        if (Status s = t.commit(); !s) return s;
    }
    if (!imp.empresa) return {};

    // The company stage: every table the archive carries emptied and refilled, all in one.
    {
        DbConnection cn;
        if (Status s = MainMod::LigaGeral(cn, imp.baseDados); !s) return comLigacao(QStringLiteral("Erro ao tentar Abrir a B.Dados Destino"), s.error());
        Transacao t(cn);
        if (!t) return t.status();
        if (Status s = formasDeTexto(cn); !s) return s;
        if (Status s = tomaTabelas(cn, fEmpresa); !s) return s;
        for (const Ficheiro &f : fEmpresa) {
            const QString tabela = f.destino->nome;
            p.info(QStringLiteral("Copiando Dados da Tabela (") + tabela + u')');
            if (Status s = esvaziaECarrega(cn, tabela, [&]() -> Status {
                    LeituraFicheiro l(f);
                    if (Status a = l.abre(); !a) return a;
                    if (l.colunas().isEmpty()) return {};
                    Result<qint64> n = Libpq::copia(
                        cn, tabela, l.colunas(),
                        [&](QVariantList &valores) -> Result<Libpq::Proxima> {
                            Result<TabelaXml::Leitor::Proxima> px = l.proxima(valores);
                            if (!px) return px.error();
                            return *px == TabelaXml::Leitor::Proxima::Fim ? Libpq::Proxima::Fim : Libpq::Proxima::Linha;
                        },
                        [&](qint64 feitas) {
                            p.registo(QString::number(feitas));
                            return Libpq::Seguir::Continua;
                        });
                    if (!n) return n.error();
                    return {};
                });
                !s)
                return s;
        }
        if (Status s = t.commit(); !s) return s;
        p.registo(QString());
        // What the archive left Null is filled now, however long that takes on a large company.
        Status semLimite = Execucao::executa(cn, QStringLiteral("SET statement_timeout = 0"));
        if (!semLimite) return Error(semLimite.error().number, TextoEstruturaPorActualizar + semLimite.error().text, semLimite.error().detail);
        const VekDBase::Relatorio r = VekDBase::Actualiza_BaseDados(cn, false, imp.baseDados, false);
        if (!r.ok()) return Error(ErrorBox::FalhaGeral, TextoEstruturaPorActualizar + r.texto());
    }
    p.info(QString());
    return {};
}

Status ImportaImagens(DbConnection &cfg, const QString &arquivo)
{
    Estagio estagio;
    if (Status s = estagio.estado(); !s) return s;
    Result<QStringList> extraidos = Zip::extrai(arquivo, QString(), estagio.pasta());
    if (!extraidos) {
        const Error &e = extraidos.error();
        if (e.number == ErrorBox::FicheiroNaoEncontrado)
            return Error(e.number, QStringLiteral("O ficheiro %1 não foi encontrado!").arg(QDir::toNativeSeparators(arquivo)), e.detail);
        return Zip::recusaDaExtracao(e);
    }
    const QString caminho = porNome(estagio, *extraidos).value(FicheiroImagens.toLower());
    if (caminho.isEmpty())
        return Error(ErrorBox::FicheiroNaoEncontrado, QStringLiteral("O ficheiro %1 não contém %2!").arg(QFileInfo(arquivo).fileName(), FicheiroImagens));

    Result<QList<TabelaBD>> ts = tabelas(cfg, Catalogo::Base::Configuracao);
    if (!ts) return ts.error();
    const auto t = std::find_if(ts->cbegin(), ts->cend(), [](const TabelaBD &x) { return x.nome.compare(TabelaImagens, Qt::CaseInsensitive) == 0; });
    if (t == ts->cend())
        return Execucao::falha(QStringLiteral("A tabela %1 não existe na base de dados de configuração!").arg(TabelaImagens));

    // Every row of the file read (and checked) first; each one is written over the last, so the
    // table ends with the last row's values.
    const Ficheiro f{caminho, &*t};
    LeituraFicheiro l(f, true);
    if (Status s = l.abre(); !s) return s;
    std::optional<QVariantList> ultima;
    QVariantList valores;
    for (;;) {
        Result<TabelaXml::Leitor::Proxima> p = l.proxima(valores);
        if (!p) return p.error();
        if (*p == TabelaXml::Leitor::Proxima::Fim) break;
        ultima = valores;
    }
    // The fresh row (`ind` 0), with the last row's values over it; a file without rows leaves it so.
    const QStringList doFicheiro = ultima ? l.colunas() : QStringList();
    QStringList colunas;
    QVariantList linha;
    if (const ColunaBD *ind = t->coluna(QStringLiteral("ind")); ind && indice(doFicheiro, ind->nome) < 0) {
        colunas << ind->nome;
        linha << 0;
    }
    for (int i = 0; i < doFicheiro.size(); ++i) {
        colunas << doFicheiro[i];
        linha << (*ultima)[i];
    }

    Transacao tr(cfg);
    if (!tr) return tr.status();
    if (Status s = formasDeTexto(cfg); !s) return s;
    // Two imports at once still leave one row.
    if (Status s = Execucao::executa(cfg, QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(t->nome)); !s) return s;
    if (Status s = Execucao::executa(cfg, QStringLiteral("DELETE FROM %1").arg(t->nome)); !s) return s;
    if (colunas.isEmpty()) {
        if (Status s = Execucao::executa(cfg, QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t->nome)); !s) return s;
    } else if (Status s = CopiaRegisto(cfg, t->nome, colunas, linha); !s) {
        return s;
    }
    return tr.commit();
}

Status EnviaFtp(const EnvioFtp &e)
{
    if (enviaFtp) return enviaFtp(e);
    return Execucao::falha(Windows::textoNaoDisponivel(QStringLiteral("Enviar por FTP"), QStringLiteral("frmFtpClientDirect")));
}

Status RecebeFtp(const EnvioFtp &e)
{
    if (recebeFtp) return recebeFtp(e);
    return Execucao::falha(Windows::textoNaoDisponivel(QStringLiteral("Transferir de servidor FTP"), QStringLiteral("frmFtpClient")));
}

} // namespace Arquivo
