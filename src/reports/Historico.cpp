#include "reports/Historico.h"

#include "core/MainMod.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/TrabalhoHistorico.h"
#include "print/Componente.h"
#include "print/Impressoes.h"
#include "print/cPrinter.h"
#include "reports/Formatos.h"

#include <QHash>
#include <algorithm>

namespace Historico {

namespace {

const QString TNR = QStringLiteral("Times New Roman");
constexpr int MaxSomas = 10;

int indice(const Descricao &d, const QString &campo)
{
    for (int i = 0; i < d.campos.size(); ++i)
        if (d.campos[i].nome.compare(campo, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

const Ordem &ordemDe(const Descricao &d, const FiltrosHistorico &f)
{
    static const Ordem nenhuma;
    if (d.ordens.isEmpty()) return nenhuma;
    return d.ordens[std::clamp(f.ordem, 0, int(d.ordens.size()) - 1)];
}

bool primeiraPagina(cPrinter &prt) { return prt.VSPrinter() && prt.VSPrinter()->contaPaginas() <= 1; }

// One line: a text with line breaks prints them as blanks.
QString umaLinha(QString s)
{
    if (!s.contains(u'\n') && !s.contains(u'\r')) return s;
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(u'\n', u' ');
    s.replace(u'\r', u' ');
    return s;
}

} // namespace

const std::array<FiltroCodigo, NumFiltros> &catalogo()
{
    // The column of each: the vehicle filters' own, in the same order.
    const auto coluna = [](Filtro f) { return QStringLiteral("TabViaturas.") + TrabalhoHistorico::colunasSelecao().at(int(f)); };
    static const std::array<FiltroCodigo, NumFiltros> c{{
        {Filtro::Viatura, QStringLiteral("Viatura"), QStringLiteral("Viatura"), coluna(Filtro::Viatura), QStringLiteral("Todas"),
         QStringLiteral("Todas"), QStringLiteral("Viatura    : ")},
        {Filtro::Marca, QStringLiteral("Marca"), QStringLiteral("Marca"), coluna(Filtro::Marca), QStringLiteral("Todas"),
         QStringLiteral("Todas"), QStringLiteral("Marca      : ")},
        {Filtro::Modelo, QStringLiteral("Modelo"), QStringLiteral("Modelo"), coluna(Filtro::Modelo), QStringLiteral("Todos"),
         QStringLiteral("Todos"), QStringLiteral("Modelo     : ")},
        {Filtro::Categoria, QStringLiteral("Categoria"), QStringLiteral("Categoria"), coluna(Filtro::Categoria),
         QStringLiteral("Todas"), QStringLiteral("Todas"), QStringLiteral("Categoria  : ")},
        {Filtro::Cor, QStringLiteral("Cor"), QStringLiteral("Cor"), coluna(Filtro::Cor), QStringLiteral("Todas"),
         QStringLiteral("Todas"), QStringLiteral("Cor        : ")},
        {Filtro::Combustivel, QStringLiteral("Combustivel"), QStringLiteral("Combustível"), coluna(Filtro::Combustivel),
         QStringLiteral("Todos"), QStringLiteral("Todos"), QStringLiteral("Combustível: ")},
        {Filtro::Estabelecimento, QStringLiteral("Estabelecimento"), QStringLiteral("Estabelecimento"),
         coluna(Filtro::Estabelecimento), QStringLiteral("Todos"), QString(), QString()},
        {Filtro::Departamento, QStringLiteral("Departamento"), QStringLiteral("Departamento"), coluna(Filtro::Departamento),
         QStringLiteral("Todos"), QString(), QString()},
        {Filtro::Seccao, QStringLiteral("Seccao"), QStringLiteral("Secção"), coluna(Filtro::Seccao), QStringLiteral("Todas"),
         QString(), QString()},
        {Filtro::CentroCusto, QStringLiteral("CentroCusto"), QStringLiteral("Centro de Custo"), coluna(Filtro::CentroCusto),
         QStringLiteral("Todos"), QString(), QString()},
    }};
    return c;
}

bool mostra(const Descricao &d, int i) { return d.soFiltros.isEmpty() || d.soFiltros.contains(catalogo()[i].filtro); }

QList<Condicao> condicoes(const Descricao &d, const FiltrosHistorico &f)
{
    QList<Condicao> c;
    for (int i = 0; i < d.codigosProprios.size() && i < f.codigosProprios.size(); ++i)
        if (!d.codigosProprios[i].coluna.isEmpty() && !f.codigosProprios[i].trimmed().isEmpty())
            c.append({d.codigosProprios[i].coluna, QStringLiteral("="), f.codigosProprios[i]});
    for (int i = 0; i < NumFiltros && !d.preparacao; ++i) {
        if (f.codigos[i].trimmed().isEmpty()) continue;
        QString coluna = catalogo()[i].coluna;
        for (const auto &[filtro, outra] : d.colunasFiltro)
            if (filtro == catalogo()[i].filtro) coluna = outra;
        c.append({coluna, QStringLiteral("="), f.codigos[i]});
    }
    // As citext compares the login, in the form its index holds.
    if (!d.colunaUtilizador.isEmpty())
        // As citext compares, so that the index on the lowered login serves.
        c.append({QStringLiteral("lower(%1.%2) = lower(?)").arg(d.tabela, d.colunaUtilizador), QString(), MainMod::Utilizador});
    const QString data = d.tabela + u'.' + d.colunaData;
    if (!d.colunaData.isEmpty() && !f.dataInicial.isEmpty() && !d.inicioNoDesenho) c.append({data, QStringLiteral(">="), f.dataInicial});
    if (!d.colunaData.isEmpty() && !f.dataFinal.isEmpty()) c.append({data, QStringLiteral("<="), f.dataFinal});
    for (int i = 0; i < d.extras.size() && i < f.extras.size(); ++i)
        if (const QString k = f.extras[i].trimmed(); !d.extras[i].coluna.isEmpty() && !k.isEmpty() && k != d.extras[i].todas)
            c.append({d.tabela + u'.' + d.extras[i].coluna, QStringLiteral("="), d.extras[i].comoTexto ? QVariant(k) : QVariant(k.toInt())});
    for (int i = 0; i < d.proprios.size() && i < f.proprios.size(); ++i)
        if (!d.proprios[i].coluna.isEmpty() && !f.proprios[i].trimmed().isEmpty())
            c.append({d.proprios[i].coluna, d.proprios[i].operador, f.proprios[i]});
    if (d.condicoesProprias) c += d.condicoesProprias(f);
    return c;
}

Execucao::Condicao Condicao::condicao() const
{
    if (!valor.isValid()) return {operador.isEmpty() ? coluna : coluna + u' ' + operador, {}};
    if (coluna.contains(u'?')) return {operador.isEmpty() ? coluna : coluna + u' ' + operador, {valor}};
    return Execucao::Condicao::compara(coluna, operador, valor);
}

namespace {

// The read's columns: the description's fields by their names.
QList<Execucao::ColunaLista> colunasDe(const Descricao &d)
{
    QList<Execucao::ColunaLista> c;
    c.reserve(d.campos.size());
    for (const Campo &k : d.campos) c.append({k.nome, k.expressao, k.montante});
    return c;
}

// What it reads from: the movement table with its vehicle and joins, the filters' conditions, the order.
Execucao::Origem origemDe(const Descricao &d, const FiltrosHistorico &f)
{
    Execucao::Origem o;
    o.de = d.tabela;
    if (!d.soViaturas) o.de += QStringLiteral(" INNER JOIN TabViaturas ON TabViaturas.Codigo = ") + d.tabela + QStringLiteral(".Viatura");
    o.de += d.juncoes;
    o.onde << Execucao::Condicao{d.tabela + QStringLiteral(".NumRegisto > 0"), {}};
    for (const Condicao &c : condicoes(d, f)) o.onde << c.condicao();
    if (!d.grupo.isEmpty()) o.depois = QStringLiteral(" GROUP BY ") + d.grupo.join(QStringLiteral(", "));
    QStringList chaves;
    for (const QString &k : ordemDe(d, f).chaves) chaves << k + QStringLiteral(" ASC NULLS FIRST");
    if (d.grupo.isEmpty()) chaves << d.tabela + QStringLiteral(".NumRegisto");
    o.depois += QStringLiteral(" ORDER BY ") + chaves.join(QStringLiteral(", "));
    return o;
}

} // namespace

QString consulta(const Descricao &d, const FiltrosHistorico &f)
{
    QVariantList valores;
    const Result<QString> sql = Execucao::instrucao(colunasDe(d), origemDe(d, f), valores);
    // A field's name the read refuses leaves no statement: le answers why.
    return sql ? *sql : QString();
}

Result<QList<Linha>> le(DbConnection &cn, const Descricao &d, const FiltrosHistorico &f)
{
    // Straight from libpq as the rows come, while the server still sends the rest.
    QList<Linha> linhas;
    const Status s = Execucao::percorre(
        cn, colunasDe(d), origemDe(d, f),
        [&](const ::Linha &lida) -> Status {
            Linha l;
            l.valores.reserve(d.campos.size());
            for (const auto &[nome, valor] : lida.valores()) l.valores << valor; // in the fields' order
            linhas << std::move(l);
            return {};
        },
        Execucao::Via::Libpq);
    if (!s) return s.error();
    return linhas;
}

Impressao::TextoValor celula(const Coluna &c, const QVariant &v)
{
    if (!v.isValid() || v.isNull()) return {};
    switch (c.tipo) {
    case Tipo::Data: return Formatos::data(v.toString());
    case Tipo::Montante: return Formatos::montante(v.value<Money>(), c.precos ? int(MainMod::CasasDecPrecos) : -1, c.regionais);
    case Tipo::Numero:
        return Formatos::numero(v.userType() == qMetaTypeId<Money>() ? std::optional<Money>(v.value<Money>()) : Money::fromSql(v));
    case Tipo::Opcao:
        for (const auto &[chave, texto] : c.opcoes)
            if (v.toString() == chave) return Formatos::texto(texto);
        return {};
    case Tipo::Texto: break;
    }
    return Formatos::texto(umaLinha(v.toString()));
}

int topo(cPrinter &prt, const Descricao &d, const FiltrosHistorico &f)
{
    const int direita = d.direita;
    const int b = Impressoes::CabecalhoListagem(prt, 1, 0, qint16(direita));
    prt.PFont(TNR, 12, !d.tituloSimples, false, !d.tituloSimples);
    prt.L(d.titulo, b, 10);
    prt.PFont(TNR, 12);
    prt.PFill(1, 0, 0xFFFFFF, 0, 0.1);
    int r = b + 2;
    if ((d.blocoEmCadaPagina || primeiraPagina(prt)) && MainMod::MostraFiltrosCab == u"S") {
        QStringList linhas;
        const auto proprios = [&](bool antes) {
            for (int i = 0; i < d.codigosProprios.size(); ++i)
                if (d.codigosProprios[i].antes == antes && !d.codigosProprios[i].linhaBloco.isEmpty())
                    linhas << d.codigosProprios[i].linhaBloco + f.legendasProprias.value(i);
        };
        proprios(true);
        for (int i = 0; i < NumFiltros; ++i)
            if (!catalogo()[i].linhaBloco.isEmpty() && mostra(d, i)) linhas << catalogo()[i].linhaBloco + f.legendas[i];
        if (!d.colunaData.isEmpty())
            linhas << QStringLiteral("Dt Inicial : ") + f.mostraInicial << QStringLiteral("Dt Final   : ") + f.mostraFinal;
        for (int i = 0; i < d.extras.size(); ++i)
            if (!d.extras[i].linhaBloco.isEmpty()) linhas << d.extras[i].linhaBloco + f.legendasExtras.value(i);
        proprios(false);
        prt.PFont(QStringLiteral("Courier New"), 6);
        // In columns the lines run down the first, then the second at 130.
        const int porColuna = int(linhas.size() + d.colunasBloco - 1) / std::max(1, d.colunasBloco);
        prt.PBox(b + 2, 10, d.larguraBloco > 0 ? d.larguraBloco : direita - 10, 3 * porColuna + d.margemBloco, 1, 0);
        for (int i = 0; i < linhas.size(); ++i) prt.L(linhas[i], b + 5 + 3 * (i % porColuna), i < porColuna ? 11 : 130);
        if (d.blocoDireita)
            for (const auto &[i, texto] : d.blocoDireita(f)) prt.r(texto, b + 5 + 3 * i, d.xBlocoDireita > 0 ? d.xBlocoDireita : direita);
        r = b + 5 + 3 * porColuna;
    }
    return r;
}

int cabecalho(cPrinter &prt, const Descricao &d, const FiltrosHistorico &f, const Linha *primeira)
{
    const int direita = d.direita;
    const int r = topo(prt, d, f);
    prt.PFont(TNR, d.tamanhoBanda, true);
    if (d.regraAcimaBanda) prt.PLine(r, 10, r, direita, 1);
    for (const Legenda &l : ordemDe(d, f).legendas) {
        QString texto = l.texto;
        if (!l.campo.isEmpty() && primeira) {
            const int i = indice(d, l.campo);
            if (i >= 0) texto += primeira->valores[i].toString();
        }
        Impressao::TextoValor t = Formatos::texto(texto);
        if (l.coluna) t.coluna = l.coluna;
        if (l.direita) prt.r(t, r + 5, l.x);
        else prt.L(t, r + 5, l.x);
    }
    prt.PLine(r + 5, 10, r + 5, direita, 1);
    return r + 10;
}

bool desenha(cPrinter &prt, const Descricao &d, const FiltrosHistorico &f, const QList<Linha> &linhas, const SobALinha &sob)
{
    const Ordem &o = ordemDe(d, f);
    const int matricula = indice(d, QStringLiteral("Matricula"));
    // The amounts summed, each printed under its column of this order.
    // A sum under a plain number's column prints as one.
    QList<int> somas, xSomas, casasSomas;
    QList<bool> regionaisSomas, simples;
    for (const QString &s : d.somas) {
        if (somas.size() == MaxSomas) break;
        int x = d.direita, casas = -1;
        bool regionais = false, numero = false;
        for (const Coluna &c : o.colunas)
            if (c.campo.compare(s, Qt::CaseInsensitive) == 0) {
                x = c.x;
                casas = c.precos ? int(MainMod::CasasDecPrecos) : -1;
                regionais = c.regionais;
                numero = c.tipo == Tipo::Numero;
            }
        somas << indice(d, s);
        xSomas << x;
        casasSomas << d.decimaisTotais.value_or(casas);
        regionaisSomas << regionais;
        simples << (numero && !d.decimaisTotais);
    }
    QList<std::optional<Money>> viatura(somas.size()), geral(somas.size());
    const double salto = prt.JumpLine() - d.quebraAntes;
    // Each column's field, found once rather than for every row.
    QList<int> campos;
    for (const Coluna &c : o.colunas) campos << indice(d, c.campo);
    // A date's text made once for all the rows that share it.
    QHash<QString, Impressao::TextoValor> datas;
    const auto texto = [&](const Coluna &c, const QVariant &v) -> Impressao::TextoValor {
        if (c.tipo != Tipo::Data || !v.isValid()) return celula(c, v);
        const QString guardada = v.toString();
        auto it = datas.constFind(guardada);
        if (it == datas.cend()) it = datas.insert(guardada, celula(c, v));
        return *it;
    };

    int y = cabecalho(prt, d, f, linhas.isEmpty() ? nullptr : &linhas.first());
    // A page's head takes the row that starts it (the closing totals: the last row's).
    const auto novaPagina = [&](const Linha *primeira) {
        Impressoes::RodapeListagem(prt, 10, qint16(d.direita));
        prt.PNP();
        y = cabecalho(prt, d, f, primeira);
    };
    const auto total = [&](const QString &legenda, const QList<std::optional<Money>> &valores, int linha) {
        prt.PFont(TNR, 8, true);
        if (d.legendaTotaisEsquerda) prt.L(legenda, linha, d.xLegendaTotais);
        else prt.r(legenda, linha, d.xLegendaTotais);
        for (int i = 0; i < valores.size(); ++i)
            prt.r(simples[i] ? Formatos::numero(valores[i].value_or(Money()))
                             : Formatos::montante(valores[i].value_or(Money()), casasSomas[i], regionaisSomas[i]),
                  linha, xSomas[i]);
    };
    const auto soma = [](std::optional<Money> &t, const QVariant &v) {
        if (v.isValid() && !v.isNull()) t = t.value_or(Money()) + v.value<Money>();
    };

    QString anterior;
    bool primeira = true;
    int naViatura = 0; // rows of the current vehicle
    const auto comTotal = [&] { return !somas.isEmpty() && (!d.totalSoComVarias || naViatura > 1); };
    for (const Linha &l : linhas) {
        if (!prt.Wait()) return false;
        if (y >= salto) novaPagina(&l);
        if (o.agrupa) {
            const QString placa = matricula >= 0 ? l.valores[matricula].toString() : QString();
            if (primeira || placa != anterior) {
                if (!anterior.trimmed().isEmpty()) {
                    // The total and the row after it end above the break line, never on the footer.
                    if (y + 5 >= salto) novaPagina(&l);
                    prt.PLine(y - 4, 10, y - 4, d.direita, 1);
                    if (comTotal()) total(QStringLiteral("Total da Viatura"), viatura, y + 1);
                    y += comTotal() || !d.totalSoComVarias ? 5 : 1;
                }
                std::fill(viatura.begin(), viatura.end(), std::optional<Money>());
                naViatura = 0;
                anterior = placa;
                primeira = false;
            }
        }
        prt.PFont(TNR, d.tamanhoLinhas);
        for (qsizetype k = 0; k < o.colunas.size(); ++k) {
            const Coluna &c = o.colunas[k];
            const int i = campos[k];
            const Impressao::TextoValor t = texto(c, i >= 0 ? l.valores[i] : QVariant());
            if (c.tipo == Tipo::Montante || c.direita) prt.r(t, y, c.x);
            else if (c.largura > 0) prt.L(t, y, c.x, c.largura);
            else prt.L(t, y, c.x);
        }
        for (int s = 0; s < somas.size(); ++s) {
            if (somas[s] < 0) continue;
            soma(geral[s], l.valores[somas[s]]);
            if (o.agrupa) soma(viatura[s], l.valores[somas[s]]);
        }
        y += 4;
        ++naViatura;
        if (sob) sob(prt, l, y, [&] { novaPagina(&l); });
    }
    if (!somas.isEmpty()) {
        const bool regra = o.agrupa && d.regraNoFecho;
        if (y + (o.agrupa ? 4 : 0) + (regra ? 1 : 0) >= salto) novaPagina(linhas.isEmpty() ? nullptr : &linhas.last());
        if (regra) {
            prt.PLine(y - 4, 10, y - 4, d.direita, 1);
            total(QStringLiteral("Total da Viatura"), viatura, y + 1);
            y += 5;
        } else if (o.agrupa && comTotal()) {
            total(QStringLiteral("Total da Viatura"), viatura, y);
            y += 4;
        }
        total(d.legendaTotalGeral, geral, y);
    }
    Impressoes::RodapeListagem(prt, 10, qint16(d.direita));
    return true;
}

QString juncaoPrimeira(const QString &mestre, const QString &alias, const QString &codigo)
{
    return QStringLiteral(" LEFT JOIN LATERAL (SELECT m.Descricao FROM %1 m WHERE m.Codigo = %2 ORDER BY m.NumRegisto LIMIT 1) %3 ON true")
        .arg(mestre, codigo, alias);
}

QString primeiroCondutor(const QString &viatura)
{
    return QStringLiteral("COALESCE((SELECT c.Descricao FROM TabCondutores c WHERE c.Codigo = (SELECT vc.Condutor FROM "
                          "TabViaturasCondutores vc WHERE vc.Viatura = %1 ORDER BY vc.ConsideradoResponsavel DESC NULLS LAST, "
                          "vc.CondutorOrdem, vc.NumRegisto LIMIT 1) ORDER BY c.NumRegisto LIMIT 1), '')")
        .arg(viatura);
}

Ordem ordemViatura(const QStringList &chaves, const QList<Legenda> &legendas, const QList<Coluna> &colunas)
{
    return {QStringLiteral("optOrderViaturaData"), QStringLiteral("Ordenação por Matrícula da Viatura e Data do Movimento"), chaves, true,
            legendas, colunas};
}

Ordem ordemData(const QStringList &chaves, const QList<Legenda> &legendas, const QList<Coluna> &colunas)
{
    return {QStringLiteral("optOrderData"), QStringLiteral("Ordenação por Data do Movimento"), chaves, false, legendas, colunas};
}

QList<Ordem> ordensPorEmissao(const QString &tabela, const QList<Legenda> &legendas, const QList<Coluna> &colunas, const QString &colunaEmissao)
{
    const QString emissao = tabela + u'.' + colunaEmissao;
    return {ordemViatura({QStringLiteral("TabViaturas.Matricula"), emissao},
                         QList<Legenda>{{QStringLiteral("Matrícula"), 10}, {QStringLiteral("Dt Emissão"), 30}, {QStringLiteral("Dt Validade"), 46}} +
                             legendas,
                         QList<Coluna>{{QStringLiteral("Matricula"), 10}, {QStringLiteral("DataEmissao"), 30, 0, Tipo::Data},
                                       {QStringLiteral("DataValidade"), 46, 0, Tipo::Data}} +
                             colunas),
            ordemData({emissao},
                      QList<Legenda>{{QStringLiteral("Dt Emissão"), 10}, {QStringLiteral("Dt validade"), 26}, {QStringLiteral("Matrícula"), 42}} +
                          legendas,
                      QList<Coluna>{{QStringLiteral("DataEmissao"), 10, 0, Tipo::Data}, {QStringLiteral("DataValidade"), 26, 0, Tipo::Data},
                                    {QStringLiteral("Matricula"), 42}} +
                          colunas)};
}

QList<Ordem> ordensPorDataHora(const QString &tabela, const QList<Legenda> &legendas, const QList<Coluna> &colunas)
{
    const QString data = tabela + QStringLiteral(".Data"), hora = tabela + QStringLiteral(".Hora");
    return {ordemViatura({QStringLiteral("TabViaturas.Matricula"), data, hora},
                         QList<Legenda>{{QStringLiteral("Matrícula"), 10}, {QStringLiteral("Data"), 30}, {QStringLiteral("Hora"), 46}} + legendas,
                         QList<Coluna>{{QStringLiteral("Matricula"), 10}, {QStringLiteral("Data"), 30, 0, Tipo::Data}, {QStringLiteral("Hora"), 46}} +
                             colunas),
            ordemData({data, hora},
                      QList<Legenda>{{QStringLiteral("Data"), 10}, {QStringLiteral("Hora"), 26}, {QStringLiteral("Matrícula"), 35}} + legendas,
                      QList<Coluna>{{QStringLiteral("Data"), 10, 0, Tipo::Data}, {QStringLiteral("Hora"), 26}, {QStringLiteral("Matricula"), 35}} +
                          colunas)};
}

Relatorio::Fim imprime(QObject *janela, const Descricao &d, const FiltrosHistorico &f)
{
    if (d.impressao) return d.impressao(janela, d, f);
    const Relatorio::Leitura leitura = d.preparacao ? Relatorio::Leitura::ComPreparacao : Relatorio::Leitura::SoLeitura;
    return Relatorio::corre<QList<Linha>>(
        {.titulo = d.titulo, .janela = janela, .leitura = leitura, .orientacao = d.orientacao, .saltoAntesDoFim = d.saltoAntesDoFim},
        [&](DbConnection &cn) -> Result<QList<Linha>> {
            if (d.preparacao)
                if (Status s = d.preparacao(cn, f); !s) return s.error();
            return le(cn, d, f);
        },
        [&](cPrinter &prt, const QList<Linha> &linhas) { return d.desenho ? d.desenho(prt, d, f, linhas) : desenha(prt, d, f, linhas); });
}

} // namespace Historico
