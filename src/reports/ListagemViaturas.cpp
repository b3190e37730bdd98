// The vehicle listing: the register itself, one line a vehicle with its plate, code, description
// and the five descriptions of its make, model, category, colour and fuel; no dates, groups or
// totals. Every exit kind is listed.
#include "reports/Historicos.h"

namespace Historicos {

using namespace Historico;

const Descricao &viaturas()
{
    static const Descricao d = [] {
        Descricao r;
        r.janela = QStringLiteral("frmImpTabViaturas");
        r.titulo = QStringLiteral("Listagem de Viaturas - Corrida");
        r.consulta.tabela = QStringLiteral("TabViaturas");
        r.consulta.soViaturas = true;
        r.consulta.campos = {{QStringLiteral("Matricula"), QStringLiteral("TabViaturas.Matricula")},
                             {QStringLiteral("Codigo"), QStringLiteral("TabViaturas.Codigo")},
                             {QStringLiteral("Descricao"), QStringLiteral("TabViaturas.Descricao")}};
        // Each description from its master's first row with the vehicle's code; none: empty.
        const std::pair<const char *, const char *> mestres[] = {{"Marca", "TabMarcas"},         {"Modelo", "TabModelos"},
                                                                 {"Categoria", "TabCategorias"}, {"Cor", "TabCores"},
                                                                 {"Combustivel", "TabCombustiveis"}};
        QList<Legenda> legendas{{QStringLiteral("Matrícula"), 10}, {QStringLiteral("Código"), 35}, {QStringLiteral("Descrição"), 55}};
        // The code is cut at 30 mm though the description starts 20 mm on.
        QList<Coluna> colunas{{QStringLiteral("Matricula"), 10, 25}, {QStringLiteral("Codigo"), 35, 30}, {QStringLiteral("Descricao"), 55, 65}};
        int x = 120;
        for (const auto &[campo, mestre] : mestres) {
            const QString c = QString::fromLatin1(campo), alias = QStringLiteral("D") + c;
            r.consulta.campos.append({c, QStringLiteral("COALESCE(%1.Descricao, '')").arg(alias)});
            r.consulta.juncoes += juncaoPrimeira(QString::fromLatin1(mestre), alias, QStringLiteral("TabViaturas.") + c);
            colunas.append({c, x, 30});
            x += 30;
        }
        legendas << Legenda{QStringLiteral("Marca"), 120} << Legenda{QStringLiteral("Modelo"), 150} << Legenda{QStringLiteral("Categoria"), 180}
                 << Legenda{QStringLiteral("Cor"), 210} << Legenda{QStringLiteral("Combustível"), 240};
        const auto ordem = [&](const char *nome, const char *legenda, const char *chave) {
            return Ordem{QString::fromLatin1(nome), QString::fromUtf8(legenda), {QStringLiteral("TabViaturas.") + QString::fromLatin1(chave)},
                         false, legendas, colunas};
        };
        r.ordens = {ordem("optOrderMatricula", "Ordenado por Matrícula", "Matricula"), ordem("optOrderCodigo", "Ordenado por Código", "Codigo"),
                    ordem("optOrderDescricao", "Ordenado por Descrição", "Descricao")};
        r.pagina.banda.tamanho = 10;
        r.pagina.tamanhoLinhas = 10;
        r.pagina.tituloSimples = true;
        r.pagina.bloco.margem = 2;
        r.pagina.direita = 270;
        r.pagina.orientacao = 1;
        r.ecra.emLinha = OrdensEmLinha{};
        return r;
    }();
    return d;
}

} // namespace Historicos
