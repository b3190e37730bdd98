#pragma once
// The service roster ("Escala de Serviço") of the calendar's month: the model of breaks, dates,
// vehicles and periods with their printed flags, the weeks' numbers and keys, the fill from the
// month's day objects and the printout, week by week over pages.
#include "core/Result.h"
#include "events/calendar/DiaCalendario.h"
#include "reports/Relatorio.h"

#include <QDate>
#include <functional>

class cPrinter;

struct CES_Periodo {
    bool Imprimiu = false;
    QString PeriodoDesc;
    QString HoraFim;
    QString HoraIni;
};

class CES_PeriodoCOL : public Calendario::Colecao<CES_Periodo> {
public:
    Result<Elemento> add(const QString &HoraIni, const QString &HoraFim, const QString &PeriodoDesc, const QString &sKey = {});
    Elemento FindPeriodo(const QString &HoraIni, const QString &HoraFim, const QString &DescPeriodo) const;
    qint16 ContaPeriodosNaoImpressos() const;
};

struct CES_Viatura {
    std::shared_ptr<CES_PeriodoCOL> Periodos = std::make_shared<CES_PeriodoCOL>();
    QString Descricao;
    QString Viatura;
    bool ImprimiuTudoViatura() const;
};

class CES_ViaturaCOL : public Calendario::Colecao<CES_Viatura> {
public:
    Result<Elemento> add(const QString &Viatura, const QString &Descricao, std::shared_ptr<CES_PeriodoCOL> Periodos = {},
                         const QString &sKey = {});
    Elemento FindViatura(const QString &Viatura) const;
};

struct CES_Data {
    QString KeySemana;
    std::shared_ptr<CES_ViaturaCOL> Viaturas = std::make_shared<CES_ViaturaCOL>();
    qint16 DiaSemana = 0; // Monday 1 ... Sunday 7
    qint16 NumeroSemana = 0;
    QString Data;
    QString DescFeriado;
    bool ImprimiuTudoData() const;
};

class CES_DataCOL : public Calendario::Colecao<CES_Data> {
public:
    // The date "yyyy-mm-dd" with its weekday, week number and week key.
    Result<Elemento> add(const QString &Data, std::shared_ptr<CES_ViaturaCOL> Viaturas = {}, const QString &sKey = {});
    Elemento FindData(const QString &Data) const;
    bool ImprimiuTudo() const;
};

struct CES_Quebras {
    QString DescQuebra;
    QString KeyQuebra;
    std::shared_ptr<CES_DataCOL> Datas = std::make_shared<CES_DataCOL>();
};

class CES_QuebrasCOL : public Calendario::Colecao<CES_Quebras> {
public:
    Result<Elemento> add(const QString &KeyQuebra, const QString &DescQuebra, std::shared_ptr<CES_DataCOL> Datas = {},
                         const QString &sKey = {});
};

namespace Escala {

// The week number of `d` (weeks Monday to Sunday, week 1 by MainMod::RegraPrimeiraSemana of its
// year; a date before week 1 takes its week's number in the previous year's counting).
int numeroSemana(const QDate &d);
// The week key: year, month and week number, each zero-padded ("20240310").
QString chaveSemana(const QDate &d);

// The roster of one month for the establishment `chave`, captioned `descricao`; `dia` gives the
// day object the calendar holds for a date (null for none).
CES_QuebrasCOL preenche(int ano, int mes, const QString &chave, const QString &descricao,
                        const std::function<std::shared_ptr<cPropsDia>(const QString &)> &dia);

// What the page head prints besides the break's caption.
struct Cabecalho {
    QString empresa;   // the open company's name
    QString mes;       // the month's caption ("Março")
    int ano = 0;
    qint32 corBotao = 0xC0C0C0; // the date cells' fill, the window's button face (red in the low byte)
};
inline const QString Titulo = QStringLiteral("Escala de Serviço");

// Draws the roster on a started document (its page-break line set). A cancel in the progress
// window keeps the pages drawn; passes beyond the bound the model allows are an error.
Result<Relatorio::Desenhado> imprime(cPrinter &prt, CES_QuebrasCOL &escala, const Cabecalho &cab);

// The printout through the report run: the window's guard, the destination asked, landscape, the
// page-break line 15 mm above the foot, no audit line.
Relatorio::Fim corre(QObject &janela, const QString &titulo, CES_QuebrasCOL escala, const Cabecalho &cab);

} // namespace Escala
