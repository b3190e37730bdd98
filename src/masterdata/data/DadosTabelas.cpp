/*
 * Reads, saves and deletes rows of the master tables, steered by a Descricao that gives the table,
 * its widths, its further fields and optional hooks. A save passes through grava, which checks and
 * converts the editor's texts, and then gravaLinha, which writes the row, runs the caller's hook
 * and commits. Selected rows are deleted through eliminaLinhas, which calls EliminaRegisto once
 * for each row its guard lets through. Both writers hand the audit entry to the transaction just
 * before the commit, and an error returned earlier leaves the transaction to roll back.
 */
#include "masterdata/data/DadosTabelas.h"

#include "core/Clock.h"
#include "core/MainMod.h"
#include "core/Textos.h"
#include "db/AuditLog.h"
#include "db/Catalogo.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Linha.h"
#include "db/Openers.h"
#include "db/Transacao.h"
#include "masterdata/data/Descricao.h"

namespace Tabelas {

namespace {

const QString Modulo = QStringLiteral("TB");

Result<const Catalogo::Tabela *> tabelaDe(const Descricao &d)
{
    return (d.configuracao ? Catalogo::configuracao() : Catalogo::empresa()).procura(d.tabela);
}

// The company's catalogue is asked first, so a name found in both resolves to the company's table.
// When neither has it, the error is the one from the configuration catalogue.
Result<const Catalogo::Tabela *> tabelaDe(const QString &nome)
{
    Result<const Catalogo::Tabela *> t = Catalogo::empresa().procura(nome);
    if (t) return t;
    return Catalogo::configuracao().procura(nome);
}

QString textoRegisto(const QString &codigo, const QString &descricao) { return codigo + QStringLiteral(" - ") + descricao; }

} // namespace

QString letra(Modo m)
{
    switch (m) {
    case Modo::Novo: return QStringLiteral("N");
    case Modo::Altera: return QStringLiteral("A");
    case Modo::Consulta: return QStringLiteral("V");
    }
    return {};
}

std::optional<Modo> modoDe(const QString &l)
{
    // Blanks around the letter are dropped as well, so " v " gives Consulta.
    const QString m = l.trimmed().toUpper();
    if (m == QLatin1String("N")) return Modo::Novo;
    if (m == QLatin1String("A")) return Modo::Altera;
    if (m == QLatin1String("V")) return Modo::Consulta;
    return std::nullopt;
}

qint32 erroDuplicado()
{
    // Worked out once, on the first call. The duplicate test and the translation of a refused
    // write in gravaLinha both use this number, so callers need only one comparison.
    static const qint32 n = sqlErrorDeEstado(QStringLiteral("23505"), QString()).number;
    return n;
}

Result<QString> ProximoCodigo(DbConnection &cn, const QString &tabela, int largura)
{
    // With largura 5 and 99999 as the highest code, the proposal is 100000: six characters, so the
    // result is the empty text and not an error.
    Result<QString> r = MainMod::ProximoCodigo(QStringLiteral("Codigo"), tabela, cn);
    if (!r) return r;
    // A code the column cannot keep is not offered: the user types one.
    if (r->size() > largura) return QString();
    return r;
}

Result<QString> ProximoCodigo(DbConnection &cn, const Descricao &d) { return ProximoCodigo(cn, d.tabela, d.larguraCodigo); }

QString codigoPreenchido(const Descricao &d, const QString &codigo)
{
    // Blank is answered before any filling, so an empty box never becomes "00000" and a
    // preencheCodigo hook never sees an empty text. With width 5 and "0" as the filler, " 12 "
    // becomes "00012".
    const QString t = codigo.trimmed();
    if (t.isEmpty()) return QString();
    return d.preencheCodigo ? d.preencheCodigo(t) : Textos::zerar(t, d.larguraCodigo, d.preenchimento);
}

Result<std::optional<Registo>> carrega(DbConnection &cn, const Descricao &d, qint64 numRegisto)
{
    const Result<const Catalogo::Tabela *> t = tabelaDe(d);
    if (!t) return t.error();
    QStringList colunas{QStringLiteral("NumRegisto"), QStringLiteral("Codigo"), QStringLiteral("Descricao"),
                        QStringLiteral("Utilizador"), QStringLiteral("DataSys")};
    for (const Campo &c : d.campos) colunas << c.coluna;
    const auto l = Linhas::carrega(cn, **t, Linhas::Chave::numero(numRegisto), colunas);
    if (!l) return l.error();
    if (!l->has_value()) return std::optional<Registo>();
    const Linha &linha = **l;
    Registo r;
    r.numRegisto = linha.valor(QStringLiteral("NumRegisto")).toLongLong();
    r.codigo = linha.texto(QStringLiteral("Codigo"));
    r.descricao = linha.texto(QStringLiteral("Descricao"));
    r.utilizador = linha.texto(QStringLiteral("Utilizador"));
    r.dataSys = linha.valor(QStringLiteral("DataSys")).toDateTime();
    // valor() rather than texto() keeps the column's own type and its Null; grava turns a Null
    // into an empty value when the row is saved.
    for (const Campo &c : d.campos) r.campos.define(c.coluna, linha.valor(c.coluna));
    return std::optional<Registo>(r);
}

CampoEmFalta campoEmFalta(const Entrada &e)
{
    // The code is tested first, so with both boxes blank the answer is Codigo.
    if (e.codigo.trimmed().isEmpty()) return CampoEmFalta::Codigo;
    if (e.descricao.trimmed().isEmpty()) return CampoEmFalta::Descricao;
    return CampoEmFalta::Nenhum;
}

Result<qint64> grava(DbConnection &cn, const Descricao &d, Modo modo, qint64 numRegisto, const Entrada &e,
                     const DentroDaGravacao &depois, const Linha &outras)
{
    if (modo == Modo::Consulta) return Execucao::falha(QStringLiteral("Um registo em consulta não se grava."));
    if (campoEmFalta(e) == CampoEmFalta::Codigo) return Execucao::falha(QStringLiteral("Indique o Código."));
    if (campoEmFalta(e) == CampoEmFalta::Descricao) return Execucao::falha(QStringLiteral("Indique a Descrição."));
    // Filling comes before the width test and does not shorten: with a width of 5, "1234567" is
    // still seven characters and is refused below.
    const QString codigo = codigoPreenchido(d, e.codigo);
    // The columns keep any length: the widths are the program's.
    if (codigo.size() > d.larguraCodigo)
        return Execucao::falha(QStringLiteral("O Código não pode ter mais de %1 caracteres.").arg(d.larguraCodigo));
    // The description is measured and stored as typed. Only the blank test trims it, so blanks at
    // its ends count towards the width.
    if (e.descricao.size() > d.larguraDescricao)
        return Execucao::falha(QStringLiteral("A Descrição não pode ter mais de %1 caracteres.").arg(d.larguraDescricao));
    for (const Campo &c : d.campos)
        if (c.limite > 0 && c.tipo == TipoCampo::Texto && e.campos.texto(c.coluna).size() > c.limite)
            return Execucao::falha(QStringLiteral("O campo %1 não pode ter mais de %2 caracteres.").arg(c.legenda).arg(c.limite));
    Linha linha;
    linha.define(QStringLiteral("Descricao"), e.descricao);
    // Every further field is written, so a Null read becomes its empty value.
    for (const Campo &c : d.campos) {
        // A missing amount becomes zero, and a Marca01 value other than 1 becomes 0. The remaining
        // kinds, SimNao among them, are stored as the text handed over, so an unset SimNao is
        // written as "" and not as "N".
        const QVariant v = e.campos.valor(c.coluna);
        if (c.tipo == TipoCampo::Montante) linha.define(c.coluna, QVariant::fromValue(v.isValid() ? v.value<Money>() : Money()));
        else if (c.tipo == TipoCampo::Marca01) linha.define(c.coluna, v.toInt() == 1 ? 1 : 0);
        else linha.define(c.coluna, v.isValid() ? v.toString() : QStringLiteral(""));
    }
    for (const auto &[coluna, v] : outras.valores()) linha.define(coluna, v);
    return gravaLinha(cn, d, modo, numRegisto, codigo, std::move(linha), e.descricao, Money(), depois);
}

Result<qint64> gravaLinha(DbConnection &cn, const Descricao &d, Modo modo, qint64 numRegisto, const QString &codigo, Linha linha,
                          const QString &texto, const Money &valor, const DentroDaGravacao &depois)
{
    // Tested here as well because a caller may come straight to this function without passing
    // through grava.
    if (modo == Modo::Consulta) return Execucao::falha(QStringLiteral("Um registo em consulta não se grava."));
    const Result<const Catalogo::Tabela *> t = tabelaDe(d);
    if (!t) return t.error();
    const Catalogo::Tabela &tabela = **t;

    Transacao tr(cn);
    if (!tr) return tr.status().error();
    linha.define(QStringLiteral("DataSys"), Clock::now());
    linha.define(QStringLiteral("Utilizador"), MainMod::UtilizadorActivo);
    // Both start as the caller's values and are replaced by what the database holds. The hook and
    // the audit text use codigoRegisto, so after an Altera they carry the stored code even if the
    // caller passed another.
    qint64 numero = numRegisto;
    QString codigoRegisto = codigo;
    // A code taken meanwhile, in the table's own words.
    const auto recusa = [&d](const Error &e) {
        return e.number == erroDuplicado() ? Error(erroDuplicado(), d.mensagemDuplicado, e.text) : e;
    };
    if (modo == Modo::Novo) {
        // This test answers the usual duplicate before anything is written. Another session can
        // still insert the same code after it; the unique index then refuses the write, and recusa
        // gives the same number and message.
        const auto existe = Execucao::primeiroValor(cn, QStringLiteral("SELECT 1 FROM %1 WHERE Codigo = ?").arg(tabela.nome), {codigo});
        if (!existe) return existe.error();
        if (existe->has_value()) return Error(erroDuplicado(), d.mensagemDuplicado);
        // Codigo is added only for a new row; an Altera does not write the codigo argument to the
        // row.
        linha.define(QStringLiteral("Codigo"), codigo);
    }
    // The server's function takes precedence over the plain insert and update in both modes. It is
    // told of a new row by the number 0, and an empty optional from it means the row is gone.
    if (d.gravaNoServidor) {
        const Result<std::optional<Descricao::Gravada>> g = d.gravaNoServidor(cn, modo == Modo::Novo ? 0 : numRegisto, linha);
        if (!g) return recusa(g.error());
        if (!g->has_value()) return Error(ErroRegistoEliminado, TextoEliminadoAoGravar);
        numero = (*g)->numRegisto;
        if (modo == Modo::Altera && !(*g)->codigo.isNull()) codigoRegisto = (*g)->codigo;
    } else if (modo == Modo::Novo) {
        const Result<std::optional<qint64>> novo = Linhas::insere(cn, tabela, linha);
        if (!novo) return recusa(novo.error());
        if (!novo->has_value()) return Execucao::falha(QStringLiteral("O número do registo novo não foi devolvido."));
        numero = **novo;
    } else {
        // The row is held until the commit, so a second save waits and then writes whole.
        const auto lida = Execucao::primeiroValor(
            cn, QStringLiteral("SELECT Codigo FROM %1 WHERE NumRegisto = ? FOR UPDATE").arg(tabela.nome), {numRegisto});
        if (!lida) return lida.error();
        if (!lida->has_value()) {
            // A Null code is still a row; only no row at all is a row gone.
            const auto ha = Execucao::primeiroValor(cn, QStringLiteral("SELECT 1 FROM %1 WHERE NumRegisto = ?").arg(tabela.nome), {numRegisto});
            if (!ha) return ha.error();
            if (!ha->has_value()) return Error(ErroRegistoEliminado, TextoEliminadoAoGravar);
        }
        // A row whose code is Null has passed the check above; the caller's code then stands in
        // for the hook and the audit text.
        codigoRegisto = lida->value_or(codigo);
        if (Status s = Linhas::actualiza(cn, tabela, Linhas::Chave::numero(numRegisto), linha); !s) return s.error();
    }
    // Runs after the write, so the hook finds the row in place, and before the commit, so its
    // failure can still undo that write.
    if (depois)
        if (Status s = depois(cn, codigoRegisto); !s) return s.error();
    // Has to stay ahead of tr.commit(): the entry is registered on tr here and written once the
    // commit has succeeded.
    SPMod::GravaLogDepoisDoCommit(tr, Modulo, letra(modo), textoRegisto(codigoRegisto, texto), d.legendaAuditoria,
                                  QStringLiteral("0"), valor);
    if (Status s = tr.commit(); !s) return s.error();
    return numero;
}

Result<std::optional<QString>> descricaoDoCodigo(DbConnection &cn, const QString &tabela, const QString &codigo,
                                                 const QString &condicao, const QVariantList &valores)
{
    const Result<const Catalogo::Tabela *> t = tabelaDe(tabela);
    if (!t) return t.error();
    // The code is bound first because its placeholder precedes those of condicao; valores must
    // follow the order of the placeholders there.
    QVariantList v{codigo};
    v += valores;
    // condicao is joined directly after "Codigo = ?", so it has to begin with its own blank and
    // connective, as in " AND X = ?". COALESCE turns a Null description into the empty text, which
    // leaves nullopt to mean only that no row matched.
    const auto r = Execucao::primeiroValor(
        cn, QStringLiteral("SELECT COALESCE(Descricao, '') FROM %1 WHERE Codigo = ?").arg((*t)->nome) + condicao, v);
    if (!r) return r.error();
    if (!r->has_value()) return std::optional<QString>();
    return std::optional<QString>(**r);
}

Result<Eliminacao> EliminaRegisto(DbConnection &cn, const QString &tabela, qint64 numRegisto, const QString &legenda,
                                  const QString &modulo, const QString &registo, const Money &valor, const QString &dataMov,
                                  const std::function<Status(DbConnection &)> &depois,
                                  const std::function<Result<Resposta>(DbConnection &, qint64)> &noServidor)
{
    const Result<const Catalogo::Tabela *> t = tabelaDe(tabela);
    if (!t) return t.error();
    Transacao tr(cn);
    if (!tr) return tr.status().error();
    if (noServidor) {
        const Result<Resposta> foi = noServidor(cn, numRegisto);
        if (!foi) return foi.error();
        // A row already gone is a result and not an error: the transaction closes with a commit,
        // and both the hook and the audit entry are skipped.
        if (*foi == Resposta::Nao) {
            if (Status c = tr.commit(); !c) return c.error();
            return Eliminacao::JaNaoExistia;
        }
    } else if (Status s = Linhas::elimina(cn, **t, Linhas::Chave::numero(numRegisto)); !s) {
        // Only the number for a missing row is treated as already gone, matching the Nao answer of
        // the server's function. Another error leaves without a commit.
        if (s.error().number != ErroRegistoEliminado) return s.error(); // the guard rolls back
        if (Status c = tr.commit(); !c) return c.error();
        return Eliminacao::JaNaoExistia;
    }
    if (depois)
        if (Status s = depois(cn); !s) return s.error();
    SPMod::GravaLogDepoisDoCommit(tr, modulo, QStringLiteral("E"), registo, legenda, dataMov, valor);
    if (Status s = tr.commit(); !s) return s.error();
    return Eliminacao::Eliminado;
}

ResultadoEliminacao eliminaLinhas(DbConnection &cn, const Descricao &d, const QList<LinhaSeleccionada> &linhas,
                                  const std::function<bool(const LinhaSeleccionada &)> &guarda)
{
    return eliminaLinhas(cn, d.tabela, d.legenda, linhas, guarda, d.eliminaDependentes, d.eliminaNoServidor);
}

ResultadoEliminacao eliminaLinhas(DbConnection &cn, const QString &tabela, const QString &legenda,
                                  const QList<LinhaSeleccionada> &linhas,
                                  const std::function<bool(const LinhaSeleccionada &)> &guarda,
                                  const DentroDaGravacao &dependentes,
                                  const std::function<Result<Resposta>(DbConnection &, qint64)> &noServidor)
{
    ResultadoEliminacao r;
    for (const LinhaSeleccionada &l : linhas) {
        // The guard is asked before the row's transaction opens. A refused row is left out of saem
        // and the loop goes on to the next one.
        if (guarda && !guarda(l)) continue;
        // The lambda supplies the row's code, which the hook of EliminaRegisto does not receive.
        // Without dependentes an empty function is passed, since a lambda around an empty one
        // would count as a hook and throw when called.
        const Result<Eliminacao> e =
            EliminaRegisto(cn, tabela, l.numRegisto, legenda, Modulo, textoRegisto(l.codigo, l.descricao), Money(), QString(),
                           dependentes ? std::function<Status(DbConnection &)>([&](DbConnection &c) { return dependentes(c, l.codigo); })
                                       : std::function<Status(DbConnection &)>(),
                           noServidor);
        // Earlier rows had transactions of their own and stay deleted. With positions 2, 5 and 7
        // selected and an error at 5, saem holds 2, falha holds the error and 7 is not tried.
        if (!e) {
            r.falha = e.error();
            break;
        }
        // The Eliminacao value is not looked at: a row that was already gone leaves the list just
        // like one deleted here.
        r.saem << l.posicao;
    }
    return r;
}

} // namespace Tabelas
