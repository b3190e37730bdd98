#include "core/MainMod.h"

#include <cstdlib>

namespace MainMod {

QString Servidor, UID, PWD;
bool AutenticacaoWindows = false;
QString VersaoSQL;

QString Utilizador, Password, UtilizadorActivo, LoginArgumento;

QString CodEmpresa, BaseDadosEmpresa, EmpresaSeleccionada, DescEmpresa;

QString AnoAberto, MesAberto;
qint32 CasasDec = 0;
qint32 CasasDecPrecos = 0;
qint16 EventosMinutos = 0;
QString Cambio, CambioEuro, MostraFiltrosCab;
QString CambioAplicar;
qint16 ImpImgCab = 0;
qint16 ImpImgRod = 0;
bool ContinuaAdicionar = false;
qint16 ControlaNumObra = 0;
QImage ImagemCab, ImagemROD, ImagemAssina;

QString NomeEntidade;
QList<UnidadeCambio> UnidadesCambio{UnidadeCambio{}};

QString SeparadorDecimal, SeparadorMilhares, Agrupamento, FormatoData, SeparadorData,
    SeparadorDataLido, SeparadorHoras;

QString ListaAnos;

QString ServidorSMTP, ServidorFTP, FtpUser, FtpPwd, FtpPath;

qint16 Pwd_CompMin = 0, Pwd_NumMai = 0, Pwd_NumMin = 0, Pwd_NumNum = 0, Pwd_NumEsp = 0;

qint32 ErroNumero = 0;
QString ErroDescricao;
bool RegistaAcessos = false;
qint32 ContadorAcessos = 0;
bool TransaccaoActiva = false;
qint16 AlertaResposta = 0;
bool LvwOpcao = false;
qint16 ContadorEventos = 0;

namespace {
ExitHandler g_exit;
}

void LimpaValoresEmpresa()
{
    AnoAberto.clear();
    MesAberto.clear();
    CasasDec = 0;
    CasasDecPrecos = 0;
    EventosMinutos = 0;
    Cambio.clear();
    CambioEuro.clear();
    CambioAplicar.clear();
    MostraFiltrosCab.clear();
    ImpImgCab = 0;
    ImpImgRod = 0;
    ContinuaAdicionar = false;
    ControlaNumObra = 0;
    ImagemCab = QImage();
    ImagemROD = QImage();
    ImagemAssina = QImage();
    NomeEntidade.clear();
}

void SeleccionaEmpresa(const QString &codigo, const QString &nomeLista)
{
    LimpaValoresEmpresa();
    BaseDadosEmpresa = ProductPrefix + codigo;
    CodEmpresa = codigo;
    EmpresaSeleccionada = nomeLista;
}

void LimpaContexto()
{
    Servidor.clear(); UID.clear(); PWD.clear();
    AutenticacaoWindows = false;
    VersaoSQL.clear();
    Utilizador.clear(); Password.clear(); UtilizadorActivo.clear(); LoginArgumento.clear();
    CodEmpresa.clear(); BaseDadosEmpresa.clear(); EmpresaSeleccionada.clear(); DescEmpresa.clear();
    LimpaValoresEmpresa();
    UnidadesCambio = {UnidadeCambio{}};
    ListaAnos.clear();
    ServidorSMTP.clear(); ServidorFTP.clear(); FtpUser.clear(); FtpPwd.clear(); FtpPath.clear();
    Pwd_CompMin = Pwd_NumMai = Pwd_NumMin = Pwd_NumNum = Pwd_NumEsp = 0;
    ErroNumero = 0;
    ErroDescricao.clear();
    RegistaAcessos = false;
    ContadorAcessos = 0;
    TransaccaoActiva = false;
    AlertaResposta = 0;
    ContadorEventos = 0;
}

void setExitHandler(ExitHandler handler) { g_exit = std::move(handler); }

void TerminaPrograma(int code)
{
    if (g_exit) g_exit(code);
    std::quick_exit(code);
}

} // namespace MainMod
