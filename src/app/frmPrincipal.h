#pragma once
// The main window (WMenu): the company's working area with its menus, status bar, background
// picture and the four timers of the background work. Closing it goes back to the company
// selection, or ends a program that another program started with a login on its command line.
#include "fleetcards/DadosPrincipal.h"
#include "app/Menu.h"
#include "common/JanelaBase.h"
#include "core/Clock.h"
#include "core/Result.h"

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class frmImagemNova;

class frmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    // The refusal to close while the vehicle list is open.
    static inline const QString TextoFecheViaturas =
        QStringLiteral("Feche Todas as Opções Referentes à Ficha das Viaturas e depois feche o programa!");
    static inline const QString TextoVersaoSuperior =
        QStringLiteral("Atenção que a base de dados foi actualizada por uma versão do aplicativo superior à sua !");
    static inline const QString PerguntaActualiza = QStringLiteral("Confirma a Actualização da Base de Dados ?");

    // Work of later folders the window calls: the backup reminder (0 at entry, 1 at exit), the
    // program's own update, and the import of one supplier's fleet-card folder. Unset: nothing.
    struct Servicos {
        std::function<void(int saida)> lembreteSegurancas;
        std::function<void()> actualizaAplicacao;
        // Every supplier's card folder, in code order, at each tick of the timer.
        std::function<void(const QList<DadosPrincipal::PastaFrota> &pastas)> importaPastasFrota;
    };
    static Servicos &servicos();

    explicit frmPrincipal(QWidget *parent = nullptr);
    ~frmPrincipal() override;

    // The one main window: made, loaded and shown when there is none, else brought to the front.
    static frmPrincipal *abre();
    // The main window made first of those that exist; null when none.
    static frmPrincipal *instancia();

    // The load: context, parameters, background, the upgrade entry, the alert check at entry,
    // the entry reminder; the timers start.
    void carrega();
    // The closing sequence, whatever the reason; false when the window must stay.
    bool QueryUnload();
    void LogOff_Click();
    void ActualizaDBase_Click();
    // One menu entry's action through the gate.
    void activa(const Menu::Entrada &e);
    // The window's frame at the top left of its screen's available area (panels left out), no
    // larger than that area, so that the title bar and its close box can be reached.
    void colocaNoEcra();
    // The placement inside the screen a moment after the first show has run.
    bool molduraAcertada() const { return m_molduraAcertada; }

    QAction *accao(const QString &controlo) const { return m_accoes.value(controlo); }
    QMenu *menu(const QString &controlo) const { return m_menus.value(controlo); }
    QMdiArea *area() const { return m_area; }
    frmImagemNova *fundo() const { return m_fundo; }

    QLabel *pnlEmpresa = nullptr, *pnlData = nullptr, *pnlUtilizador = nullptr, *pnlCodEmpresa = nullptr;
    QWidget *picImagem = nullptr;
    QLabel *imgImagemCab = nullptr, *imgImagemROD = nullptr, *imgImagemAssina = nullptr;

    Clock::Temporizador tmrHora;
    Clock::Temporizador tmrVersao;
    Clock::Temporizador tmrEventos;
    Clock::Temporizador tmrFicheirosFrota;

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void acertaMoldura(int tentativas);
    void constroiMenus();
    void paraTemporizadores();
    void tmrHora_Timer();
    void tmrVersao_Timer();
    void tmrEventos_Timer();
    void tmrFicheirosFrota_Timer();
    // A timer's failure (its database not reached, or a read refused) is told once, and no
    // other timer's failure is told after it, until that same step succeeds again: a lost server
    // shows one box, not one per timer and minute.
    enum class Alvo { Configuracao, Empresa, Direito, Eventos, Fornecedores, Versao };
    void falhou(Alvo alvo, const Error &e);
    void ligou(Alvo alvo);

    QMdiArea *m_area = nullptr;
    frmImagemNova *m_fundo = nullptr;
    QHash<QString, QAction *> m_accoes;
    QHash<QString, QMenu *> m_menus;
    std::optional<Alvo> m_falhaContada;
    bool m_carregada = false;
    bool m_colocada = false; // placed inside the screen once its frame was known
    bool m_molduraAcertada = false;
    JanelaBase m_janela;
};
