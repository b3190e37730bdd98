#pragma once
// The history panel of a vehicle's movement section, on the section-panel frame (header, the
// record window kept disabled, the steps to the neighbouring sections, the keys): the list of
// the vehicle's movements of one kind, last row selected, and "&Adicionar", "A&lterar" and
// "&Eliminar" behind their access keys (blocked company included), disabled in mode "V"; a double
// click is "A&lterar". A section adds its columns, its rows, its editor and its delete:
//
//     class frmTabViaturas_Trabalho : public PainelMovimento {
//         QString colunas(const QString &unidade) const override;    // Tavik.Cria_lvwLISTA's string
//         Status enche(DbConnection &cn) override;                   // its query, one row each
//         bool abreEditor(const QString &modo, qint64 n) override;  // true: something was saved
//         Result<DadosMovimentos::Resultado> elimina(DbConnection &, qint64, const DadosMovimentos::Auditoria &) override;
//     };
#include "movements/data/DadosMovimentos.h"
#include "movements/EditorMovimento.h"
#include "vehicle/windows/PainelSeccao.h"

class ListView;

class PainelMovimento : public PainelSeccao {
    Q_OBJECT
public:
    ListView *lvwTabela = nullptr;
    QPushButton *cmdAdicionar = nullptr;
    QPushButton *cmdAlterar = nullptr;
    QPushButton *cmdEliminar = nullptr;
    // Room for a section's print button, left of "&Fechar".
    static constexpr int XImprimir = 6480;

    // The list again from the database; false after a failure was told.
    bool CarregarLista();
    void Adicionar();
    void Alterar();
    void Eliminar();
    // The selected row's NumRegisto, 0 for none.
    qint64 seleccionado() const;
    // What the editors take from the panel: the vehicle (from the header), header and caption.
    OrigemMovimento origem() const;

protected:
    PainelMovimento(const QString &nome, const QString &titulo);

    // The list's column declaration, given the vehicle's counting unit.
    virtual QString colunas(const QString &unidade) const = 0;
    // The rows of the vehicle `viatura` added to lvwTabela in order.
    virtual Status enche(DbConnection &cn, const QString &viatura) = 0;
    // Opens the section's editor; the list is reloaded when it returns.
    virtual void abreEditor(const QString &modo, qint64 numRegisto) = 0;
    virtual Result<DadosMovimentos::Resultado> elimina(DbConnection &cn, qint64 numRegisto,
                                                      const DadosMovimentos::Auditoria &auditoria) = 0;
    // Whether the selected row may be altered here (told when not).
    virtual bool podeAlterar(int) { return true; }

    Status carrega(DbConnection &cn) override;

private:
    Status enche(DbConnection &cn);
};
