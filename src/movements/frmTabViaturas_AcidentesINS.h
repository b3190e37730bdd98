#pragma once
// "Manutenção de Registos": one accident or occurrence of a vehicle added, altered or (from the
// calendar's day window) viewed: driver, date and hour, repair cost, kind, ten texts, a photo and
// attached documents; the row is updated in place (it keeps its NumRegisto), with its photo and
// documents in the same transaction. Mode "V" shows it read-only.
#include "movements/AnexosEditor.h"
#include "movements/OrigemCalendario.h"

#include <memory>

class Edatas;
class JanelaDia;
class ListView;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class Valor;

class frmTabViaturas_AcidentesINS : public EditorDoDia {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_AcidentesINS");
    static inline const QString Titulo = QStringLiteral("Manutenção de Registos");
    static inline const QString ColunasDocumentos =
        QStringLiteral("Nº Registo,0/Nome do Documento,2300/Data do Documento,1200/Caminho do Documento,4500/Accção,500/");
    // The day window's type of an accident.
    static constexpr qint16 TipoDia = 2;

    explicit frmTabViaturas_AcidentesINS(QWidget *parent = nullptr);
    ~frmTabViaturas_AcidentesINS() override;

    // The calendar's opening: the vehicle, the day ("yyyy-mm-dd", fixed in mode "N") and the day
    // window that receives the saved row.
    static JanelaEditor::Resultado ShowIns(QWidget *parent, const QString &modo, const QString &viatura, qint64 numRegisto,
                                           JanelaDia *dia, const QString &dataDoDia);

    QTabWidget *tabPagina, *tabFolhas;
    QLineEdit *txtCondutor, *txtHora;
    QPushButton *cmdCondutor;
    QLabel *lblCondutor, *lblDescViatura;
    Edatas *edatData;
    Valor *evalDespesas;
    QRadioButton *optAcidente, *optOcorrencia;
    QPlainTextEdit *txtZona, *txtDescricao, *txtDanos, *txtTerceirosIdentificacao, *txtTerceirosDanos, *txtSeguradoras,
        *txtDanosCorporais, *txtTestemunha, *txtOutrasIndicacoes, *txtCulpaAtribuida;
    QPushButton *cmdGravar, *cmdCancelar;
    QLabel *imgImagem;
    QPushButton *cmdAdicionar, *cmdLimpaImagem;
    ListView *lvwDocumentos;
    QPushButton *cmdAddDoc, *cmdSeeDoc, *cmdExportDoc, *cmdDelDoc;

    void AdicionarDocumento();
    void EliminarDocumento();
    void ConsultarDocumento();
    void ExportarDocumento();

protected:
    Status prepara() override;
    Status verifica() override;
    Status grava() override;

private:
    void ajustaFoto();
    // The texts and the column each is kept in.
    QList<std::pair<QPlainTextEdit *, QString>> textos() const;

    std::unique_ptr<FotoEditor> m_foto;
    QList<::Documento> m_digitalizados; // scanned pages, kept until the editor goes
};
