#pragma once
// The page frame of the vehicle sheet, one frame with two policies. Compact: page changes drawn
// directly (footer, new page, header) when a line passes the jump line. Itemised: the printer's
// page events draw footer, header and the bar of the section under way (its key), so a break made
// by the overflow check and one made by a flowing paragraph look the same. Sections draw through
// it; a section's hook gets it too.
#include "print/TextoValor.h"
#include "vehiclesheet/Ficha.h"

#include <any>
#include <array>
#include <optional>

namespace FichasViaturas {

inline const QString Fonte = QStringLiteral("Times New Roman");

class Folha {
public:
    Folha(cPrinter &prt, const Pedido &p);
    ~Folha();
    Folha(const Folha &) = delete;
    Folha &operator=(const Folha &) = delete;

    cPrinter &prt;
    const Pedido &pedido;
    const bool discriminada;
    int direita = 0;       // the right edge: mX - 5 compact, mX itemised
    int primeiraLinha = 0; // itemised: the first line of a page that continues no section
    Chave chave = Chave::Nenhuma;
    const Viatura *viatura = nullptr;
    std::array<Money, 11> totais{}; // the section's, as its reader summed them
    std::any estado; // a hook's own, for the section under way
    std::optional<Error> erro; // a value a hook could not make: the drawing ends with it

    Arranjo arranjo() const;
    int salto() const;  // compact: a line past it no longer fits
    int limite() const; // itemised: a line reaching it goes to a new page

    // Compact page header and overflow check.
    int Cab_Pagina();
    int Verifica_Salto_Pagina(int linha);
    // Itemised: page header, overflow check and the page events (liga attaches them).
    int Cab_Pagina1();
    int Verifica_Salto_Pagina1(int &linha, int precisa);
    void liga();
    void PageEnd();
    void PageBegin();
    void rodape();

    // A label and its value in mode "L", "C", "R" or "M" after the layout's overflow check;
    // returns the next line and writes it into `linha`.
    int Imprime_Campo(int &linha, const QString &rotulo, const QString &valor, const QString &modo, bool moldura,
                      const QString &fonte = Fonte, double tamanho = 10, bool negrito = false, bool sublinhado = false,
                      bool italico = false);

    // The grey bar with its centred title; returns line + 4.
    int barra(int linha, const QString &titulo, bool continuacao);
    // A history section's bar and column captions; returns the first row's line (line + 8).
    int cabecalho(int linha, const Seccao &s, bool continuacao);
    int x(const Coluna &c) const;
    int x(const Total &t) const;
    QString legenda(const Coluna &c) const; // with the counting unit where the column names it
    static bool duasLinhas(const QList<Coluna> &cs, bool valores = false);
    // A row of the section's columns at `linha`, a second line and the
    // paragraph columns through the engine; returns its last line.
    int linhaDaTabela(const Seccao &s, const Linha &l, int linha);
    Impressao::TextoValor total(const Total &t) const; // a total as it prints
    void ladosDaLinha(int linha);        // compact: the row's side rules
    // A cell as it prints; a Null prints empty.
    static Impressao::TextoValor celula(const Coluna &c, const QVariant &v);
    void transparente();

    // The vehicle's heading: the picture when ticked and stored, then the plate and description rows.
    int cabecalhoViatura(int linha, const Viatura &v);
    // A history section or a record list over its rows; nullopt when cancelled in the progress window.
    std::optional<int> historico(int linha, const Seccao &s, const Viatura &v, const LidaSeccao &l);
    // A single-record section's rows of this layout, under its bar.
    int registo(int linha, const Seccao &s, const Viatura &v, const LidaSeccao &l);
    // The general notes: compact, a boxed row per paragraph; itemised, one paragraph from x 11.
    int notas(int linha, const Seccao &s, const Viatura &v, const LidaSeccao &l);
    // Whichever of the above the section's form names: the next line, nullopt when cancelled, or
    // the error a hook met (`erro`) or the field a row was asked for that the read did not select.
    Result<std::optional<int>> desenha(int linha, const Seccao &s, const Viatura &v, const LidaSeccao &l);

    // An itemised justified paragraph from `x`, `largura` wide (0: to the right edge), its first
    // line on `linha`; the line it ends on.
    int paragrafo(const QString &valor, int linha, int x, int largura = 0);

private:
    // `verifica` takes each wrapped line after the first (the compact row check by default).
    int paragrafoCompacto(int linha, const QString &valor, bool moldura, const std::function<int(int)> &verifica = {});
    // The compact notes' own row check: past the jump line - 5, closed, continued and the plain bar again.
    int verificaNotas(int linha, const Seccao &s);
    void inicioCompacto(int &linha, int reserva);
    void inicioDiscriminado(int &linha, const Seccao &s);
    void ladosCompactos(int linha, bool moldura);
    void linhaDeTotais(const Seccao &s, int linha);
};

} // namespace FichasViaturas
