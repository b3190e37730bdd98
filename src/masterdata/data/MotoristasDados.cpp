#include "masterdata/data/MotoristasDados.h"

#include "core/Clock.h"
#include "core/HashPassword.h"
#include "core/MainMod.h"
#include "db/AuditLog.h"
#include "db/Catalogo.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Imagens.h"
#include "db/Libpq.h"
#include "db/Linha.h"
#include "db/PasswordsCondutores.h"
#include "db/Transacao.h"
#include "db/Lista.h"
#include "db/Openers.h"
#include "masterdata/data/Descricao.h"

#include <QSqlQuery>

namespace Condutores {

namespace {

const QString Tabela = QStringLiteral("TabCondutores");
const QString Historico = QStringLiteral("TabCondutoresHistoricoOcorrencias");

// Column and member, in the order the record reads them.
struct Campo {
    const char *coluna;
    QString Condutor::*membro;
    int largura; // the box's limit; 0 none
};
const Campo Campos[] = {
    {"Descricao", &Condutor::descricao, 50},          {"Morada", &Condutor::morada, 50},
    {"Localidade", &Condutor::localidade, 50},        {"CodigoPostal", &Condutor::codigoPostal, 50},
    {"EMail", &Condutor::email, 50},                  {"Telefones", &Condutor::telefones, 50},
    {"CategoriaProfis", &Condutor::categoriaProfis, 5}, {"DataNascimento", &Condutor::dataNascimento, 10},
    {"CartaNumero", &Condutor::cartaNumero, 50},      {"CartaLocalidade", &Condutor::cartaLocalidade, 50},
    {"CartaDataValidade", &Condutor::cartaDataValidade, 10}, {"CartaEmitidaEm", &Condutor::cartaEmitidaEm, 50},
    {"CartaObservacao", &Condutor::cartaObservacao, 0}, {"CartaCategorias", &Condutor::cartaCategorias, 0},
    {"NumCartaoRepsol", &Condutor::numCartaoRepsol, 30}, {"NumCartaoGalp", &Condutor::numCartaoGalp, 30},
    {"IDCondutorGalp", &Condutor::idCondutorGalp, 30}, {"IDCondutorRepsol", &Condutor::idCondutorRepsol, 30},
};

Result<const Catalogo::Tabela *> tabela() { return Catalogo::empresa().procura(Tabela); }

QByteArray semFoto(const QByteArray &b) { return b == Imagens::removida() ? QByteArray() : b; }

} // namespace

Result<std::optional<Condutor>> carrega(DbConnection &cn, qint64 numRegisto)
{
    const Result<const Catalogo::Tabela *> t = tabela();
    if (!t) return t.error();
    QStringList colunas{QStringLiteral("Codigo")};
    for (const Campo &c : Campos) colunas << QString::fromLatin1(c.coluna);
    const auto l = Linhas::carrega(cn, **t, Linhas::Chave::numero(numRegisto), colunas);
    if (!l) return l.error();
    if (!l->has_value()) return std::optional<Condutor>();
    Condutor c;
    c.codigo = (*l)->texto(QStringLiteral("Codigo"));
    for (const Campo &k : Campos) c.*k.membro = (*l)->texto(QString::fromLatin1(k.coluna));
    return std::optional<Condutor>(c);
}

Result<QList<Ocorrencia>> ocorrencias(DbConnection &cn, const QString &codigo)
{
    return Execucao::lista<Ocorrencia>(cn, QStringLiteral("TabCondutoresHistoricoOcorrencias"),
                                       {QStringLiteral("Data"), QStringLiteral("Ocorrencia")},
                                       QStringLiteral(" WHERE Condutor = ? ORDER BY Data, NumRegisto"), {codigo}, [](const Linha &l) {
                                           return Ocorrencia{l.texto(QStringLiteral("Data")), l.texto(QStringLiteral("Ocorrencia"))};
                                       });
}

Result<QList<Categoria>> categorias(DbConnection &cn)
{
    return Execucao::lista<Categoria>(cn, QStringLiteral("TabCategorias"), {QStringLiteral("Codigo"), QStringLiteral("Descricao")},
                                      QStringLiteral(" WHERE Codigo IS NOT NULL ORDER BY Codigo"), {}, [](const Linha &l) {
                                          return Categoria{l.texto(QStringLiteral("Codigo")), l.texto(QStringLiteral("Descricao"))};
                                      });
}

Result<QByteArray> foto(DbConnection &cn, const QString &codigo)
{
    const Result<std::optional<QByteArray>> b = Imagens::Le(cn, Tabela, QStringLiteral("Foto"), QStringLiteral("Codigo = ?"), {codigo});
    if (!b) return b.error();
    return semFoto(b->value_or(QByteArray()));
}

QString textoCategorias(const QStringList &codigos)
{
    QString t;
    for (const QString &c : codigos) t += c + QStringLiteral("\r\n");
    return t;
}

QStringList codigosCategorias(const QString &texto)
{
    QStringList r;
    for (const QString &p : texto.split(QStringLiteral("\r\n"))) {
        const QString c = p.simplified().remove(u' ');
        if (!c.isEmpty()) r << c;
    }
    return r;
}

Result<qint64> grava(DbConnection &cn, Tabelas::Modo modo, qint64 numRegisto, const Gravacao &g)
{
    const Condutor &c = g.condutor;
    // Name and code are the row's code and description; the rest go as further columns.
    for (const Campo &k : Campos)
        if (k.largura > 0 && k.membro != &Condutor::descricao && (c.*k.membro).size() > k.largura)
            return Execucao::falha(QStringLiteral("O campo %1 não pode ter mais de %2 caracteres.").arg(QString::fromLatin1(k.coluna)).arg(k.largura));
    for (const Ocorrencia &o : g.ocorrencias)
        if (o.data.size() != 10) return Execucao::falha(QStringLiteral("Uma ocorrência não tem data."));
    Linha outras;
    for (const Campo &k : Campos)
        if (k.membro != &Condutor::descricao) outras.define(QString::fromLatin1(k.coluna), c.*k.membro);
    // The hash through the company's function (the role may not write the column); a new row gets an empty one.
    std::optional<QString> hash;
    if (g.password && !g.password->isEmpty()) {
        if (g.password->size() > 20) return Execucao::falha(QStringLiteral("A Password não pode ter mais de 20 caracteres."));
        hash = Passwords::hash(*g.password);
        if (hash->isEmpty()) return Execucao::falha(QStringLiteral("Não foi possível proteger a password."));
    } else if (g.password || modo == Tabelas::Modo::Novo) {
        hash = QString();
    }
    // The password's setting asks the configuration for the drivers' right first (a key for this save).
    QString chave;
    if (hash) {
        DbConnection cfg;
        if (Status s = MainMod::LigaConfig(cfg); !s) return s.error();
        Result<QString> k = PasswordsCondutores::chave(cfg, MainMod::CodEmpresa, cn.databaseName(), QStringLiteral("condutores"));
        if (!k) return k.error();
        chave = *k;
    }
    // The photo, the password and the history belong to the row: written in its transaction, under its stored code.
    const auto doCondutor = [&g, &hash, &chave](DbConnection &ligacao, const QString &codigo) -> Status {
        if (hash)
            if (Status s = PasswordsCondutores::define(ligacao, codigo, *hash, chave); !s) return s;
        if (g.foto != Foto::Mantem) {
            const QByteArray bytes = g.foto == Foto::Grava ? g.bytesFoto : Imagens::removida();
            // By the code: a write by condition reads the row's ctid, which the hidden hash column keeps from the role.
            const Result<qint64> n = Libpq::executa(ligacao, QStringLiteral("UPDATE TabCondutores SET Foto = ? WHERE Codigo = ?"), {bytes, codigo});
            if (!n) return n.error();
            if (*n < 1) return Error(Imagens::SemRegistoActual, QStringLiteral("Não existe o registo onde guardar o valor"));
        }
        if (Status s = eliminaOcorrencias(ligacao, codigo); !s) return s;
        for (const Ocorrencia &o : g.ocorrencias)
            if (Status s = Execucao::executa(ligacao, QStringLiteral("INSERT INTO TabCondutoresHistoricoOcorrencias (Condutor, Data, Ocorrencia) "
                                                                     "VALUES (?, ?, ?)"),
                                             {codigo, o.data, o.texto});
                !s)
                return s;
        return {};
    };
    return Tabelas::grava(cn, descricaoDados(), modo, numRegisto, {c.codigo, c.descricao, {}}, doCondutor, outras);
}

Status eliminaOcorrencias(DbConnection &cn, const QString &codigo)
{
    return Execucao::executa(cn, QStringLiteral("DELETE FROM TabCondutoresHistoricoOcorrencias WHERE Condutor = ?"), {codigo});
}

Result<Resposta> confere(DbConnection &cn, const QString &codigo, const QString &password)
{
    return PasswordsCondutores::confere(cn, codigo, password);
}

const Tabelas::Descricao &descricaoDados()
{
    static const Tabelas::Descricao descricaoTabela = [] {
        Tabelas::Descricao d;
        d.tabela = QStringLiteral("TabCondutores");
        d.janela = QStringLiteral("frmTabCondutores");
        d.legenda = QStringLiteral("Tabela de Condutores");
        d.editor = QStringLiteral("frmTabCondutoresIns");
        d.legendaEditor = QStringLiteral("Inserção de Condutores");
        d.menu = QStringLiteral("mnuTabCondutores");
        d.colunas = Tabelas::colunasPadrao();
        d.colunas[1].largura = 4300; // the drivers' names are longer
        d.filtro = Tabelas::filtroPadrao();
        d.mensagemDuplicado = MensagemDuplicado;
        d.legendaAuditoria = LegendaAuditoria;
        d.chaveGuarda = d.tabela.toUpper();
        d.listagem = QStringLiteral("frmImpTabCondutores");
        d.legendaListagem = QStringLiteral("Listagem de Condutores");
        d.formaListagem = Tabelas::ListagemBotoesLargos;
        d.formaListagem.coluna = Listagens::Coluna::Categoria;
        d.eliminaDependentes = eliminaOcorrencias;
        return d;
    }();
    return descricaoTabela;
}

} // namespace Condutores
