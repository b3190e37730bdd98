#pragma once
// The lookups of the program's code fields, one method per table, through the one global
// instance `PesquisaTabelas`. Each binds the window's code box and description label(s) to a
// fresh engine (cPesqTabelas) over a connection of its own (Diversos: the caller's), runs it,
// and answers true when the focus must stay in the code box: the code is not in the table (the
// box told the user) or the search dialog was cancelled. When the box ends up blank the label
// shows the caller's default caption ("Todas", "Todos", or nothing in an editor).
//
// A window wires a field with its code row (common/dialogs/CampoCodigo.h): its leave check calls
// the lookup without the list, its "..." button with it. Extra conditions are the program's own text with `?` values.
#include "common/dialogs/Form1.h"
#include "common/data/DadosPesquisa.h"

#include <QString>

class DbConnection;
class QLabel;
class QLineEdit;

class CPesquisaTabelas {
public:
    using Condicao = DadosPesquisa::Condicao;

    bool Cambios(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default);
    bool Fornecedores(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default);
    bool Viaturas(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default,
                  const Condicao &strSQL_AND = {});
    bool Seguros(QLineEdit *txtTEXT, QLabel *lblDescricao, QLabel *lblRamo_, bool blnForBrowse,
                 const QString &strCaption_Default);
    bool Marcas(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default);
    bool Modelos(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default);
    bool Categorias(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default);
    bool CategoriasProfissionais(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default);
    bool Cores(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default);
    bool Combustiveis(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default);
    bool Estabelecimentos(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default);
    bool Departamentos(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default);
    bool Seccoes(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default);
    bool Distritos(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default);
    bool Concelhos(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default);
    bool Freguesias(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default);
    bool EstadosConservacao(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default);
    bool CentrosCusto(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default);
    // With a vehicle code (not blank) only the vehicle's own drivers / service types count.
    bool Condutores(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default,
                    const QString &strViatura = {});
    bool Responsaveis(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default);
    bool Intervencoes(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default);
    bool Tecnicos(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default);
    bool Pecas(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default,
               const Condicao &strSQLAdicional = {});
    bool Itinerarios(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default);
    bool TiposServicos(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default,
                       const QString &strViatura = {});
    // No window passes a vehicle to it: the code restricts nothing.
    bool TiposViaturas(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default,
                       const QString &strViatura = {});
    // The unforeseen-failure box (ErrorBox::Erros).
    void Erros(qint32 lngErroNumero, const QString &strErroDescricao);
    // The business-management product's tables, over the company's link to it.
    bool Fornecedores_WTelvoria(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default);
    bool TiposMovimento_WTelvoria(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse,
                                  const QString &strCaption_Default, const Condicao &strSQL_Adicional = {});
    bool TabIva_WTelvoria(QLineEdit *txtTEXT, QLabel *lblLABEL, QLabel *lblTaxa, bool blnForBrowse,
                          const QString &strCaption_Default, const Condicao &strSQL_Adicional = {});
    // Any table of the database `Conn` is open on (left open): `strTabela` and the columns are
    // checked against that database's catalogue first. `intZeros` > 0 zero-fills, 0 does not,
    // below 0 searches nothing.
    bool Diversos(QLineEdit *txtTEXT, QLabel *lblLABEL, bool blnForBrowse, const QString &strCaption_Default,
                  const QString &strTabela, const QString &strCampo1, const QString &strCampo2, qint16 intZeros,
                  DbConnection &Conn, const Condicao &strWhere_Completo = {});

    // The four organisational-unit lookups of the filter fields (Form1).
    PesquisasUnidades unidades();
};

extern CPesquisaTabelas PesquisaTabelas;
