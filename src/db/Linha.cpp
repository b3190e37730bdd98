#include "db/Linha.h"

#include "core/Clock.h"
#include "core/MainMod.h"
#include "core/NumerosErro.h"
#include "db/Catalogo.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Libpq.h"
#include "db/Lista.h"
#include "db/Transacao.h"
#include "db/UmRegisto.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstring>
#include <vector>
#include <limits>

using Catalogo::Coluna;
using Catalogo::Tabela;
using Catalogo::Tipo;

void Linha::define(const QString &coluna, const QVariant &valor)
{
    if (const int i = indice(coluna); i >= 0) {
        m_valores[i].second = valor;
    } else {
        m_valores.append({coluna, valor});
        m_achados.clear(); // a name found missing may be there now
        m_proximo = 0;
    }
}

QVariant Linha::valor(const QString &coluna) const
{
    const int i = m_leitura ? indiceLido(coluna) : indice(coluna);
    return i < 0 ? QVariant() : m_valores[i].second;
}

int Linha::indiceLido(const QString &coluna) const
{
    const auto mesmo = [&](const Achado &a) { return a.nome.constData() == coluna.constData() && a.nome.size() == coluna.size(); };
    const qsizetype n = m_achados.size();
    for (qsizetype k = 0; k < n; ++k) {
        const qsizetype j = (m_proximo + k) % n;
        if (mesmo(m_achados[j])) {
            m_proximo = j + 1;
            return m_achados[j].indice;
        }
    }
    const int i = indice(coluna);
    if (i < 0 && !m_emFalta) m_emFalta = coluna;
    // A name made anew on each row is never the same data: past a few, they are looked up.
    if (n < 2 * m_valores.size() + 8) {
        m_achados.append({coluna, i});
        m_proximo = n + 1;
    }
    return i;
}

std::optional<Money> Linha::montante(const QString &coluna) const
{
    const QVariant v = valor(coluna);
    if (v.metaType() == QMetaType::fromType<Money>()) return v.value<Money>();
    return Money::fromSql(v);
}

int Linha::indice(const QString &coluna) const
{
    for (int i = 0; i < m_valores.size(); ++i)
        if (m_valores[i].first.compare(coluna, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

namespace Linhas {

namespace {

constexpr qint32 Falha = ErrorBox::FalhaGeral;
constexpr qint32 Transbordo = ErrorBox::Overflow;
constexpr qint32 SemRegisto = ErrorBox::SemRegistoActual;

Error erro(qint32 numero, const QString &texto, const std::source_location &l = std::source_location::current())
{
    return Error(numero, texto).at(l);
}

// The catalogue's column of that name, or an error that names it.
Result<const Coluna *> coluna(const Tabela &t, const QString &nome)
{
    const Coluna *c = t.coluna(nome);
    if (!c || !nomeSqlValido(c->nome))
        return erro(Falha, QStringLiteral("A coluna %1 não existe na tabela %2").arg(nome, t.nome));
    return c;
}

QString semBrancosFinais(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace()) --n;
    s.truncate(n);
    return s;
}

bool eMontante(const QVariant &v) { return v.metaType() == QMetaType::fromType<Money>(); }

Error tipoErrado(const Tabela &t, const Coluna &c, const QVariant &v)
{
    return erro(Falha, QStringLiteral("Valor de tipo %1 não serve para a coluna %2.%3 (%4)")
                           .arg(QString::fromLatin1(v.typeName()), t.nome, c.nome, c.tipoSql()));
}

// The value as it is bound for the column.
Result<QVariant> paraSql(const Tabela &t, const Coluna &c, const QVariant &v)
{
    if (!v.isValid() || v.isNull()) return QVariant();
    switch (c.tipo) {
    case Tipo::Citext:
    case Tipo::Texto:
    case Tipo::Varchar: {
        if (eMontante(v) || v.typeId() == QMetaType::QByteArray || !v.canConvert<QString>()) return tipoErrado(t, c, v);
        QString s = v.toString();
        if (s.isNull()) s = QStringLiteral(""); // an empty text is no Null
        return QVariant(t.chaveUnica(c.nome) ? semBrancosFinais(s) : s);
    }
    case Tipo::Numerico: {
        // As text, so that nothing passes through a double.
        if (eMontante(v)) return v.value<Money>().toSql();
        const std::optional<Money> m = Money::fromSql(v);
        if (!m) return tipoErrado(t, c, v);
        return m->toSql();
    }
    case Tipo::Inteiro16:
    case Tipo::Inteiro32:
    case Tipo::Inteiro64: {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        const bool inteiro = v.typeId() != QMetaType::Double || double(n) == v.toDouble();
        if (eMontante(v) || v.typeId() == QMetaType::Bool || !ok || !inteiro) return tipoErrado(t, c, v);
        const qlonglong limite = c.tipo == Tipo::Inteiro16   ? std::numeric_limits<qint16>::max()
                                 : c.tipo == Tipo::Inteiro32 ? std::numeric_limits<qint32>::max()
                                                             : std::numeric_limits<qint64>::max();
        if (n > limite || n < -limite - 1)
            return erro(Transbordo, QStringLiteral("O valor %1 não cabe na coluna %2.%3 (%4)").arg(n).arg(t.nome, c.nome, c.tipoSql()));
        return QVariant(n);
    }
    case Tipo::Real: {
        if (eMontante(v)) return QVariant(v.value<Money>().toDouble());
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok || v.typeId() == QMetaType::QString || v.typeId() == QMetaType::Bool) return tipoErrado(t, c, v);
        return QVariant(d);
    }
    case Tipo::Logico:
        if (v.typeId() != QMetaType::Bool) return tipoErrado(t, c, v);
        return v;
    case Tipo::DataHora: {
        // Text in the server's form: a QDateTime bound as such would be shifted to UTC.
        QDateTime d;
        if (v.typeId() == QMetaType::QDateTime) d = v.toDateTime();
        else if (v.typeId() == QMetaType::QDate) d = v.toDate().startOfDay();
        else return tipoErrado(t, c, v);
        if (!d.isValid()) return tipoErrado(t, c, v);
        return QVariant(d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    case Tipo::Binario:
        if (v.typeId() != QMetaType::QByteArray) return tipoErrado(t, c, v);
        if (v.toByteArray().isNull()) return QVariant(QByteArray("", 0)); // empty, not Null
        return v;
    }
    return tipoErrado(t, c, v);
}

// The value as read (numeric arrives as text with high precision).
Result<QVariant> deSql(const Tabela &t, const Coluna &c, const QVariant &v)
{
    if (v.isNull()) return QVariant();
    switch (c.tipo) {
    case Tipo::Numerico:
        if (const std::optional<Money> m = Money::fromSql(v)) return QVariant::fromValue(*m);
        return erro(Transbordo, QStringLiteral("O valor %1 de %2.%3 não cabe num montante").arg(v.toString(), t.nome, c.nome));
    case Tipo::Inteiro16:
    case Tipo::Inteiro32: return QVariant(v.toInt());
    case Tipo::Inteiro64: return QVariant(v.toLongLong());
    case Tipo::Real: return QVariant(v.toDouble());
    case Tipo::Logico: return QVariant(v.toBool());
    case Tipo::DataHora: return QVariant(v.toDateTime());
    case Tipo::Binario: return QVariant(v.toByteArray());
    default: return QVariant(v.toString());
    }
}

struct Onde {
    QString sql;   // "WHERE Codigo = ?"
    QVariant valor;
};

Result<Onde> onde(const Tabela &t, const Chave &k)
{
    Result<const Coluna *> c = coluna(t, k.coluna);
    if (!c) return c.error();
    if (!t.chaveUnica((*c)->nome))
        return erro(Falha, QStringLiteral("A coluna %1.%2 não identifica um registo").arg(t.nome, (*c)->nome));
    Result<QVariant> v = paraSql(t, **c, k.valor);
    if (!v) return v.error();
    if (v->isNull()) return erro(Falha, QStringLiteral("Falta o valor da chave %1.%2").arg(t.nome, (*c)->nome));
    return Onde{QStringLiteral(" WHERE %1 = ?").arg((*c)->nome), *v};
}

// The row's columns checked and their values converted, in the row's order.
struct Atribuicoes {
    QStringList colunas;
    QVariantList valores;
};

Result<Atribuicoes> atribuicoes(const Tabela &t, const Linha &l)
{
    Atribuicoes a;
    for (const auto &[nome, valor] : l.valores()) {
        Result<const Coluna *> c = coluna(t, nome);
        if (!c) return c.error();
        Result<QVariant> v = paraSql(t, **c, valor);
        if (!v) return v.error();
        a.colunas << (*c)->nome;
        a.valores << *v;
    }
    return a;
}

Error semLinha(const Tabela &t, const Chave &k)
{
    return erro(SemRegisto, QStringLiteral("O registo %1 = %2 de %3 não existe").arg(k.coluna, k.valor.toString(), t.nome));
}

// One statement that must touch exactly one row, undone otherwise (in its own savepoint when
// the caller has a transaction open).
Status umaLinha(DbConnection &cn, const Tabela &t, const Chave &k, const QString &sql, const QVariantList &valores)
{
    // The query outlives the guard: its statement is freed after the rollback, not inside the
    // failed transaction.
    QSqlQuery q = cn.query();
    Transacao tr(cn);
    if (!tr) return tr.status();
    if (Status s = execBound(q, sql, valores); !s) return s;
    const int n = q.numRowsAffected();
    if (n == 0) return semLinha(t, k);
    if (n != 1)
        return erro(Falha, QStringLiteral("%1 registos de %2 têm %3 = %4; nada foi alterado")
                               .arg(n).arg(t.nome, k.coluna, k.valor.toString()));
    return tr.commit();
}

// The row with its save stamps where the table has them and the caller gave none: the date and
// hour (DataSys) and the active user (Utilizador).
Linha comCarimbo(const Tabela &t, const Linha &l)
{
    Linha r = l;
    if (const Coluna *d = t.coluna(QStringLiteral("DataSys")); d && d->tipo == Tipo::DataHora && !l.contem(d->nome))
        r.define(d->nome, Clock::now());
    if (const Coluna *u = t.coluna(QStringLiteral("Utilizador"));
        u && (u->tipo == Tipo::Citext || u->tipo == Tipo::Texto || u->tipo == Tipo::Varchar) && !l.contem(u->nome))
        r.define(u->nome, MainMod::UtilizadorActivo);
    return r;
}

Result<std::optional<Linha>> le(DbConnection &cn, const Tabela &tabela, const Chave &chave, const QStringList &colunas,
                                bool paraAlterar)
{
    Result<Onde> w = onde(tabela, chave);
    if (!w) return w.error();
    QList<const Coluna *> lidas;
    if (colunas.isEmpty()) {
        for (const Coluna &c : tabela.colunas) lidas << &c;
    } else {
        for (const QString &n : colunas) {
            Result<const Coluna *> c = coluna(tabela, n);
            if (!c) return c.error();
            lidas << *c;
        }
    }
    QStringList nomes;
    for (const Coluna *c : lidas) nomes << c->nome;
    QSqlQuery q = cn.query();
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    const QString bloqueio = paraAlterar ? QStringLiteral(" FOR UPDATE") : QString();
    if (Status s = execBound(q, QStringLiteral("SELECT %1 FROM %2%3 LIMIT 2%4").arg(nomes.join(QStringLiteral(", ")), tabela.nome, w->sql, bloqueio),
                             {w->valor});
        !s)
        return s.error();
    if (!q.next()) return std::optional<Linha>();
    Linha l;
    for (int i = 0; i < lidas.size(); ++i) {
        Result<QVariant> v = deSql(tabela, *lidas[i], q.value(i));
        if (!v) return v.error();
        l.define(lidas[i]->nome, *v);
    }
    if (q.next())
        return erro(Falha, QStringLiteral("Mais de um registo de %1 tem %2 = %3").arg(tabela.nome, chave.coluna, chave.valor.toString()));
    return std::optional<Linha>(std::move(l));
}

} // namespace

Result<std::optional<Linha>> carrega(DbConnection &cn, const Tabela &tabela, const Chave &chave, const QStringList &colunas)
{
    return le(cn, tabela, chave, colunas, false);
}

Result<std::optional<Linha>> carregaParaAlterar(DbConnection &cn, const Tabela &tabela, const Chave &chave,
                                                const QStringList &colunas)
{
    // Outside a transaction the lock would end with the statement that took it.
    if (Transacao::profundidade(cn) == 0)
        return erro(Falha, QStringLiteral("O registo de %1 só pode ser lido para alterar dentro de uma transacção").arg(tabela.nome));
    return le(cn, tabela, chave, colunas, true);
}

namespace {
// An insert's statement, made and checked against the catalogue before any SQL is sent.
struct Insercao {
    QString sql;
    QVariantList valores;
    bool numero = false; // RETURNING the new NumRegisto
};
Result<Insercao> insercao(const Tabela &tabela, const Linha &linha)
{
    Result<Atribuicoes> a = atribuicoes(tabela, comCarimbo(tabela, linha));
    if (!a) return a.error();
    Insercao i;
    i.sql = QStringLiteral("INSERT INTO %1").arg(tabela.nome);
    if (a->colunas.isEmpty()) {
        i.sql += QStringLiteral(" DEFAULT VALUES");
    } else {
        QStringList marcas;
        for (qsizetype c = 0; c < a->colunas.size(); ++c) marcas << QStringLiteral("?");
        i.sql += QStringLiteral(" (%1) VALUES (%2)").arg(a->colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    }
    if (const Coluna *numero = tabela.numRegisto()) {
        i.sql += QStringLiteral(" RETURNING ") + numero->nome;
        i.numero = true;
    }
    i.valores = std::move(a->valores);
    return i;
}
Result<std::optional<qint64>> insere(Execucao::Preparadas &p, const Tabela &tabela, const Insercao &i)
{
    Result<QSqlQuery *> q = p.executa(i.sql, i.valores);
    if (!q) return q.error();
    if (!i.numero) return std::optional<qint64>();
    if (!(*q)->next()) return erro(Falha, QStringLiteral("O número do registo novo de %1 não foi devolvido").arg(tabela.nome));
    return std::optional<qint64>((*q)->value(0).toLongLong());
}
} // namespace

Result<std::optional<qint64>> insere(DbConnection &cn, const Tabela &tabela, const Linha &linha)
{
    Result<Insercao> i = insercao(tabela, linha);
    if (!i) return i.error();
    Execucao::Preparadas p(cn);
    // As in umaLinha: a refused insert undoes only its own savepoint inside the caller's transaction.
    Transacao tr(cn);
    if (!tr) return tr.status().error();
    Result<std::optional<qint64>> novo = insere(p, tabela, *i);
    if (!novo) return novo.error();
    if (Status s = tr.commit(); !s) return s.error();
    return novo;
}

Result<std::optional<qint64>> insereNaTransacao(Execucao::Preparadas &p, const Tabela &tabela, const Linha &linha)
{
    Result<Insercao> i = insercao(tabela, linha);
    if (!i) return i.error();
    return insere(p, tabela, *i);
}

Result<qint64> copiaNaTransacao(const DbConnection &cn, const Tabela &tabela, const QList<Linha> &linhas)
{
    if (linhas.isEmpty()) return qint64(0);
    QStringList colunas;
    QList<QVariantList> valores;
    valores.reserve(linhas.size());
    for (const Linha &l : linhas) {
        Result<Atribuicoes> a = atribuicoes(tabela, comCarimbo(tabela, l));
        if (!a) return a.error();
        if (colunas.isEmpty()) colunas = a->colunas;
        else if (a->colunas != colunas) return erro(Falha, QStringLiteral("As linhas de %1 não têm as mesmas colunas").arg(tabela.nome));
        valores.append(std::move(a->valores));
    }
    if (colunas.isEmpty()) return erro(Falha, QStringLiteral("Nada a gravar em %1").arg(tabela.nome));
    return Libpq::copia(cn, tabela.nome, colunas, valores);
}

Status actualiza(DbConnection &cn, const Tabela &tabela, const Chave &chave, const Linha &linha)
{
    Result<Onde> w = onde(tabela, chave);
    if (!w) return w.error();
    if (linha.vazia()) return erro(Falha, QStringLiteral("Nada a gravar em %1").arg(tabela.nome));
    Result<Atribuicoes> a = atribuicoes(tabela, comCarimbo(tabela, linha));
    if (!a) return a.error();
    QStringList sets;
    for (const QString &c : a->colunas) sets << c + QStringLiteral(" = ?");
    QVariantList valores = a->valores;
    valores << w->valor;
    return umaLinha(cn, tabela, chave, QStringLiteral("UPDATE %1 SET %2%3").arg(tabela.nome, sets.join(QStringLiteral(", ")), w->sql),
                    valores);
}

Status elimina(DbConnection &cn, const Tabela &tabela, const Chave &chave)
{
    Result<Onde> w = onde(tabela, chave);
    if (!w) return w.error();
    return umaLinha(cn, tabela, chave, QStringLiteral("DELETE FROM %1%2").arg(tabela.nome, w->sql), {w->valor});
}

} // namespace Linhas

namespace Execucao {

Result<const Tabela *> tabelaDaEmpresa(const QString &nome) { return Catalogo::empresa().procura(nome); }

namespace {

// A read's columns, checked before any SQL: the table's column of each (null for an expression).
struct Colunas {
    const Tabela *tabela = nullptr; // none: a read of the program's own statement
    QList<const Coluna *> lidas;
    QList<bool> montantes;
    QStringList selecao;
    Linha modelo; // every name, in order, with no value
    // A whole statement's columns come by the names its result gives them: these read as Money.
    bool doResultado = false;
    QStringList comoMontante;
    // A name met twice would leave the row without one of its values: refused.
    Status nomeia(const QStringList &nomes, const std::source_location &loc)
    {
        for (const QString &n : nomes) {
            if (modelo.contem(n)) return Linhas::erro(Linhas::Falha, QStringLiteral("A leitura tem duas colunas %1").arg(n), loc);
            lidas << nullptr;
            montantes << comoMontante.contains(n, Qt::CaseInsensitive);
            modelo.define(n, QVariant());
        }
        doResultado = false;
        modelo.paraLeitura();
        return {};
    }
};

Result<Colunas> colunasDe(const Tabela *tabela, const QString &origem, const QList<ColunaLista> &colunas,
                          const std::source_location &loc)
{
    Colunas r;
    r.tabela = tabela;
    for (const ColunaLista &c : colunas) {
        if (c.expressao.isEmpty() && tabela) {
            Result<const Coluna *> k = Linhas::coluna(*tabela, c.nome);
            if (!k) return k.error();
            r.lidas << *k;
            r.montantes << false;
            r.selecao << (*k)->nome;
            r.modelo.define((*k)->nome, QVariant());
            continue;
        }
        if (!nomeSqlValido(c.nome) || c.expressao.isEmpty() || (tabela && tabela->coluna(c.nome)) || r.modelo.contem(c.nome))
            return Linhas::erro(Linhas::Falha, QStringLiteral("O nome %1 não serve para uma expressão da lista de %2").arg(c.nome, origem), loc);
        r.lidas << nullptr;
        r.montantes << c.montante;
        r.selecao << QStringLiteral("(%1) AS %2").arg(c.expressao, c.nome);
        r.modelo.define(c.nome, QVariant());
    }
    if (r.lidas.isEmpty()) return Linhas::erro(Linhas::Falha, QStringLiteral("Uma lista de %1 sem colunas").arg(origem), loc);
    r.modelo.paraLeitura();
    return r;
}

// The row handed to the reader: a name it asked that the read did not select is the read's
// error, at the first row that asks it (a typo would print an empty column or a 0 total).
Status entrega(const Linha &l, const std::function<Status(const Linha &)> &cada, const std::source_location &loc)
{
    Status s = cada(l);
    if (const std::optional<QString> &falta = l.emFalta())
        return Execucao::semColuna(*falta, loc);
    return s;
}

// The value as the read hands it, from the one Qt's driver gives (or libpq's made the same).
Result<QVariant> converte(const Colunas &c, qsizetype i, QVariant v, const std::source_location &loc)
{
    if (c.lidas[i]) return Linhas::deSql(*c.tabela, *c.lidas[i], v);
    if (v.isNull()) return QVariant(); // a Null is no value, whatever its column
    if (!c.montantes[i]) return v;
    if (const std::optional<Money> m = Money::fromSql(v)) return QVariant::fromValue(*m);
    return Linhas::erro(Linhas::Falha, QStringLiteral("Valor inválido em %1: %2").arg(c.modelo.valores()[i].first, v.toString()), loc);
}

Status pelaQt(DbConnection &cn, Colunas c, const QString &sql, const QVariantList &valores,
              const std::function<Status(const Linha &)> &cada, const std::source_location &loc)
{
    QSqlQuery q = cn.query();
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (Status s = execBound(q, sql, valores, loc); !s) return s;
    if (c.doResultado) {
        QStringList nomes;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i) nomes << r.fieldName(i);
        if (Status s = c.nomeia(nomes, loc); !s) return s;
    }
    Linha l = c.modelo;
    while (q.next()) {
        for (qsizetype i = 0; i < c.lidas.size(); ++i) {
            if (!c.lidas[i] && !c.montantes[i]) { // an expression's value as the driver gives it
                QVariant v = q.value(int(i));
                l.substitui(i, v.isNull() ? QVariant() : std::move(v));
                continue;
            }
            Result<QVariant> v = converte(c, i, q.value(int(i)), loc);
            if (!v) return v.error();
            l.substitui(i, std::move(*v));
        }
        if (Status s = entrega(l, cada, loc); !s) return s;
    }
    // A failure after some rows (a division by zero in a later row) is the read's, never a shorter list.
    if (q.lastError().isValid()) return sqlError(q, loc);
    return {};
}

// The value Qt's driver makes of a libpq text, for the kinds the read takes; nullopt for the others.
std::optional<QVariant> comoDriver(const Libpq::LinhaLida &lida, int i)
{
    enum : unsigned { Date = 1082, Timestamp = 1114 };
    switch (lida.tipo(i)) {
    case Date: return lida.nulo(i) ? QVariant() : QVariant(QDate::fromString(lida.texto(i), Qt::ISODate));
    case Timestamp:
        return lida.nulo(i) ? QVariant() : QVariant(QDateTime::fromString(lida.texto(i), Qt::ISODateWithMs));
    default: return lida.comoQt(i);
    }
}

Status pelaLibpq(DbConnection &cn, Colunas c, const QString &sql, const QVariantList &valores,
                 const std::function<Status(const Linha &)> &cada, const std::source_location &loc)
{
    qsizetype n = c.lidas.size();
    // Past the first Curta rows (a short read makes its values faster than it would keep them), a
    // value met again in its column (a plate, a date, a driver) is the value made the first time,
    // not a new text: the row before's, or one kept in a hash. A column whose values are mostly
    // each its own (a description, an amount) stops being looked up once MaisVistos of them were
    // kept.
    constexpr qsizetype MaisVistos = 4096, Curta = 4096;
    qsizetype lidas = 0;
    struct Vistos {
        QHash<QByteArray, QVariant> valores;
        qsizetype achados = 0;
        bool procura = true;
        QByteArray antes; // the row before's, the value of a sorted column most often
        QVariant valorAntes;
    };
    std::vector<Vistos> vistos(static_cast<size_t>(n));
    const auto lembra = [](Vistos &visto, QByteArrayView bytes, const QVariant &valor) {
        visto.antes.resize(bytes.size()); // its room kept from row to row
        std::memcpy(visto.antes.data(), bytes.data(), size_t(bytes.size()));
        visto.valorAntes = valor;
    };
    bool tiposVistos = false;
    Linha l = c.modelo;
    const Result<qint64> r = Libpq::percorre(cn, sql, valores, [&](const Libpq::LinhaLida &lida) -> Status {
        if (!tiposVistos && c.doResultado) {
            QStringList nomes;
            for (int i = 0; i < lida.colunas(); ++i) nomes << lida.nome(i);
            if (Status s = c.nomeia(nomes, loc); !s) return s;
            n = c.lidas.size();
            vistos.resize(static_cast<size_t>(n));
            l = c.modelo;
        }
        if (!tiposVistos) {
            // Each column's kind told once, before the first row reaches the reader.
            if (lida.colunas() != n) return Linhas::erro(Linhas::Falha, QStringLiteral("A leitura não tem as colunas pedidas"), loc);
            for (int i = 0; i < n; ++i)
                if (!comoDriver(lida, i))
                    return Linhas::erro(Linhas::Falha, QStringLiteral("O campo %1 é de um tipo que a leitura não lê").arg(c.modelo.valores()[i].first), loc);
            tiposVistos = true;
        }
        for (int i = 0; i < n; ++i) {
            Vistos &visto = vistos[size_t(i)];
            if (lida.nulo(i)) {
                l.substitui(i, QVariant()); // from any column
                continue;
            }
            if (lidas < Curta) {
                Result<QVariant> v = converte(c, i, std::move(*comoDriver(lida, i)), loc);
                if (!v) return v.error();
                l.substitui(i, std::move(*v));
                continue;
            }
            const QByteArrayView bytes = lida.bytes(i);
            if (visto.valorAntes.isValid() && bytes == visto.antes) {
                l.substitui(i, visto.valorAntes);
                continue;
            }
            const bool procura = visto.procura;
            if (procura)
                if (const auto it = visto.valores.constFind(QByteArray::fromRawData(bytes.data(), bytes.size())); it != visto.valores.cend()) {
                    ++visto.achados;
                    lembra(visto, bytes, *it);
                    l.substitui(i, *it);
                    continue;
                }
            Result<QVariant> v = converte(c, i, std::move(*comoDriver(lida, i)), loc);
            if (!v) return v.error();
            if (procura) {
                visto.valores.insert(bytes.toByteArray(), *v);
                if (visto.valores.size() == MaisVistos && visto.achados < MaisVistos) {
                    visto.valores = {};
                    visto.procura = false;
                }
            }
            lembra(visto, bytes, *v);
            l.substitui(i, std::move(*v));
        }
        ++lidas;
        return entrega(l, cada, loc);
    });
    if (!r) return r.error();
    return {};
}

Status corre(DbConnection &cn, const Colunas &c, const QString &sql, const QVariantList &valores,
             const std::function<Status(const Linha &)> &cada, Via via, const std::source_location &loc)
{
    return via == Via::Libpq ? pelaLibpq(cn, c, sql, valores, cada, loc) : pelaQt(cn, c, sql, valores, cada, loc);
}

} // namespace

Status percorre(DbConnection &cn, const Tabela &tabela, const QList<ColunaLista> &colunas, const QString &resto,
                const QVariantList &valores, const std::function<Status(const Linha &)> &cada, const std::source_location &loc)
{
    return percorre(cn, tabela, colunas, resto, valores, cada, Via::Qt, loc);
}

Status percorre(DbConnection &cn, const Tabela &tabela, const QList<ColunaLista> &colunas, const QString &resto,
                const QVariantList &valores, const std::function<Status(const Linha &)> &cada, Via via,
                const std::source_location &loc)
{
    Result<Colunas> c = colunasDe(&tabela, tabela.nome, colunas, loc);
    if (!c) return c.error();
    return corre(cn, *c, QStringLiteral("SELECT %1 FROM %2%3").arg(c->selecao.join(QStringLiteral(", ")), tabela.nome, resto), valores,
                 cada, via, loc);
}

namespace {
Result<QString> instrucao(const Colunas &c, const Origem &o, QVariantList &valores)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(c.selecao.join(QStringLiteral(", ")), o.de);
    valores += o.valores;
    if (const QString onde = juntaCondicoes(o.onde, valores); !onde.isEmpty()) sql += QStringLiteral(" WHERE ") + onde;
    return sql + o.depois;
}
} // namespace

Result<QString> instrucao(const QList<ColunaLista> &colunas, const Origem &origem, QVariantList &valores)
{
    Result<Colunas> c = colunasDe(nullptr, origem.de, colunas, std::source_location::current());
    if (!c) return c.error();
    return instrucao(*c, origem, valores);
}

Status percorre(DbConnection &cn, const QList<ColunaLista> &colunas, const Origem &origem,
                const std::function<Status(const Linha &)> &cada, Via via, const std::source_location &loc)
{
    Result<Colunas> c = colunasDe(nullptr, origem.de, colunas, loc);
    if (!c) return c.error();
    QVariantList valores;
    Result<QString> sql = instrucao(*c, origem, valores);
    if (!sql) return sql.error();
    return corre(cn, *c, *sql, valores, cada, via, loc);
}

Status percorre(DbConnection &cn, const SqlStatement &instrucao, const QStringList &montantes,
                const std::function<Status(const Linha &)> &cada, Via via, const std::source_location &loc)
{
    Colunas c;
    c.doResultado = true;
    c.comoMontante = montantes;
    return corre(cn, c, instrucao.sql, instrucao.values, cada, via, loc);
}

} // namespace Execucao
