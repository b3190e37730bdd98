#pragma once
// The logged-in user's context: one set of process-wide values, read directly by every
// subsystem. Filled at start-up, login, company selection and main window load.
#include "core/Money.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <functional>

namespace MainMod {

// The configuration database (tests point it at a database of their own) and the prefix of
// every company database.
inline QString ConfigDatabase = QStringLiteral("MarvolenConfig");
inline const QString ProductPrefix = QStringLiteral("Marvolen");
// First part of every access key and the application name of the per-user settings.
inline const QString ProgramName = QStringLiteral("WMarvolen");

// Server and authentication
extern QString Servidor;
extern QString UID;
extern QString PWD;
extern bool AutenticacaoWindows;
extern QString VersaoSQL; // kept for display only: it has no meaning on PostgreSQL

// User
extern QString Utilizador;
extern QString Password;
extern QString UtilizadorActivo;
extern QString LoginArgumento;

// Company
extern QString CodEmpresa;
extern QString BaseDadosEmpresa;
extern QString EmpresaSeleccionada;
extern QString DescEmpresa;

// General parameters of the company
extern QString AnoAberto;
extern QString MesAberto;
extern qint32 CasasDec;
extern qint32 CasasDecPrecos;
extern qint16 EventosMinutos;
extern QString Cambio;
extern QString CambioEuro;
// The currency last confirmed in the currency chooser ("Moeda a aplicar"); empty until then.
extern QString CambioAplicar;
extern QString MostraFiltrosCab;
extern qint16 ImpImgCab;
extern qint16 ImpImgRod;
extern bool ContinuaAdicionar;
extern qint16 ControlaNumObra;
// The company's listing pictures (header, footer, signature); null when none.
extern QImage ImagemCab;
extern QImage ImagemROD;
extern QImage ImagemAssina;

// Processing entity
extern QString NomeEntidade;

struct UnidadeCambio {
    QString Codigo, UnidadeSingular, UnidadePlural, SubMultiploSingular, SubMultiploPlural;
};
extern QList<UnidadeCambio> UnidadesCambio;

// Regional conventions, the program's own (the system's settings are never written).
extern QString SeparadorDecimal;
extern QString SeparadorMilhares;
extern QString Agrupamento;
extern QString FormatoData;
extern QString SeparadorData;
extern QString SeparadorDataLido;
extern QString SeparadorHoras;

// Start-up value
extern QString ListaAnos;

// Mail and FTP settings for company archives
extern QString ServidorSMTP;
extern QString ServidorFTP;
extern QString FtpUser;
extern QString FtpPwd;
extern QString FtpPath;

// Password rules
extern qint16 Pwd_CompMin, Pwd_NumMai, Pwd_NumMin, Pwd_NumNum, Pwd_NumEsp;

// Working flags and last error
extern qint32 ErroNumero;
extern QString ErroDescricao;
extern bool RegistaAcessos;
extern qint32 ContadorAcessos;
extern bool TransaccaoActiva;
extern qint16 AlertaResposta;
extern bool LvwOpcao;
// The events timer's allowed ticks since its last alert check; kept while the program runs.
extern qint16 ContadorEventos;

// Puts every company-derived value back to its start value, so that a company never shows
// the values of the one opened before it.
void LimpaValoresEmpresa();

// Company selection: clears the open year and month, resets the company-derived values and
// names the chosen company.
void SeleccionaEmpresa(const QString &codigo, const QString &nomeLista);

// Puts the whole context back to its start (tests, log off of a command-line start).
void LimpaContexto();

// Ends the program at once, without closing handlers. Tests replace it.
using ExitHandler = std::function<void(int code)>;
void setExitHandler(ExitHandler handler);
[[noreturn]] void TerminaPrograma(int code = 0);

} // namespace MainMod
