#pragma once
// The record's "Documentos / Ficheiros" section: the files kept whole with the vehicle, oldest
// file date first; each action (add, view, export, delete) takes effect at once, so the panel
// has no "&Gravar". Mode "V" leaves viewing and exporting.
#include "vehicle/windows/PainelSeccao.h"

class ListView;

class frmTabViaturas_Documentos : public PainelSeccao {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_Documentos");
    // The owner kind of a vehicle's documents.
    static inline const QString Tabela = QStringLiteral("VIATURA");
    // The code before the mode, as the record calls it.
    static void ShowIns(QWidget *pai, const QString &codigo, const QString &modo)
    {
        PainelSeccao::mostra<frmTabViaturas_Documentos>(pai, modo, codigo);
    }
    frmTabViaturas_Documentos();

    // Fills the list again from the database.
    Status CarregarLista(DbConnection &cn);

    void AdicionarDoc();
    void ConsultarDoc();
    void ExportarDoc();
    void EliminarDoc();

    ListView *lvwDocumentos = nullptr;
    QPushButton *cmdAddDoc = nullptr;
    QPushButton *cmdSeeDoc = nullptr;
    QPushButton *cmdExportDoc = nullptr;
    QPushButton *cmdDelDoc = nullptr;

protected:
    Status carrega(DbConnection &cn) override;

private:
    // The selected row's document number, 0 for none.
    qint64 seleccionado(int &linha) const;
    bool pode(QPushButton *botao, bool empresaBloqueada);
};
