/*
 * Records the access-controlled windows in the configuration database by building them one after
 * another, hidden, and letting their frames register themselves. CriaAcessosBase opens the
 * connection and Constroi does the run: it raises the global flag, writes the program row, then
 * walks the fixed list of names and asks the window registry for a maker. The flag must be up
 * before the first window is built, since constructors test it to avoid loading data. A name
 * without a suitable maker is passed over, so the list may name windows that are not registered.
 */
#include "security/CatalogoAcessos.h"

#include "common/EDiv.h"
#include "common/JanelaBase.h"
#include "common/Janelas.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/Acessos.h"
#include "db/Connection.h"
#include "db/Openers.h"
#include "ui/CursorEspera.h"

#include <QHash>
#include <QProgressBar>
#include <QWidget>

namespace CatalogoAcessos {

namespace {

// The bar's maximum is fixed, not the number of windows.
constexpr int MaximoBarra = 130;

// Sets the run flag for the run only, whatever way it ends.
struct EmRegisto {
    // The counter restarts at 1 with each run; the destructor lowers the flag but leaves the
    // counter where the run ended.
    EmRegisto()
    {
        MainMod::RegistaAcessos = true;
        MainMod::ContadorAcessos = 1;
    }
    ~EmRegisto() { MainMod::RegistaAcessos = false; }
};

// Finds the frame among the window's direct children, which works because a JanelaBase member is
// made with its window as parent. The first one found is taken; one nested deeper is not seen, and
// a window without a frame gives null.
JanelaBase *moldura(QWidget &janela)
{
    for (QObject *o : janela.children())
        if (auto *j = dynamic_cast<JanelaBase *>(o)) return j;
    return nullptr;
}

} // namespace

// Built once, at the first call, and shared afterwards. Registering a window is not enough for it
// to be recorded: its name must stand here too, spelt exactly as in the registry, because Constroi
// visits these names and no others.
const QStringList &Janelas()
{
    static const QStringList j{
        QStringLiteral("frmAAResponsavel"), QStringLiteral("frmAnaliseCustos"), QStringLiteral("frmAnaliseCustosDespesas"),
        QStringLiteral("frmAnaliseGlobal"),
        QStringLiteral("frmImpFichasViaturas"), QStringLiteral("frmImpMovAbastecimentos"), QStringLiteral("frmImpMovAcidentes"),
        QStringLiteral("frmImpMovCondutores"), QStringLiteral("frmImpMovInspeccoes"), QStringLiteral("frmImpMovReparacoes"),
        QStringLiteral("frmImpMovResponsaveis"), QStringLiteral("frmImpMovSeguros"), QStringLiteral("frmImpMovTiposServico"),
        QStringLiteral("frmImpMovTrabalhos"), QStringLiteral("frmImpMovTUDO"), QStringLiteral("frmImpMovImobilizacoes"),
        QStringLiteral("frmImpMovContratos"), QStringLiteral("frmImpMovAluguer"), QStringLiteral("frmImpTabCambios"), QStringLiteral("frmImpTabCategorias"),
        QStringLiteral("frmImpTabCentrosCusto"), QStringLiteral("frmImpTabCombustiveis"), QStringLiteral("frmImpTabConcelhos"),
        QStringLiteral("frmImpTabCondutores"), QStringLiteral("frmImpTabCores"), QStringLiteral("frmImpTabDepartamentos"),
        QStringLiteral("frmImpTabDistritos"), QStringLiteral("frmImpTabEstabelecimentos"),
        QStringLiteral("frmImpTabEstadosConservacao"), QStringLiteral("frmImpTabFornecedores"),
        QStringLiteral("frmImpTabFreguesias"), QStringLiteral("frmImpTabIntervencoes"), QStringLiteral("frmImpTabItinerarios"),
        QStringLiteral("frmImpTabMarcas"), QStringLiteral("frmImpTabModelos"), QStringLiteral("frmImpTabPecas"),
        QStringLiteral("frmImpTabResponsaveis"), QStringLiteral("frmImpTabSeccoes"), QStringLiteral("frmImpTabSeguros"),
        QStringLiteral("frmImpTabTecnicos"), QStringLiteral("frmImpTabTiposServicos"), QStringLiteral("frmImpTabTiposViatura"),
        QStringLiteral("frmImpTabViaturas"), QStringLiteral("frmImpComparaItinerarios"),
        QStringLiteral("frmTabEventos_PREVISAO"), QStringLiteral("frmImpPontoEncomenda"), QStringLiteral("frmImpInventario"),
        QStringLiteral("frmLogGeral"), QStringLiteral("frmMovProduto"), QStringLiteral("frmParamGeral"),
        QStringLiteral("frmTabCambios"), QStringLiteral("frmTabCategorias"), QStringLiteral("frmTabCentrosCusto"),
        QStringLiteral("frmTabCombustiveis"), QStringLiteral("frmTabConcelhos"), QStringLiteral("frmTabCondutores"),
        QStringLiteral("frmTabCores"), QStringLiteral("frmTabDepartamentos"), QStringLiteral("frmTabDistritos"),
        QStringLiteral("frmTabEstabelecimentos"), QStringLiteral("frmTabEstadosConservacao"), QStringLiteral("frmTabEventos"),
        QStringLiteral("frmTabFornecedores"), QStringLiteral("frmTabFreguesias"), QStringLiteral("frmTabIntervencoes"),
        QStringLiteral("frmTabItinerarios"), QStringLiteral("frmTabMarcas"), QStringLiteral("frmTabModelos"),
        QStringLiteral("frmTabPecas"), QStringLiteral("frmTabResponsaveis"), QStringLiteral("frmTabSeccoes"),
        QStringLiteral("frmTabSeguros"), QStringLiteral("frmTabTecnicos"), QStringLiteral("frmTabTiposServicos"),
        QStringLiteral("frmTabTiposViatura"), QStringLiteral("frmTabViaturas"), QStringLiteral("frmTabViaturas_Abastecimentos"),
        QStringLiteral("frmTabViaturas_Acidentes"), QStringLiteral("frmTabViaturas_Aquisicao"),
        QStringLiteral("frmTabViaturas_Caracteristicas"), QStringLiteral("frmTabViaturas_Condutores"),
        QStringLiteral("frmTabViaturas_Divisao"), QStringLiteral("frmTabViaturas_EstadoActual"),
        QStringLiteral("frmTabViaturas_Inspeccoes"), QStringLiteral("frmTabViaturas_Localizacao"),
        QStringLiteral("frmTabViaturas_Observacoes"), QStringLiteral("frmTabViaturas_Pecas"),
        QStringLiteral("frmTabViaturas_Reparacores"), QStringLiteral("frmTabViaturas_Responsaveis"),
        QStringLiteral("frmTabViaturas_Seguros"), QStringLiteral("frmTabViaturas_TiposServico"),
        QStringLiteral("frmTabViaturas_Documentos"), QStringLiteral("frmTabViaturas_Aluguer"),
        QStringLiteral("frmTabViaturas_Contratos"), QStringLiteral("frmTabViaturas_Imobilizacoes"),
        QStringLiteral("frmTabViaturas_Licencas"),
        QStringLiteral("frmTabViaturasIns"), QStringLiteral("frmTabEventos_AVISOS"), QStringLiteral("frmTabEventosIns"),
        QStringLiteral("frmImpMovAbastecimentosMeses"), QStringLiteral("frmTabViaturas_TrabalhoINS_AUTO"),
        QStringLiteral("frmFicheirosFrota"), QStringLiteral("frmAlteraPassword"), QStringLiteral("frmImpAquisicoesAbates"),
        QStringLiteral("frmTabCategoriasProf"), QStringLiteral("frmImpTabCategoriasProf"), QStringLiteral("frmImpMovLicencas"),
        QStringLiteral("frmUtilitarios"), QStringLiteral("frmTabViaturas_AbastecimentosINS"),
        QStringLiteral("frmTabViaturas_TrabalhoINS"), QStringLiteral("frmTabViaturas_Trabalho"),
        QStringLiteral("frmImpMovAbastecimentosResumo"),
        QStringLiteral("frmImpMovEventos"), QStringLiteral("frmImpMovAbastecimentosSEM"), QStringLiteral("frmRevisoes"),
        QStringLiteral("frmImpMovRevisoes"), QStringLiteral("frmCalendario"), QStringLiteral("frmTabFeriados"),
        QStringLiteral("frmImpMapaConfViaturas"), QStringLiteral("frmConfiguraComplexPwd"),
        QStringLiteral("frmTransfEmpresas"), QStringLiteral("frmActualizaCampos"),
        QStringLiteral("frmTabCondutoresIns"), QStringLiteral("frmTabCondutoresInsOcoreencias"),
        QStringLiteral("frmTabCambiosIns"), QStringLiteral("frmCambio"), QStringLiteral("frmTabPecasEquivalencias"),
        QStringLiteral("frmTabViaturas_Exporta"),
        QStringLiteral("frmFicheirosFrotaMANUT"), QStringLiteral("frmMovProdutoIns"), QStringLiteral("frmImpExtracto"),
        QStringLiteral("frmTransferDatabase"), QStringLiteral("frmMovProdutoIntegraMovFornece")};
    return j;
}

void defineFabrica(const QString &nome, Fabrica fabrica)
{
    // Before `::` the compiler looks for namespaces and types and skips functions, so this is the
    // window registry and not the function Janelas() above. release() hands the window over as a
    // bare pointer, which whoever calls the maker must own; Constroi puts it straight into a
    // unique_ptr.
    Janelas::registaSoCatalogo(nome, [fabrica](QWidget *) { return fabrica().release(); });
}
// Works on the registry entry itself, with no check that defineFabrica was what put it there.
void removeFabrica(const QString &nome) { Janelas::remove(nome); }

bool temFabrica(const QString &nome)
{
    const Janelas::Registo *r = Janelas::procura(nome);
    // Being registered is not enough: the maker must not be empty and the entry must be marked for
    // the catalogue. Constroi relies on this test when it uses the result of procura without
    // checking it again.
    return r && r->fabrica && r->opcoes.acessos == Janelas::Acessos::NoCatalogo;
}

Result<int> Constroi(DbConnection &cfg, QProgressBar *pgBar)
{
    // Declared first so that it is destroyed last: the flag holds while the windows are built and
    // destroyed, and falls on the early return below as well.
    EmRegisto run;
    // The program row comes before the windows; if it cannot be written, the run ends before the
    // bar is shown or a window is made.
    if (Status s = EDiv.AccCreateAPP(cfg, Acessos::UtilizadorBase, Acessos::EmpresaBase); !s) return s.error();
    CursorEspera espera;
    if (pgBar) {
        pgBar->setMaximum(MaximoBarra);
        pgBar->setValue(1);
        pgBar->setVisible(true);
    }
    int registadas = 0;
    for (const QString &nome : Janelas()) {
        if (temFabrica(nome)) {
            // Made without a parent and owned by this turn of the loop, so a window is destroyed
            // before the next is built.
            const std::unique_ptr<QWidget> janela(Janelas::procura(nome)->fabrica(nullptr));
            JanelaBase *j = janela ? moldura(*janela) : nullptr;
            // A maker that gives null, a window without a frame and a failed registration all end
            // the same way: the window is not counted and the loop goes on.
            if (j && j->registaNoCatalogo(cfg)) ++registadas;
        }
        // Advances for names without a maker too, so it measures the list and not the windows
        // registered. It starts at 1 and stops at the maximum: 120 names would leave it at 121,
        // while from the 129th name on it would stay at 130.
        if (pgBar) pgBar->setValue(qMin(pgBar->value() + 1, MaximoBarra));
    }
    if (pgBar) {
        // Fills whatever a list shorter than the maximum has left, before the bar is hidden.
        pgBar->setValue(MaximoBarra);
        pgBar->setVisible(false);
    }
    return registadas;
}

} // namespace CatalogoAcessos

namespace MainMod {

void CriaAcessosBase(QProgressBar *pgBar)
{
    DbConnection cn;
    if (!AbreConnexaoConfig(cn)) {
        MostraErroConexao();
        return;
    }
    // Only an error that stopped the run is shown. The count of windows registered is dropped, so
    // a window passed over leaves no message here.
    const Result<int> r = CatalogoAcessos::Constroi(cn, pgBar);
    if (!r) Msg::erro(r.error());
}

} // namespace MainMod
