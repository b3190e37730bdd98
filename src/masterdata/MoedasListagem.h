#pragma once
// "Listagem de Câmbios" (frmImpTabCambios): the currencies with both rates, by code or by
// abbreviation, to the preview or the printer.
#include "common/JanelaBase.h"
#include "core/Money.h"
#include "core/Result.h"

#include <QList>
#include <QWidget>

class cPrinter;
class DbConnection;
class QRadioButton;
class QToolButton;

namespace Moedas {

struct LinhaListagem {
    QString codigo, abreviatura;
    Money valor, valor1; // the rates as four-decimal amounts
};
// The rows in the order asked; read committed, without locks of its own.
Result<QList<LinhaListagem>> linhasListagem(DbConnection &cfg, bool porAbreviatura);
// Draws the listing on a started printer: the page head on every page, the standard footer on
// every page; false when the user cancelled (no footer on that page).
bool desenhaListagem(cPrinter &prt, const QString &titulo, const QList<LinhaListagem> &linhas);

} // namespace Moedas

class frmImpTabCambios : public QWidget {
    Q_OBJECT
public:
    explicit frmImpTabCambios(QWidget *parent = nullptr);

    QRadioButton *optOrderCodigo, *optOrderAbreviatura;
    QToolButton *cmdImprimir, *cmdFechar;

private:
    void imprime();

    JanelaBase m_janela;
};
