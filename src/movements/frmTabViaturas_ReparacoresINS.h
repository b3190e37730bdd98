#pragma once
// "Manutenção de Registos": one repair of a vehicle, its four tabs (general data, lines,
// photograph, documents), saved whole in one transaction: header, lines by their marks with the
// stock exits of an internal repair, documents and photo. An alteration runs on the repair's
// in-use lease, which the editor keeps until it closes; closing (saved or not) frees it and,
// unless the run failed, checks for a due revision.
#include "common/dialogs/frmDocumentos.h"
#include "movements/AnexosEditor.h"
#include "movements/data/DadosReparacoes.h"
#include "movements/EditorMovimento.h"

#include <functional>

class CListViewManager;
class Edatas;
class ListView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class Valor;

class frmTabViaturas_ReparacoresINS : public EditorMovimento {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_ReparacoresINS");
    static inline const QString Titulo = QStringLiteral("Manutenção de Registos");
    static inline const QString TextoNaoGravou = QStringLiteral("ATENÇÃO! Não gravou qualquer informação!");
    static inline const QString TextoDocumentoNaoEncontrado = QStringLiteral("Documento não Encontrado!");
    static inline const QString TextoActualizandoHistorico =
        QStringLiteral("Actualizando Histórico de Produtos.  Aguarde Por Favor...");
    static inline const QString ColunasDocumentos =
        QStringLiteral("Nº Registo,0/Nome do Documento,2300/Data do Documento,1200/Caminho do Documento,4500/Acção,500,C/");

    explicit frmTabViaturas_ReparacoresINS(QWidget *parent = nullptr);
    ~frmTabViaturas_ReparacoresINS() override;

    // Mode "A": the lease the panel took; the editor reads and saves on its connection.
    void defineArrendamento(DadosReparacoes::Arrendamento a) { m_arrendamento = std::move(a); }
    // The whole run: the editor shown modally, the save, then the closing steps.
    enum class Fim { Gravado, Cancelado, Falhou };
    Fim ShowIns();

    // The line editor's interface to the lines list.
    CListViewManager *linhas() const { return m_linhas; }
    Money leituraActual() const;

    QTabWidget *tabPagina;
    QLineEdit *txtFornecedor, *txtCondutor, *txtNumeroObra, *txtHoraINI, *txtHoraFIM;
    QPushButton *cmdFornecedor, *cmdCondutor, *cmdProximaObra;
    QLabel *lblFornecedor, *lblCondutor, *lblUnidadeContagem;
    Edatas *edatDataInicio, *edatDataFim;
    Valor *evalNumKilometros, *evalDespesasMaterial, *evalDespesasServicos;
    QPlainTextEdit *txtDescricao;
    QCheckBox *chkInterna;
    QPushButton *cmdEvento, *cmdGravar, *cmdFechar;
    ListView *lvwMovPecas;
    QPushButton *cmdPecas_ADD, *cmdPecas_ALT, *cmdPecas_DEL;
    QLabel *imgImagem;
    QPushButton *cmdAdicionar, *cmdLimpaImagem;
    ListView *lvwDocumentos;
    QPushButton *cmdAddDoc, *cmdSeeDoc, *cmdDelDoc, *cmdExportDoc;

    Status calcularTotalizadores();
    // The supplier's leave check: its lookup, then (per-supplier numbering) the proposal.
    bool validaFornecedor();
    void ProximaObra();
    void Evento();
    void Fechar();
    void PecasAdicionar();
    void PecasAlterar();
    void PecasEliminar();
    void AdicionarImagem();
    void LimpaImagem();
    void AdicionarDocumento();
    void EliminarDocumento();
    void ConsultarDocumento();
    void ExportarDocumento();

    // Tests inject a failure into the save's insertion pass.
    void definePassoGravacao(std::function<Status(int)> p) { m_passo = std::move(p); }

protected:
    Status prepara() override;
    Status verifica() override;
    Status grava() override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    DbConnection *ligacao(DbConnection &propria);
    void ajustaFoto();
    QList<DadosReparacoes::Linha> linhasDoEcra() const;
    DadosReparacoes::Reparacao doEcra() const;

    DadosReparacoes::Arrendamento m_arrendamento;
    CListViewManager *m_linhas = nullptr;
    QString m_chave, m_identifica;
    std::unique_ptr<FotoEditor> m_foto;
    bool m_interna = true;
    bool m_falhou = false;
    QList<::Documento> m_digitalizados; // scanned pages, kept until the editor goes
    std::function<Status(int)> m_passo;
};
