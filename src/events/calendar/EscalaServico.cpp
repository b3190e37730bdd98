/*
 * Builds a month's duty roster and prints it as a grid with one row block per week and one column
 * per weekday. The model nests breaks, dates, vehicles and periods; preenche fills it from the
 * calendar's days and pads the empty ones. The printing class then makes repeated passes, each
 * drawing at most one vehicle per date of the current week, until every period carries its printed
 * flag. Those flags live in the model and are not reset here, so a model must be freshly filled
 * for each printing. Week keys, not week numbers, decide which dates share a block.
 */
#include "events/calendar/EscalaServico.h"

#include "core/Routines.h"
#include "db/Execucao.h"
#include "print/cPrinter.h"
#include "reports/Formatos.h"

#include <cmath>

// ---- The model

Result<CES_PeriodoCOL::Elemento> CES_PeriodoCOL::add(const QString &HoraIni, const QString &HoraFim, const QString &PeriodoDesc,
                                                     const QString &sKey)
{
    return junta(std::make_shared<CES_Periodo>(CES_Periodo{false, PeriodoDesc, HoraFim, HoraIni}), sKey);
}

// All three texts must match exactly, case included; the first match wins and nullptr means none.
CES_PeriodoCOL::Elemento CES_PeriodoCOL::FindPeriodo(const QString &HoraIni, const QString &HoraFim, const QString &DescPeriodo) const
{
    for (const auto &p : *this)
        if (p->HoraIni == HoraIni && p->HoraFim == HoraFim && p->PeriodoDesc == DescPeriodo) return p;
    return nullptr;
}

qint16 CES_PeriodoCOL::ContaPeriodosNaoImpressos() const
{
    qint16 n = 0;
    for (const auto &p : *this) n += !p->Imprimiu;
    return n;
}

// True as well for a vehicle without periods, which would therefore never be drawn; preenche adds
// an empty period to prevent that.
bool CES_Viatura::ImprimiuTudoViatura() const
{
    for (const auto &p : *Periodos)
        if (!p->Imprimiu) return false;
    return true;
}

Result<CES_ViaturaCOL::Elemento> CES_ViaturaCOL::add(const QString &Viatura, const QString &Descricao,
                                                     std::shared_ptr<CES_PeriodoCOL> Periodos, const QString &sKey)
{
    auto v = std::make_shared<CES_Viatura>();
    // A given collection is shared with the caller, not copied. With null the vehicle keeps the
    // one it was created with.
    if (Periodos) v->Periodos = std::move(Periodos);
    v->Descricao = Descricao;
    v->Viatura = Viatura;
    return junta(std::move(v), sKey);
}

CES_ViaturaCOL::Elemento CES_ViaturaCOL::FindViatura(const QString &Viatura) const
{
    for (const auto &v : *this)
        if (v->Viatura == Viatura) return v;
    return nullptr;
}

bool CES_Data::ImprimiuTudoData() const
{
    for (const auto &v : *Viaturas)
        if (!v->ImprimiuTudoViatura()) return false;
    return true;
}

Result<CES_DataCOL::Elemento> CES_DataCOL::add(const QString &Data, std::shared_ptr<CES_ViaturaCOL> Viaturas, const QString &sKey)
{
    auto d = std::make_shared<CES_Data>();
    const QDate q = Calendario::data(Data);
    // Checked before the week fields are worked out, so no date with a meaningless week gets into
    // the collection.
    if (!q.isValid()) return Execucao::falha(QStringLiteral("Data inválida: ") + Data);
    d->Data = Data;
    d->DiaSemana = qint16(q.dayOfWeek());
    d->NumeroSemana = qint16(Escala::numeroSemana(q));
    d->KeySemana = Escala::chaveSemana(q);
    if (Viaturas) d->Viaturas = std::move(Viaturas);
    return junta(std::move(d), sKey);
}

CES_DataCOL::Elemento CES_DataCOL::FindData(const QString &Data) const
{
    for (const auto &d : *this)
        if (d->Data == Data) return d;
    return nullptr;
}

bool CES_DataCOL::ImprimiuTudo() const
{
    for (const auto &d : *this)
        if (!d->ImprimiuTudoData()) return false;
    return true;
}

Result<CES_QuebrasCOL::Elemento> CES_QuebrasCOL::add(const QString &KeyQuebra, const QString &DescQuebra,
                                                     std::shared_ptr<CES_DataCOL> Datas, const QString &sKey)
{
    auto q = std::make_shared<CES_Quebras>();
    q->DescQuebra = DescQuebra;
    q->KeyQuebra = KeyQuebra;
    if (Datas) q->Datas = std::move(Datas);
    return junta(std::move(q), sKey);
}

namespace Escala {

namespace {

// The Monday that begins week 1 of `ano` under `regra` (1: the week holding 1 January; 3: the
// first full week).
QDate inicioSemana1(int ano, int regra)
{
    // 1 January 2025 is a Wednesday, day 3. Rule 1 goes back two days to 30 December 2024; the
    // other branch goes forward (8 - 3) % 7 = 5 days to 6 January. The remainder keeps a 1 January
    // that is itself a Monday in place.
    const QDate j(ano, 1, 1);
    return regra == 1 ? j.addDays(1 - j.dayOfWeek()) : j.addDays((8 - j.dayOfWeek()) % 7);
}

// The fixed width lets week keys be compared as plain text in time order.
QString zera(int n, int largura)
{
    return QString::number(n).rightJustified(largura, u'0');
}

} // namespace

int numeroSemana(const QDate &d)
{
    const int regra = MainMod::RegraPrimeiraSemana(d.year());
    QDate inicio = inicioSemana1(d.year(), regra);
    // Under the first-full-week rule, 3 January 2025 comes before 6 January, so weeks are counted
    // from 1 January 2024: 368 days / 7 = 52, plus 1, gives week 53. Under rule 1 the start is
    // never after 1 January, so this step does not apply. The rule of the date's own year is used
    // for both starts.
    if (d < inicio) inicio = inicioSemana1(d.year() - 1, regra);
    return int(inicio.daysTo(d) / 7) + 1;
}

// The key is year, month and week in eight digits, and every day of a week that spans two months
// must get the same one. Under rule 1, 30 June and 1 July 2025 both give "20250627".
QString chaveSemana(const QDate &d)
{
    const int n = numeroSemana(d);
    int ano = d.year(), mes = d.month();
    if (d.month() == 1) {
        // January days that continue December's last week take that week's year and month. With
        // the first-full-week rule in both years, 3 January 2025 gives "20241253", as 31 December
        // 2024 does.
        if (numeroSemana(QDate(d.year() - 1, 12, 31)) == n) ano = d.year() - 1, mes = 12;
    } else {
        // Looks for the Sunday just before the week. If it lies in the previous month, the whole
        // week is keyed to that month. Seven steps are needed because a date that is itself a
        // Sunday finds the earlier one only at the seventh.
        for (int i = 1; i <= 7; ++i) {
            const QDate a = d.addDays(-i);
            if (a.month() != d.month() && numeroSemana(a) < n && a.dayOfWeek() == Qt::Sunday) {
                mes = a.month();
                break;
            }
        }
    }
    return zera(ano, 4) + zera(mes, 2) + zera(n, 2);
}

CES_QuebrasCOL preenche(int ano, int mes, const QString &chave, const QString &descricao,
                        const std::function<std::shared_ptr<cPropsDia>(const QString &)> &dia)
{
    CES_QuebrasCOL escala;
    const auto quebra = *escala.add(chave, descricao);
    const QDate inicio(ano, mes, 1);
    for (QDate d = inicio; d.month() == mes; d = d.addDays(1)) {
        const QString t = Calendario::texto(d);
        CES_DataCOL::Elemento data = quebra->Datas->FindData(t);
        if (!data) data = *quebra->Datas->add(t);
        const std::shared_ptr<cPropsDia> props = dia ? dia(t) : nullptr;
        // The date itself stays in the roster and is padded below, so its column still gets a
        // heading.
        if (!props) continue;
        data->DescFeriado = props->DescFeriado;
        for (const auto &e : *props->Eventos) {
            // Occurrences of one vehicle on one day are gathered under a single entry, which keeps
            // the description of the first.
            CES_ViaturaCOL::Elemento v = data->Viaturas->FindViatura(e->Viat_Codigo);
            if (!v) v = *data->Viaturas->add(e->Viat_Codigo, e->Viat_Descricao);
            (void)v->Periodos->add(e->HoraIni, e->HoraFim, e->Descricao);
        }
    }
    // Every date holds a vehicle and every vehicle a period, empty when there is nothing.
    for (const auto &q : escala)
        for (const auto &d : *q->Datas) {
            // The vehicle must be added before the inner loop, which then gives it its empty
            // period. Without both, the date would count as printed from the start, and a month
            // with no occurrences would skip the printing loop altogether.
            if (d->Viaturas->Count() == 0) (void)d->Viaturas->add(QString(), QString());
            for (const auto &v : *d->Viaturas)
                if (v->Periodos->Count() == 0) (void)v->Periodos->add(QString(), QString(), QString());
        }
    return escala;
}

namespace {

constexpr qint32 Branco = 0xFFFFFF, Preto = 0;
const QString Arial = QStringLiteral("Arial");

// Draws the pages of one roster. It only borrows the printer and the heading data, so both must
// outlive it.
class Folhas {
public:
    Folhas(cPrinter &prt, const Cabecalho &cab) : p(prt), c(cab) {}

    Result<Relatorio::Desenhado> corre(CES_QuebrasCOL &escala)
    {
        // Every pass prints a vehicle cell or a date's cells, or moves to another week or page: the
        // model's size bounds them, so a loop that would never end is an error instead.
        qint64 limite = 64;
        for (const auto &q : escala)
            for (const auto &d : *q->Datas) {
                // A date with one vehicle and one period adds 8 + 8 * 2 = 24 steps, so an empty
                // 30-day month allows 64 + 720 = 784.
                limite += 8;
                for (const auto &v : *d->Viaturas) limite += 8 * (v->Periodos->Count() + 1);
            }
        // The page heading prints the break's description, so it must be set before the first
        // heading is drawn.
        if (escala.Count() > 0) defineQuebra(*escala.em(0));
        p.PageBegin = [this](qint32 &) { cabecalhoPagina(); };
        cabecalhoPagina(); // page 1 began with the document
        qint64 passos = 0;
        for (qint32 iq = 0; iq < escala.Count(); ++iq) {
            CES_Quebras &q = *escala.em(iq);
            const CES_DataCOL &datas = *q.Datas;
            // The lines below read the first date, so a break without dates has to be left out
            // here.
            if (datas.Count() == 0) continue;
            int N = datas.em(0)->NumeroSemana;
            QString K = datas.em(0)->KeySemana;
            L = p.InicialLine();
            B = L;
            while (!datas.ImprimiuTudo()) {
                if (++passos > limite)
                    return Execucao::falha(QStringLiteral("A escala de serviço não terminou em %1 passos").arg(limite));
                if (!p.Wait()) {
                    p.Abort();
                    return Relatorio::Desenhado::Interrompido;
                }
                if (H != N) {
                    // A new week starts only if its day headings (12), a vehicle (8) and one
                    // period (7) all fit. Otherwise the page turns and the next pass tries again.
                    if (L + 12 + 8 + 7 > p.JumpLine()) {
                        novaPagina();
                        continue;
                    }
                    for (const auto &d : datas)
                        if (d->KeySemana == K) cabecalhoDia(*d, L, coluna(d->DiaSemana));
                    S = L;
                    H = N;
                    L += 12;
                    B = L;
                }
                // The week's number cell has to be drawn before the page turns, because its height
                // comes from S and B, and B is reset on the new page. Turning the page also clears
                // H, so the week's headings are repeated there.
                if (8 + L + 7 >= p.JumpLine()) {
                    numeroSemana(N);
                    novaPagina();
                    continue;
                }
                bool viatura = false;
                // Keeps the top of this row of vehicles, since L moves down while the periods are
                // drawn and each column must start from the same height.
                double V = L;
                for (const auto &d : datas) {
                    if (d->KeySemana != K || d->ImprimiuTudoData()) continue;
                    const auto v = primeiraPorImprimir(*d);
                    imprimeViatura(*v, L, coluna(d->DiaSemana));
                    V = L;
                    viatura = true;
                }
                if (viatura)
                    for (const auto &d : datas) {
                        if (d->KeySemana != K || d->ImprimiuTudoData()) continue;
                        const double x = coluna(d->DiaSemana);
                        double y = V + 8;
                        // No flag has changed for this date since the loop above, so this is the
                        // vehicle whose name was just drawn.
                        const auto v = primeiraPorImprimir(*d);
                        for (const auto &per : *v->Periodos) {
                            if (per->Imprimiu) continue;
                            if (y + 7 > p.JumpLine()) {
                                // The remaining periods keep their flag unset, so a later pass
                                // picks the same vehicle again and repeats its name above them.
                                fechaBloco(V, x);
                                break; // the rest go on the next page
                            }
                            imprimePeriodo(*per, y, x);
                            per->Imprimiu = true;
                            y += 7;
                            // L and B follow the longest column, so the next row of vehicles
                            // starts below all the periods just drawn.
                            if (y > B) B = L = y;
                        }
                        if (v->ImprimiuTudoViatura()) fechaBloco(V, x);
                    }
                // The next pass: the same week, the next week, or past a week 52 into week 1.
                for (qint32 i = 0; i < datas.Count(); ++i) {
                    // The first date with something left decides. Dates are in calendar order, so
                    // the same key means another row in this week, and a greater key means this
                    // week is finished.
                    const CES_Data &d = *datas.em(i);
                    if (d.ImprimiuTudoData()) continue;
                    if (d.KeySemana == K) break;
                    if (d.KeySemana > K) {
                        // Drawn while N, S and B still describe the week that is ending.
                        numeroSemana(N);
                        N = d.NumeroSemana;
                        K = d.KeySemana;
                        L = B;
                        break;
                    }
                    if (d.NumeroSemana == 1 && i > 0 && datas.em(i - 1)->NumeroSemana == 52) {
                        numeroSemana(N);
                        const CES_Data &seguinte = i + 1 < datas.Count() ? *datas.em(i + 1) : d;
                        N = seguinte.NumeroSemana;
                        K = seguinte.KeySemana;
                        L = B;
                        break;
                    }
                }
            }
            p.PLine(B, 0, B, p.mX(), 1);
            if (S > 0) numeroSemana(N);
            if (iq + 1 < escala.Count()) {
                // The new break must be set before the page turns, because the page heading shows
                // its description.
                defineQuebra(*escala.em(iq + 1));
                p.PNP();
                L = p.InicialLine();
                // Forces the day headings to be drawn again, even if the next break starts in a
                // week with the same number.
                H = 0;
            }
        }
        return Relatorio::Desenhado::Inteiro;
    }

private:
    void defineQuebra(const CES_Quebras &q)
    {
        m_desc = q.DescQuebra;
        m_chave = q.KeyQuebra;
    }
    // The first 20 units belong to the week number. With W = 25, Wednesday, day 3, starts at 20 +
    // 2 * 25 = 70.
    double coluna(int diaSemana) const { return 20 + (diaSemana - 1) * W; }
    static std::shared_ptr<CES_Viatura> primeiraPorImprimir(const CES_Data &d)
    {
        for (const auto &v : *d.Viaturas)
            if (!v->ImprimiuTudoViatura()) return v;
        // Reached only when everything is printed, which the callers rule out first. It needs at
        // least one vehicle in the date, as the padding in preenche ensures.
        return d.Viaturas->em(0);
    }
    void novaPagina()
    {
        p.PNP();
        L = p.InicialLine();
        H = 0;
        B = L;
    }
    void cabecalhoPagina()
    {
        const double mX = p.mX();
        // Seven equal columns share the width left beside the week-number column.
        W = (mX - 20) / 7;
        p.PFont(Arial, 12, true);
        p.c(c.empresa, 10);
        double linha = 14;
        if (!m_desc.isEmpty()) {
            p.PFont(Arial, 11, false);
            linha = p.m(m_desc, 16, 0, {}, mX, 7) + 6;
        }
        p.PFont(Arial, 10, true);
        p.c(Titulo + QStringLiteral(" - ") + QStringLiteral("Consulta de Eventos para ") + c.mes + QStringLiteral(" de ") +
                QString::number(c.ano),
            linha);
        const double T = linha + 4;
        p.PFill(1, 0, Branco, Preto, 0.1);
        p.PFont(Arial, 8, true);
        // Listed backwards because the cells are placed from the right edge: Sunday at mX - W is
        // the same place as coluna(7).
        const char *dias[] = {"Domingo", "Sábado", "Sexta", "Quinta", "Quarta", "Terça", "Segunda"};
        for (int k = 0; k < 7; ++k) p.m(QString::fromUtf8(dias[k]), T, mX - (k + 1) * W, 8, W, 7, true);
        p.m(QStringLiteral("Semana"), T, 0, 8, 20, 7, true);
        p.PLine(T, 0, p.JumpLine(), 0, 1);
        for (int j = 0; j <= 7; ++j) p.PLine(T, mX - j * W, p.JumpLine(), mX - j * W, 1);
        // The first free line depends on the height of the break's description, so it is set again
        // with each heading.
        p.setInicialLine(T + 8);
        p.PLine(p.JumpLine(), 0, p.JumpLine(), mX, 1);
    }
    void cabecalhoDia(const CES_Data &d, double linha, double x)
    {
        p.PLine(linha, 0, linha, p.mX(), 1);
        p.PFont(Arial, 8, true);
        p.PFill(0, 0, c.corBotao, Preto, 0.1);
        p.PBox(linha, x, W, 12, 1);
        p.m(Formatos::data(d.Data), linha, x, 4, W, 7);
        p.PFont(Arial, 7, true);
        p.m(d.DescFeriado, linha + 4, x, 8, W, 7);
        p.PFill(1, 0, Branco, Preto, 0.1);
    }
    void imprimeViatura(const CES_Viatura &v, double linha, double x)
    {
        p.PFont(Arial, 7, true);
        p.m(v.Viatura + u'\n' + v.Descricao, linha, x, 8, W - 2, 7);
    }
    void imprimePeriodo(const CES_Periodo &per, double y, double x)
    {
        p.PFont(Arial, 6, false);
        // A padding period is drawn as blank text; otherwise an empty day would show a lone slash.
        const bool vazio = per.HoraIni.isEmpty() && per.HoraFim.isEmpty() && per.PeriodoDesc.isEmpty();
        p.m(vazio ? QString() : per.HoraIni + u'/' + per.HoraFim + u'\n' + per.PeriodoDesc, y, x, 7, W, 7);
    }
    void fechaBloco(double V, double x) { p.PLine(V, x, V, x + W, 1); }
    void numeroSemana(int N)
    {
        p.PFont(Arial, 8, true);
        // The cell runs from the top of the week's headings to the lowest line reached, so call
        // this before S or B moves on to another week.
        p.m(QString::number(N), S, 0, B - S, 20, 7);
    }

    cPrinter &p;
    const Cabecalho &c;
    QString m_desc, m_chave; // the break being printed
    // W is the width of a day column, L the line where the next row starts, B the lowest line
    // reached and S the top of the current week's block.
    double W = 0, L = 0, B = 0, S = 0;
    // The week whose day headings are already on this page; 0 means none, so they are drawn on the
    // next pass.
    int H = 0;
};

} // namespace

Result<Relatorio::Desenhado> imprime(cPrinter &prt, CES_QuebrasCOL &escala, const Cabecalho &cab)
{
    Folhas i(prt, cab);
    // The result is kept so that the callback is cleared on every outcome, errors and
    // interruptions included. It points to the local object above, which is gone once this
    // function returns.
    const Result<Relatorio::Desenhado> r = i.corre(escala);
    prt.PageBegin = nullptr; // the finished document's events no longer reach the roster
    return r;
}

Relatorio::Fim corre(QObject &janela, const QString &titulo, CES_QuebrasCOL escala, const Cabecalho &cab)
{
    const Relatorio::Descricao d{.titulo = titulo,
                                 .janela = janela,
                                 .base = Relatorio::Base::Nenhuma,
                                 .orientacao = 1,
                                 .saltoAntesDoFim = 15,
                                 .semRegistos = QString(),
                                 .audita = false};
    // The model is already filled, so the reading step uses no connection and just reports that
    // there are records. The drawing step holds the roster and heading by reference, so it is
    // valid only during this call.
    return Relatorio::corre(
        d, [](DbConnection &) -> Result<Relatorio::Lido> { return Relatorio::Lido::Registos; },
        [&](cPrinter &prt) { return imprime(prt, escala, cab); });
}

} // namespace Escala
