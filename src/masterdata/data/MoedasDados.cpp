#include "masterdata/data/MoedasDados.h"

#include "core/Clock.h"
#include "core/MainMod.h"
#include "core/Money.h"
#include "db/AuditLog.h"
#include "db/Catalogo.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Linha.h"
#include "db/Openers.h"
#include "db/Transacao.h"
#include "db/UmRegisto.h"
#include "db/Lista.h"
#include "masterdata/data/Descricao.h"

#include <cmath>

namespace Moedas {

namespace {

const QString Codigos = QStringLiteral("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

double seisCasas(double v) { return std::round(v * 1e6) / 1e6; }

// The columns of a Moeda, read by these names; the rates (a Null one reads 0) by theirs.
const Execucao::Membros<Moeda, QString> ColunasTexto = {{"Codigo", &Moeda::codigo},
                                                         {"Simbolo", &Moeda::simbolo},
                                                         {"Abreviatura", &Moeda::abreviatura},
                                                         {"DataActualiza", &Moeda::dataActualiza},
                                                         {"UnidadePlural", &Moeda::unidadePlural},
                                                         {"UnidadeSingular", &Moeda::unidadeSingular},
                                                         {"SubMultiploSingular", &Moeda::subSingular},
                                                         {"SubMultiploPlural", &Moeda::subPlural}};
const Execucao::Membros<Moeda, double> ColunasTaxa = {{"Valor", &Moeda::valor}, {"Valor1", &Moeda::valor1}};

} // namespace

Result<std::optional<Moeda>> carrega(DbConnection &cfg, qint64 numRegisto)
{
    QStringList selecao;
    for (const auto &[nome, membro] : ColunasTexto) selecao << QLatin1String(nome);
    for (const auto &[nome, membro] : ColunasTaxa) selecao << QStringLiteral("coalesce(%1, 0) AS %1").arg(QLatin1String(nome));
    return Execucao::primeiro<Moeda>(cfg, QStringLiteral("SELECT %1 FROM Cambios WHERE NumRegisto = ?").arg(selecao.join(u", ")), {numRegisto},
                                     [](const Execucao::Registo &r) {
                                         Moeda m;
                                         r.textos(m, ColunasTexto);
                                         // Exact text, parsed without the locale.
                                         for (const auto &[nome, membro] : ColunasTaxa) m.*membro = r.value(QLatin1String(nome)).toString().toDouble();
                                         return m;
                                     });
}

Result<QString> proximoCodigo(DbConnection &cfg)
{
    const Result<const Catalogo::Tabela *> t = Catalogo::configuracao().procura(QStringLiteral("Cambios"));
    if (!t) return t.error();
    const Result<QList<QString>> lidos =
        Execucao::lista<QString>(cfg, **t, {{QStringLiteral("Maiusculo"), QStringLiteral("upper(Codigo::text)")}},
                                 QStringLiteral(" WHERE Codigo IS NOT NULL"), {},
                                 [](const Linha &l) { return l.texto(QStringLiteral("Maiusculo")); });
    if (!lidos) return lidos.error();
    const QString usados = lidos->join(QString());
    for (const QChar c : Codigos)
        if (!usados.contains(c)) return QString(c);
    return QString();
}

Recusa verifica(const Moeda &m, Campo desde)
{
    const QString atencao = QStringLiteral("Atenção:");
    struct Regra {
        Campo campo;
        bool falha;
        QString texto, titulo;
        Msg::Icon icone;
    };
    // A negative second rate is refused as the first is; 0 takes the first.
    const Regra regras[] = {
        {Campo::Codigo, m.codigo.trimmed().isEmpty(), {}, {}, Msg::Icon::None},
        {Campo::Valor, !(m.valor > 0), TextoValorInvalido, {}, Msg::Icon::Critical},
        {Campo::Valor1, m.valor1 < 0, TextoValorInvalido, {}, Msg::Icon::Critical},
        {Campo::Abreviatura, m.abreviatura.trimmed().isEmpty(), {}, TituloSemAbreviatura, Msg::Icon::Question},
        {Campo::UnidadeSingular, m.unidadeSingular.trimmed().isEmpty(), QStringLiteral("Não Pode Gravar Sem Especificar a Unidade Singular!"),
         atencao, Msg::Icon::Exclamation},
        {Campo::UnidadePlural, m.unidadePlural.trimmed().isEmpty(), QStringLiteral("Não Pode Gravar Sem Especificar a Unidade Plural!"),
         atencao, Msg::Icon::Exclamation},
        {Campo::SubSingular, m.subSingular.trimmed().isEmpty(), QStringLiteral("Não Pode Gravar Sem Especificar a Sub-Unidade Singular!"),
         atencao, Msg::Icon::Exclamation},
        {Campo::SubPlural, m.subPlural.trimmed().isEmpty(), QStringLiteral("Não Pode Gravar Sem Especificar a Sub-Unidade Plural!"),
         atencao, Msg::Icon::Exclamation},
    };
    bool activa = false;
    for (const Regra &r : regras) {
        activa = activa || r.campo == desde;
        if (activa && r.falha) return {r.campo, r.texto, r.titulo, r.icone};
    }
    return {};
}

Result<qint64> grava(DbConnection &cfg, Tabelas::Modo modo, qint64 numRegisto, const Moeda &m)
{
    if (modo == Tabelas::Modo::Consulta) return Execucao::falha(QStringLiteral("Um registo em consulta não se grava."));
    for (Campo desde : {Campo::Codigo, Campo::UnidadeSingular}) {
        const Recusa r = verifica(m, desde);
        if (r.campo != Campo::Nenhum && r.campo != Campo::Abreviatura) return Execucao::falha(r.texto.isEmpty() ? QStringLiteral("Indique o Código.") : r.texto);
    }
    const QString codigo = m.codigo.trimmed();
    struct Largura {
        const QString &texto;
        int maximo;
    };
    for (const Largura &l : {Largura{codigo, 1}, Largura{m.abreviatura, 5}, Largura{m.simbolo, 3}, Largura{m.unidadeSingular, 20},
                             Largura{m.unidadePlural, 20}, Largura{m.subSingular, 20}, Largura{m.subPlural, 20}})
        if (l.texto.trimmed().size() > l.maximo) return Execucao::falha(QStringLiteral("Texto com mais de %1 caracteres: %2").arg(l.maximo).arg(l.texto));
    const double valor = seisCasas(m.valor);
    const double valor1 = m.valor1 == 0 ? valor : seisCasas(m.valor1);
    const std::optional<Money> valorAuditoria = Money::parse(QString::number(valor, 'f', 6));
    if (!valorAuditoria) return Execucao::falha(QStringLiteral("Valor fora dos limites."));

    Linha l;
    l.define(QStringLiteral("Abreviatura"), m.abreviatura);
    l.define(QStringLiteral("Simbolo"), m.simbolo);
    l.define(QStringLiteral("UnidadeSingular"), m.unidadeSingular.trimmed());
    l.define(QStringLiteral("UnidadePlural"), m.unidadePlural.trimmed());
    l.define(QStringLiteral("SubMultiploSingular"), m.subSingular.trimmed());
    l.define(QStringLiteral("SubMultiploPlural"), m.subPlural.trimmed());
    l.define(QStringLiteral("Valor"), valor);
    l.define(QStringLiteral("Valor1"), valor1);
    l.define(QStringLiteral("DataActualiza"), m.dataActualiza);
    // The context's units follow the table once the save is kept.
    Transacao tr(cfg);
    if (!tr) return tr.status().error();
    tr.depoisDoCommit([] { MainMod::CarregaCambios(); });
    const Result<qint64> numero = Tabelas::gravaLinha(cfg, descricaoDados(), modo, numRegisto, codigo, l, m.abreviatura, *valorAuditoria);
    if (!numero) return numero;
    if (Status s = tr.commit(); !s) return s.error();
    return numero;
}

const Tabelas::Descricao &descricaoDados()
{
    static const Tabelas::Descricao descricaoTabela = [] {
        Tabelas::Descricao d;
        d.tabela = QStringLiteral("Cambios");
        d.configuracao = true;
        d.janela = QStringLiteral("frmTabCambios");
        d.legenda = QStringLiteral("Tabela de Câmbios");
        d.editor = QStringLiteral("frmTabCambiosIns");
        d.legendaEditor = QStringLiteral("Inserção de Câmbios");
        d.menu = QStringLiteral("TabCambios");
        d.colunas = {{QStringLiteral("Código"), 1100, 0, 0, 0, QStringLiteral("codigo")},
                     {QStringLiteral("Abreviatura"), 1800, 0, 0, 0, QStringLiteral("abreviatura")},
                     {QStringLiteral("Valor até 2001"), 1300, 1, 1, 4, QStringLiteral("Valor")},
                     {QStringLiteral("Valor após 2002"), 1400, 1, 1, 4, QStringLiteral("Valor1")},
                     {QStringLiteral("Utilizador"), 1000, 2, 0, 0, QStringLiteral("utilizador")},
                     {QStringLiteral("Data Sistema"), 2000, 0, 0, 0, QStringLiteral("datasys")}};
        d.filtro = {{QStringLiteral("Código"), QStringLiteral("Codigo")}, {QStringLiteral("Abreviatura"), QStringLiteral("abreviatura")}};
        d.larguraCodigo = 1;
        d.preenchimento.clear();
        d.larguraDescricao = 5;
        d.mensagemDuplicado = MensagemDuplicado;
        d.legendaAuditoria = LegendaAuditoria;
        d.chaveGuarda = QStringLiteral("CAMBIOS");
        d.listagem = QStringLiteral("frmImpTabCambios");
        d.legendaListagem = QStringLiteral("Listagem de Câmbios");
        d.campoTexto = QStringLiteral("abreviatura");
        // Every company reads the currencies: they are written through the server's functions,
        // which ask the window's rights in the open company and stamp the row's user and date.
        d.gravaNoServidor = [](DbConnection &cn, qint64 numRegisto, const Linha &l) -> Result<std::optional<Tabelas::Descricao::Gravada>> {
            QVariantList v{MainMod::CodEmpresa, numRegisto > 0 ? QVariant(numRegisto) : QVariant(QMetaType(QMetaType::LongLong))};
            for (const char *c : {"Codigo", "Abreviatura", "Simbolo", "UnidadeSingular", "UnidadePlural", "SubMultiploSingular",
                                  "SubMultiploPlural", "Valor", "Valor1", "DataActualiza"})
                v << l.valor(QLatin1String(c));
            // No row written (an update of a row gone) is no row read.
            return Execucao::primeiro<Tabelas::Descricao::Gravada>(
                cn,
                QStringLiteral("SELECT o_registo, o_codigo FROM public.GravaCambio(?::text, ?::bigint, ?::text, ?::text, ?::text, ?::text, "
                               "?::text, ?::text, ?::text, ?::float8, ?::float8, ?::text) WHERE o_registo IS NOT NULL"),
                v, [](const Execucao::Registo &r) {
                    return Tabelas::Descricao::Gravada{r.value(QStringLiteral("o_registo")).toLongLong(), r.value(QStringLiteral("o_codigo")).toString()};
                });
        };
        d.eliminaNoServidor = [](DbConnection &cn, qint64 numRegisto) -> Result<Resposta> {
            const Result<QString> foi =
                Execucao::valorUnico(cn, QStringLiteral("SELECT public.EliminaCambio(?::text, ?::bigint)"), {MainMod::CodEmpresa, numRegisto});
            if (!foi) return foi.error();
            return *foi == u"true" ? Resposta::Sim : Resposta::Nao;
        };
        return d;
    }();
    return descricaoTabela;
}

} // namespace Moedas
