/*
 * Draws the sheet's parts on the printer: page headers and footers, section bars and captions,
 * table rows, totals, label rows and notes. Folha::desenha is the entry for a section and picks
 * the drawing by its form; each drawing takes a line in millimetres and returns the next free one.
 * Page breaks work in two ways: the compact layout checks the line and draws footer and header
 * itself, while the itemised one relies on the printer's page hooks, which repeat the bar of the
 * section named by `chave`. That key must therefore be set after a section's opening check and
 * cleared when it ends.
 */
#include "vehiclesheet/Folha.h"

#include "core/ErrorBox.h"
#include "core/MainMod.h"
#include "core/Textos.h"
#include "db/UmRegisto.h"
#include "print/Impressoes.h"
#include "print/cPrinter.h"
#include "reports/Formatos.h"

#include <algorithm>
#include <cmath>

namespace FichasViaturas {

namespace {

using Formatos::montanteDe;
using Formatos::umaLinha;

} // namespace

Folha::Folha(cPrinter &p, const Pedido &ped) : prt(p), pedido(ped), discriminada(ped.discriminadas) {}

Folha::~Folha()
{
    // The frame ends with the drawing: Show must not call back into it.
    prt.PageBegin = nullptr;
    prt.PageEnd = nullptr;
}

Arranjo arranjo(const Pedido &p)
{
    if (!p.discriminadas) return Arranjo::Compacto;
    // Any orientation other than 1 counts as portrait.
    return p.orientacao == 1 ? Arranjo::Paisagem : Arranjo::Retrato;
}

Arranjo Folha::arranjo() const { return FichasViaturas::arranjo(pedido); }

int Folha::salto() const { return int(std::lround(prt.JumpLine())); }
// The itemised limit, 15 mm above the bottom, is apart from the compact jump line at 18: with mY()
// at 297 they are 282 and 279.
int Folha::limite() const { return prt.mY() - 15; }

// Ends the fill that barra sets for its box, so the text drawn next does not carry it. It is
// called again before label rows and notes because a page break may have drawn a bar in between.
void Folha::transparente() { prt.PFill(1, 0, 0xFFFFFF, 0, 0.1); }

// ---- Compact.

int Folha::Cab_Pagina()
{
    const int l = Impressoes::CabecalhoListagem(prt, 1, 10, qint16(direita));
    prt.PFont(Fonte, 12);
    prt.PFont(Fonte, 10, true);
    // The callers take this as the first free line. The font is left bold at 10, so whoever prints
    // next sets its own.
    return l + 5;
}

int Folha::Verifica_Salto_Pagina(int linha)
{
    // A line exactly on the jump line still prints. Past it the page is closed by hand and the
    // line under the new header returned; `linha` is a copy here, so the caller must assign the
    // result.
    if (linha <= salto()) return linha;
    if (!pedido.preImpresso) Impressoes::RodapeListagem(prt, 10, qint16(direita));
    prt.PNP();
    return Cab_Pagina();
}

// ---- Itemised.

int Folha::Cab_Pagina1()
{
    // Pre-printed paper has its own heading, so nothing is drawn and the content starts at a fixed
    // 25 mm.
    if (pedido.preImpresso) return 25;
    const int l = Impressoes::CabecalhoListagem(prt, 1, 10, qint16(direita));
    prt.PFont(Fonte, 10, true);
    prt.PLine(l, 10, l, prt.mX());
    return l + 5;
}

int Folha::Verifica_Salto_Pagina1(int &linha, int precisa)
{
    if (linha + precisa < limite()) return linha;
    prt.PNP();
    prt.SetMargens(0, 5, 0, 5, 0, 0);
    prt.PFont(Fonte, 10);
    // Read after PNP because the hooks decide it: PageEnd puts it back to the page's first line
    // and PageBegin lowers it when it repeats a bar. Margins and font are set again as the header
    // has changed the font.
    linha = int(std::lround(prt.InicialLine()));
    return linha;
}

void Folha::liga()
{
    // Both hooks capture `this`, which is why the destructor clears them: a break after the
    // drawing would otherwise call into a dead object.
    prt.PageEnd = [this](qint32 &) { PageEnd(); };
    prt.PageBegin = [this](qint32 &) { PageBegin(); };
}

void Folha::rodape()
{
    if (!pedido.preImpresso) Impressoes::RodapeListagem(prt, 10, qint16(direita));
}

void Folha::PageEnd()
{
    rodape();
    // Undoes the lower start a repeated bar gave the previous page. PageBegin leaves the value
    // alone when no section is under way, so without this the next page would start too low.
    prt.setInicialLine(primeiraLinha);
}

void Folha::PageBegin()
{
    const int l = Cab_Pagina1();
    if (chave == Chave::Nenhuma) return;
    for (const Seccao &s : seccoes())
        if (s.chave == chave) {
            // The rows resume under the repeated captions. On pre-printed paper the bar stands at
            // 25, two caption lines at 29 and 33, and the first row at 37.
            prt.setInicialLine(cabecalho(l, s, true));
            return;
        }
}

// ---- Both.

int Folha::Imprime_Campo(int &linha, const QString &rotulo, const QString &valor, const QString &modo, bool moldura,
                         const QString &fonte, double tamanho, bool negrito, bool sublinhado, bool italico)
{
    // An empty paragraph prints nothing and keeps the line.
    if (modo == u"M" && valor.trimmed().isEmpty()) return linha;
    // The itemised check moves `linha` through its reference, the compact one through its result.
    // Both run before the fill and font are set, since a new page's header changes them.
    if (discriminada) Verifica_Salto_Pagina1(linha, 4);
    else linha = Verifica_Salto_Pagina(linha);
    transparente();
    prt.PFont(fonte, tamanho, negrito, italico, sublinhado);
    // L puts the value from 40 up to the right edge, R aligns it on that edge, C centres the label
    // and drops the value, M wraps the value. Another mode would print nothing and still use up a
    // row.
    if (modo == u"L") {
        prt.L(rotulo, linha, 11);
        prt.L(valor, linha, 40, direita - 40);
    } else if (modo == u"C") {
        prt.c(rotulo, linha, 10, direita);
    } else if (modo == u"R") {
        prt.L(rotulo, linha, 11);
        prt.r(valor, linha, direita);
    } else if (modo == u"M") {
        prt.L(rotulo, linha, 11);
        if (discriminada) linha = paragrafo(valor, linha, 40);
        else linha = paragrafoCompacto(linha, valor, moldura);
    }
    // A compact paragraph has already drawn its sides line by line, so framing it here would draw
    // the last ones twice.
    if (!discriminada && !(modo == u"M")) ladosCompactos(linha, moldura);
    // Changes the caller's variable as well as the result, so rows can follow one another without
    // an assignment.
    linha += 4;
    return linha;
}

int Folha::paragrafo(const QString &valor, int linha, int x, int largura)
{
    // The printer stands a text's last line on the given line, so a text with line breaks would
    // begin above it, over the bar and the rows before: its first line goes on the line instead.
    if (valor.trimmed().isEmpty()) return linha; // an empty paragraph prints nothing and keeps the line
    // The height beyond a single line: zero for a one-line text. If a line measures 4, a text of
    // three measures 12 and is placed 8 lower, which leaves its first line on `linha`.
    const double acima = prt.HeightOfString(valor) - prt.HeightOfString(QString());
    // A width of 0 means up to the right edge. The result is the line where the printer ended,
    // which may be on a later page.
    return prt.m(valor, linha + acima, x, {}, largura > 0 ? largura : direita - x, 9);
}

void Folha::ladosDaLinha(int linha)
{
    if (discriminada) return;
    // A row owns the 4 mm above its line, so the sides of consecutive rows join without a gap.
    prt.PLine(linha - 4, 10, linha, 10);
    prt.PLine(linha - 4, direita, linha, direita);
}

void Folha::ladosCompactos(int linha, bool moldura)
{
    if (!moldura) return;
    prt.PLine(linha - 4, 10, linha, 10);
    prt.PLine(linha - 4, direita, linha, direita);
}

// The compact layout never lets the printer break its page: the paragraph's lines are drawn 4 mm
// apart, justified but each paragraph's last, every one through the row check, framed when asked.
// Returns the last line's line.
int Folha::paragrafoCompacto(int linha, const QString &valor, bool moldura, const std::function<int(int)> &verifica)
{
    // LinhaJustificada takes its measures converted by ConvertmmTW; L and WidthOfString below use
    // the same millimetres as `direita`.
    const double esquerda = cPrinter::ConvertmmTW(40), largura = cPrinter::ConvertmmTW(direita - 40);
    QString texto = valor;
    // CR LF goes first: replacing the lone CR before it would turn one break into two and add an
    // empty row.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    bool primeira = true;
    for (QString resto : texto.split(u'\n')) {
        // The body runs at least once, so an empty paragraph between two breaks still takes a
        // framed row.
        do {
            const QString tinha = resto;
            QString parte = prt.LinhaJustificada(resto, esquerda, largura, esquerda);
            // No text came back and nothing was consumed. Without this branch the loop would
            // repeat with the same `resto` for ever.
            if (parte.isEmpty() && resto == tinha) {
                // A word wider than the column: as much of it as fits, a character at least.
                while (resto.startsWith(u' ')) resto.remove(0, 1);
                // Starting at 1 takes a character even when none fits, so `resto` shrinks on each
                // pass.
                int c = 1;
                while (c < resto.size() && resto[c] != u' ' && prt.WidthOfString(resto.left(c + 1)) <= direita - 40) ++c;
                parte = resto.left(c);
                resto = resto.mid(c);
            }
            // The first line uses the line the caller has already checked; the others move down 4
            // mm and are checked here. The notes pass their own check so that a new page gets
            // their bar.
            if (!primeira) linha = verifica ? verifica(linha + 4) : Verifica_Salto_Pagina(linha + 4);
            primeira = false;
            prt.L(parte, linha, 40);
            ladosCompactos(linha, moldura);
            // Trailing blanks alone would otherwise print one more empty row.
            if (resto.trimmed().isEmpty()) resto.clear();
        } while (!resto.isEmpty());
    }
    return linha;
}

int Folha::barra(int linha, const QString &titulo, bool continuacao)
{
    // The shaded box is drawn before the title, which would be covered in the other order.
    prt.PFill(0, 0, 0xE0E0E0, 0, 0.1);
    prt.PBox(linha - 4, 10, direita - 10, 4, 1);
    transparente();
    prt.PFont(Fonte, 10, true);
    if (discriminada) {
        // The itemised layout joins the word to the title; the compact one sets it apart at the
        // left and keeps the title centred as on the first page.
        prt.c(continuacao ? titulo + QStringLiteral(" (Continuação)") : titulo, linha, 10, direita);
    } else {
        if (continuacao) prt.L(QStringLiteral("Continuação"), linha, 11);
        prt.c(titulo, linha, 10, direita);
    }
    return linha + 4;
}

// `naMargem` measures from the right edge: with `direita` at 200, an x of 30 lands at 170. One
// definition can so serve pages of different widths.
int Folha::x(const Coluna &c) const { return c.naMargem ? direita - c.x : c.x; }
int Folha::x(const Total &t) const { return t.naMargem ? direita - t.x : t.x; }

bool Folha::duasLinhas(const QList<Coluna> &cs, bool valores)
{
    // A second caption line without a value under it (a caption a hook's row answers) makes no second row line.
    return std::any_of(cs.begin(), cs.end(), [&](const Coluna &c) { return c.segunda && (!valores || !c.campo.isEmpty()); });
}

// With no vehicle set yet the unit is empty, so the caption prints without it.
QString Folha::legenda(const Coluna &c) const { return legendaDe(c, viatura ? viatura->unidadeContagem : QString()); }

QString legendaDe(const Coluna &c, const QString &u)
{
    // Without the flag the caption is returned untouched. With it and the unit "Km",
    // "Custo/{unidade}" gives "Custo/Km", and "Total ", which has no mark, gives "Total Km".
    if (!c.unidade) return c.legenda;
    if (!c.legenda.contains(Unidade)) return c.legenda + u;
    QString l = c.legenda;
    return l.replace(Unidade, u);
}

int Folha::cabecalho(int linha, const Seccao &s, bool continuacao)
{
    linha = barra(linha, s.titulo, continuacao && (discriminada || !s.semContinuacaoCompacta));
    const QList<Coluna> &cs = s.colunasDe(arranjo());
    if (cs.isEmpty()) return linha; // a record's section: the bar alone
    const bool duas = duasLinhas(cs);
    prt.PFont(Fonte, 8, true);
    // One box holds both caption lines, so its height is settled before a caption is drawn.
    prt.PBox(linha - 4, 10, direita - 10, duas ? 8 : 4, 1);
    for (const Coluna &c : cs) {
        const int y = c.segunda ? linha + 4 : linha;
        if (c.direita) prt.r(legenda(c), y, x(c));
        else prt.L(legenda(c), y, x(c));
    }
    if (duas) linha += 4;
    // The hook gets the first and last caption lines, which are the same line when there is just
    // one.
    if (s.legendas) s.legendas(*this, duas ? linha - 4 : linha, linha);
    return linha + 4;
}

Impressao::TextoValor Folha::celula(const Coluna &c, const QVariant &v) { return Formatos::celula(c.tipo, v); }

int Folha::linhaDaTabela(const Seccao &s, const Linha &l, int linha)
{
    const QList<Coluna> &cs = s.colunasDe(arranjo());
    for (const bool segunda : {false, true}) {
        if (segunda) {
            // The second pass is for columns with a field on the second line; a caption alone
            // there does not make the row taller.
            if (!duasLinhas(cs, true)) break;
            // A break between the two lines gives the second one the section's bar and captions.
            linha += 4;
            Verifica_Salto_Pagina1(linha, 4);
            prt.PFont(Fonte, 8);
        }
        // Moves only with a paragraph; a row of plain cells ends on the line it began.
        int fim = linha;
        // Plain cells go first and paragraphs last, because a long paragraph can turn the page and
        // cells drawn after it would land on the new one.
        for (const bool paragrafos : {false, true})
            for (const Coluna &c : cs) {
                if (c.campo.isEmpty() || c.segunda != segunda || (c.tipo == Tipo::Paragrafo) != paragrafos) continue;
                const Impressao::TextoValor t = celula(c, l[c.campo]);
                // An empty cell is skipped after the lookup, so a field the query lacks has
                // already been noted in `emFalta`.
                if (t.texto.trimmed().isEmpty()) continue;
                const int largura = c.larguraNaMargem ? direita - c.largura : c.largura;
                const int xv = x(c) + c.desvio;
                // The row goes on where its paragraph ends, on this page or a later one.
                if (paragrafos) fim = paragrafo(t.texto, linha, xv, largura);
                else if (c.direita) prt.r(t, linha, xv);
                else if (largura > 0) prt.L(t, linha, xv, largura);
                else prt.L(t, linha, xv);
            }
        linha = fim;
    }
    // The last line used, not the next free one: historico adds the 4 mm.
    return linha;
}

Impressao::TextoValor Folha::total(const Total &t) const
{
    // `totais` is the copy historico takes of the section's totals, so the index must be within
    // its 11 places and the section under way.
    const Money v = totais[size_t(t.indice)];
    switch (t.tipo) {
    case Tipo::Numero: return Formatos::numero(v);
    case Tipo::Preco: return Formatos::montante(v, MainMod::CasasDecPrecos);
    default: return Formatos::montante(v);
    }
}

void Folha::linhaDeTotais(const Seccao &s, int linha)
{
    prt.PFont(Fonte, 8, true);
    prt.PBox(linha - 4, 10, direita - 10, 4, 1);
    // A negative position counts back from the right edge: -30 with `direita` at 200 gives 170.
    const int xt = s.xTotalDe(arranjo()) < 0 ? direita + s.xTotalDe(arranjo()) : s.xTotalDe(arranjo());
    if (s.totalEsquerda[size_t(arranjo())]) prt.L(QStringLiteral("TOTAL"), linha, xt);
    else prt.r(QStringLiteral("TOTAL"), linha, xt);
    for (const Total &t : s.totaisDe(arranjo())) prt.r(total(t), linha, x(t));
}

std::optional<int> Folha::historico(int linha, const Seccao &s, const Viatura &v, const LidaSeccao &l)
{
    // Copied before drawing, as total() reads the member. `estado` is emptied beside it so that
    // nothing passes from one section to the next.
    totais = l.totais;
    estado.reset();
    // A section without rows prints nothing, not even its bar, and leaves the line where it was.
    if (l.linhas.isEmpty()) return linha;
    if (discriminada) inicioDiscriminado(linha, s);
    else inicioCompacto(linha, s.reserva);
    linha = cabecalho(linha, s, false);
    const bool lista = s.forma == Forma::Lista && !s.campos.isEmpty();
    for (int i = 0; i < l.linhas.size(); ++i) {
        if (discriminada) {
            // Returns with `chave` still set; the itemised layout clears it before its last
            // footer.
            if (!prt.Wait()) return std::nullopt;
            // The check comes before the row, so a break always has a row of the section under its bar.
            if (i > 0) Verifica_Salto_Pagina1(linha, lista ? s.salaDepois : 4);
        } else if (linha > salto() - 5) {
            // The 5 mm below the test keep room for the "Continua ..." notice. With the jump line
            // at 279 a row at 274 prints, and one at 275 closes the table and goes on under a
            // repeated header.
            prt.PLine(linha - 4, 10, linha - 4, direita);
            prt.L(QStringLiteral("Continua ..."), linha, 11);
            if (!pedido.preImpresso) Impressoes::RodapeListagem(prt, 10, qint16(direita));
            prt.PNP();
            linha = cabecalho(Cab_Pagina(), s, true);
        }
        // Holds references to the section and to its row, so it must not outlive this pass of the
        // loop.
        const Linha esta{l, l.linhas[i], i};
        if (lista) {
            const Campo &c = s.campos.first();
            // Imprime_Campo advances `linha` by itself, hence the `continue` past the table's
            // drawing.
            Imprime_Campo(linha, c.rotulo(esta, v), umaLinha(c.valor(esta, v)), QStringLiteral("L"), true);
            continue;
        }
        // Set for each row, since a break or a hook may have left another font.
        prt.PFont(Fonte, 8);
        if (!s.linha) ladosDaLinha(linha);
        // A hook returns the next free line itself, so the 4 mm are added for the table's rows
        // alone.
        if (s.linha) linha = s.linha(*this, s, v, esta, linha);
        else linha = linhaDaTabela(s, esta, linha) + 4;
    }
    prt.PLine(linha - 4, 10, linha - 4, direita);
    if (!s.totaisDe(arranjo()).isEmpty()) {
        // Comes before `chave` is cleared, so a total pushed to a new page still has its section's
        // bar and captions above it. The compact layout needs no check after one-line rows: the
        // last starts at salto() - 5 at the lowest, which puts the total at salto() - 1.
        if (discriminada) Verifica_Salto_Pagina1(linha, 4);
        linhaDeTotais(s, linha);
        linha += 4;
    }
    if (discriminada) chave = Chave::Nenhuma;
    return linha;
}

void Folha::inicioCompacto(int &linha, int reserva)
{
    linha += 2;
    // The reserve is added just to force the break; the line that comes back is the one under the
    // new header. With the jump line at 279 and a reserve of 20, a section arriving at 257 stays
    // (259 + 20 = 279) and one at 258 moves on.
    if (linha + reserva > salto()) linha = Verifica_Salto_Pagina(linha + reserva);
}

void Folha::inicioDiscriminado(int &linha, const Seccao &s)
{
    // A page begun here carries the page header but no bar.
    linha += 2;
    // Cleared before the check and set after it: the section's own bar is about to be drawn, and a
    // break here would otherwise print it twice.
    chave = Chave::Nenhuma;
    Verifica_Salto_Pagina1(linha, 20);
    chave = s.chave;
}

int Folha::registo(int linha, const Seccao &s, const Viatura &v, const LidaSeccao &l)
{
    if (l.linhas.isEmpty()) return linha;
    if (discriminada) inicioDiscriminado(linha, s);
    else inicioCompacto(linha, s.reserva);
    linha = barra(linha, s.titulo, false);
    // Just the first row is used, as the section describes a single record.
    const Linha esta{l, l.linhas.first()};
    for (const Campo &c : s.campos) {
        // Skips the rows meant for the other layout; those marked Ambos pass in both.
        if (c.onde == (discriminada ? Onde::Compacto : Onde::Discriminado)) continue;
        if (c.quando && !c.quando(esta)) continue;
        const QString &modo = discriminada ? c.modoDiscriminado : c.modoCompacto;
        const QString valor = c.valor(esta, v);
        // A value beside its label is brought to one line; the other modes get the text with its
        // breaks, which the paragraph mode turns into rows.
        Imprime_Campo(linha, c.rotulo(esta, v), modo == u"L" ? umaLinha(valor) : valor, modo, true);
    }
    prt.PLine(linha - 4, 10, linha - 4, direita);
    chave = Chave::Nenhuma;
    return linha;
}

int Folha::verificaNotas(int linha, const Seccao &s)
{
    if (linha > salto() - 5) {
        prt.PLine(linha - 4, 10, linha - 4, direita);
        prt.L(QStringLiteral("Continua ..."), linha, 11);
        rodape();
        prt.PNP();
        // The notes repeat their bar without "Continuação".
        linha = barra(Cab_Pagina(), s.titulo, false);
    }
    // Done on every call, since the bar leaves a bold font and the next line of text needs the
    // plain one.
    transparente();
    prt.PFont(Fonte, 10);
    return linha;
}

int Folha::notas(int linha, const Seccao &s, const Viatura &v, const LidaSeccao &l)
{
    if (l.linhas.isEmpty() || s.campos.isEmpty()) return linha;
    const Linha esta{l, l.linhas.first()};
    const QString texto = s.campos.first().valor(esta, v);
    if (discriminada) {
        inicioDiscriminado(linha, s);
        linha = barra(linha, s.titulo, false);
        transparente();
        prt.PFont(Fonte, 10);
        // The whole text goes to the printer, which may break the page itself; `chave` is set by
        // then, so PageBegin repeats the bar.
        linha = paragrafo(texto, linha, 11);
        linha += 4;
    } else {
        inicioCompacto(linha, s.reserva);
        linha = barra(linha, s.titulo, false);
        // A paragraph per CR LF, each wrapped line a boxed row through the notes' own check;
        // an empty paragraph prints nothing and keeps the line.
        for (const QString &p : Textos::separa(texto, QStringLiteral("\r\n"))) {
            if (p.isEmpty()) continue;
            linha = verificaNotas(linha, s);
            // The same check guards the first line and, through the callback, the wrapped ones.
            // paragrafoCompacto returns the last line it drew, so 4 mm are added for the next
            // paragraph.
            linha = paragrafoCompacto(linha, p, true, [&](int seguinte) { return verificaNotas(seguinte, s); }) + 4;
        }
    }
    prt.PLine(linha - 4, 10, linha - 4, direita);
    chave = Chave::Nenhuma;
    return linha;
}

Result<std::optional<int>> Folha::desenha(int linha, const Seccao &s, const Viatura &v, const LidaSeccao &l)
{
    const auto naForma = [&]() -> std::optional<int> {
        switch (s.forma) {
        case Forma::Registo: return registo(linha, s, v, l);
        case Forma::Notas: return notas(linha, s, v, l);
        case Forma::Historico:
        case Forma::Lista: break;
        }
        // Histories and record lists share this drawing, which tells them apart by the form.
        return historico(linha, s, v, l);
    };
    const std::optional<int> depois = naForma();
    // Errors outrank the line reached: first the one held in `erro`, then a column the query did
    // not select. Both are tested after the section is drawn, because the lookups happen during
    // it.
    if (erro) return *erro;
    if (l.emFalta) return Execucao::semColuna(*l.emFalta, std::source_location::current());
    return depois;
}

int Folha::cabecalhoViatura(int linha, const Viatura &v)
{
    if (seleccionada(pedido, Opcao::Imagem) && v.imagem) {
        // At most 70 mm high and `direita` wide, with its proportions kept, then centred below.
        const QSizeF t = tamanho(*v.imagem, direita, 70);
        if (!discriminada) prt.PLine(linha - 5, 10, linha - 5, direita);
        const qint16 n = prt.PNewImg(*v.imagem);
        (void)prt.PDrawImg(n, linha, (direita - t.width()) / 2, t.width(), t.height(), 11);
        linha = int(std::nearbyint(linha + t.height() + 10));
        prt.PLine(linha - 5, 10, linha - 5, direita);
    }
    // Mode C prints the label alone, so plate and caption are joined in it. The call moves `linha`
    // by 4 and the extra 1 leaves room for the underline.
    Imprime_Campo(linha, QStringLiteral("MATRÍCULA   ") + v.matricula, QString(), QStringLiteral("C"), false, Fonte, 10, true, true);
    linha += 1;
    Imprime_Campo(linha, v.descricao + QStringLiteral("   (") + v.codigo + u')', QString(), QStringLiteral("C"), false, Fonte, 10, true,
                  true);
    linha += 1;
    // Drops the bold and underline of the heading before the sections begin.
    prt.PFont(Fonte, 10);
    return linha;
}

} // namespace FichasViaturas
