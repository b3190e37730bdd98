/*
 * Keeps the column catalogue of the configurable map and stores its layouts in MapaConfViaturas,
 * one row per ticked column with the layout's header repeated on each. Loading starts from the
 * complete catalogue, overlays the saved rows by position and then sorts, so the result has the
 * same number of columns whatever was stored. Saving replaces the rows of a code inside one
 * transaction, under a lock on that code. The catalogue's order is shared state in effect:
 * positions found here also index the lists that the query builds for each vehicle.
 */
#include "analyses/MapaConfiguravel.h"

#include "core/Textos.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/Openers.h"
#include "db/Transacao.h"

#include <QSqlQuery>
#include <algorithm>

namespace MapaConf {

// The list is built on the first call and then shared by reference, so callers can index it
// repeatedly at no cost. Its order is a contract: consulta walks its expressions against it, and
// LinhaMapa stores its values by the same positions. An entry moved or added here needs the
// matching move or addition in expressoes(), unless it is to be read as Null.
const QList<Entrada> &catalogo()
{
    static const QList<Entrada> c = [] {
        static const char *const e[][2] = {
            {"Codigo", "Código"},
            {"Descricao", "Descrição"},
            {"Matricula", "Matrícula"},
            {"NumCartaoGalp", "Cartão GALP"},
            {"NumCartaoRepsol", "Cartão Repsol"},
            {"Marca", "Marca (Cód.)"},
            {"MarcaDesc", "Marca (Desc.)"},
            {"MarcaComp", "Marca"},
            {"Modelo", "Modelo (Cód.)"},
            {"ModeloDesc", "Modelo (Desc.)"},
            {"ModeloComp", "Modelo"},
            {"Categoria", "Categoria (Cód.)"},
            {"CategoriaDesc", "Categoria (Desc.)"},
            {"CategoriaComp", "Categoria"},
            {"DataMatricula", "Data da Matrícula"},
            {"NumeroMotor", "Núm. Motor"},
            {"NumeroChassis", "Núm. Chassis"},
            {"PneusFrente", "Pneus (Frente)"},
            {"PneusRetaguarda", "Pneus (Retaguarda)"},
            {"Tara", "Tara"},
            {"PesoBruto", "PesoBruto"},
            {"NumeroPortas", "Núm. Portas"},
            {"Cilindrada", "Cilindrada"},
            {"VeiculoUsoPessoal", "Veículo Uso Pessoal"},
            {"VeiculoServicosGerais", "Veículo Serv. Gerais"},
            {"VeiculoRepresentacao", "Veículo Representação"},
            {"Estabelecimento", "Estabelecimento (Cód.)"},
            {"EstabelecimentoDesc", "Estabelecimento (Desc.)"},
            {"EstabelecimentoComp", "Estabelecimento"},
            {"Departamento", "Departamento (Cód.)"},
            {"DepartamentoDesc", "Departamento (Desc.)"},
            {"DepartamentoComp", "Departamento"},
            {"Seccao", "Secção (Cód.)"},
            {"SeccaoDesc", "Secção (Desc.)"},
            {"SeccaoComp", "Secção"},
            {"CentroCusto", "Centro Custo (Cód.)"},
            {"CentroCustoDesc", "Centro Custo (Desc.)"},
            {"CentroCustoComp", "Centro Custo"},
            {"Seguros_Val", "Valor Seguros"},
            {"Seguros_NumApolice", "Nº. Apólice Seguros"},
            {"Contratos_Val", "Valor Contratos"},
            {"Licencas_Val", "Valor Licenças"},
            {"Inspeccoes_Val", "Valor Inspecções"},
            {"Abastecimentos_Quant", "Quantidade Abastecimentos"},
            {"Abastecimentos_Val", "Valor Abastecimentos"},
            {"Abastecimentos_NumKm", "Unidades percorridas Abastecimentos"},
            {"Reparacoes_Material", "Reparações (Valor Material)"},
            {"Reparacoes_Servicos", "Reparações (Mão-de-obra)"},
            {"Reparacoes_Total", "Reparações (Valor Total)"},
            {"Despesas_Total", "Subtotal"},
            {"Despesas_TotalG", "Total"},
        };
        QList<Entrada> l;
        // The captions hold accented letters, so they are decoded as UTF-8; the key lists further
        // down are plain ASCII and can go through Latin-1.
        for (const auto &x : e) l.append({QString::fromUtf8(x[0]), QString::fromUtf8(x[1])});
        return l;
    }();
    return c;
}

namespace {

// Empty parts are skipped because the texts end in a semicolon, which would otherwise add an empty
// key at the end of the list.
QStringList lista(const char *texto) { return QString::fromLatin1(texto).split(u';', Qt::SkipEmptyParts); }

} // namespace

const QStringList &camposValor()
{
    static const QStringList l = lista("Seguros_Val;Contratos_Val;Licencas_Val;Inspeccoes_Val;Abastecimentos_Quant;"
                                       "Abastecimentos_Val;Abastecimentos_NumKm;Reparacoes_Material;Reparacoes_Servicos;"
                                       "Reparacoes_Total;Despesas_Total;Despesas_TotalG;");
    return l;
}

const QStringList &camposData()
{
    static const QStringList l = lista("DataMatricula;");
    return l;
}

const QStringList &camposTexto()
{
    static const QStringList l = lista("Descricao;MarcaDesc;MarcaComp;ModeloDesc;ModeloComp;CategoriaDesc;CategoriaComp;"
                                       "EstabelecimentoDesc;EstabelecimentoComp;DepartamentoDesc;DepartamentoComp;SeccaoDesc;"
                                       "SeccaoComp;CentroCustoDesc;CentroCustoComp;NumCartaoGalp;NumCartaoRepsol;");
    return l;
}

// The position returned is a catalogue position. It fits a columns list only while that list is
// still in catalogue order, so it must not be used on the sorted result of carrega.
std::optional<int> indice(const QString &chave)
{
    const QList<Entrada> &c = catalogo();
    for (int i = 0; i < c.size(); ++i)
        if (c[i].chave.compare(chave, Qt::CaseInsensitive) == 0) return i;
    return std::nullopt;
}

int larguraPadrao(const QString &chave)
{
    // The key is searched in the joined text, not compared with whole items, and the first list
    // that contains it decides. Categoria gives 40 because CategoriaDesc contains it; Tara is in
    // none of the three and gives 30. tipoDe does compare whole keys, so a column's width does not
    // tell its type.
    const auto contem = [&](const QStringList &l) { return (l.join(u';') + u';').contains(chave, Qt::CaseInsensitive); };
    if (contem(camposValor())) return 15;
    if (contem(camposData())) return 25;
    if (contem(camposTexto())) return 40;
    return 30;
}

QList<Coluna> colunasDoCatalogo()
{
    QList<Coluna> l;
    int n = 0;
    for (const Entrada &e : catalogo()) l.append({e.chave, larguraPadrao(e.chave), e.legenda, Textos::zerar(QString::number(++n), 4), false});
    return l;
}

Result<Carregado> carrega(DbConnection &cn, const QString &codigo)
{
    Carregado c;
    c.colunas = colunasDoCatalogo();
    // As text, "1000" sorts after any number the loop below can give, the highest being "0051" for
    // a full catalogue. Columns the layout does not mention therefore end up behind the saved
    // ones, with their default width and caption.
    for (Coluna &col : c.colunas) col.ordem = QStringLiteral("1000");
    int n = 0;
    const Status lida = Execucao::percorre(
        cn,
        SqlStatement{QStringLiteral("SELECT Codigo, Descricao, Orientacao, FontSize, Campo, Comprimento, DescricaoColuna FROM MapaConfViaturas "
                                    "WHERE Codigo = ? ORDER BY Ordem NULLS LAST, NumRegisto"),
                     {codigo}},
        {}, [&](const Linha &r) -> Status {
            // The header is repeated on the rows of a layout, so the first one read supplies it.
            // This comes before the key is checked: a layout whose keys are all unknown still has
            // a header and is not mistaken for a deleted one.
            if (!c.cabecalho) {
                Cabecalho h;
                h.codigo = r.texto(QStringLiteral("Codigo"));
                h.descricao = r.texto(QStringLiteral("Descricao"));
                // An integer column: a Null orientation reads as 0, any other value outside 0 and 1 as none.
                const int o = r.valor(QStringLiteral("Orientacao")).toInt();
                if (o == 0 || o == 1) h.orientacaoLida = o;
                // orientacao can be used directly, with 0 as its fallback, while orientacaoLida
                // stays empty for a stored value such as 2, so a caller can tell the fallback from
                // a real 0.
                h.orientacao = h.orientacaoLida.value_or(0);
                h.fontSize = r.valor(QStringLiteral("FontSize")).toInt();
                c.cabecalho = h;
            }
            const std::optional<int> i = indice(r.texto(QStringLiteral("Campo")));
            if (!i || c.colunas[*i].marcada) return {}; // a key outside the catalogue, or stored twice
            Coluna &col = c.colunas[*i];
            col.marcada = true;
            // The number counts accepted rows, not stored ones. With rows for Matricula, an
            // unknown key and Marca, the first gets "0001" and the last "0002", so skipped rows
            // leave no gap.
            col.ordem = Textos::zerar(QString::number(++n), 4);
            col.comprimento = r.valor(QStringLiteral("Comprimento")).toInt();
            col.descricaoColuna = r.texto(QStringLiteral("DescricaoColuna"));
            return {};
        });
    if (!lida) return lida.error();
    // The layout's columns first; those outside it keep catalogue order.
    std::stable_sort(c.colunas.begin(), c.colunas.end(), [](const Coluna &a, const Coluna &b) { return a.ordem < b.ordem; });
    return c;
}

Result<QList<std::pair<QString, QString>>> modelos(DbConnection &cn)
{
    // A layout has as many table rows as ticked columns, and DISTINCT folds them into one pair.
    // Rows of one code with different titles would give one pair per title.
    QList<std::pair<QString, QString>> l;
    const Status s = Execucao::percorre(
        cn, SqlStatement{QStringLiteral("SELECT DISTINCT Codigo, Descricao FROM MapaConfViaturas ORDER BY Codigo, Descricao"), {}}, {},
        [&](const Linha &r) -> Status {
            l.append({r.texto(QStringLiteral("Codigo")), r.texto(QStringLiteral("Descricao"))});
            return {};
        });
    if (!s) return s.error();
    return l;
}

Result<Gravado> grava(DbConnection &cn, const QString &modo, const Modelo &m, const QString &utilizador, const QDateTime &agora)
{
    Transacao t(cn);
    if (!t) return t.status().error();
    // PostgreSQL lets a read-only transaction become read-write only before its first query, so
    // this has to precede the SELECT that takes the lock. Inside an enclosing transaction it is
    // not sent, and the mode already in force applies.
    if (t.profundidade() == 1)
        if (Status s = Execucao::executa(cn, QStringLiteral("SET TRANSACTION READ WRITE")); !s) return s.error();
    // One save of a code at a time: the second waits, then counts (or deletes) what the first left.
    if (Status s = Execucao::executa(cn, QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('MapaConfViaturas'), hashtext(?))"),
                                     {m.codigo});
        !s)
        return s.error();
    // The count is reliable only because the lock is already held: without it, two new layouts
    // could both count 0 for one code. The lock belongs to the transaction, so leaving with
    // JaExiste frees it too. Any other mode skips the test and replaces what is stored.
    if (modo.compare(QStringLiteral("N"), Qt::CaseInsensitive) == 0) {
        Result<QString> n = Execucao::valorUnico(cn, QStringLiteral("SELECT count(*) FROM MapaConfViaturas WHERE Codigo = ?"), {m.codigo});
        if (!n) return n.error();
        if (n->toLongLong() != 0) return Gravado::JaExiste;
    }
    // For a new layout this finds nothing, as the count was just 0. If no column is ticked, the
    // deletion is all that gets committed, and the code is left without rows.
    if (Status s = Execucao::executa(cn, QStringLiteral("DELETE FROM MapaConfViaturas WHERE Codigo = ?"), {m.codigo}); !s)
        return s.error();
    // Ordem is the place in the whole list, unticked rows included. With the first and third rows
    // ticked, 1 and 3 are stored; carrega needs only their relative order and renumbers them
    // "0001" and "0002".
    for (int i = 0; i < m.colunas.size(); ++i) {
        const Coluna &c = m.colunas[i];
        if (!c.marcada) continue;
        if (Status s = Execucao::executa(
                cn,
                QStringLiteral("INSERT INTO MapaConfViaturas (Codigo, Descricao, FontSize, Orientacao, Campo, Comprimento, "
                               "DescricaoColuna, Ordem, DataSys, Utilizador) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {m.codigo, m.descricao, m.fontSize, m.orientacao, c.campo, c.comprimento, c.descricaoColuna.left(30), i + 1, agora,
                 utilizador});
            !s)
            return s.error();
    }
    if (Status s = t.commit(); !s) return s.error();
    return Gravado::Gravado;
}

QList<std::pair<QString, Error>> elimina(DbConnection &cn, const QStringList &codigos)
{
    QList<std::pair<QString, Error>> falhas;
    // A failure is noted and the loop goes on, so one layout that cannot be deleted does not hold
    // back the others. An empty result means that no deletion reported an error.
    for (const QString &c : codigos)
        if (Status s = Execucao::executa(cn, QStringLiteral("DELETE FROM MapaConfViaturas WHERE Codigo = ?"), {c}); !s)
            falhas.append({c, s.error()});
    return falhas;
}

Result<QString> proximoCodigo(DbConnection &cn)
{
    // The code is only proposed: nothing reserves it, so two users may be offered the same one.
    // The count made by grava in mode "N" settles who gets it.
    Result<QString> p = MainMod::ProximoCodigo(QStringLiteral("Codigo"), QStringLiteral("MapaConfViaturas"), cn);
    if (!p) return p.error();
    return Textos::zerar(*p, 4);
}

} // namespace MapaConf
