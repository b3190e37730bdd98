#include "db/LinhasDaCopia.h"

#include "core/NumerosErro.h"
#include "db/Connection.h"
#include "db/Execucao.h"

#include <QRegularExpression>

namespace LinhasDaCopia {

namespace {

// A name as the server folds it: the program's are plain and lower case.
bool simples(const QString &nome)
{
    static const QRegularExpression re(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    return re.match(nome).hasMatch();
}

const Catalogo::Tabela *doPrograma(Catalogo::Base base, const QString &nome)
{
    if (!simples(nome)) return nullptr;
    return Catalogo::de(base).tabela(nome);
}

// The identifiers of a COPY's column list, a quoted one undone ("a""b" is a"b); nullopt for a
// list that is not one.
std::optional<QStringList> identificadores(const QString &lista)
{
    QStringList nomes;
    qsizetype i = 0;
    const qsizetype n = lista.size();
    while (i < n) {
        while (i < n && lista[i] == u' ') ++i;
        QString nome;
        if (i < n && lista[i] == u'"') {
            for (++i;; ++i) {
                if (i >= n) return std::nullopt;
                if (lista[i] == u'"') {
                    if (i + 1 < n && lista[i + 1] == u'"') {
                        nome += u'"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                nome += lista[i];
            }
        } else {
            while (i < n && lista[i] != u',' && lista[i] != u' ') nome += lista[i++];
        }
        if (nome.isEmpty()) return std::nullopt;
        nomes << nome;
        while (i < n && lista[i] == u' ') ++i;
        if (i < n && lista[i] != u',') return std::nullopt;
        ++i;
    }
    return nomes;
}

} // namespace

Escolha escolhe(const QByteArray &lista, Catalogo::Base base)
{
    // "<id>; <catalogue> <object> TABLE DATA <schema> <name> <owner>"; a name with a blank is no
    // table of the program's.
    static const QRegularExpression entrada(QStringLiteral("^([0-9]+); [0-9]+ [0-9]+ TABLE DATA public (\\S+)(?: \\S*)?$"));
    Escolha e;
    for (const QByteArray &linha : lista.split('\n')) {
        const QRegularExpressionMatch m = entrada.match(QString::fromUtf8(linha).trimmed());
        if (!m.hasMatch()) continue;
        const Catalogo::Tabela *t = doPrograma(base, m.captured(2));
        if (!t) continue;
        e.lista += m.captured(1).toLatin1() + ";\n";
        if (!e.tabelas.contains(t->nome)) e.tabelas << t->nome;
    }
    return e;
}

Carga::Carga(const DbConnection &cn, Catalogo::Base base) : m_cn(cn), m_base(base) {}

Carga::~Carga()
{
    if (m_copia) (void)m_copia->termina(true);
}

Status Carga::cabecalho(const QByteArray &linha)
{
    static const QRegularExpression copia(QStringLiteral("^COPY public\\.(\\S+) \\((.*)\\) FROM stdin;$"));
    const QRegularExpressionMatch m = copia.match(QString::fromUtf8(linha));
    if (!m.hasMatch()) return {}; // the script's settings and comments: nothing to take
    const Catalogo::Tabela *t = doPrograma(m_base, m.captured(1));
    if (!t) {
        m_modo = Modo::Saltadas;
        return {};
    }
    const std::optional<QStringList> colunas = identificadores(m.captured(2));
    if (!colunas) return Execucao::falha(QStringLiteral("A cópia de segurança tem uma lista de colunas ilegível na tabela %1.").arg(t->nome));
    QStringList alheias;
    for (const QString &c : *colunas) {
        const Catalogo::Coluna *k = t->coluna(c);
        if (!k || c != k->nome.toLower()) alheias << c;
    }
    if (!alheias.isEmpty()) {
        const QString quais = alheias.size() == 1 ? QStringLiteral("a coluna ") : QStringLiteral("as colunas ");
        return Error{ErrorBox::FalhaGeral, TextoColunasAlheias.arg(t->nome, quais + alheias.join(QStringLiteral(", ")))};
    }
    m_copia.emplace(m_cn);
    if (Status s = m_copia->comeca(t->nome.toLower(), *colunas); !s) {
        m_copia.reset();
        return s;
    }
    m_tabela = t->nome;
    if (!m_tabelas.contains(t->nome)) m_tabelas << t->nome;
    m_modo = Modo::Linhas;
    return {};
}

Status Carga::fechaTabela()
{
    m_modo = Modo::Guiao;
    if (!m_copia) return {};
    const Result<qint64> r = m_copia->termina();
    m_copia.reset();
    if (!r) return r.error();
    m_linhas += *r;
    return {};
}

Status Carga::recebe(QByteArrayView bytes)
{
    m_resto.append(bytes.data(), bytes.size());
    qsizetype inicio = 0;
    // What is left past `inicio` waits for the next bytes.
    const auto guarda = [&] {
        m_resto.remove(0, inicio);
        return Status{};
    };
    for (;;) {
        if (m_modo == Modo::Guiao) {
            const qsizetype fim = m_resto.indexOf('\n', inicio);
            if (fim < 0) return guarda();
            const QByteArray linha = m_resto.mid(inicio, fim - inicio);
            inicio = fim + 1;
            if (Status s = cabecalho(linha); !s) return s;
            continue;
        }
        // The rows end at a line "\." (COPY escapes every backslash of a value, so no row is one);
        // a row's own line end stays before it.
        const QByteArrayView resto = QByteArrayView(m_resto).sliced(inicio);
        qsizetype marca = -1; // where the "\." line begins
        if (resto.startsWith("\\.\n")) marca = 0;
        else if (const qsizetype p = resto.indexOf("\n\\.\n"); p >= 0) marca = p + 1;
        if (marca < 0) {
            // Every whole line goes; the last line end stays, for a "\." to come.
            const qsizetype ultima = resto.lastIndexOf('\n');
            if (ultima <= 0) return guarda();
            if (m_modo == Modo::Linhas)
                if (Status s = m_copia->envia(resto.first(ultima)); !s) {
                    m_copia.reset();
                    return s;
                }
            inicio += ultima;
            return guarda();
        }
        if (m_modo == Modo::Linhas && marca > 0)
            if (Status s = m_copia->envia(resto.first(marca)); !s) {
                m_copia.reset();
                return s;
            }
        inicio += marca + 3;
        if (Status s = fechaTabela(); !s) return s;
    }
}

Status Carga::termina()
{
    if (m_modo != Modo::Guiao)
        return Execucao::falha(QStringLiteral("A cópia de segurança acaba a meio das linhas da tabela %1.").arg(m_tabela));
    return {};
}

} // namespace LinhasDaCopia
