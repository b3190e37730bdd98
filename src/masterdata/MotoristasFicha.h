#pragma once
// The driver record (frmTabCondutoresIns): one driver of the drivers' browse window, with its
// licence, notes, occurrence history, password, fuel cards and photo, on four tabs; saved in
// one transaction with its photo and occurrences, and printed as a one-page sheet.
#include "common/JanelaEditor.h"
#include "masterdata/data/MotoristasDados.h"

#include <QPointer>
#include <QByteArray>

class CListViewManager;
class DbConnection;
class Edatas;
class ListView;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

class frmTabCondutoresIns : public JanelaEditor {
    Q_OBJECT
public:
    explicit frmTabCondutoresIns(CListViewManager *lista, QWidget *parent = nullptr);
    ~frmTabCondutoresIns() override;

    // Closes a driver record still open, locks `pai` and shows the record over it, modeless.
    // Returns at once (null when it did not open: told).
    static frmTabCondutoresIns *ShowIns(QWidget *pai, CListViewManager *lista, const QString &modo, qint64 numRegisto);

    // The picture shown, as stored or picked (empty for none), and the picked file.
    const QByteArray &bytesFoto() const { return m_foto; }
    const QString &caminhoFoto() const { return m_caminhoFoto; }
    bool passwordEscrita() const { return m_passwordEscrita; }

    QLineEdit *txtCodigo, *txtDescricao, *txtMorada, *txtLocalidade, *txtCodigoPostal, *txtEmail, *txtTelefones;
    Edatas *edatDataNascimento;
    QLineEdit *txtCategoriaProfis;
    QToolButton *cmdCategoriaProfis;
    QLabel *lblCategoriaProfis;
    QToolButton *cmdProximoCodigo;
    QTabWidget *tabCarta;
    QLineEdit *txtCartaNumero;
    Edatas *edatCartaDataValidade;
    QLineEdit *txtCartaLocalidade, *txtCartaEmitidaEm;
    QListWidget *lstCategorias;
    QPlainTextEdit *txtCartaObservacao;
    ListView *lvwOcorrencia;
    QToolButton *cmdOcorrencia_Adic, *cmdOcorrencia_Alt, *cmdOcorrencia_Elim;
    QLineEdit *txtPassword;
    QToolButton *cmdVerPassword;
    QLineEdit *txtNumCartaoRepsol, *txtIDCondutorRepsol, *txtNumCartaoGalp, *txtIDCondutorGalp;
    QLabel *imgImagem;
    QToolButton *cmdAdicionar, *cmdLimpaImagem, *cmdImprimirDados, *cmdGravar, *cmdCancelar;

protected:
    Status prepara() override;
    Status grava() override;
    void novoRegisto() override;

private:
    void proximoCodigo();
    void propoe(DbConnection &cn);
    void escolheFoto();
    void mostraFoto(const QByteArray &bytes);
    void ocorrencia(const QString &accao);
    void eliminaOcorrencia();
    void ordenaOcorrencias();
    void imprime();
    QStringList categoriasMarcadas() const;
    // The categories' list as `categorias` (TabCategorias in code order), the codes `marcadas` ticked.
    void mostraCategorias(const QList<Condutores::Categoria> &categorias, const QStringList &marcadas);
    void releCategorias();

    QPointer<CListViewManager> m_lista;
    QByteArray m_foto;
    QString m_caminhoFoto;
    bool m_passwordEscrita = false;
    bool m_aCarregar = false;
};
