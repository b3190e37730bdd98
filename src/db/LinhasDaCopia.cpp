#include "db/LinhasDaCopia.h"

#include "core/NumerosErro.h"
#include "crypto/Windows1252.h"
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

// The identifiers of a COPY's column list (or, split at ".", of its qualified table name), a
// quoted one undone ("a""b" is a"b); nullopt for a list that is not one.
std::optional<QStringList> identificadores(const QString &lista, QChar separador = u',')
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
            while (i < n && lista[i] != separador && lista[i] != u' ') nome += lista[i++];
        }
        if (nome.isEmpty()) return std::nullopt;
        nomes << nome;
        while (i < n && lista[i] == u' ') ++i;
        if (i < n && lista[i] != separador) return std::nullopt;
        ++i;
    }
    return nomes;
}

// A COPY header's "<schema>.<table> (<columns>)": the table's name as the server reads it (quotes
// undone, so a dump that quotes every name reads as another) and the column list's text.
struct Destino {
    QString tabela, colunas;
};
std::optional<Destino> destino(const QString &texto)
{
    qsizetype i = 0;
    bool aspas = false;
    for (; i < texto.size(); ++i) {
        if (texto[i] == u'"') aspas = !aspas;
        else if (!aspas && texto[i] == u' ') break;
    }
    const QString resto = texto.mid(i + 1);
    if (i >= texto.size() || !resto.startsWith(u'(') || !resto.endsWith(u')')) return std::nullopt;
    const std::optional<QStringList> nome = identificadores(texto.left(i), u'.');
    if (!nome || nome->size() != 2 || nome->at(0) != QLatin1String("public")) return std::nullopt;
    return Destino{nome->at(1), resto.mid(1, resto.size() - 2)};
}

// The five-character code of a server's error, as sqlErrorDeEstado made it ("" for any other error).
QString estadoDe(const Error &e)
{
    static const QRegularExpression codigo(QStringLiteral("^\\[([0-9A-Z]{5})\\] "));
    const QString c = codigo.match(e.text).captured(1);
    return !c.isEmpty() && sqlErrorDeEstado(c, QString()).number == e.number ? c : QString();
}

// What the server found wrong with a table's rows, by its code; empty for an error of another kind
// (the connection, the disk, the time limit), which the restore words on its own.
QString motivoDasLinhas(const QString &estado)
{
    if (estado == QLatin1String("23505")) return QStringLiteral("a mesma chave em mais de uma linha");
    if (estado == QLatin1String("23502")) return QStringLiteral("valores em falta numa coluna que os exige");
    if (estado.startsWith(QLatin1String("23"))) return QStringLiteral("valores que as regras da tabela recusam");
    if (estado == QLatin1String("22P04")) return QStringLiteral("linhas com valores a mais ou a menos");
    if (estado == QLatin1String("22021") || estado == QLatin1String("22P05"))
        return QStringLiteral("texto que não está na codificação da cópia");
    if (estado.startsWith(QLatin1String("22"))) return QStringLiteral("valores que não são do tipo da sua coluna");
    if (estado == QLatin1String("42701")) return QStringLiteral("uma coluna dada mais de uma vez");
    return QString();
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

QString Carga::texto(const QByteArray &bytes) const
{
    switch (m_codificacao) {
    case Codificacao::Latin1: return QString::fromLatin1(bytes);
    case Codificacao::Windows1252: return Windows1252::toText(bytes);
    case Codificacao::Utf8: break;
    }
    return QString::fromUtf8(bytes);
}

Status Carga::linhaDoGuiao(const QByteArray &linha)
{
    // pg_dump's script says once, near its top, the encoding its rows are written in.
    static const QRegularExpression codificacao(QStringLiteral("^SET client_encoding = '([^']*)';$"));
    if (const QRegularExpressionMatch m = codificacao.match(QString::fromLatin1(linha)); m.hasMatch()) {
        const QString nome = m.captured(1).toUpper();
        if (nome == QLatin1String("UTF8")) m_codificacao = Codificacao::Utf8;
        else if (nome == QLatin1String("LATIN1")) m_codificacao = Codificacao::Latin1;
        else if (nome == QLatin1String("WIN1252")) m_codificacao = Codificacao::Windows1252;
        else return Execucao::falha(TextoCodificacaoAlheia.arg(m.captured(1)));
        return {};
    }
    return cabecalho(texto(linha));
}

Status Carga::cabecalho(const QString &linha)
{
    static const QRegularExpression copia(QStringLiteral("^COPY (.*) FROM stdin;$"));
    const QRegularExpressionMatch m = copia.match(linha);
    if (!m.hasMatch()) return {}; // the script's settings and comments: nothing to take
    // Rows follow whatever the header names: a table that is not the program's has them passed over.
    m_modo = Modo::Saltadas;
    m_passo = Passo::Inicio;
    const std::optional<Destino> d = destino(m.captured(1));
    m_tabela = d ? d->tabela : m.captured(1);
    const Catalogo::Tabela *t = d ? doPrograma(m_base, d->tabela) : nullptr;
    if (!t) return {};
    m_tabela = t->nome;
    const std::optional<QStringList> colunas = identificadores(d->colunas);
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
    for (qsizetype i = 1; i < colunas->size(); ++i)
        if (colunas->first(i).contains(colunas->at(i))) return Error{ErrorBox::FalhaGeral, TextoColunaRepetida.arg(t->nome, colunas->at(i))};
    m_copia.emplace(m_cn);
    if (Status s = m_copia->comeca(t->nome.toLower(), *colunas); !s) {
        m_copia.reset();
        return s;
    }
    if (!m_tabelas.contains(t->nome)) m_tabelas << t->nome;
    m_linhasTabela = 0;
    m_modo = Modo::Linhas;
    return {};
}

Error Carga::recusaDoServidor(const Error &e) const
{
    const QString motivo = motivoDasLinhas(estadoDe(e));
    if (motivo.isEmpty()) return e;
    return Error{e.number, TextoLinhasRecusadas.arg(m_tabela, motivo) + u'\n' + e.text, e.detail, e.where};
}

Status Carga::envia(QByteArrayView dados)
{
    if (m_modo != Modo::Linhas || dados.isEmpty()) return {};
    Status s;
    if (m_codificacao == Codificacao::Utf8) s = m_copia->envia(dados);
    else s = m_copia->envia(texto(QByteArray::fromRawData(dados.data(), dados.size())).toUtf8());
    if (!s) {
        m_copia.reset();
        return recusaDoServidor(s.error());
    }
    return {};
}

Status Carga::fechaTabela()
{
    const bool linhas = m_modo == Modo::Linhas;
    m_modo = Modo::Guiao;
    if (!linhas || !m_copia) return {};
    const Result<qint64> r = m_copia->termina();
    m_copia.reset();
    if (!r) return recusaDoServidor(r.error());
    // Each row line sent is a row kept, or the server read the rows otherwise than they were told.
    if (*r != m_linhasTabela) return Execucao::falha(TextoLinhasPerdidas.arg(m_tabela).arg(m_linhasTabela).arg(*r));
    m_linhas += *r;
    return {};
}

Status Carga::guiao(QByteArrayView bytes, qsizetype &i)
{
    const qsizetype fim = bytes.indexOf('\n', i);
    const qsizetype ate = fim < 0 ? bytes.size() : fim;
    m_vistos += ate - i + (fim < 0 ? 0 : 1);
    // A line past the longest header is none, but for saying so: only its start is kept.
    if (m_linha.size() + (ate - i) > MaximoLinhaGuiao) {
        m_linhaLonga = true;
        if (m_linha.size() < 5) m_linha.append(bytes.sliced(i, std::min<qsizetype>(5 - m_linha.size(), ate - i)));
    } else if (!m_linhaLonga) {
        m_linha.append(bytes.sliced(i, ate - i));
    }
    i = fim < 0 ? bytes.size() : fim + 1;
    if (fim < 0) return {};
    const QByteArray linha = std::exchange(m_linha, QByteArray());
    if (std::exchange(m_linhaLonga, false)) return linha.startsWith("COPY ") ? Execucao::falha(TextoCabecalhoLongo) : Status{};
    return linhaDoGuiao(linha);
}

Status Carga::linhasDe(QByteArrayView bytes, qsizetype &i)
{
    // The rows end at a line "\." alone. COPY escapes every backslash of a value ("\\"), so a "\."
    // anywhere else is no value's: the server would end the table's rows there and drop the rest.
    const char *d = bytes.data();
    const qsizetype n = bytes.size();
    const qsizetype envio = i;
    qsizetype marca = -1; // where the line's leading backslash stands
    const auto recusa = [&] { return Execucao::falha(TextoMarcaNaLinha.arg(m_tabela)); };
    while (i < n) {
        const char c = d[i];
        switch (m_passo) {
        case Passo::Meio: {
            const qsizetype de = i;
            while (i < n && d[i] != '\\' && d[i] != '\n') ++i;
            m_vistos += i - de;
            if (i == n) continue;
            m_passo = d[i] == '\n' ? Passo::Inicio : Passo::Barra;
            if (d[i] == '\n') ++m_linhasTabela;
            break;
        }
        case Passo::Inicio:
            if (c == '\\') {
                marca = i;
                m_passo = Passo::BarraInicial;
            } else if (c == '\n') {
                ++m_linhasTabela; // an empty line: a row of one empty value
            } else {
                m_passo = Passo::Meio;
            }
            break;
        case Passo::Barra:
            if (c == '.') return recusa();
            m_passo = Passo::Meio; // the escaped byte, a line end included
            break;
        case Passo::BarraInicial:
            m_passo = c == '.' ? Passo::Marca : Passo::Meio;
            break;
        case Passo::Marca:
            if (c != '\n') return recusa();
            ++m_vistos;
            ++i;
            m_passo = Passo::Inicio;
            if (Status s = envia(bytes.sliced(envio, marca - envio)); !s) return s;
            return fechaTabela();
        }
        ++m_vistos;
        ++i;
    }
    if (m_passo == Passo::BarraInicial || m_passo == Passo::Marca) {
        // Whether this line ends the rows the next bytes tell: it is read again with them.
        m_retido = bytes.sliced(marca).toByteArray();
        m_passo = Passo::Inicio;
        return envia(bytes.sliced(envio, marca - envio));
    }
    return envia(bytes.sliced(envio, n - envio));
}

Status Carga::recebe(QByteArrayView bytes)
{
    QByteArray junto;
    if (!m_retido.isEmpty()) {
        junto = std::exchange(m_retido, QByteArray());
        junto.append(bytes.data(), bytes.size());
        bytes = junto;
    }
    qsizetype i = 0;
    while (i < bytes.size())
        if (Status s = m_modo == Modo::Guiao ? guiao(bytes, i) : linhasDe(bytes, i); !s) return s;
    return {};
}

Status Carga::termina()
{
    if (m_modo != Modo::Guiao)
        return Execucao::falha(QStringLiteral("A cópia de segurança acaba a meio das linhas da tabela %1.").arg(m_tabela));
    return {};
}

} // namespace LinhasDaCopia
