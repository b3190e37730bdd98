#pragma once
// The record's section panels opened through its dispatch as a working user: the panels of this
// folder registered, the others recording stand-ins, every panel closed at the end.
#include "vehicle/JanelasViatura.h"

#include "support/Wait.h"
#include "vehicle/Seccoes.h"
#include "vehicle/windows/PaineisViatura.h"
#include "vehicle/windows/PainelSeccao.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

class PaineisDaFicha : public JanelasViatura {
protected:
    PaineisDaFicha() : JanelasViatura("pdf") {}
    frmTabViaturasIns *rec = nullptr;

    void SetUp() override
    {
        JanelasViatura::SetUp();
        for (const Seccoes::Painel &p : Seccoes::paineis())
            Seccoes::regista(p.janela, [](QWidget *, const QString &, const QString &) {});
        Viaturas::registaPaineis();
    }
    void TearDown() override
    {
        for (const Seccoes::Painel &p : Seccoes::paineis()) {
            delete PainelSeccao::aberto(p.janela);
            Seccoes::remove(p.janela);
        }
        JanelasViatura::TearDown();
    }
    // The panel named `nome` of the tree's node `indice` (from 0), opened by the record of `n` in `modo`.
    PainelSeccao *abreNo(qint64 n, int indice, const QString &nome, const char *modo = "A")
    {
        if (!rec) {
            auto *lista = frmTabViaturas::aberta();
            if (!lista) {
                lista = new frmTabViaturas;
                lista->show();
            }
            QString m = u(modo);
            rec = frmTabViaturasIns::ShowIns(lista, &lista->lista(), m, n);
            if (!rec) return nullptr;
        }
        int k = 0;
        for (QTreeWidgetItemIterator it(rec->trvMenu); *it; ++it, ++k)
            if (k == indice) rec->trvMenu->setCurrentItem(*it);
        rec->cmdCarregarDados->click();
        PainelSeccao *p = PainelSeccao::aberto(nome);
        if (p) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(p->window()));
        }
        return p;
    }
    template <class T>
    T *abre(qint64 n, int indice, const char *modo = "A")
    {
        return dynamic_cast<T *>(abreNo(n, indice, T::Nome, modo));
    }
    QString mostrado() const { return messages.texts().join(u("; ")); }
    QStringList coluna(const QString &sql) { return TestDb::column(emp, sql); }
};
