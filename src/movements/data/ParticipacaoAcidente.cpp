/*
 * Reads one accident or occurrence with its vehicle and driver texts in a single query, then draws
 * it as a form at fixed positions. le fills a Dados; desenha draws the page header and picks the
 * layout by the record's kind. The layouts hand one vertical position, L, to the section helpers,
 * which draw at it and move it by fixed amounts, so a long text does not push later sections down.
 * Sections therefore have to be called in page order, with a new header and a new L after a page
 * break. The place of issue is asked for in the middle of drawing.
 */
#include "movements/data/ParticipacaoAcidente.h"

#include "core/Clock.h"
#include "core/DataCurta.h"
#include "core/MainMod.h"
#include "core/Meses.h"
#include "core/Messages.h"
#include "core/Prompt.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/UmRegisto.h"
#include "events/data/Definicoes.h"
#include "print/Impressoes.h"
#include "print/cPrinter.h"

#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <algorithm>
#include <tuple>

namespace ParticipacaoAcidente {

namespace {

const QString Fonte = QStringLiteral("Times New Roman");
// Boxes run from 5 to 185 across the page and their text from 6 to 184, which leaves 1 mm inside
// each side.
constexpr double Esquerda = 5, Largura = 180, TextoX = 6, TextoLargura = 178;
// The outlines' own proportions, 1100 x 228.
constexpr double ContornosLargura = 1100, ContornosAltura = 228;

// The span 10 to 180 has its midpoint at 95, like the boxes from 5 to 185. The font stays bold
// afterwards, so a caller sets its own before drawing plain text.
void titulo(cPrinter &prt, const QString &texto, double linha, double tamanho = 10)
{
    prt.PFont(Fonte, tamanho, true);
    prt.c(texto, linha, 10, 180);
}

// A titled box with the column's text justified inside; L moves by `avanco` after the box top + 1.
void seccaoTexto(cPrinter &prt, int &L, const QString &tituloSeccao, const QString &texto, int altura, int avanco)
{
    titulo(prt, tituloSeccao, L);
    prt.PBox(L, Esquerda, Largura, altura);
    L += 1;
    prt.PFont(Fonte, 10);
    prt.m(texto, L, TextoX, altura, TextoLargura, 9);
    // The step counts from the box top + 1 and has to exceed the height by enough for the next
    // title, which is drawn at the new L. A box of 30 with a step of 38 ends at L + 30 and the
    // next section starts at L + 39.
    L += avanco;
}

struct Campo {
    QString rotulo, valor;
    // Distance to the next field; the last field of a block carries a larger one, to get clear of
    // the box bottom.
    qint16 passo;
};
// A box with its fields, the first 5 mm below the top; L ends after the last field's step.
void blocoCampos(cPrinter &prt, int &L, const QString &tituloBloco, int altura, const QList<Campo> &campos)
{
    // The accident form's first block passes no title, as it stands right under the main one.
    if (!tituloBloco.isEmpty()) titulo(prt, tituloBloco, L);
    prt.PBox(L, Esquerda, Largura, altura);
    qint16 linha = qint16(L + 5);
    for (const Campo &c : campos) linha = ImprimeCampo(prt, linha, 6, c.rotulo, c.valor, c.passo);
    // The height is not derived from the fields, so both have to change together. Five fields with
    // steps 4, 4, 4, 4 and 8 end at L + 5 + 24 = L + 29, which is 7 below the bottom of their box
    // of 22.
    L = linha;
}

// Shared by both forms. The closing step of 8 belongs to the last field, so a form with more
// fields puts them in front.
QList<Campo> camposCondutor(const Dados &d)
{
    return {{QStringLiteral("Condutor:"), d.condutor, 4},
            {QStringLiteral("Categoria:"), d.categoria, 4},
            {QStringLiteral("NºCarta Condução:"), d.cartaNumero, 4},
            {QStringLiteral("Emitida em:"), d.cartaLocalidade, 4},
            {QStringLiteral("Válida até:"), MainMod::DataCurta(d.cartaValidade), 4},
            {QStringLiteral("Emitida por:"), d.cartaEmitidaEm, 8}};
}

// Sets L instead of advancing it: the sections start 10 below the main title, whatever L held
// before.
void inicio(cPrinter &prt, int &L, int H, const QString &tituloPrincipal)
{
    prt.PFont(Fonte, 12, true, false, true);
    prt.c(tituloPrincipal, H + 6, 10, 180);
    L = H + 16;
    prt.PFill(1, 0, 0xFFFFFF, 0, 0.1);
}

void croqui(cPrinter &prt, int &L)
{
    titulo(prt, QStringLiteral("CROQUI  DO ACIDENTE"), L);
    const double T = L;
    prt.PBox(T, Esquerda, Largura, 69);
    // Squares of 3 mm that fit the box exactly: i = 1 falls on its left side at 5, i = 61 on its
    // right side at 185, and k = 23 below on its bottom at T + 69.
    for (int i = 1; i <= 61; ++i) prt.PLine(T, 3 * i + 2, T + 69, 3 * i + 2);
    for (int k = 1; k <= 23; ++k) prt.PLine(T + 3 * k, 5, T + 3 * k, 185);
    L = int(T) + 69;
}

// The outlines drawn into 180 x 35 mm, keeping their proportions, centred across the area.
void desenho(cPrinter &prt, int &L, qint16 imagem)
{
    titulo(prt, QStringLiteral("Assinalar a parte danidicada"), L);
    // The height decides: 35 * 1100 / 228 is about 168.9, under the limit of 180, so the picture
    // starts about 5.6 mm inside the box edge.
    const double altura = 35, largura = std::min(Largura, altura * ContornosLargura / ContornosAltura);
    (void)prt.PDrawImg(imagem, L, Esquerda + (Largura - largura) / 2, largura, altura);
    // The picture's 35 plus 7 for the title that follows.
    L += 42;
}

void rodape(cPrinter &prt) { Impressoes::RodapeListagem(prt, 5, 185); }

// The place asked (the last one proposed), kept whatever the answer, then the date line.
void localEData(cPrinter &prt, int L)
{
    const QString proposto = Eventos::leDefinicao(Seccao, ChaveLocal, QString());
    // No answer becomes an empty place, which replaces the stored one and leaves the printed line
    // starting with its comma.
    const QString local = Msg::input(PerguntaLocal, QString::fromLatin1(Msg::AppTitle), proposto).value_or(QString());
    Eventos::gravaDefinicao(Seccao, ChaveLocal, local);
    // L is a copy here, so a caller that draws below the date line moves its own position.
    titulo(prt, linhaLocalData(local, Clock::today()), L);
}

void assinaturas(cPrinter &prt, int &L, const QString &esquerda, const QString &direita)
{
    const QString traco(40, u'_');
    prt.PFont(Fonte, 10, true);
    prt.c(esquerda, L, 10, 90);
    prt.c(traco, L + 15, 10, 90);
    prt.c(direita, L, 90, 180);
    prt.c(traco, L + 15, 90, 180);
    // The signing line is at L + 15, so the next item starts 10 below it.
    L += 25;
}

// Three pages with hand-set steps. On the first, the sketch starts at H + 166 and ends at H + 235;
// a larger step in any section above moves it down by as much.
void acidente(cPrinter &prt, int H, const Dados &d)
{
    int L = 0;
    inicio(prt, L, H, QStringLiteral("PARTICIPAÇÃO DE ACIDENTE"));
    blocoCampos(prt, L, QString(), 22,
                {{QStringLiteral("Condutor:"), d.condutor, 4},
                 {QStringLiteral("Código da Viatura:"), d.viatura, 4},
                 {QStringLiteral("Marca:"), d.marca, 4},
                 {QStringLiteral("Matrícula Viatura:"), d.matricula, 4},
                 {QStringLiteral("Tipo de Serviço:"), d.tipoServico, 8}});
    seccaoTexto(prt, L, QStringLiteral("ZONA / LOCALIZAÇÃO DO ACIDENTE"), d.zona, 30, 38);
    blocoCampos(prt, L, QStringLiteral("CONDUTOR DA VIATURA"), 26, camposCondutor(d));
    seccaoTexto(prt, L, QStringLiteral("DESCRIÇÃO DO ACIDENTE"), d.descricao, 40, 48);
    croqui(prt, L);
    rodape(prt);
    // The footer goes on the current page, so it has to be drawn before the page changes.
    prt.PNP();

    // Registered once and drawn twice on this page, for the own vehicle and for the third party's.
    const qint16 imagem = prt.PNewImg(contornos());
    // L still holds the previous page's position, so it is taken again from the new header. These
    // pages have no main title.
    L = Impressoes::CabecalhoListagem(prt, 1, 0, 190) + 15;
    desenho(prt, L, imagem);
    seccaoTexto(prt, L, QStringLiteral("DESCRIÇÃO DOS DANOS SOFRIDOS"), d.danos, 40, 55);
    titulo(prt, QStringLiteral("EM CASO DE CHOQUE COM OUTRA VIATURA INDIQUE:"), L, 12);
    L += 7;
    seccaoTexto(prt, L, QStringLiteral("IDENTIFICAÇÃO DE OUTRAS VIATURAS / TERCEIROS"), d.terceirosIdentificacao, 40, 48);
    desenho(prt, L, imagem);
    seccaoTexto(prt, L, QStringLiteral("DESCRIÇÃO DOS DANOS SOFRIDOS"), d.terceirosDanos, 30, 48);
    rodape(prt);
    prt.PNP();

    L = Impressoes::CabecalhoListagem(prt, 1, 0, 190) + 15;
    seccaoTexto(prt, L, QStringLiteral("DANOS CORPORAIS"), d.danosCorporais, 40, 48);
    seccaoTexto(prt, L, QStringLiteral("TESTEMUNHAS DO ACIDENTE"), d.testemunha, 40, 48);
    seccaoTexto(prt, L, QStringLiteral("OUTRAS INDICAÇÕES"), d.outrasIndicacoes, 30, 53);
    titulo(prt, QStringLiteral("ASSINATURAS DOS CONDUTORES DAS VIATURAS INTERVENIENTES"), L);
    L += 15;
    assinaturas(prt, L, QStringLiteral("Da Viatura de ") + MainMod::DescEmpresa, QStringLiteral("Da Viatura Terceira"));
    // The question appears here, with two pages and the signature lines already drawn.
    localEData(prt, L);
    L += 10;
    titulo(prt, QStringLiteral("O PARTICIPANTE"), L);
    prt.c(QString(54, u'_'), L + 15, 10, 180);
    rodape(prt);
}

// No page break here, so the sections have to fit one page together: the date line comes at H +
// 232.
void ocorrencia(cPrinter &prt, int H, const Dados &d)
{
    int L = 0;
    inicio(prt, L, H, QStringLiteral("PARTICIPAÇÃO DE OCORRÊNCIA"));
    blocoCampos(prt, L, QStringLiteral("VIATURA"), 18,
                {{QStringLiteral("Código da Viatura:"), d.viatura, 4},
                 {QStringLiteral("Marca / Modelo:"), d.marca + QStringLiteral(" / ") + d.modelo, 4},
                 {QStringLiteral("Matrícula Viatura:"), d.matricula, 4},
                 {QStringLiteral("Tipo de Serviço:"), d.tipoServico, 8}});
    QList<Campo> condutor = camposCondutor(d);
    // Placed in front so that the licence field keeps the closing step: 5 + 6 * 4 + 8 = 37, again
    // 7 past the box of 30.
    condutor.prepend({QStringLiteral("Data / Hora:"), MainMod::DataCurta(d.data) + QStringLiteral(" / ") + d.hora, 4});
    blocoCampos(prt, L, QStringLiteral("CONDUTOR / PARTICIPANTE"), 30, condutor);
    seccaoTexto(prt, L, QStringLiteral("ZONA / LOCALIZAÇÃO DA OCORRÊNCIA"), d.zona, 20, 25);
    seccaoTexto(prt, L, QStringLiteral("DESCRIÇÃO DA OCORRÊNCIA"), d.descricao, 35, 41);
    seccaoTexto(prt, L, QStringLiteral("DESCRIÇÃO DOS DANOS SOFRIDOS"), d.danos, 35, 45);
    titulo(prt, QStringLiteral("ASSINATURAS DOS INTERVENIENTES"), L);
    L += 15;
    assinaturas(prt, L, Eventos::leDefinicaoInstalacao(ChaveSignatario, SignatarioOmissao), QStringLiteral("O Participante"));
    localEData(prt, L);
    rodape(prt);
}

} // namespace

// Builds one SELECT from the table of texts, with the record number as its only bound value, and
// reads the row back through the same table. A new text needs one entry there and a member in
// Dados.
Result<std::optional<Dados>> le(DbConnection &cn, qint64 numRegisto)
{
    // Each description as the one-value lookup gives it: the first row of its code, "" for none.
    auto campo = [](const char *tabela, const char *coluna, const QString &chave) {
        // The key is pasted in as SQL, so it has to be a column or a subquery, not a value. Calls
        // can be nested because each subquery has its own x: for Categoria the inner one finds the
        // driver's category code and the outer one its description.
        return QStringLiteral("COALESCE((SELECT x.%2::text FROM %1 x WHERE x.Codigo = %3 ORDER BY x.NumRegisto LIMIT 1), '')")
            .arg(QLatin1String(tabela), QLatin1String(coluna), chave);
    };
    auto propria = [](const char *coluna) { return QStringLiteral("COALESCE(a.%1, '')").arg(QLatin1String(coluna)); };
    const QString condutor = QStringLiteral("a.Condutor"), tipoServico = QStringLiteral(
        "(SELECT s.TipoServico FROM TabViaturasTiposServico s WHERE s.Viatura = v.Codigo ORDER BY s.NumRegisto LIMIT 1)");
    // Each text named once, for the SELECT list and for its member.
    const std::tuple<const char *, QString, QString Dados::*> textos[] = {
        {"Tipo", propria("Tipo"), &Dados::tipo},
        {"Viatura", propria("Viatura"), &Dados::viatura},
        {"Data", propria("Data"), &Dados::data},
        {"Hora", propria("Hora"), &Dados::hora},
        {"Zona", propria("Zona"), &Dados::zona},
        {"Descricao", propria("Descricao"), &Dados::descricao},
        {"Danos", propria("Danos"), &Dados::danos},
        {"TerceirosIdentificacao", propria("TerceirosIdentificacao"), &Dados::terceirosIdentificacao},
        {"TerceirosDanos", propria("TerceirosDanos"), &Dados::terceirosDanos},
        {"DanosCorporais", propria("DanosCorporais"), &Dados::danosCorporais},
        {"Testemunha", propria("Testemunha"), &Dados::testemunha},
        {"OutrasIndicacoes", propria("OutrasIndicacoes"), &Dados::outrasIndicacoes},
        {"Marca", campo("TabMarcas", "Descricao", QStringLiteral("v.Marca")), &Dados::marca},
        {"Modelo", campo("TabModelos", "Descricao", QStringLiteral("v.Modelo")), &Dados::modelo},
        {"Matricula", QStringLiteral("COALESCE(v.Matricula, '')"), &Dados::matricula},
        {"TipoServico", campo("TabTiposServicos", "Descricao", tipoServico), &Dados::tipoServico},
        {"Condutor", campo("TabCondutores", "Descricao", condutor), &Dados::condutor},
        {"Categoria", campo("TabCategoriasProf", "Descricao", campo("TabCondutores", "CategoriaProfis", condutor)), &Dados::categoria},
        {"CartaNumero", campo("TabCondutores", "CartaNumero", condutor), &Dados::cartaNumero},
        {"CartaLocalidade", campo("TabCondutores", "CartaLocalidade", condutor), &Dados::cartaLocalidade},
        {"CartaValidade", campo("TabCondutores", "CartaDataValidade", condutor), &Dados::cartaValidade},
        {"CartaEmitidaEm", campo("TabCondutores", "CartaEmitidaEm", condutor), &Dados::cartaEmitidaEm}};
    // The join matches on Codigo, so it is null only when no vehicle was found. This tells a
    // missing vehicle from one whose texts are empty.
    QStringList colunas{QStringLiteral("v.Codigo IS NOT NULL AS ComViatura")};
    for (const auto &[nome, expressao, membro] : textos) colunas << expressao + QStringLiteral(" AS ") + QLatin1String(nome);
    // LIMIT 1 keeps the accident to one row even if a vehicle code is repeated, and the left join
    // keeps it when there is no vehicle.
    const QString sql = QStringLiteral("SELECT %1 FROM TabViaturasAcidentes a LEFT JOIN LATERAL (SELECT * FROM TabViaturas w "
                                       "WHERE w.Codigo = a.Viatura ORDER BY w.NumRegisto LIMIT 1) v ON true WHERE a.NumRegisto = ?")
                            .arg(colunas.join(QStringLiteral(", ")));
    return Execucao::primeiro<Dados>(cn, sql, {numRegisto}, [&textos](const Execucao::Registo &r) {
        Dados d;
        d.comViatura = r.value(QStringLiteral("ComViatura")).toBool();
        for (const auto &[nome, expressao, membro] : textos) d.*membro = r.value(QLatin1String(nome)).toString();
        return d;
    });
}

QImage contornos()
{
    QSvgRenderer svg(QStringLiteral(":/movements/ContornosViaturas.svg"));
    // Four times the drawing's own size, so that its thin lines stay sharp on paper.
    QImage img(int(ContornosLargura) * 4, int(ContornosAltura) * 4, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the background has to be painted before the drawing.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Without target bounds the drawing fills the whole image, 4400 x 912 pixels.
    svg.render(&p);
    return img;
}

qint16 ImprimeCampo(cPrinter &prt, qint16 linha, qint16 coluna, const QString &rotulo, const QString &valor, qint16 passo)
{
    prt.PFont(Fonte, 10, true);
    prt.L(rotulo, linha, coluna);
    prt.PFont(Fonte, 10, false, false, true);
    // A fixed offset: a label wider than 30 mm would run into its value.
    prt.L(valor, linha, coluna + 30);
    prt.PFont(Fonte, 10, true);
    return qint16(linha + passo);
}

QString linhaLocalData(const QString &local, const QDate &hoje)
{
    // Sunday is the first day of the week here.
    const int diaSemana = hoje.dayOfWeek() % 7 + 1;
    // Qt numbers Monday 1 to Sunday 7, so the remainder turns Sunday into 1 and Monday into 2; 7
    // March 2011, a Monday, asks for the name of day 2.
    return local + QStringLiteral(", ") + Meses::diaSemana(diaSemana, true, false) + QStringLiteral(", ") + QString::number(hoje.day()) +
           QStringLiteral(" de ") + Meses::nome(hoje.month(), true) + QStringLiteral(" de ") + QString::number(hoje.year());
}

void desenha(cPrinter &prt, const std::optional<Dados> &d)
{
    // Drawn before the checks, so a record that cannot be laid out still gives a page with its
    // header.
    const int H = Impressoes::CabecalhoListagem(prt, 1, 0, 190);
    if (!d || !d->comViatura) return;
    // The kind has to match exactly, capital and accent included.
    if (d->tipo == u"Acidente") acidente(prt, H, *d);
    if (d->tipo == u"Ocorrência") ocorrencia(prt, H, *d);
}

} // namespace ParticipacaoAcidente
