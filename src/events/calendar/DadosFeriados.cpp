/*
 * Reads, classifies, saves and deletes the rows of table Feriados. The two readers build their SQL
 * from one shared column list and turn each row into a Linha through one mapper, so column order
 * ties them together. The rows of a year then go to a pure function that folds them into one style
 * and tip per date. Saving and deleting each run in their own transaction, hand their audit
 * entries to it before the commit, and report results only after the commit succeeds.
 */
#include "events/calendar/DadosFeriados.h"

#include "core/MainMod.h"
#include "db/AuditLog.h"
#include "db/Execucao.h"
#include "db/Libpq.h"
#include "db/Transacao.h"

#include <QDate>

namespace Feriados {

namespace {

// The holidays with the first rows of their district and municipality.
const QString Juncoes = QStringLiteral(
    "FROM Feriados f LEFT JOIN LATERAL (SELECT Descricao FROM TabDistritos WHERE Codigo = f.Distrito ORDER BY NumRegisto "
    "LIMIT 1) d ON true LEFT JOIN LATERAL (SELECT Descricao FROM TabConcelhos WHERE Codigo = f.Concelho ORDER BY NumRegisto "
    "LIMIT 1) c ON true ");
// The text ends with the FROM and joins, so a reader only adds SELECT in front and its WHERE
// behind. The COALESCE calls turn a null number into 0 and a null text into ''. This constant must
// stay below Juncoes, because constants in one source file are initialised from top to bottom.
const QString Campos = QStringLiteral(
    "f.NumRegisto, COALESCE(f.Ano, 0), COALESCE(f.Mes, 0), COALESCE(f.Dia, 0), COALESCE(f.Descricao, ''), "
    "COALESCE(f.Distrito, ''), COALESCE(f.Concelho, ''), COALESCE(d.Descricao, ''), COALESCE(c.Descricao, '') ") + Juncoes;

// Positions 0 to 8 follow both the column order of Campos and the field order of Linha. A column
// added or moved in one place must be changed in all three.
Linha linha(const Libpq::LinhaLida &l)
{
    return {l.texto(0).toLongLong(), l.texto(1).toInt(), l.texto(2).toInt(), l.texto(3).toInt(), l.texto(4),
            l.texto(5),             l.texto(6),         l.texto(7),         l.texto(8)};
}

// Turns a null QString into an empty, non-null one, so the text values that grava binds are never
// null variants.
QVariant texto(const QString &s)
{
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

} // namespace

Result<QList<Linha>> doAno(const DbConnection &cn, int ano)
{
    QList<Linha> r;
    const Result<qint64> n = Libpq::percorre(cn,
                                             QStringLiteral("SELECT ") + Campos +
                                                 QStringLiteral("WHERE f.Ano = 0 OR f.Ano = ? ORDER BY f.Mes, f.Dia, f.NumRegisto"),
                                             {ano}, [&](const Libpq::LinhaLida &l) {
                                                 r.append(linha(l));
                                                 return Status();
                                             });
    if (!n) return n.error();
    return r;
}

const QList<Estilo> &estilos()
{
    // Built on the first call and then kept, so the returned reference stays valid. Colours have
    // blue in the high byte and red in the low one: 65280 is 0x00FF00, green, and 16776960 is
    // 0xFFFF00, blue plus green, which shows as cyan. The names must match those that diasDoAno
    // puts together.
    static const QList<Estilo> e{{EstiloVarios, 0, 16777215, QStringLiteral("Vários Feriados")},
                                 {QStringLiteral("FA_G"), 65280, std::nullopt, QStringLiteral("Fer. Móvel Nacional")},
                                 {QStringLiteral("FA_R"), 16776960, std::nullopt, QStringLiteral("Fer. Móvel Local")},
                                 {QStringLiteral("FF_G"), 255, std::nullopt, QStringLiteral("Fer. Fixo Nacional")},
                                 {QStringLiteral("FF_R"), 16711935, std::nullopt, QStringLiteral("Fer. Fixo Local")}};
    return e;
}

QString entrada(const Linha &l)
{
    QStringList lugares;
    // Being local depends on the codes, but only descriptions are shown. With "Lisboa" and
    // "Sintra" the entry ends in " (Lisboa Sintra)"; a code whose description is blank adds
    // nothing, not even empty parentheses.
    if (l.local())
        for (const QString &s : {l.distritoDesc, l.concelhoDesc})
            if (!s.trimmed().isEmpty()) lugares << s;
    QString e = l.descricao;
    if (!lugares.isEmpty()) e += QStringLiteral(" (") + lugares.join(u' ') + u')';
    return e.trimmed();
}

QMap<QString, DiaAno> diasDoAno(int ano, const QList<Linha> &linhas)
{
    QMap<QString, DiaAno> r;
    for (const Linha &l : linhas) {
        // Uses the requested year and not l.ano, which is 0 for a holiday of every year.
        const QDate d(ano, l.mes, l.dia);
        if (!d.isValid()) continue; // 29 February of a common year
        // Creates the day's entry on first use, so the validity test must come before it. The ISO
        // key also makes the map iterate in date order.
        DiaAno &dia = r[d.toString(QStringLiteral("yyyy-MM-dd"))];
        // A style already set means an earlier row fell on the same date, so the second and any
        // later one give VAR. A lone local holiday with year 0 gives "FF_R", and a lone national
        // one with its own year gives "FA_G".
        dia.estilo = !dia.estilo.isEmpty() ? EstiloVarios
                                           : (l.ano == 0 ? QStringLiteral("FF_") : QStringLiteral("FA_")) +
                                                 (l.local() ? u'R' : u'G');
        if (!dia.dica.isEmpty()) dia.dica += QStringLiteral(" / ");
        dia.dica += entrada(l);
    }
    return r;
}

Result<std::optional<Linha>> le(const DbConnection &cn, qint64 numRegisto)
{
    // Stays nullopt when the query finds no row, so a missing record is told apart from a failed
    // query.
    std::optional<Linha> r;
    const Result<qint64> n = Libpq::percorre(cn, QStringLiteral("SELECT ") + Campos + QStringLiteral("WHERE f.NumRegisto = ?"),
                                             {numRegisto}, [&](const Libpq::LinhaLida &l) {
                                                 r = linha(l);
                                                 return Status();
                                             });
    if (!n) return n.error();
    return r;
}

Status grava(DbConnection &cn, QString &modo, qint64 &numRegisto, const Registo &r, const QString &dataMostrada)
{
    Transacao t(cn);
    if (!t) return t.status();
    // Only "a" or "A" means update; any other mode, the empty one included, inserts.
    QString accao = modo.toUpper() == u"A" ? QStringLiteral("A") : QStringLiteral("N");
    // The order serves both statements: it is the INSERT's column list and the UPDATE's SET list.
    // The UPDATE appends the row number for its WHERE.
    const QVariantList valores{r.ano, r.mes, r.dia, texto(r.descricao), texto(r.distrito), texto(r.concelho), MainMod::Utilizador};
    qint64 n = 0;
    if (accao == u"A") {
        // The lock keeps another session from deleting or changing the row between this check and
        // the UPDATE.
        Result<std::optional<QString>> existe = Execucao::primeiroValor(
            cn, QStringLiteral("SELECT NumRegisto FROM Feriados WHERE NumRegisto = ? FOR UPDATE"), {numRegisto});
        if (!existe) return existe.error();
        if (*existe) {
            QVariantList v = valores;
            v << numRegisto;
            if (Status s = Execucao::executa(cn,
                                             QStringLiteral("UPDATE Feriados SET Ano = ?, Mes = ?, Dia = ?, Descricao = ?, "
                                                            "Distrito = ?, Concelho = ?, Utilizador = ?, "
                                                            "DataSys = LOCALTIMESTAMP(0) WHERE NumRegisto = ?"),
                                             v);
                !s)
                return s;
            n = numRegisto;
        } else {
            accao = QStringLiteral("N"); // deleted by another user meanwhile: written again as new
        }
    }
    // A second test and not an else branch, because the block above may have just switched the
    // action to "N".
    if (accao == u"N") {
        Result<std::optional<QString>> novo = Execucao::primeiroValor(
            cn,
            QStringLiteral("INSERT INTO Feriados (Ano, Mes, Dia, Descricao, Distrito, Concelho, Utilizador, DataSys) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, LOCALTIMESTAMP(0)) RETURNING NumRegisto"),
            valores);
        if (!novo) return novo.error();
        n = (*novo)->toLongLong();
    }
    // Takes the final action, so it must come after the possible switch from "A" to "N".
    SPMod::GravaLogDepoisDoCommit(t, QStringLiteral("TB"), accao, dataMostrada, QStringLiteral("Feriado :"));
    if (Status s = t.commit(); !s) return s;
    // The caller's variables change only here, after the commit, so a failed save leaves its mode
    // and number as they were.
    modo = accao;
    numRegisto = n;
    return {};
}

// "12; ;15" gives 12 and 15, while "12;x" or "0" fails the whole answer and returns no numbers.
// Text too large for 64 bits fails too. Empty input gives an empty list, and duplicates are kept.
Result<QList<qint64>> numeros(const QString &escolha)
{
    QList<qint64> r;
    for (const QString &parte : escolha.split(u';')) {
        const QString p = parte.trimmed();
        if (p.isEmpty()) continue;
        bool ok = false;
        const qint64 n = p.toLongLong(&ok);
        if (!ok || n <= 0) return Execucao::falha(QStringLiteral("Número de registo inválido: ") + p);
        r << n;
    }
    return r;
}

Result<int> elimina(DbConnection &cn, const QList<qint64> &numRegistos, const QString &dia)
{
    Transacao t(cn);
    if (!t) return t.status().error();
    QList<SPMod::EntradaLog> entradas;
    for (qint64 n : numRegistos) {
        // RETURNING yields a value only when a row was really deleted, so a number listed twice is
        // counted and logged once.
        Result<std::optional<QString>> apagado = Execucao::primeiroValor(
            cn, QStringLiteral("DELETE FROM Feriados WHERE NumRegisto = ? RETURNING NumRegisto"), {n});
        if (!apagado) return apagado.error();
        if (*apagado) entradas.append({QStringLiteral("TB"), QStringLiteral("E"), dia, QStringLiteral("Feriados"), {}, {}});
    }
    // Must be read before the list is moved away on the next line.
    const int quantos = int(entradas.size());
    SPMod::GravaLogsDepoisDoCommit(t, std::move(entradas));
    if (Status s = t.commit(); !s) return s.error();
    return quantos;
}

// The three placeholders stand for year, month and day, in the order in which valoresEscolha
// returns them.
QString sqlEscolha()
{
    return QStringLiteral(
        "SELECT f.Descricao, CASE WHEN COALESCE(f.Ano, 0) = 0 THEN 1 ELSE 0 END AS TodosAnos, "
        "CASE WHEN COALESCE(f.Distrito, '') = '' THEN 'Todos' ELSE f.Distrito || ' - ' || COALESCE(d.Descricao, '') END "
        "AS DistritoComp, "
        "CASE WHEN COALESCE(f.Concelho, '') = '' THEN 'Todos' ELSE f.Concelho || ' - ' || COALESCE(c.Descricao, '') END "
        "AS ConcelhoComp, f.NumRegisto ") + Juncoes + QStringLiteral(
        "WHERE f.NumRegisto > 0 AND (f.Ano = 0 OR f.Ano = ?) AND f.Mes = ? AND f.Dia = ? ORDER BY f.Descricao, f.NumRegisto");
}

QVariantList valoresEscolha(const QString &dia)
{
    // Cuts by fixed positions: "2024-03-09" gives 2024, 3 and 9. Text that is no number becomes 0.
    return {dia.left(4).toInt(), dia.mid(5, 2).toInt(), dia.mid(8, 2).toInt()};
}

} // namespace Feriados
