// The assignment reports: vehicle by vehicle, its drivers, responsibles or service types as the
// vehicle record assigns them; the vehicle (plate, description and code) on the line of its first
// row, a rule between vehicles; two code filters, no dates, no totals. One description per member.
#include "reports/Historicos.h"

#include "print/Impressoes.h"
#include "print/cPrinter.h"

namespace Historicos {

using namespace Historico;

// Its own names: the library builds its files as one unit.
namespace Atribuicao {

const QString TNR = QStringLiteral("Times New Roman");

// What sets the three apart.
struct Membro {
    // The values are given by position, so a new or moved member must be matched in the three
    // initialisers below. The title, caption and prefix are decoded as UTF-8 and may hold accents;
    // the other strings are read as Latin-1 and must stay plain ASCII.
    const char *janela, *titulo, *tabela, *coluna, *ordem, *mestre;
    const char *nome, *legenda, *pesquisa, *padrao, *prefixo; // the second filter
    QList<Legenda> legendas;
    // The vehicle's description starts at 30, so 30 plus this width should not pass xAtribuido: 30
    // + 70 = 100 for the drivers, 30 + 90 = 120 for the others.
    int larguraViatura, xAtribuido;
    bool responsavel; // the drivers: ConsideradoResponsavel at 180, and the box of the responsible ones
    int ySegundo, topoBotoes, alturaJanela;
};

// The fields the drawing reads, found when the description is made.
struct Campos {
    // These are positions within a row. The last is looked up just for the drivers, and the
    // drawing reads it under the same flag.
    Posicao viatura, matricula, descricaoViatura, atribuido, responsavel;
};

// A default column gives the value the plain cell formatting, without a type chosen for it.
QString texto(const QVariant &v) { return celula(Coluna{}, v).texto; }

// The returned function captures by value, because it runs long after descricaoDe and its local
// Campos are gone.
Desenho desenhoDe(const Campos &k, int larguraViatura, int xAtribuido, bool responsavel)
{
    return [=](cPrinter &prt, const Descricao &d, const FiltrosHistorico &f, const QList<Linha> &linhas) -> Result<Relatorio::Desenhado> {
        int y = cabecalho(prt, d, f);
        // It isn't cleared at a page break, so a vehicle that continues on the next page doesn't
        // get its plate printed again.
        QString ultima; // the last plate printed, over the pages too
        for (const Linha &l : linhas) {
            if (!prt.Wait()) return Relatorio::Desenhado::Interrompido;
            // The check comes before the row is drawn: the full page gets its footer, then the new
            // page its heading, which gives the y to go on from.
            if (y >= prt.JumpLine()) {
                Impressoes::RodapeListagem(prt, 10, 190);
                prt.PNP();
                y = cabecalho(prt, d, f);
            }
            prt.PFont(TNR, 8);
            const QString placa = l[k.matricula].toString();
            // The first vehicle has no rule above it. For a later one with y at 60, the rule is
            // drawn at 56, the row at 61, and the next row falls at 65.
            if (placa != ultima) {
                if (!ultima.trimmed().isEmpty()) {
                    prt.PLine(y - 4, 10, y - 4, 190, 1);
                    y += 1;
                }
                prt.L(texto(placa), y, 10);
                prt.L(texto(l[k.descricaoViatura].toString() + QStringLiteral(" (") + l[k.viatura].toString() + u')'), y, 30,
                      larguraViatura);
                ultima = placa;
            }
            prt.L(texto(l[k.atribuido]), y, xAtribuido, 70);
            if (responsavel) prt.L(texto(l[k.responsavel]), y, 180);
            y += 4;
        }
        // This closes the last page. With no rows at all, the heading and this footer are still
        // printed.
        Impressoes::RodapeListagem(prt, 10, 190);
        return Relatorio::Desenhado::Inteiro;
    };
}

// The steps depend on each other: the table name comes first because the column prefix is made
// from it, and the fields must be complete before their positions are looked up.
Descricao descricaoDe(const Membro &m)
{
    Descricao r;
    r.janela = QString::fromLatin1(m.janela);
    r.titulo = QString::fromUtf8(m.titulo);
    r.consulta.tabela = QString::fromLatin1(m.tabela);
    const QString t = r.consulta.tabela + u'.';
    r.consulta.campos = {{QStringLiteral("Viatura"), t + QStringLiteral("Viatura")},
                         {QStringLiteral("Matricula"), QStringLiteral("TabViaturas.Matricula")},
                         {QStringLiteral("Descricao"), QStringLiteral("TabViaturas.Descricao")},
                         {QStringLiteral("Atribuido"), QStringLiteral("COALESCE(Mestre.Descricao, '')")}};
    if (m.responsavel) r.consulta.campos.append({QStringLiteral("ConsideradoResponsavel"), t + QStringLiteral("ConsideradoResponsavel")});
    r.consulta.juncoes = juncaoPrimeira(QString::fromLatin1(m.mestre), QStringLiteral("Mestre"), t + QString::fromLatin1(m.coluna));
    Ordem o;
    // Sorting by vehicle first is what lets the drawing print the plate just when it changes; rows
    // out of that order would repeat it.
    o.chaves = {t + QStringLiteral("Viatura"), t + QString::fromLatin1(m.ordem)};
    o.legendas = m.legendas;
    r.ordens = {o};
    r.pagina.banda.tamanho = 10;
    r.soFiltros = {Filtro::Viatura};
    // The filter compares the code stored in the assignment table, not the description taken from
    // the master.
    r.codigosProprios = {{.nome = QString::fromLatin1(m.nome), .legenda = QString::fromUtf8(m.legenda), .pesquisa = QString::fromLatin1(m.pesquisa),
                          .rotulo = QStringLiteral("Todos"), .padrao = QString::fromLatin1(m.padrao), .coluna = t + QString::fromLatin1(m.coluna),
                          .linhaBloco = QString::fromUtf8(m.prefixo), .y = m.ySegundo, .maximo = 20}};
    if (m.responsavel) {
        // Ticked, only the responsible driver of each vehicle; the block says so as the events' does.
        const QString caixa = QStringLiteral("Apenas os Condutores Responsáveis por cada Viatura");
        // This is the sole entry in the list, so the block text below reads its state at index 0,
        // where "S" means ticked.
        r.proprios = {{.tipo = Proprio::Tipo::Marca, .nome = QStringLiteral("chkApenasResponsaveis"), .legenda = caixa, .x = 1320,
                       .y = 960, .largura = 6975, .altura = 255, .depoisDe = Proprio::DepoisDasDatas,
                       .coluna = t + QStringLiteral("ConsideradoResponsavel"), .operador = QStringLiteral("=")}};
        r.pagina.bloco.direita = [caixa](const FiltrosHistorico &f) {
            QList<TextoBloco> textos;
            if (f.proprios.value(0) == u"S") textos.append({1, caixa});
            return textos;
        };
    }
    r.ecra.topoBotoes = m.topoBotoes;
    r.ecra.alturaJanela = m.alturaJanela;
    // Positions are found by name, so reordering the fields above is harmless, but renaming one
    // means changing it here too.
    Campos k{campo(r, QStringLiteral("Viatura")), campo(r, QStringLiteral("Matricula")), campo(r, QStringLiteral("Descricao")),
             campo(r, QStringLiteral("Atribuido")), {}};
    if (m.responsavel) k.responsavel = campo(r, QStringLiteral("ConsideradoResponsavel"));
    r.pagina.desenho = desenhoDe(k, m.larguraViatura, m.xAtribuido, m.responsavel);
    return r;
}

} // namespace Atribuicao

// The drivers alone have the tick box, at 960 and 255 high. It ends at 1215, so the buttons go
// down to 1440 and the window is taller than the other two.
const Descricao &condutores()
{
    static const Descricao d = Atribuicao::descricaoDe(
        {"frmImpMovCondutores", "Histórico de Condutores", "TabViaturasCondutores", "Condutor", "CondutorOrdem", "TabCondutores",
         "Condutor", "Condutor", "Condutores", "", "Condutor   : ",
         {{QStringLiteral("Matrícula"), 10}, {QStringLiteral("Descrição"), 30}, {QStringLiteral("Condutor"), 100},
          {QStringLiteral("Responsável"), 170}},
         70, 100, true, 480, 1440, 2250});
    return d;
}

const Descricao &responsaveis()
{
    static const Descricao d = Atribuicao::descricaoDe(
        {"frmImpMovResponsaveis", "Histórico de Responsáveis", "TabViaturasResponsaveis", "Responsavel", "ResponsavelOrdem",
         "TabResponsaveis", "Responsavel", "Responsável", "Responsaveis", "Todos", "Responsável: ",
         {{QStringLiteral("Matrícula"), 10}, {QStringLiteral("Descrição"), 30}, {QStringLiteral("Responsável"), 120}}, 90, 120, false, 600,
         1080, 1905});
    return d;
}

// There is no separate order column here: the service type code is both the filtered column and
// the second sort key.
const Descricao &tiposServico()
{
    static const Descricao d = Atribuicao::descricaoDe(
        {"frmImpMovTiposServico", "Histórico de Tipos de Serviços", "TabViaturasTiposServico", "TipoServico", "TipoServico",
         "TabTiposServicos", "TipoServico", "Tipo de Serviço", "TiposServicos", "Todos", "Tp Serviços: ",
         {{QStringLiteral("Matrícula"), 10}, {QStringLiteral("Descrição"), 30}, {QStringLiteral("Tipo de Serviço"), 120}}, 90, 120, false,
         600, 1080, 1830});
    return d;
}

} // namespace Historicos
