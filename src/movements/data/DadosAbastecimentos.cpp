/*
 * Stores, checks and lists a vehicle's fuel fills and keeps the stock exits of their fuel parts in
 * step. A fill whose fuel has a part gets an exit that is tied to it by a key made of supplier and
 * date, so fills can share a key and a removal must look for other holders. Saving locks the
 * vehicle, repeats the checks, removes the old fill with its exit, and inserts the new one, all in
 * one transaction. A Lote carries prepared statements and the parts already looked up, for
 * inserting many fills.
 */
#include "movements/data/DadosAbastecimentos.h"

#include "core/ErrorBox.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Libpq.h"
#include "db/Openers.h"
#include "db/Transacao.h"
#include "db/UmRegisto.h"
#include "movements/data/RegrasAbastecimento.h"
#include "vehicle/Auto.h"
#include "vehicle/DadosAuto.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <iterator>

namespace DadosAbastecimentos {

using DadosMovimentos::montante;

namespace {

// A fill's columns, each named once for the SELECT list and for its member.
const std::pair<const char *, QString Abastecimento::*> TextosFicha[] = {
    {"Viatura", &Abastecimento::viatura},     {"Data", &Abastecimento::data},           {"Fornecedor", &Abastecimento::fornecedor},
    {"Combustivel", &Abastecimento::combustivel}, {"Condutor", &Abastecimento::condutor}, {"NumCartao", &Abastecimento::numCartao},
    {"Observacao", &Abastecimento::observacao}};
// These tables drive reading: colunas() and doRegisto both walk them. The two inserts have column
// lists of their own, so a new field must be added there as well.
const std::pair<const char *, Money Abastecimento::*> MontantesFicha[] = {
    {"Quantidade", &Abastecimento::quantidade}, {"Preco", &Abastecimento::preco}, {"Valor", &Abastecimento::valor},
    {"NumKilometros", &Abastecimento::numKilometros}, {"NumKilometrosAnterior", &Abastecimento::numKilometrosAnterior}};

QString colunas()
{
    QStringList c{QStringLiteral("NumRegisto")};
    for (const auto &t : TextosFicha) c << QLatin1String(t.first);
    for (const auto &m : MontantesFicha) c << QLatin1String(m.first);
    return c.join(QStringLiteral(", "));
}

// Columns are taken by name, so their order in the SELECT is free. An amount that can't be
// converted ends the read with its error instead of leaving a zero.
Result<Abastecimento> doRegisto(const Execucao::Registo &r)
{
    Abastecimento a;
    a.numRegisto = r.value(QStringLiteral("NumRegisto")).toLongLong();
    r.textos(a, TextosFicha);
    if (Status s = r.montantes(a, MontantesFicha); !s) return s.error();
    return a;
}

// An empty field is stored as "", never Null.
QString texto(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }

// Another fill of the vehicle, of a fuel with that part, carries the link key.
Result<Resposta> outraFonteDaChave(DbConnection &cn, const QString &viatura, const QString &peca, const QString &chave)
{
    // Must run after the fill in question was deleted, or it would find that fill itself and the
    // answer would be yes each time. The concatenation in the statement has to match what
    // RegrasAbastecimento::chaveLiga builds. Two fills of one vehicle from the same supplier on
    // the same day have the same key, which is the case this looks for.
    Result<std::optional<QString>> v = Execucao::primeiroValor(
        cn,
        QStringLiteral("SELECT a.NumRegisto FROM TabViaturasAbastecimentos a JOIN TabCombustiveis c ON c.Codigo = a.Combustivel "
                       "WHERE a.Viatura = ? AND btrim(c.Peca) = ? AND a.Fornecedor || a.Data = ? LIMIT 1"),
        {viatura, peca, chave});
    if (!v) return v.error();
    return v->has_value() ? Resposta::Sim : Resposta::Nao;
}

// The list's columns, in the statement's order: the reader takes each by its place, named here once.
enum ColunaLista { LNumRegisto, LData, LQuantidade, LPreco, LValor, LNumKilometros, LNovoContador, LFornecedor, LCombustivel,
                   LCombustivelDescricao, LQuantas };
// Each expression stands at the place of its name in ColunaLista. The assertion below compares the
// counts, not the order, so two swapped entries would compile and put values in the wrong members.
const char *const ExpressoesLista[] = {"a.NumRegisto", "a.Data", "a.Quantidade", "a.Preco", "a.Valor", "a.NumKilometros",
                                       "a.NumKilometros - COALESCE(a.NumKilometrosAnterior, 0)", "f.Descricao", "a.Combustivel",
                                       "c.Descricao"};
static_assert(std::size(ExpressoesLista) == LQuantas);

} // namespace

// Runs the list's query and hands back a reader over the raw rows; nothing is converted until le
// is called for a row. Fills whose fuel code is unknown are left out by the inner join, while an
// unknown supplier just gives an empty description.
Result<Leitura> leitura(DbConnection &cn, const QString &viatura, const QString &desde)
{
    QStringList colunas;
    for (const char *e : ExpressoesLista) colunas << QLatin1String(e);
    QString sql = QStringLiteral("SELECT %1 FROM TabViaturasAbastecimentos a JOIN TabCombustiveis c ON c.Codigo = a.Combustivel "
                                 "LEFT JOIN TabFornecedores f ON f.Codigo = a.Fornecedor WHERE a.Viatura = ?")
                      .arg(colunas.join(QStringLiteral(", ")));
    QVariantList valores{viatura};
    // The given day itself is included; an empty `desde` lists all the vehicle's fills.
    if (!desde.isEmpty()) {
        sql += QStringLiteral(" AND a.Data >= ?");
        valores << desde;
    }
    // NumRegisto settles the order of fills on the same day, so the list comes out the same each
    // time.
    sql += QStringLiteral(" ORDER BY a.Data, a.NumRegisto");
    Result<Libpq::Linhas> r = Libpq::consulta(cn, sql, valores);
    if (!r) return r.error();
    Leitura l;
    l.m_linhas = std::move(r).value();
    return l;
}

// Converts row i into `l`. For rows read in sequence, `l` must be the object the previous call
// filled, unchanged, because texts equal to those of the row before are left in it and not
// converted again. Reading out of sequence is allowed and converts everything.
Status Leitura::le(int i, LinhaLista &l)
{
    const Libpq::Linhas &r = m_linhas;
    // The member still holds the row of the previous call, so it is compared before it is
    // overwritten on the next line.
    const bool seguida = i > 0 && m_ultima == i - 1;
    m_ultima = i;
    bool lido = false;
    l.numRegisto = r.valor(i, LNumRegisto).toLongLong(&lido);
    if (!lido)
        return Error(ErrorBox::TipoIncompativel,
                     QStringLiteral("Número de registo inválido: %1").arg(QString::fromUtf8(r.valor(i, LNumRegisto))));
    constexpr int Textos[] = {LData, LFornecedor, LCombustivel, LCombustivelDescricao};
    QString *textos[] = {&l.data, &l.fornecedorDescricao, &l.combustivel, &l.combustivelDescricao};
    // With the same supplier on rows 4 and 5, row 5 keeps the string made for row 4. A null clears
    // the member first of all, and a null in the row before forces a conversion, since there is no
    // earlier text to keep.
    for (size_t k = 0; k < std::size(Textos); ++k) {
        const int c = Textos[k];
        if (r.nulo(i, c)) *textos[k] = QString();
        else if (!seguida || r.nulo(i - 1, c) || r.valor(i - 1, c) != r.valor(i, c)) *textos[k] = QString::fromUtf8(r.valor(i, c));
    }
    constexpr int Montantes[] = {LQuantidade, LPreco, LValor, LNumKilometros, LNovoContador};
    Money *montantes[] = {&l.quantidade, &l.preco, &l.valor, &l.numKilometros, &l.novoContador};
    for (size_t k = 0; k < std::size(Montantes); ++k) {
        const int c = Montantes[k];
        *montantes[k] = Money();
        // The amount was set to zero just above, so a null doesn't leave the figure of the
        // previous row in `l`. A null NumKilometros also makes the new counter null in the
        // statement, and both read as zero.
        if (r.nulo(i, c)) continue;
        const QByteArrayView v = r.valor(i, c);
        // One buffer is used for all amounts, which spares a new string for each. Its pointer is
        // fetched after the resize, as that may move the characters. Numbers come as plain ASCII,
        // so each byte is one character.
        m_numero.resize(v.size());
        QChar *d = m_numero.data();
        for (const char b : v) *d++ = QLatin1Char(b);
        Result<Money> m = montante(m_numero);
        if (!m) return m.error();
        *montantes[k] = *m;
    }
    return {};
}

Result<QList<LinhaLista>> lista(DbConnection &cn, const QString &viatura, const QString &desde)
{
    Result<Leitura> r = leitura(cn, viatura, desde);
    if (!r) return r.error();
    Leitura leitor = std::move(r).value();
    QList<LinhaLista> linhas;
    linhas.reserve(leitor.quantas());
    // A single object for the whole loop, as Leitura::le requires; append stores a copy, so the
    // next row doesn't disturb those already listed.
    LinhaLista l;
    for (int i = 0; i < leitor.quantas(); ++i) {
        if (Status s = leitor.le(i, l); !s) return s.error();
        linhas.append(l);
    }
    return linhas;
}

Result<std::optional<Abastecimento>> le(DbConnection &cn, qint64 numRegisto)
{
    return Execucao::primeiro<Abastecimento>(
        cn, QStringLiteral("SELECT %1 FROM TabViaturasAbastecimentos WHERE NumRegisto = ?").arg(colunas()), {numRegisto}, doRegisto);
}

// The vehicle's data that the checks need; nullopt for an unknown code. If the code is repeated,
// the lowest NumRegisto counts, as in the other lookups by code here.
Result<std::optional<Viatura>> viatura(DbConnection &cn, const QString &codigo)
{
    return Execucao::primeiro<Viatura>(
        cn,
        QStringLiteral("SELECT Combustivel, TotalUnidadesAnterior, COALESCE(ViaturaSemControloContagem, 0) AS ViaturaSemControloContagem "
                       "FROM TabViaturas WHERE Codigo = ? ORDER BY NumRegisto LIMIT 1"),
        {codigo}, [](const Execucao::Registo &r) -> Result<Viatura> {
            Viatura v;
            v.combustivel = r.value(QStringLiteral("Combustivel")).toString();
            Result<Money> t = r.montante(QStringLiteral("TotalUnidadesAnterior"));
            if (!t) return t.error();
            v.totalUnidadesAnterior = *t;
            v.semControloContagem = r.value(QStringLiteral("ViaturaSemControloContagem")).toInt() != 0;
            return v;
        });
}

// The fuel of the latest fill. PostgreSQL puts nulls first in a descending order, so without NULLS
// LAST a fill with no date would count as the latest.
Result<std::optional<QString>> combustivelDoUltimo(DbConnection &cn, const QString &viatura)
{
    return Execucao::primeiro<QString>(
        cn,
        QStringLiteral("SELECT Combustivel FROM TabViaturasAbastecimentos WHERE Viatura = ? "
                       "ORDER BY Data DESC NULLS LAST, NumRegisto DESC LIMIT 1"),
        {viatura}, [](const Execucao::Registo &r) { return r.value(QStringLiteral("Combustivel")).toString(); });
}

// Gives "" both for an unknown fuel and for one without a part; callers take either as "no stock
// exit". It is trimmed to match the btrim in outraFonteDaChave.
Result<QString> pecaDoCombustivel(DbConnection &cn, const QString &combustivel)
{
    Result<std::optional<QString>> v = Execucao::primeiroValor(
        cn, QStringLiteral("SELECT Peca FROM TabCombustiveis WHERE Codigo = ? ORDER BY NumRegisto LIMIT 1"), {combustivel});
    if (!v) return v.error();
    return v->value_or(QString()).trimmed();
}

// An unknown fuel gives a price of zero, not an error.
Result<Money> precoDoCombustivel(DbConnection &cn, const QString &combustivel)
{
    Result<std::optional<Money>> v = Execucao::primeiro<Money>(
        cn, QStringLiteral("SELECT Preco FROM TabCombustiveis WHERE Codigo = ? ORDER BY NumRegisto LIMIT 1"), {combustivel},
        [](const Execucao::Registo &r) { return r.montante(QStringLiteral("Preco")); });
    if (!v) return v.error();
    return v->value_or(Money());
}

// Two empty outcomes differ here: nullopt means the supplier's type has no card column, while ""
// means it has one but the driver is unknown or has no number in it.
Result<std::optional<QString>> cartaoDoCondutor(DbConnection &cn, const QString &fornecedor, const QString &condutor)
{
    Result<std::optional<QString>> tipo = Execucao::primeiroValor(
        cn, QStringLiteral("SELECT btrim(TipoFicheiro) FROM TabFornecedores WHERE Codigo = ? ORDER BY NumRegisto LIMIT 1"),
        {fornecedor});
    if (!tipo) return tipo.error();
    const QString t = tipo->value_or(QString());
    // The column name can't be a bound parameter, so it is put into the statement text; it is one
    // of these two constants and not a value from the database.
    const char *coluna = t == u"0" ? "NumCartaoRepsol" : t == u"1" ? "NumCartaoGalp" : nullptr;
    if (!coluna) return std::optional<QString>();
    Result<std::optional<QString>> c = Execucao::primeiroValor(
        cn, QStringLiteral("SELECT COALESCE(%1, '') FROM TabCondutores WHERE Codigo = ? ORDER BY NumRegisto LIMIT 1")
                .arg(QLatin1String(coluna)),
        {condutor});
    if (!c) return c.error();
    return std::optional<QString>(c->value_or(QString()));
}

Result<std::optional<QString>> ultimaEntrega(DbConnection &cn, const QString &viatura, const QString &data)
{
    // A stay without its return date is no return.
    return Execucao::primeiroValor(
        cn,
        QStringLiteral("SELECT DataEntrega FROM TabViaturasImobilizacoes WHERE Viatura = ? AND DataEntrega < ? "
                       "AND btrim(DataEntrega) <> '' ORDER BY Data DESC NULLS LAST, NumRegisto DESC LIMIT 1"),
        {viatura, data});
}

// What the 30-day rule compares with: the last fill and the last return, both strictly before
// `data`, so another fill on the same day doesn't count. `numRegisto` leaves out the fill being
// altered, which would otherwise serve as its own predecessor when its date is moved forward.
Result<Historico30> historico30Dias(DbConnection &cn, const QString &viatura, const QString &data, qint64 numRegisto)
{
    Historico30 h;
    Result<std::optional<QString>> a = Execucao::primeiroValor(
        cn,
        QStringLiteral("SELECT Data FROM TabViaturasAbastecimentos WHERE Viatura = ? AND Data < ? AND NumRegisto <> ? "
                       "ORDER BY Data DESC LIMIT 1"),
        {viatura, data, numRegisto});
    if (!a) return a.error();
    h.ultimoAbastecimento = *a;
    Result<std::optional<QString>> e = ultimaEntrega(cn, viatura, data);
    if (!e) return e.error();
    h.ultimaEntrega = *e;
    return h;
}

// The highest earlier reading on the same counter. Stored readings are cumulative and
// NumKilometrosAnterior marks the counter: after a change at 100000, a reading of 500 is stored as
// 100500 with 100000 beside it, and fills stored with another value beside them are not compared.
Result<std::optional<Money>> maiorLeitura(DbConnection &cn, const QString &viatura, const QString &data,
                                          const Money &anterior, qint64 numRegisto)
{
    // The null test is needed for the descending order, where PostgreSQL would put a null reading
    // first and hide the real highest one.
    Result<std::optional<QString>> v = Execucao::primeiroValor(
        cn,
        QStringLiteral("SELECT NumKilometros FROM TabViaturasAbastecimentos WHERE Viatura = ? AND Data < ? AND NumRegisto <> ? "
                       "AND COALESCE(NumKilometrosAnterior, 0) = ?::numeric AND NumKilometros IS NOT NULL "
                       "ORDER BY NumKilometros DESC LIMIT 1"),
        {viatura, data, numRegisto, anterior.toSql()});
    if (!v) return v.error();
    if (!v->has_value()) return std::optional<Money>();
    Result<Money> m = montante(**v);
    if (!m) return m.error();
    return std::optional<Money>(*m);
}

// Judges a fill without writing anything. A refusal in `recusa` means it must not be saved,
// `aviso` is a notice that lets it pass, and neither means no objection. The 30-day rule comes
// first and ends the check when it refuses, so one reason is given at a time.
Result<Verificacao> verifica(DbConnection &cn, const Abastecimento &a, const Money &leitura, const Controlos &c)
{
    Verificacao v;
    if (!c.ignora30Dias) {
        Result<Historico30> h = historico30Dias(cn, a.viatura, a.data, a.numRegisto);
        if (!h) return h.error();
        const std::optional<QString> ref = RegrasAbastecimento::referencia30Dias(h->ultimoAbastecimento, h->ultimaEntrega);
        // Without an earlier fill or return to refer to, there is nothing to exceed and the rule
        // passes.
        if (ref && RegrasAbastecimento::excede30Dias(a.data, *ref)) {
            v.recusa = RegrasAbastecimento::mensagem30Dias(*ref);
            return v;
        }
    }
    Result<std::optional<Viatura>> vi = viatura(cn, a.viatura);
    if (!vi) return vi.error();
    // An unknown vehicle is not exempt, so its reading is still checked.
    const bool isento = vi->has_value() && (*vi)->semControloContagem;
    if (isento) return v;
    Result<std::optional<Money>> maior = maiorLeitura(cn, a.viatura, a.data, a.numKilometrosAnterior, a.numRegisto);
    if (!maior) return maior.error();
    // `leitura` is what the current counter shows, while `maior` is cumulative; the earlier
    // counter's total is passed along to relate the two.
    const Result<RegrasAbastecimento::Verificacao> lida = RegrasAbastecimento::verificaLeitura(leitura, a.numKilometrosAnterior, *maior, false);
    if (!lida) return lida.error();
    const RegrasAbastecimento::Verificacao &l = *lida;
    using RegrasAbastecimento::Leitura;
    if (l.resultado == Leitura::Inferior) {
        v.recusa = RegrasAbastecimento::mensagemLeitura(l, false);
    } else if (l.resultado == Leitura::Igual) {
        // Asked only when the readings are equal; with no function set the answer is no and the
        // fill is refused.
        const bool permitido = c.igualPermitido && c.igualPermitido();
        if (permitido) v.aviso = RegrasAbastecimento::mensagemLeitura(l, true);
        else v.recusa = RegrasAbastecimento::mensagemLeitura(l, false);
    }
    return v;
}

// The part of a fuel, looked up once per Lote. A fuel without a part is kept too, with an empty
// code, so it isn't queried again; a failed lookup is not kept. The callers here finish with the
// pointer before asking for another fuel, which matters because adding an entry may move the
// others.
Result<const Lote::Peca *> Lote::peca(const QString &combustivel)
{
    if (auto i = m_pecas.constFind(combustivel); i != m_pecas.cend()) return &*i;
    Peca p;
    Result<QString> codigo = pecaDoCombustivel(m_preparadas.ligacao(), combustivel);
    if (!codigo) return codigo.error();
    p.codigo = *codigo;
    if (!p.codigo.isEmpty()) {
        // The exit's description, as the posting would read it for each line.
        Result<QString> d = MainMod::DevolveCampo(QStringLiteral("TabPecas"), QStringLiteral("Descricao"), QStringLiteral("Codigo"),
                                                  p.codigo, m_preparadas.ligacao());
        if (!d) return d.error();
        p.descricao = *d;
    }
    return &*m_pecas.insert(combustivel, p);
}

namespace {
// The fill's stock exit of its fuel's part.
DadosAuto::MovimentoProduto saidaDe(const Abastecimento &n, const Lote::Peca &peca)
{
    // The key ties the exit to the fill. It is rebuilt from supplier and date when the fill is
    // removed, so both places must go on using chaveLiga with the same two values.
    DadosAuto::MovimentoProduto m = DadosAuto::saidaDeStock(
        QStringLiteral("Abastecimento"), n.viatura, n.data, {peca.codigo, peca.descricao, n.quantidade, n.preco, n.valor},
        QStringLiteral("Abastecimento da Viatura ") + n.viatura, RegrasAbastecimento::chaveLiga(n.fornecedor, n.data));
    m.strFornecedorCompra = n.fornecedor;
    return m;
}
} // namespace

// For a single fill: a Lote of its own that ends with the call.
Result<qint64> insere(DbConnection &cn, const Abastecimento &n)
{
    Lote lote(cn);
    return insere(lote, n);
}

// Inserts the fill and posts its exit. No transaction is opened here, so the caller needs one
// around the call; otherwise a failed posting would leave a fill without its exit. The part is
// looked up first, so a failure there comes before any writing.
Result<qint64> insere(Lote &lote, const Abastecimento &n)
{
    Result<const Lote::Peca *> peca = lote.peca(n.combustivel);
    if (!peca) return peca.error();
    // Amounts travel as text and are cast to numeric by the server. RETURNING gives the new number
    // in the same step, so no second query has to search for it.
    Result<std::optional<QString>> numero = lote.m_preparadas.primeiroValor(
        QStringLiteral("INSERT INTO TabViaturasAbastecimentos (Combustivel, Viatura, Data, Fornecedor, Quantidade, Condutor, "
                       "NumCartao, Preco, Valor, NumKilometros, NumKilometrosAnterior, Observacao) "
                       "VALUES (?, ?, ?, ?, ?::numeric, ?, ?, ?::numeric, ?::numeric, ?::numeric, ?::numeric, ?) RETURNING NumRegisto"),
        {texto(n.combustivel), texto(n.viatura), texto(n.data), texto(n.fornecedor), n.quantidade.toSql(), texto(n.condutor),
         texto(n.numCartao), n.preco.toSql(), n.valor.toSql(), n.numKilometros.toSql(), n.numKilometrosAnterior.toSql(),
         texto(n.observacao)});
    if (!numero) return numero.error();
    if (!numero->has_value()) return Execucao::falha(QStringLiteral("A consulta não devolveu nenhum valor"));
    // A fuel without a part has no stock to draw from: the fill is stored and no exit posted.
    if (!(*peca)->codigo.isEmpty()) {
        DadosAuto::MovimentoProduto m = saidaDe(n, **peca);
        if (Result<qint64> l = Auto.LancaMovProduto_lng(m, lote.m_preparadas); !l) return l.error();
    }
    return (*numero)->toLongLong();
}

// The same result as insere for many fills, but the rows go in one bulk copy and the exits in one
// posting, and the new numbers are not returned. All parts are looked up before the first write.
// As with insere, the caller provides the transaction.
Status insereVarios(Lote &lote, const QList<Abastecimento> &novos)
{
    if (novos.isEmpty()) return {};
    QList<QVariantList> linhas;
    QList<DadosAuto::MovimentoProduto> saidas;
    linhas.reserve(novos.size());
    for (const Abastecimento &n : novos) {
        Result<const Lote::Peca *> peca = lote.peca(n.combustivel);
        if (!peca) return peca.error();
        // The values go by position and must keep the order of the column names given to
        // Libpq::copia below.
        linhas.append({texto(n.combustivel), texto(n.viatura), texto(n.data), texto(n.fornecedor), n.quantidade.toSql(), texto(n.condutor),
                       texto(n.numCartao), n.preco.toSql(), n.valor.toSql(), n.numKilometros.toSql(), n.numKilometrosAnterior.toSql(),
                       texto(n.observacao)});
        if (!(*peca)->codigo.isEmpty()) saidas.append(saidaDe(n, **peca));
    }
    DbConnection &cn = lote.m_preparadas.ligacao();
    Result<qint64> n = Libpq::copia(cn, QStringLiteral("TabViaturasAbastecimentos"),
                                    {QStringLiteral("Combustivel"), QStringLiteral("Viatura"), QStringLiteral("Data"), QStringLiteral("Fornecedor"),
                                     QStringLiteral("Quantidade"), QStringLiteral("Condutor"), QStringLiteral("NumCartao"), QStringLiteral("Preco"),
                                     QStringLiteral("Valor"), QStringLiteral("NumKilometros"), QStringLiteral("NumKilometrosAnterior"),
                                     QStringLiteral("Observacao")},
                                    linhas);
    if (!n) return n.error();
    // With no exit collected the list is empty; the fills are already written by then.
    return DadosAuto::lancaMovProdutos(cn, saidas);
}

// Saves a new or altered fill. An alteration is a removal and an insertion, so the fill gets a new
// number, which the result carries; a number kept from before no longer finds it. The returns
// before the commit at the end leave the transaction without it.
Result<Resultado> grava(DbConnection &cn, const Gravacao &g)
{
    const Abastecimento &n = g.novo;
    Transacao t(cn);
    if (!t) return t.status().error();
    Result<Resposta> existe = DadosMovimentos::bloqueiaViatura(cn, n.viatura);
    if (!existe) return existe.error();
    // The vehicle itself is gone, so there is nothing to lock or to attach the fill to.
    if (*existe == Resposta::Nao) return Resultado{Desfecho::Eliminado, 0, {}};

    // Another user may have added a fill since the editor's checks: judged again under the lock.
    Abastecimento comparado = n;
    // The loaded fill's number goes into the checks so that its stored row is not compared with
    // the new values; 0 stands for a new fill.
    comparado.numRegisto = g.carregado ? g.carregado->numRegisto : 0;
    // Back from the cumulative figure to the counter: 150500 stored with 100000 before it is a
    // reading of 50500.
    const Result<Money> leitura = ErrorBox::cabe(Money::diferenca(n.numKilometros, n.numKilometrosAnterior), QStringLiteral("A leitura do abastecimento"));
    if (!leitura) return leitura.error();
    Result<Verificacao> v = verifica(cn, comparado, *leitura, g.controlos);
    if (!v) return v.error();
    if (v->recusa) return Resultado{Desfecho::Recusado, 0, *v->recusa};

    if (g.carregado) {
        const Abastecimento &c = *g.carregado;
        QSqlQuery d = cn.query();
        // The row removed is the one the editor loaded, with the vehicle it had then.
        if (Status s = execBound(d, QStringLiteral("DELETE FROM TabViaturasAbastecimentos WHERE NumRegisto = ? AND Viatura = ?"),
                                 {c.numRegisto, c.viatura});
            !s)
            return s.error();
        // No row hit means another user removed the fill or altered it, since an alteration also
        // replaces the number. Going on would insert a second copy.
        if (d.numRowsAffected() == 0) return Resultado{Desfecho::Eliminado, 0, {}};
        Result<QString> pecaAntes = pecaDoCombustivel(cn, c.combustivel);
        if (!pecaAntes) return pecaAntes.error();
        if (!pecaAntes->isEmpty()) {
            // The key and amounts come from the loaded values, because the old exit was posted
            // with those and not with the new ones.
            const QString chave = RegrasAbastecimento::chaveLiga(c.fornecedor, c.data);
            Result<Resposta> outra = outraFonteDaChave(cn, c.viatura, *pecaAntes, chave);
            if (!outra) return outra.error();
            // The last argument of the call below tells whether this was the only fill with the
            // key; when another one shares it, the exit also stands for that fill.
            const DadosAuto::SaidaProduto saida{c.viatura, *pecaAntes, chave, c.quantidade, c.valor};
            if (Result<qint64> e = Auto.EliminaSaidaMovProduto_lng(cn, saida, *outra == Resposta::Nao); !e) return e.error();
        }
    }
    // Inserted after the removal: had it come first with supplier, date and part unchanged, the
    // new fill would have been found as another holder of the key.
    Result<qint64> numero = insere(cn, n);
    if (!numero) return numero.error();
    // Runs within the transaction, before the commit, and is skipped when no function was given.
    if (g.auditoria) g.auditoria(t);
    if (Status s = t.commit(); !s) return s.error();
    return Resultado{Desfecho::Feito, *numero, {}};
}

// Removes a fill together with its stock exit. It reads the fill twice: first just for its
// vehicle, so that the vehicle can be locked, and then in full under that lock.
Result<Resultado> elimina(DbConnection &cn, qint64 numRegisto, const Auditoria &auditoria)
{
    Transacao t(cn);
    if (!t) return t.status().error();
    Result<std::optional<QString>> dono = Execucao::primeiroValor(
        cn, QStringLiteral("SELECT Viatura FROM TabViaturasAbastecimentos WHERE NumRegisto = ?"), {numRegisto});
    if (!dono) return dono.error();
    if (!dono->has_value()) return Resultado{Desfecho::Eliminado, numRegisto, {}};
    // The vehicle first, as the save takes it, then the fill itself under it.
    if (Result<Resposta> b = DadosMovimentos::bloqueiaViatura(cn, **dono); !b) return b.error();
    // The fill may have been removed between the first read and the lock, hence the second test
    // for a missing row. FOR UPDATE keeps it from changing before the delete, and its values as
    // read here decide what is taken back from stock.
    Result<std::optional<Abastecimento>> a = Execucao::primeiro<Abastecimento>(
        cn, QStringLiteral("SELECT %1 FROM TabViaturasAbastecimentos WHERE NumRegisto = ? FOR UPDATE").arg(colunas()), {numRegisto},
        doRegisto);
    if (!a) return a.error();
    if (!a->has_value()) return Resultado{Desfecho::Eliminado, numRegisto, {}};
    const Abastecimento &f = **a;
    if (Status s = Execucao::executa(cn, QStringLiteral("DELETE FROM TabViaturasAbastecimentos WHERE NumRegisto = ?"), {numRegisto});
        !s)
        return s.error();
    Result<QString> peca = pecaDoCombustivel(cn, f.combustivel);
    if (!peca) return peca.error();
    if (!peca->isEmpty()) {
        const QString chave = RegrasAbastecimento::chaveLiga(f.fornecedor, f.data);
        // The fill is already deleted at this point, so a hit is a different fill with the same
        // key.
        Result<Resposta> outra = outraFonteDaChave(cn, f.viatura, *peca, chave);
        if (!outra) return outra.error();
        if (Result<qint64> e = Auto.EliminaSaidaMovProduto_lng(cn, {f.viatura, *peca, chave, f.quantidade, f.valor}, *outra == Resposta::Nao); !e)
            return e.error();
    }
    if (auditoria) auditoria(t);
    if (Status s = t.commit(); !s) return s.error();
    return Resultado{Desfecho::Feito, numRegisto, {}};
}

} // namespace DadosAbastecimentos
