#include "ledger/data/DocumentoHash.h"

#include "db/CifraTextos.h"
#include "core/MainMod.h"
#include "core/NumerosRegionais.h"
#include "core/Regional.h"
#include "core/Textos.h"
#include "crypto/Windows1252.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Assinatura.h"
#include "db/Lista.h"
#include "db/UmRegisto.h"

#include <QDateTime>
#include <QSqlField>
#include <QSqlRecord>
#include <cmath>

namespace DocumentoHash {

namespace {

using Execucao::executa;

enum class Forma { Texto, Montante, MontanteRegional, Inteiro, Momento };

struct Campo {
    const char *coluna;
    Forma forma = Forma::Texto;
};

// Fields 5 to 68 of the header block; the first four, the transport fields and the line count
// have rules of their own.
const Campo CabecalhoMeio[] = {
    {"Codigo"}, {"Descricao"}, {"Contribuinte"}, {"Morada"}, {"Local"}, {"CodPostal"}, {"Pais"}, {"Afecta"},
    {"Modulo"}, {"Utilizador"}, {"Armazem"}, {"MMatricula"}, {"MCarga"}, {"MDescarga"}, {"NotaCertificacao"},
    {"VersaoApp"}, {"TabIva1"}, {"TabIva2"}, {"TabIva3"}, {"TabIva4"},
    {"TaxIva1", Forma::Montante}, {"TaxIva2", Forma::Montante}, {"TaxIva3", Forma::Montante}, {"TaxIva4", Forma::Montante},
    {"Valor1", Forma::Montante}, {"Valor2", Forma::Montante}, {"Valor3", Forma::Montante}, {"Valor4", Forma::Montante},
    {"Desconto1", Forma::Montante}, {"Desconto2", Forma::Montante}, {"Desconto3", Forma::Montante}, {"Desconto4", Forma::Montante},
    {"ValIva1", Forma::Montante}, {"ValIva2", Forma::Montante}, {"ValIva3", Forma::Montante}, {"ValIva4", Forma::Montante},
    {"IncidIRS", Forma::Montante}, {"ValorIRS", Forma::Montante}, {"MDescFinPer", Forma::Montante},
    {"MDescFinVal", Forma::Montante}, {"MDescontoPP", Forma::Montante}, {"MDescontoFinanceiroPERC", Forma::Montante},
    {"MDescontoFinanceiro", Forma::Montante}, {"Valor", Forma::Montante}, {"IVA", Forma::Montante},
    {"Desconto", Forma::Montante}, {"TotalDoc", Forma::Montante}, {"MJuro", Forma::Montante}, {"MImpSelo", Forma::Montante},
    {"CondPag", Forma::Inteiro}, {"DataVenc"}, {"PagaComo"}, {"Observa"}, {"Cambio"},
    {"ValCambio", Forma::MontanteRegional}, {"DataSys", Forma::Momento},
    {"TabIva1MotivoIse"}, {"TabIva2MotivoIse"}, {"TabIva3MotivoIse"}, {"TabIva4MotivoIse"},
    {"MAtDocCodeID"}, {"MTipoRetencao"}, {"MMotivoRetencao"}, {"MIvaCaixa_DataVenc"},
};

const char *const Transporte[] = {"Data_Inicio", "Hora_Inicio", "Data_Fim", "Hora_Fim", "Data_Recepcao", "Data_Entrega"};
const char *const Lugar[] = {"EntregaID", "Armazem", "ArmazemDescricao", "Localizacao", "CodPostal", "Rua",
                             "Policia", "Morada", "Localidade", "Distrito", "Pais"};

const Campo LinhaCampos[] = {
    {"Tipo"}, {"Numero"}, {"Data"}, {nullptr}, {"Codigo"}, {"Descricao"},
    {"Preco", Forma::Montante}, {"PrecoAplicado", Forma::Montante}, {"QuantNormal", Forma::Montante}, {"IvaTabela"},
    {"IvaTaxa", Forma::Montante}, {"ValorIva", Forma::Montante}, {"DescontoPer1", Forma::Montante},
    {"DescontoPer2", Forma::Montante}, {"DescontoPer3", Forma::Montante}, {"DescontoPerGeral", Forma::Montante},
    {"ValDescontoGeral", Forma::Montante}, {"ValDesconto1", Forma::Montante}, {"ValDesconto2", Forma::Montante},
    {"ValDesconto3", Forma::Montante}, {"TotalDesconto", Forma::Montante}, {"Terceiro"}, {"Unidade"}, {"AfectaStk"},
    {"Armazem"}, {"ValorIliq", Forma::Montante}, {"TaxaIRS", Forma::Montante}, {"ValorIRS", Forma::Montante},
    {"GuiaRef"}, {"DataDisposicao"}, {"ChaveDevolucao"}, {"TipoGuia"}, {"NumGuia"}, {"DataGuia"}, {"TipoEncomenda"},
    {"NumEncomenda"}, {"ObsLinha"}, {"Identifica"}, {"IdentificaRelacionado"},
};

void campo(QString &texto, const QString &valor)
{
    texto += u'[';
    texto += valor;
    texto += u']';
    texto += Seccao;
}

QString le(const QVariant &v, Forma f, const QString &inicial, const Contexto &c)
{
    std::optional<QString> r;
    switch (f) {
    case Forma::Texto: r = formaTexto(v); break;
    case Forma::Montante: r = formaMontante(v); break;
    case Forma::MontanteRegional: r = formaMontanteRegional(v, c.decimal); break;
    case Forma::Inteiro: r = formaInteiro(v); break;
    case Forma::Momento: r = formaMomento(v, c.separadorHoras); break;
    }
    return r.value_or(inicial);
}

QString inicialDe(Forma f) { return f == Forma::Texto || f == Forma::Momento ? QString() : QStringLiteral("0"); }

} // namespace

Campos::Campos(const QSqlRecord &r)
{
    for (int i = 0; i < r.count(); ++i) define(r.fieldName(i), r.value(i));
}

Campos::Campos(std::initializer_list<std::pair<QString, QVariant>> valores)
{
    for (const auto &[nome, valor] : valores) define(nome, valor);
}

std::optional<QString> formaTexto(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) return std::nullopt;
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().toString(Qt::ISODate).replace(u'T', u' ');
    return v.toString();
}

std::optional<QString> formaMontante(const QVariant &v) { return formaMontanteRegional(v, QStringLiteral(".")); }

std::optional<QString> formaMontanteRegional(const QVariant &v, const QString &decimal)
{
    if (!v.isValid() || v.isNull()) return std::nullopt;
    const std::optional<Money> m = Money::fromSql(v);
    if (!m) return std::nullopt;
    return Textos::numeroSimples(*m, decimal);
}

std::optional<QString> formaInteiro(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) return std::nullopt;
    bool ok = false;
    const double lido = MainMod::NumeroSimples(v.toString()).toDouble(&ok);
    if (!ok) return std::nullopt;
    const double inteiro = std::nearbyint(lido); // to the even neighbour at a half
    if (inteiro < -32768 || inteiro > 32767) return std::nullopt;
    return QString::number(qint64(inteiro));
}

std::optional<QString> formaMomento(const QVariant &v, const QString &separadorHoras)
{
    if (!v.isValid() || v.isNull()) return std::nullopt;
    QDateTime m = v.metaType().id() == QMetaType::QDateTime ? v.toDateTime() : QDateTime::fromString(v.toString(), Qt::ISODate);
    if (!m.isValid()) return std::nullopt;
    const QTime t = m.time();
    return m.date().toString(QStringLiteral("yyyy-MM-dd")) + u'T' + QStringLiteral("%1").arg(t.hour(), 2, 10, QChar(u'0')) +
           separadorHoras + QStringLiteral("%1").arg(t.minute(), 2, 10, QChar(u'0')) + separadorHoras +
           QStringLiteral("%1").arg(t.second(), 2, 10, QChar(u'0'));
}

QString fimRegisto() { return u'#' + QString(5, Seccao) + u'#'; }

Bloco blocoCabecalho(const Campos &r, const Contexto &c)
{
    Bloco b;
    b.tipo = le(r[QStringLiteral("Tipo")], Forma::Texto, c.tipo, c);
    b.numero = le(r[QStringLiteral("Numero")], Forma::Texto, c.numero, c);
    campo(b.texto, b.tipo);
    campo(b.texto, b.numero);
    campo(b.texto, le(r[c.recibo == 1 ? QStringLiteral("DataPRINT") : QStringLiteral("Data")], Forma::Texto, {}, c));
    campo(b.texto, c.ano);
    for (const Campo &f : CabecalhoMeio) {
        QString coluna = QString::fromLatin1(f.coluna);
        if (coluna == u"TotalDoc" && c.recibo == 1) coluna = QStringLiteral("TotalDocPRINT");
        const QString inicial = coluna == u"Modulo" ? c.modulo : inicialDe(f.forma);
        const QString valor = le(r[coluna], f.forma, inicial, c);
        if (coluna == u"VersaoApp") b.versaoApp = valor;
        campo(b.texto, valor);
    }
    const bool comTransporte = r[QStringLiteral("MContaDadosTransporte")].toLongLong() > 0;
    auto transporte = [&](const QString &coluna) {
        campo(b.texto, comTransporte ? le(r[coluna], Forma::Texto, {}, c) : QString());
    };
    for (const char *t : Transporte) transporte(QString::fromLatin1(t));
    for (const char *lado : {"Carga_", "Descarga_"})
        for (const char *l : Lugar) transporte(QString::fromLatin1(lado) + QString::fromLatin1(l));
    campo(b.texto, QString::number(c.linhas));
    b.texto += fimRegisto();
    return b;
}

QString registoLinha(const Campos &linha, const QString &ano)
{
    QString texto;
    const Contexto c;
    for (const Campo &f : LinhaCampos) {
        if (!f.coluna) {
            campo(texto, ano);
            continue;
        }
        campo(texto, le(linha[QString::fromLatin1(f.coluna)], f.forma, inicialDe(f.forma), c));
    }
    return texto + fimRegisto();
}

qint64 valorVersao(const QString &versao)
{
    qint64 v = 0;
    for (QChar ch : versao) {
        if (!ch.isDigit() || v > (INT64_MAX - 9) / 10) break;
        v = v * 10 + ch.digitValue();
    }
    return v;
}

namespace {

// The header record: the same column names for client and supplier headers.
QString consultaCabecalho(const QString &tabela, bool cliente)
{
    const auto ou = [cliente](const char *coluna, const char *nulo, const char *nome) {
        return cliente ? QStringLiteral("COALESCE(h.%1, %2) AS %3").arg(QLatin1String(coluna), QLatin1String(nulo), QLatin1String(nome))
                       : QStringLiteral("0 AS %1").arg(QLatin1String(nome));
    };
    QStringList colunas{
        QStringLiteral("COALESCE(h.Estado, 'N') AS MEstado"), QStringLiteral("h.Tipo"), QStringLiteral("h.Numero"),
        QStringLiteral("h.Data"), cliente ? QStringLiteral("h.DataPRINT") : QStringLiteral("'' AS DataPRINT"),
        QStringLiteral("h.Ano"), QStringLiteral("h.Codigo"), QStringLiteral("h.Descricao"), QStringLiteral("h.Contribuinte"),
        QStringLiteral("h.Morada"), QStringLiteral("h.Local"), QStringLiteral("h.CodPostal"), QStringLiteral("h.Pais"),
        QStringLiteral("h.Afecta"), QStringLiteral("h.Modulo"), QStringLiteral("h.Utilizador"), QStringLiteral("h.Armazem"),
        QStringLiteral("COALESCE(h.Matricula, '') AS MMatricula"), QStringLiteral("COALESCE(h.Carga, '') AS MCarga"),
        QStringLiteral("COALESCE(h.Descarga, '') AS MDescarga"), QStringLiteral("h.NotaCertificacao"),
        QStringLiteral("h.VersaoApp")};
    for (const char *c : {"TabIva", "TaxIva", "Valor", "Desconto", "ValIva"})
        for (int i = 1; i <= 4; ++i) colunas << QStringLiteral("h.%1%2").arg(QLatin1String(c)).arg(i);
    colunas << QStringLiteral("h.IncidIRS") << QStringLiteral("h.ValorIRS")
            << QStringLiteral("COALESCE(h.DescFinPer, 0) AS MDescFinPer") << QStringLiteral("COALESCE(h.DescFinVal, 0) AS MDescFinVal")
            << QStringLiteral("COALESCE(h.DescontoPP, 0) AS MDescontoPP")
            << ou("DescontoFinanceiroPERC", "0", "MDescontoFinanceiroPERC") << ou("DescontoFinanceiro", "0", "MDescontoFinanceiro")
            << QStringLiteral("h.Valor") << QStringLiteral("h.IVA") << QStringLiteral("h.Desconto") << QStringLiteral("h.TotalDoc")
            << (cliente ? QStringLiteral("h.TotalDocPRINT") : QStringLiteral("0 AS TotalDocPRINT")) << ou("Juro", "0", "MJuro")
            << ou("ImpSelo", "0", "MImpSelo") << QStringLiteral("h.CondPag") << QStringLiteral("h.DataVenc")
            << QStringLiteral("h.PagaComo") << QStringLiteral("h.Observa") << QStringLiteral("h.Cambio")
            << QStringLiteral("h.ValCambio") << QStringLiteral("h.DataSys");
    for (int i = 1; i <= 4; ++i) colunas << QStringLiteral("h.TabIva%1MotivoIse").arg(i);
    colunas << QStringLiteral("COALESCE(h.AtDocCodeID, '') AS MAtDocCodeID")
            << QStringLiteral("COALESCE(h.TipoRetencao, '') AS MTipoRetencao")
            << QStringLiteral("COALESCE(h.MotivoRetencao, '') AS MMotivoRetencao")
            << QStringLiteral("COALESCE(h.IvaCaixa_DataVenc, '') AS MIvaCaixa_DataVenc")
            << QStringLiteral("(SELECT count(*) FROM DadosTransporte c WHERE c.Tipo = h.Tipo AND c.Numero = h.Numero "
                              "AND c.Ano::text = h.Ano::text) AS MContaDadosTransporte");
    for (const char *t : Transporte) colunas << QStringLiteral("t.") + QLatin1String(t);
    for (const char *lado : {"Carga_", "Descarga_"})
        for (const char *l : Lugar) colunas << QStringLiteral("t.") + QLatin1String(lado) + QLatin1String(l);
    return QStringLiteral("SELECT %1 FROM %2 h LEFT JOIN DadosTransporte t ON t.Tipo = h.Tipo AND t.Numero = h.Numero "
                          "AND t.Ano::text = h.Ano::text WHERE h.Tipo = ? AND h.Numero = ? AND h.Ano::text = ? LIMIT 1")
        .arg(colunas.join(QStringLiteral(", ")), tabela);
}

const QString ChaveDocumento = QStringLiteral(" WHERE Tipo = ? AND Numero = ? AND Ano::text = ?");

} // namespace

Result<QString> CalculaHashDocumento(bool actualiza, DbConnection &cn, QString &tipo, QString &numero, const QString &ano,
                                     bool log)
{
    if (ano < u"2011") return QString();
    struct Tipo {
        QString modulo;
        int recibo = 0;
        QString guiaTransp;
    };
    const Result<std::optional<Tipo>> lido = Execucao::primeiro<Tipo>(
        cn, QStringLiteral("SELECT Modulo, Recibo, GuiaTransp FROM TabTipoMov WHERE Codigo = ? LIMIT 1"), {tipo},
        [](const Execucao::Registo &r) {
            bool ok = false;
            const int recibo = r.value(QStringLiteral("Recibo")).toInt(&ok);
            return Tipo{r.value(QStringLiteral("Modulo")).toString(), ok && recibo >= -32768 && recibo <= 32767 ? recibo : 0,
                        r.value(QStringLiteral("GuiaTransp")).toString()};
        });
    if (!lido) return lido.error();
    const Tipo doTipo = lido->value_or(Tipo{});
    const QString &modulo = doTipo.modulo, &guiaTransp = doTipo.guiaTransp;
    const int recibo = doTipo.recibo;
    if (modulo.trimmed().isEmpty()) return QString();
    const QString prefixo = log ? QStringLiteral("Log_") : QString();
    // Module codes are exact: "cl" is no client module.
    const bool cliente = modulo == u"CL" || modulo == u"FC";
    if (!cliente && modulo != u"FO" && modulo != u"FF") return QString();
    const QString cabecalho = prefixo + (cliente ? QStringLiteral("MovCliente") : QStringLiteral("MovFornece"));
    QString linhas;
    if (modulo == u"FC" || modulo == u"FF") {
        linhas = prefixo + QStringLiteral("MovProduto");
        if (!log && MainMod::NumeroSimples(guiaTransp).toDouble() == 1.0) linhas = QStringLiteral("HistoricoGuias");
    }
    const QVariantList chave{tipo, numero, ano};
    qint64 contagem = 0;
    if (!linhas.isEmpty()) {
        const auto n = Execucao::valorUnico(cn, QStringLiteral("SELECT count(NumRegisto) FROM %1").arg(linhas) + ChaveDocumento, chave);
        if (!n) return n.error();
        contagem = n->toLongLong();
    }

    QString texto;
    QString versao;
    {
        const auto q = Execucao::primeiroRegisto(cn, consultaCabecalho(cabecalho, cliente), chave);
        if (!q) return q.error();
        if (q->has_value()) {
            const Campos registo(**q);
            if (valorVersao(formaTexto(registo[QStringLiteral("VersaoApp")]).value_or(QString())) < VersaoHash) {
                if (!cliente) return QString();
                auto assinatura = AssinaDocumentoAntigo(actualiza, cn, tipo, numero, ano);
                if (!assinatura) return assinatura.error();
                return QString();
            }
            NumerosRegionais::usa("CalculaHashDocumento");
            Contexto c{modulo, recibo, tipo, numero, ano, contagem, MainMod::SeparadorDecimal, MainMod::SeparadorHoras};
            const Bloco b = blocoCabecalho(registo, c);
            texto = b.texto;
            tipo = b.tipo;
            numero = b.numero;
            versao = b.versaoApp;
        }
    }
    if (!linhas.isEmpty()) {
        QString sql = QStringLiteral("SELECT * FROM %1").arg(linhas) + ChaveDocumento;
        if (valorVersao(versao) >= VersaoOrdemLinhas) sql += QStringLiteral(" ORDER BY NumRegisto");
        const Status lidas = Execucao::percorre(cn, SqlStatement{sql, chave}, {}, [&](const ::Linha &l) -> Status {
            Campos linha;
            for (const auto &[nome, v] : l.valores()) linha.define(nome, v);
            texto += registoLinha(linha, ano);
            if (const auto t = formaTexto(linha[QStringLiteral("Tipo")])) tipo = *t;
            if (const auto n = formaTexto(linha[QStringLiteral("Numero")])) numero = *n;
            return {};
        });
        if (!lidas) return lidas.error();
    }
    if (texto.trimmed().isEmpty()) return QString();
    const QString valor = CifraTextos::cifra(texto);
    if (valor.isEmpty()) return Execucao::falha(QStringLiteral("Não foi possível cifrar o documento"));
    if (actualiza) {
        if (Status s = executa(cn, QStringLiteral("UPDATE %1 SET Hash_Quarn = ? WHERE Tipo = ? AND Numero = ? AND Ano::text = ?").arg(cabecalho),
                               {valor, tipo, numero, ano});
            !s)
            return s.error();
    }
    return valor;
}

QString textoAssinaturaAntiga(const Campos &r, const QString &moduloTipo)
{
    static const char *const textos[] = {"Tipo", "Numero", "Data", "Ano", "Codigo", "Descricao", "Contribuinte", "Morada",
                                         "Local", "CodPostal", "Pais", "Afecta", "Modulo", "Utilizador", "Armazem",
                                         "MMatricula", "MCarga", "MDescarga", "NotaCertificacao", "VersaoApp", "TabIva1",
                                         "TabIva2", "TabIva3", "TabIva4"};
    static const char *const montantes[] = {"TaxIva1", "TaxIva2", "TaxIva3", "TaxIva4", "Valor1", "Valor2", "Valor3", "Valor4",
                                            "Desconto1", "Desconto2", "Desconto3", "Desconto4", "ValIva1", "ValIva2", "ValIva3",
                                            "ValIva4", "MPortes", "IncidIRS", "ValorIRS", "MJuro", "MImpSelo", "MDescFinPer",
                                            "MDescFinVal", "DescontoPP", "MDescontoFinanceiroPERC", "MDescontoFinanceiro",
                                            "Valor", "IVA", "Desconto", "TotalDoc"};
    QString texto;
    for (const char *c : textos) {
        const QString coluna = QString::fromLatin1(c);
        texto += formaTexto(r[coluna]).value_or(coluna == u"Modulo" ? moduloTipo : QString());
        texto += u';';
    }
    for (const char *c : montantes) {
        texto += formaMontante(r[QString::fromLatin1(c)]).value_or(QStringLiteral("0"));
        texto += u';';
    }
    return texto;
}

Result<QString> AssinaDocumentoAntigo(bool actualiza, DbConnection &cn, const QString &tipo, const QString &numero,
                                      const QString &ano)
{
    const auto modulo = Execucao::primeiroValor(cn, QStringLiteral("SELECT Modulo FROM TabTipoMov WHERE Codigo = ? LIMIT 1"), {tipo});
    if (!modulo) return modulo.error();
    const QString m = modulo->value_or(QString());
    if (m.trimmed().isEmpty() || (m != u"CL" && m != u"FC")) return QString();
    const QString principal = QStringLiteral("MovCliente");
    QString tabela = principal;
    std::optional<Campos> registo;
    for (int leitura = 0; leitura < 2; ++leitura) {
        const auto q = Execucao::primeiroRegisto(
            cn,
            QStringLiteral("SELECT *, COALESCE(Portes, 0) AS MPortes, Juro AS MJuro, ImpSelo AS MImpSelo, "
                           "DescontoFinanceiroPERC AS MDescontoFinanceiroPERC, DescontoFinanceiro AS MDescontoFinanceiro, "
                           "COALESCE(Carga, '') AS MCarga, COALESCE(Descarga, '') AS MDescarga, "
                           "COALESCE(Matricula, '') AS MMatricula, COALESCE(DescFinPer, 0) AS MDescFinPer, "
                           "COALESCE(DescFinVal, 0) AS MDescFinVal, COALESCE(Estado, 'N') AS MEstado FROM %1")
                    .arg(tabela) +
                ChaveDocumento + QStringLiteral(" LIMIT 1"),
            {tipo, numero, ano});
        if (!q) return q.error();
        registo.reset();
        if (!q->has_value()) break;
        registo.emplace(**q);
        // A document being altered has its signed state in its log copy, read once.
        if (leitura == 0 && (*registo)[QStringLiteral("MEstado")].toString() == u"A") {
            tabela = QStringLiteral("Log_") + principal;
            continue;
        }
        break;
    }
    // Nothing to sign without the header (or the log copy of a document being altered).
    if (!registo) return QString();
    const QString texto = textoAssinaturaAntiga(*registo, m);
    auto assinatura = MainMod::AssinaBytes(Windows1252::fromText(texto), ResumoAssinaturaAntiga);
    if (!assinatura) return assinatura.error();
    if (actualiza) {
        const QVariantList chave{*assinatura, (*registo)[QStringLiteral("Tipo")], (*registo)[QStringLiteral("Numero")],
                                 formaTexto((*registo)[QStringLiteral("Ano")]).value_or(QString())};
        QStringList tabelas{tabela};
        if (tabela != principal) tabelas << principal;
        for (const QString &t : tabelas)
            if (Status s = executa(cn, QStringLiteral("UPDATE %1 SET Hash_Quarn = ?").arg(t) + ChaveDocumento, chave); !s)
                return s.error();
    }
    return *assinatura;
}

} // namespace DocumentoHash
