/*
 * Reads what the chosen vehicles' sheets need and then drives one of two page layouts over it,
 * compact or itemised. Data and drawing are kept apart: le fills a list of vehicles with their
 * rows, pictures and totals, and the two Imprime functions walk that list with a Folha that does
 * the printing. imprime joins both halves through Relatorio::corre, the list being the state its
 * two callbacks share. Sections are matched by address, so the list they were read from must
 * outlive the vehicles. Totals are summed during the read, which lets an overflow stop the run
 * before a page is drawn.
 */
#include "vehiclesheet/Ficha.h"

#include "core/AjusteImagem.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Imagens.h"
#include "db/Lista.h"
#include "print/cPrinter.h"
#include "reports/Totais.h"
#include "vehiclesheet/Folha.h"
#include "vehicle/Auto.h"

#include <QBuffer>
#include <QImageReader>

namespace FichasViaturas {

namespace {

// Raised just before a read is started, so a read that fails is counted too. It is a plain int
// that nothing here resets: a caller measuring one run takes the difference between two values of
// leituras().
int g_leituras = 0;

// The largest picture a sheet decodes, in megabytes of pixels.
constexpr int LimiteImagemMb = 128;

// The name goes into the ORDER BY as text, since a column cannot be bound as a parameter. It comes
// from these fixed literals, and a value outside the enum falls back to the plate.
QString colunaOrdem(Ordem o)
{
    switch (o) {
    case Ordem::Codigo: return QStringLiteral("Codigo");
    case Ordem::Descricao: return QStringLiteral("Descricao");
    case Ordem::Matricula: break;
    }
    return QStringLiteral("Matricula");
}

// The section's rows: each field as the read gives it, an amount field as Money.
Result<LidaSeccao> linhas(DbConnection &cn, const Seccao &s, const Pedido &p, const QString &codigo)
{
    const Historico::Leitura &c = s.consulta;
    // The vehicle's code is the first condition and the period's follow it, so the rows belong to
    // one vehicle even when both dates are empty.
    QList<Execucao::Condicao> onde{Execucao::Condicao::compara(c.coluna(c.colunaViatura), QStringLiteral("="), codigo)};
    for (const Historico::Condicao &d : Historico::periodo(c, p.dataInicial, p.dataFinal)) onde << d.condicao();
    // The result keeps the address of `s`, not a copy. Viatura::lida compares that address later,
    // so `s` has to be an element of a list that stays in place.
    LidaSeccao r2{&s, {}, {}};
    r2.campos.reserve(c.campos.size());
    for (const Historico::Campo &k : c.campos) r2.campos << k.nome.toLower();
    ++g_leituras;
    const Status r = Historico::percorre(cn, c, onde, [&](Valores &&l) -> Status {
        r2.linhas << std::move(l);
        return {};
    });
    // A failed read returns its error and drops the rows gathered so far, so a partial section
    // does not reach the drawing.
    if (!r) return r.error();
    return r2;
}

} // namespace

// Indexed by the numeric value of Opcao, so the entries must stand in the enum's order: Livrete is
// 4 and the fifth entry is the one with "Livrete". An option inserted in one place and not in the
// other would shift the gates of those after it.
const std::array<OpcaoLista, NumOpcoes> &opcoes()
{
    static const std::array<OpcaoLista, NumOpcoes> o{{
        {QStringLiteral("Imprimir a Imagem Actual da Viatura"), QStringLiteral("Imprimir a Imagem")},
        {QStringLiteral("Dados da Aquisição"), QStringLiteral("Dados da Aquisição")},
        {QStringLiteral("Documentos / Ficheiros"), QStringLiteral("Documentos / Ficheiros")},
        {QStringLiteral("Estado Actual"), QStringLiteral("Estado Actual")},
        {QStringLiteral("Características do Livrete"), QStringLiteral("Livrete")},
        {QStringLiteral("Divisão"), QStringLiteral("Divisão")},
        {QStringLiteral("Responsáveis"), QStringLiteral("Responsáveis")},
        {QStringLiteral("Condutores"), QStringLiteral("Condutores")},
        {QStringLiteral("Tipos de Serviço"), QStringLiteral("Tipos de Serviço")},
        {QStringLiteral("Peças / Acessórios"), QStringLiteral("Peças / Acessórios")},
        {QStringLiteral("Localizações"), QStringLiteral("Localizações")},
        {QStringLiteral("Observações Gerais"), QStringLiteral("Observações Gerais")},
        {QStringLiteral("Histórico de Abastecimentos - Corrido"), QStringLiteral("Abastecimentos - Corrido")},
        {QStringLiteral("Histórico de Abastecimentos - Meses"), QStringLiteral("Abastecimentos - Meses")},
        {QStringLiteral("Histórico de Trabalhos Realizados"), QStringLiteral("Trabalhos Realizados")},
        {QStringLiteral("Histórico de Seguros"), QStringLiteral("Seguros")},
        {QStringLiteral("Histórico de Contratos"), QStringLiteral("Contratos")},
        {QStringLiteral("Histórico de Inspecções"), QStringLiteral("Inspecções")},
        {QStringLiteral("Histórico de Imobilizações"), QStringLiteral("Imobilizações")},
        {QStringLiteral("Histórico de Aluguer / Empréstimos"), QStringLiteral("Histórico de Aluguer / Empréstimos")},
        {QStringLiteral("Histórico de Reparações / Manutenções"), QStringLiteral("Reparações")},
        {QStringLiteral("Histórico de Acidentes / Ocorrências"), QStringLiteral("Acidentes")},
        {QStringLiteral("Histórico de Eventos"), QStringLiteral("Histórico de Eventos")},
        // Two blanks after "de": "Histórico de Eventos" does not find it.
        {QStringLiteral("Histórico de  Eventos - Por Executar"), QStringLiteral("Histórico de  Eventos - Por Executar")},
    }};
    return o;
}

QString texto(Chave c)
{
    // Indexed by the value of Chave, whose order differs from Opcao's: Inspeccoes comes before
    // Contratos here and after it there. The leading empty entry answers for Chave::Nenhuma.
    static const char *const nomes[] = {"",
                                        "Cab_Aquisicao1",
                                        "Cab_Estado1",
                                        "Cab_DadosLivrete1",
                                        "Cab_Divisao1",
                                        "Cab_Reponsaveis1",
                                        "Cab_Documentos1",
                                        "Cab_Condutores1",
                                        "Cab_TiposServicos1",
                                        "Cab_PecasAcessorios1",
                                        "Cab_Localizacao1",
                                        "Cab_ObservacoesGerais1",
                                        "Cab_TrabalhosRealizados1",
                                        "Cab_Seguros1",
                                        "Cab_Inspeccoes1",
                                        "Cab_Contratos1",
                                        "Cab_Imobilizacoes1",
                                        "Cab_Aluguer1",
                                        "Cab_Abastecimentos1",
                                        "Cab_AbastecimentosMESES1",
                                        "Cab_Reparacoes1",
                                        "Cab_Acidentes1",
                                        "Cab_Eventos1",
                                        "Cab_Eventos_Por_Executar1"};
    return QString::fromLatin1(nomes[int(c)]);
}

// A substring test, so a short search text finds its longer caption: "Livrete" is found in
// "Características do Livrete". A search text that is part of another option's caption would tick
// both sections.
bool Opcao_Seleccionada(const Pedido &p, const QString &texto)
{
    for (const QString &m : p.marcadas)
        if (m.contains(texto, Qt::CaseSensitive)) return true;
    return false;
}

bool seleccionada(const Pedido &p, Opcao o) { return Opcao_Seleccionada(p, opcoes()[size_t(o)].pesquisa); }

Periodo Filtro_Datas_Historico(const Pedido &p, const QString &coluna)
{
    Periodo r;
    for (const Historico::Condicao &c : Historico::periodo(coluna, p.dataInicial, p.dataFinal)) {
        const Execucao::Condicao d = c.condicao();
        // Every condition brings its own " and ", so the text can be appended to a WHERE that
        // already has a condition. With both dates filled there are two placeholders, and the
        // values are added in the same pass to keep their order.
        r.condicao += QStringLiteral(" and ") + d.sql;
        r.valores += d.valores;
    }
    return r;
}

// An itemised arrangement left empty borrows the compact columns. If the compact list is empty as
// well the result is an empty list, which Folha::cabecalho takes as a section with a bar and no
// captions.
const QList<Coluna> &Seccao::colunasDe(Arranjo a) const
{
    const QList<Coluna> &c = colunas[size_t(a)];
    return c.isEmpty() ? colunas[size_t(Arranjo::Compacto)] : c;
}

const QList<Total> &Seccao::totaisDe(Arranjo a) const
{
    const QList<Total> &t = totais[size_t(a)];
    return t.isEmpty() ? totais[size_t(Arranjo::Compacto)] : t;
}

// Zero means "not set", so an itemised arrangement cannot ask for position 0 itself. With the
// default {170, 0, 0} the three arrangements give 170; a negative value passes through and is
// resolved against the right edge by Folha::linhaDeTotais.
int Seccao::xTotalDe(Arranjo a) const { return xTotal[size_t(a)] ? xTotal[size_t(a)] : xTotal[size_t(Arranjo::Compacto)]; }

// Null when no section is built for the option. Both layouts test for it before they look for the
// rows.
const Seccao *seccao(Opcao o)
{
    for (const Seccao &s : seccoes())
        if (s.opcao == o) return &s;
    return nullptr;
}

// Not the order of Opcao: the two fuel histories come after the rentals here. The list also
// decides which sections le sums, so an option missing from it is neither totalled nor drawn.
const QList<Opcao> &ordemCompacta()
{
    using O = Opcao;
    static const QList<Opcao> o{O::Aquisicao, O::Documentos, O::Estado, O::Livrete, O::Divisao, O::Responsaveis,
                                O::Condutores, O::TiposServico, O::Pecas, O::Localizacoes, O::ObservacoesGerais,
                                O::Trabalhos, O::Seguros, O::Contratos, O::Inspeccoes, O::Imobilizacoes, O::Alugueres,
                                O::AbastecimentosCorrido, O::AbastecimentosMeses, O::Reparacoes, O::Acidentes, O::Eventos,
                                O::EventosPorExecutar};
    return o;
}

const QList<Opcao> &ordemDiscriminada()
{
    // The compact order with the documents after the division.
    static const QList<Opcao> o = [] {
        // Works on a copy, so the compact order stays as it is.
        QList<Opcao> l = ordemCompacta();
        l.removeOne(Opcao::Documentos);
        // The position is looked up after the removal, because taking the documents out moves the
        // division from index 4 to 3. The insertion at 4 then gives Aquisicao, Estado, Livrete,
        // Divisao, Documentos, Responsaveis.
        l.insert(l.indexOf(Opcao::Divisao) + 1, Opcao::Documentos);
        return l;
    }();
    return o;
}

// Compares addresses, so an equal copy of a section does not match. Null means the section was not
// read for this vehicle, which is how an unticked section is passed over by the layouts.
const LidaSeccao *Viatura::lida(const Seccao &s) const
{
    for (const LidaSeccao &l : seccoes)
        if (l.seccao == &s) return &l;
    return nullptr;
}

// The totals the section prints in the request's arrangement, summed from its rows; with its own
// figures where it works some out. The first that no amount holds is the error, named by the
// column's caption, the section and the vehicle's plate.
Status somaTotais(LidaSeccao &l, const Viatura &v, const Pedido &p)
{
    const Seccao &s = *l.seccao;
    // Both results are cleared first, so summing the same section again does not build on old
    // figures.
    l.totais = {};
    l.figuras.reset();
    // A section with its own hook skips the column sums below; whatever totals it prints are for
    // the hook to put in `l.totais`.
    if (s.figuras) return s.figuras(l, v, p);
    const QList<Total> &totais = s.totaisDe(arranjo(p));
    if (totais.isEmpty() || l.linhas.isEmpty()) return {};
    const Relatorio::Grupo g{s.titulo, QStringLiteral(" (%1) da viatura %2").arg(s.titulo, v.matricula)};
    Relatorio::Totais t;
    // A caption that stays null marks an index that no column feeds, and such an index keeps its
    // zero in the final copy.
    std::array<QString, std::tuple_size_v<decltype(l.totais)>> legendas;
    std::array<std::optional<Money>, std::tuple_size_v<decltype(l.totais)>> primeiros;
    const QList<Coluna> &cs = s.colunasDe(arranjo(p));
    // The failure is tested between rows, so the summing stops at the end of the row in which a
    // total overflowed.
    for (int i = 0; i < l.linhas.size() && !t.falhou(); ++i) {
        const Linha esta{l, l.linhas[i], i};
        for (const Coluna &c : cs) {
            // Only columns with a field and an index inside the array, 0 to 10, take part; a
            // negative index is a column without a total.
            if (c.campo.isEmpty() || c.total < 0 || c.total >= int(legendas.size())) continue;
            const size_t k = size_t(c.total);
            legendas[k] = legendaDe(c, v.unidadeContagem).trimmed();
            const std::optional<Money> m = Formatos::montanteDe(esta[c.campo]);
            // A value that is no amount counts as zero in a sum, unlike a distance column, where
            // it is passed over.
            if (!c.distancia) t.soma(g, legendas[k], m.value_or(Money()));
            else if (m) {
                // A row without a reading is no reading: it neither starts nor ends the distance.
                if (!primeiros[k]) primeiros[k] = *m;
                // The distance is the latest reading less the first, in row order, not the largest
                // less the smallest. Readings of 1000, none, 1250 and 1400 give 0, nothing, 250
                // and 400, and 400 is what remains.
                t.define(g, legendas[k], Money::diferenca(*m, *primeiros[k]));
            }
        }
    }
    // Leaves before the copy below, so after an error `l.totais` holds zeros and not half the
    // sums.
    if (Status e = t.estado(); !e) return e;
    // An index with a caption but no reading at all comes out as zero.
    for (size_t k = 0; k < legendas.size(); ++k)
        if (!legendas[k].isNull()) l.totais[k] = t.ouZero(g, legendas[k]);
    return {};
}

int leituras() { return g_leituras; }

QVariant Linha::operator[](const QString &campo) const
{
    // Asked for every value of every row: the name's column found once a section, the names
    // looked at from the one after the last asked.
    std::vector<std::pair<QString, qsizetype>> &vistos = seccao.indices;
    // -2 means the name has not been looked up yet; -1 means it was looked up and the query has no
    // such column.
    qsizetype coluna = -2;
    for (size_t k = 0; k < vistos.size(); ++k) {
        // Starts after the last hit and wraps round. With three names asked in turn, `proximo` is
        // 3 after the third, 3 % 3 is 0, and the next row finds its first name at once. With no
        // names stored the loop does not run, so there is no division by zero.
        const size_t j = (seccao.proximo + k) % vistos.size();
        // The stored names are compared exactly and the query's columns without regard to case, so
        // two spellings of one column get an entry each, pointing to the same index.
        if (vistos[j].first == campo) {
            coluna = vistos[j].second;
            seccao.proximo = j + 1;
            break;
        }
    }
    if (coluna == -2) {
        coluna = -1;
        for (qsizetype i = 0; i < seccao.campos.size(); ++i)
            if (seccao.campos[i].size() == campo.size() && seccao.campos[i].compare(campo, Qt::CaseInsensitive) == 0) {
                coluna = i;
                break;
            }
        // A missing name is stored too, with -1, so later rows do not scan the columns again for
        // it.
        vistos.emplace_back(campo, coluna);
        seccao.proximo = vistos.size();
    }
    // Keeps the first missing name, whether it was asked for while summing or while drawing.
    // Folha::desenha turns it into the section's error, since this operator has no way to return
    // one.
    if (coluna < 0 && !seccao.emFalta) seccao.emFalta = campo;
    // A row shorter than the column list gives an invalid QVariant without being noted as a
    // missing column.
    return coluna >= 0 && coluna < valores.size() ? valores[coluna] : QVariant();
}

Result<QList<Viatura>> le(DbConnection &cn, const Pedido &p) { return le(cn, p, seccoes()); }

Result<QList<Viatura>> le(DbConnection &cn, const Pedido &p, const QList<Seccao> &lista)
{
    // A statement of its own rather than the table's catalogued columns: a sheet run builds no catalogue.
    QString sql = QStringLiteral("SELECT NumRegisto, Codigo, Matricula, Descricao, UnidadeParaAnalise FROM TabViaturas WHERE NumRegisto > 0");
    QVariantList valores;
    for (int i = 0; i < Historico::NumFiltros; ++i) {
        if (p.codigos[size_t(i)].isEmpty()) continue;
        // `codigos` and the catalogue run in parallel, index for index. The column's name is
        // joined as text and the code is bound, in the same pass so that placeholders and values
        // keep step.
        sql += QStringLiteral(" AND ") + Historico::catalogo()[size_t(i)].coluna + QStringLiteral(" = ?");
        valores << p.codigos[size_t(i)];
    }
    // NumRegisto settles ties, so vehicles with the same description, for example, keep one order
    // from run to run.
    sql += QStringLiteral(" ORDER BY ") + colunaOrdem(p.ordem) + QStringLiteral(" ASC NULLS FIRST, NumRegisto");
    ++g_leituras;
    // Runs in parallel with `lidas`: entry i is the record number of vehicle i, needed below for
    // the picture's query and not kept in Viatura. Both lists must grow together.
    QList<qint64> numeros;
    QList<Viatura> lidas;
    const Status lido = Execucao::percorre(cn, SqlStatement{sql, valores}, {}, [&](const ::Linha &l) -> Status {
        Viatura x;
        numeros << l.valor(QStringLiteral("NumRegisto")).toLongLong();
        x.codigo = l.texto(QStringLiteral("Codigo"));
        x.matricula = l.texto(QStringLiteral("Matricula"));
        x.descricao = l.texto(QStringLiteral("Descricao"));
        const int u = l.valor(QStringLiteral("UnidadeParaAnalise")).toInt();
        // A Null converts to 0, so it gets 100 as well.
        x.unidadeAnalise = u == 0 ? 100 : u;
        lidas << x;
        return {};
    });
    if (!lido) return lido.error();
    QList<Viatura> v = std::move(lidas);

    const bool imagem = seleccionada(p, Opcao::Imagem);
    // Pointers into `lista`, which the vehicles' rows go on holding after the return.
    QList<const Seccao *> marcadas;
    bool unidade = false;
    for (const Seccao &s : lista)
        if (seleccionada(p, s.opcao)) {
            marcadas << &s;
            // One ticked section that names the unit is enough to have it read, once per vehicle.
            unidade = unidade || s.usaUnidade;
        }
    // The vehicle statement has been walked to its end before these reads begin. For 3 vehicles
    // with the picture and 4 sections, one of them using the unit, the count rises by 1 + 3 × (1 +
    // 1 + 4) = 19.
    for (int i = 0; i < v.size(); ++i) {
        Viatura &x = v[i];
        if (imagem) {
            ++g_leituras;
            const Result<std::optional<QByteArray>> b =
                Imagens::Le(cn, QStringLiteral("TabViaturas"), QStringLiteral("Imagem"), QStringLiteral("NumRegisto = ?"), {numeros[i]});
            // Two different outcomes: an error ends the run, while a Null picture, or one that
            // does not decode, leaves the vehicle without a picture and the run goes on.
            if (!b) return b.error();
            if (*b) x.imagem = decodifica(**b);
        }
        if (unidade) {
            ++g_leituras;
            const Result<QString> u = Auto.UnidadeContagem_str(x.codigo, &cn);
            if (!u) return u.error();
            // Must be set before the totals are summed, because somaTotais builds the captions,
            // and so its error text, with it.
            x.unidadeContagem = *u;
        }
        for (const Seccao *s : marcadas) {
            Result<LidaSeccao> l = linhas(cn, *s, p, x.codigo);
            if (!l) return l.error();
            // A section without rows is kept too; the drawing gives it no space.
            x.seccoes << std::move(*l);
        }
        // Every total the vehicle's sections print, in the layout's order: the first that no
        // amount holds is told before anything prints.
        for (const Opcao o : p.discriminadas ? ordemDiscriminada() : ordemCompacta())
            for (LidaSeccao &l : x.seccoes)
                if (l.seccao->opcao == o)
                    if (Status e = somaTotais(l, x, p); !e) return e.error();
    }
    return v;
}

std::optional<QImage> decodifica(const QByteArray &bytes)
{
    // Tells the removed-picture marker apart by its bytes, before the decoder is tried on it.
    if (bytes.isEmpty() || bytes == Imagens::removida()) return std::nullopt;
    // QBuffer takes a pointer to a non-const array; the copy shares the bytes until one side is
    // written to.
    QByteArray copia = bytes;
    QBuffer b(&copia);
    b.open(QIODevice::ReadOnly);
    QImageReader r(&b);
    // A picture that needs more memory than this is refused and read() gives a null image, treated
    // below like bytes that are no picture. The setting is static in Qt, so it applies to other
    // readers in the process as well.
    r.setAllocationLimit(LimiteImagemMb);
    QImage img = r.read();
    if (img.isNull()) return std::nullopt;
    return img;
}

QSizeF tamanho(const QImage &img, double larguraMax, double alturaMax)
{
    // An inch is 25.4 mm, so 960 × 480 pixels measure 254 × 127 mm. With a height limit of 70 and
    // width enough, that shrinks to 140 × 70.
    const QSizeF natural(img.width() * 25.4 / 96.0, img.height() * 25.4 / 96.0);
    return AjusteImagem::ajusta(natural, larguraMax, alturaMax);
}

Result<Relatorio::Desenhado> Imprime_Fichas(cPrinter &prt, const Pedido &p, const QList<Viatura> &viaturas)
{
    Folha f(prt, p);
    // Set before Cab_Pagina, which rules the header out to this edge.
    f.direita = prt.mX() - 5;
    prt.setJumpLine(prt.mY() - 18);
    int linha = f.Cab_Pagina();
    if (p.preImpresso) prt.setPrintPageNumbers(false);
    for (int i = 0; i < viaturas.size(); ++i) {
        const Viatura &v = viaturas[i];
        if (!prt.Wait()) return Relatorio::Desenhado::Interrompido;
        if (i > 0) {
            // This layout does not call Folha::liga, so the page hooks are not set: the footer
            // before the break and the header after it are drawn by hand.
            f.rodape();
            prt.PNP();
            linha = f.Cab_Pagina();
        }
        f.viatura = &v;
        f.transparente();
        linha = f.cabecalhoViatura(linha, v);
        for (Opcao o : ordemCompacta()) {
            const Seccao *s = seccao(o);
            const LidaSeccao *l = s ? v.lida(*s) : nullptr;
            // Skips an option with no section built and a section that was not ticked.
            if (!l) continue;
            const Result<std::optional<int>> depois = f.desenha(linha, *s, v, *l);
            if (!depois) return depois.error();
            // An empty optional is an interruption, not an error. This layout then returns at
            // once, without the last footer.
            if (!*depois) return Relatorio::Desenhado::Interrompido;
            linha = **depois;
        }
    }
    f.rodape();
    return Relatorio::Desenhado::Inteiro;
}

Result<Relatorio::Desenhado> Imprime_Fichas_Discriminadas(cPrinter &prt, const Pedido &p, const QList<Viatura> &viaturas)
{
    Folha f(prt, p);
    prt.SetMargens(0, 5, 0, 5, 0, 0);
    f.direita = prt.mX();
    prt.setJumpLine(prt.mY() - 18);
    // Hooks are set before the first possible break. The first page is already open, so its header
    // is drawn by the direct call that follows; the later ones come from PageBegin.
    f.liga();
    f.primeiraLinha = f.Cab_Pagina1();
    prt.setInicialLine(f.primeiraLinha);
    if (p.preImpresso) prt.setPrintPageNumbers(false);
    int linha = f.primeiraLinha;
    Relatorio::Desenhado fim = Relatorio::Desenhado::Inteiro;
    for (int i = 0; i < viaturas.size() && fim == Relatorio::Desenhado::Inteiro; ++i) {
        const Viatura &v = viaturas[i];
        if (i > 0) {
            // The hooks draw the footer and the new header here. The key is already Nenhuma, so
            // the new vehicle's page opens without the bar of the previous vehicle's last section.
            prt.PNP();
            prt.setInicialLine(f.primeiraLinha);
            linha = f.primeiraLinha;
        }
        if (!prt.Wait()) {
            fim = Relatorio::Desenhado::Interrompido;
            break;
        }
        f.viatura = &v;
        linha = f.cabecalhoViatura(linha, v);
        for (Opcao o : ordemDiscriminada()) {
            const Seccao *s = seccao(o);
            const LidaSeccao *l = s ? v.lida(*s) : nullptr;
            if (!l) continue;
            const Result<std::optional<int>> depois = f.desenha(linha, *s, v, *l);
            if (!depois) return depois.error();
            if (!*depois) {
                // The break leaves the sections and `fim` ends the loop over vehicles. The footer
                // below is still drawn, unlike in the compact layout.
                fim = Relatorio::Desenhado::Interrompido;
                break;
            }
            linha = **depois;
        }
        // An interrupted history returns without clearing its key, so it is cleared here whichever
        // way the loop ended.
        f.chave = Chave::Nenhuma;
    }
    // The last page's footer, drawn here: the frame ends with the drawing, before Show.
    f.chave = Chave::Nenhuma;
    f.rodape();
    return fim;
}

Relatorio::Fim imprime(const Pedido &p)
{
    Relatorio::Descricao d{.titulo = Titulo, .janela = p.janela};
    d.destino = p.destino;
    // The compact layout takes 1, landscape, whatever orientation the request holds.
    d.orientacao = p.discriminadas ? p.orientacao : 1;
    // The same 18 that both layouts take from mY() for their jump line; a change to one belongs in
    // the other.
    d.saltoAntesDoFim = 18;
    // Filled by the first callback and drawn by the second, both by reference, so it must live
    // until corre returns.
    QList<Viatura> viaturas;
    return Relatorio::corre(
        d,
        [&](DbConnection &cn) -> Result<Relatorio::Lido> {
            Result<QList<Viatura>> r = le(cn, p);
            if (!r) return r.error();
            viaturas = std::move(*r);
            // With no vehicle the run is told there is nothing to print, so the layouts are not
            // left to draw an empty page.
            return viaturas.isEmpty() ? Relatorio::Lido::Nada : Relatorio::Lido::Registos;
        },
        [&](cPrinter &prt) {
            return p.discriminadas ? Imprime_Fichas_Discriminadas(prt, p, viaturas) : Imprime_Fichas(prt, p, viaturas);
        });
}

} // namespace FichasViaturas
