#pragma once
// Acting on the record search dialog once it is up and its listing done (never in the middle of
// one); a dialog the action leaves open fails the test instead of hanging the run.
#include "common/lookups/frmWPesq.h"
#include "support/EmpresaAberta.h"
#include "support/Text.h"
#include "ui/ListView.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace Pesquisa {

// The lookup's hint, shown where a code field has no match.
inline const QString Dica = u("Use '\\' ou '/' no Campo para Pesquisar!");

inline void quandoPronto(std::function<void(frmWPesq *)> act, bool *acted = nullptr)
{
    auto tenta = std::make_shared<std::function<void(int)>>();
    *tenta = [act, acted, tenta](int vezes) {
        frmWPesq *d = frmWPesq::carregado() ? frmWPesq::instancia() : nullptr;
        if (!d || !d->isVisible() || d->aListar()) {
            if (vezes > 0) QTimer::singleShot(10, [tenta, vezes] { (*tenta)(vezes - 1); });
            return;
        }
        if (acted) *acted = true;
        act(d);
        QPointer<frmWPesq> aberto(d);
        QTimer::singleShot(3000, [aberto] {
            if (!aberto || !aberto->isVisible()) return;
            ADD_FAILURE() << "the search dialog stayed open";
            aberto->reject();
        });
    };
    QTimer::singleShot(0, [tenta] { (*tenta)(300); });
}

// The texts of column `c` of every row of the dialog's list.
inline QStringList coluna(frmWPesq *d, int c)
{
    QStringList out;
    for (int i = 0; i < d->lvwTabela->rowCount(); ++i) out << d->lvwTabela->rows()->text(i, c);
    return out;
}

inline QStringList cabecalhos(frmWPesq *d)
{
    QStringList out;
    for (int i = 0; i < d->lvwTabela->headerCount(); ++i) out << d->lvwTabela->rows()->headerText(i);
    return out;
}

// An open company and a shown window with a code box, a second box and two labels.
class ComCampo : public EmpresaAberta {
protected:
    explicit ComCampo(const char *prefixo) : EmpresaAberta(prefixo) {}
    void SetUp() override
    {
        EmpresaAberta::SetUp();
        janela.resize(400, 200);
        txt->setObjectName(u("txtCodigo"));
        outro->move(0, 40);
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        txt->setFocus();
    }

    QWidget janela;
    QLineEdit *txt = new QLineEdit(&janela);
    QLineEdit *outro = new QLineEdit(&janela);
    QLabel *lbl = new QLabel(u("antes"), &janela);
    QLabel *lbl2 = new QLabel(&janela);
};

} // namespace Pesquisa
