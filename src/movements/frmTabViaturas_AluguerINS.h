#pragma once
// "Manutenção de Registos": one rental or loan of a vehicle added or altered, on two pages
// (delivery with the two entities' identity data; requisition, work, procedure and return),
// saved by replacing its row with the previous rental's return reading filled in; "E&vento"
// makes a linked event.
#include "movements/EditorMovimento.h"

class Edatas;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class Valor;

class frmTabViaturas_AluguerINS : public EditorMovimento {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_AluguerINS");
    static inline const QString Titulo = QStringLiteral("Manutenção de Registos");
    static inline const QString Assunto = QStringLiteral("Entrada da Viatura (Aluguer)");
    // The four texts kept for the next rental, for every user of the company.
    static const QStringList &Lembrados();

    explicit frmTabViaturas_AluguerINS(QWidget *parent = nullptr);

    // Opens modally (defineOrigem, defineRegisto first) and, saved or cancelled, asks whether a
    // revision of the vehicle is due.
    JanelaEditor::Resultado ShowIns();

    QTabWidget *tabPagina, *ssTabEntidade;
    QFrame *fraPagEntidade[2];
    // "Início ( &1 )"
    Edatas *edatDataSaida;
    QLineEdit *txtHoraSaida, *txtNumProcesso, *txtLocalEntrega, *txtResponsavel, *txtCombustivelEntrega;
    QPushButton *cmdNumProcesso, *cmdResponsavel, *cmdEvento, *cmdGravar, *cmdCancelar;
    Valor *evalValor, *evalKmSaida;
    QPlainTextEdit *txtObservacao;
    QLabel *lblResponsavel, *lblUnidadeSaida;
    // The two entity pages: [0] the main entity, [1] the other one ("Ent2_").
    struct PaginaEntidade {
        QComboBox *cmbEntidade;
        QLineEdit *txtMorada, *txtLocalidade, *txtCartCid, *txtCartaCond;
        QPlainTextEdit *txtContactos;
        Edatas *edatCartCidEmi, *edatCartCidNasce, *edatCartaCondEmi, *edatCartaCondVal;
    } entidades[2];
    QComboBox *&cmbEntidade = entidades[0].cmbEntidade;
    QComboBox *&cmbEnt2_Entidade = entidades[1].cmbEntidade;
    // "Fim ( &2 )"
    QLineEdit *txtRequisaoNumero, *txtRequisicaoDepartamento, *txtViatRepara, *txtDuracaoQuantidade, *txtProcedimentoNumero,
        *txtHoraEntrada, *txtLocalDevolucao, *txtCombustivelDevolucao;
    QPushButton *cmdRequisicaoDepartamento;
    QLabel *lblRequisicaoDepartamento, *lblUnidadeEntrada, *lblUnidadeTotal;
    Edatas *edatRequisicaoData, *edatObraDataInicial, *edatProcedimentoData, *edatDataEntrada;
    QComboBox *cmbSeccaoRepara, *cmbObraDescricao, *cmbDuracao, *cmbProcedimentoDescricao, *cmbContabilizacao;
    QCheckBox *chkComCondutor, *chkComCombustivel, *chkViaturaEntregue;
    QPlainTextEdit *txtObservacaoEntrada;
    Valor *evalKmEntrada, *evalNumKilometros, *evalNumKilometrosAnterior;

    // The field reactions, as the user's moves run them.
    void DataDaDuracao();
    void QuantidadeDaDuracao();
    void EntidadeDaUltima(int pagina);
    void ProximoProcesso();
    void FormataProcesso();
    void InicioDaObra();
    void Distancia();
    void Evento();

protected:
    Status prepara() override;
    Status verifica() override;
    Status grava() override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    Status mostra(const Linha &l);
    Result<Linha> linha() const;
    // The page of `campo` to the front, then the focus refusal.
    Status recusaNaPagina(int pagina, QWidget *campo, const QString &texto = QString());
};
