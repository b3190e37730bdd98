#pragma once
// A master-table test on the session fixture (a working login with the company open), with the
// reads and writes the tests of the tables share.
#include "support/Sessao.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "db/CSql.h"
#include "db/Openers.h"
#include "db/Referencias.h"
#include "masterdata/DescricaoTabela.h"
#include "masterdata/frmTabela.h"
#include "masterdata/frmTabelaIns.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSqlQuery>
#include <QTest>
#include <list>
#include <stdexcept>
#include <gtest/gtest.h>

namespace Mestres {

class ComEmpresa : public TestSessao::ComEmpresa {
protected:
    DbConnection &raiz = empresa.cn();   // superuser on the company database
    DbConnection &raizCfg = config.cn(); // superuser on the configuration database

    static void sql(DbConnection &cn, const QString &s, const QVariantList &v = {})
    {
        QSqlQuery q = cn.query();
        const Status st = execBound(q, s, v);
        ASSERT_TRUE(st) << s.toStdString() << ": " << st.error().text.toStdString();
    }

    // A connection to the company as the working user.
    DbConnection ligacao()
    {
        DbConnection cn;
        const Status s = MainMod::LigaGeral(cn);
        EXPECT_TRUE(s.ok()) << s.error().text.toStdString();
        return cn;
    }

    // A row of `d`'s table as another session leaves it; its NumRegisto.
    qint64 linha(const Tabelas::Descricao &d, const QString &codigo, const QString &descricao)
    {
        QSqlQuery q = raiz.query();
        const Status st = execBound(q, QStringLiteral("INSERT INTO %1 (Codigo, Descricao, Utilizador, DataSys) VALUES (?, ?, 'outro', "
                                                      "'2024-01-02 03:04:05') RETURNING NumRegisto").arg(d.tabela),
                                    {codigo, descricao});
        EXPECT_TRUE(st.ok()) << st.error().text.toStdString();
        return q.next() ? q.value(0).toLongLong() : 0;
    }

    QString valor(const QString &s) { return empresa.scalar(s); }
    // The audit entries, in order: module|action|record|caption.
    QStringList auditoria()
    {
        return config.column(QStringLiteral("SELECT concat_ws('|', Modulo, Accao, Conteudo, FormCaption) FROM LogGeral ORDER BY NumRegisto"));
    }
    // A row of the first table `d`'s delete guard looks in, carrying `codigo`.
    void emUso(const Tabelas::Descricao &d, const QString &codigo)
    {
        const Referencias::Entrada *e = Referencias::procura(d.chaveGuarda);
        ASSERT_NE(e, nullptr);
        const Referencias::Referencia &r = e->referencias.first();
        if (r.mostrada.isEmpty() || r.mostrada.compare(r.coluna, Qt::CaseInsensitive) == 0)
            sql(raiz, QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(r.tabela, r.coluna), {codigo});
        else
            sql(raiz, QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, 'V-01')").arg(r.tabela, r.coluna, r.mostrada), {codigo});
    }
    // Blocks the company as an administrator does.
    void bloqueia() { ASSERT_TRUE(Sql.SetReadOnly(raiz, true).ok()); }
};

// The browse window as the program has it: a child in the main window's area.
class ComJanela : public ComEmpresa {
protected:
    QMainWindow principal;
    QMdiArea *area = new QMdiArea;
    QPointer<frmTabela> f;
    QPointer<QMdiSubWindow> sub;

    void SetUp() override
    {
        ComEmpresa::SetUp();
        principal.setCentralWidget(area);
        principal.resize(1100, 800);
        principal.show();
        (void)QTest::qWaitForWindowActive(&principal);
    }
    void TearDown() override
    {
        delete sub.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    frmTabela *abre(const Tabelas::Descricao &d)
    {
        f = new frmTabela(d);
        f->setAttribute(Qt::WA_DeleteOnClose);
        sub = area->addSubWindow(f);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        area->setActiveSubWindow(sub);
        QApplication::processEvents();
        return f;
    }
    // The editor after a click on `botao`, active.
    frmTabelaIns *editor(QAbstractButton *botao)
    {
        botao->click();
        frmTabelaIns *e = f->editor();
        if (!e) return nullptr;
        // Offscreen, the area's own activation comes after the editor's: ask again, as a window manager does.
        QApplication::processEvents();
        e->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(e));
        return e;
    }
};

// The tables as test parameters, named by their browse window.
inline std::string nomeDe(const ::testing::TestParamInfo<const Tabelas::Descricao *> &p) { return p.param->janela.toStdString(); }
// `d` with the plain record editor in place of a record of its own (a copy kept for the run).
inline const Tabelas::Descricao *comEditorSimples(const Tabelas::Descricao &d)
{
    static std::list<Tabelas::Descricao> copias;
    copias.push_back(d);
    copias.back().abreEditor = nullptr;
    return &copias.back();
}
// The tables of the family's record editor (a table with an editor of its own has tests of its own).
inline std::vector<const Tabelas::Descricao *> familia()
{
    std::vector<const Tabelas::Descricao *> v;
    for (const Tabelas::Descricao &d : Tabelas::descricoes())
        if (!d.abreEditor) v.push_back(&d);
    return v;
}
// The frame's behaviours run on tables that differ, not on every table: code and description
// alone, a further list column with an amount and a lookup under a condition, and saves that log
// a caption of their own while deletes log the browse window's. Each table's own properties are
// checked cheaply, every table in one case (DescriptionsTest).
inline std::vector<const Tabelas::Descricao *> representantes()
{
    std::vector<const Tabelas::Descricao *> v;
    for (const char *janela : {"frmTabMarcas", "frmTabCombustiveis", "frmTabItinerarios"}) {
        const Tabelas::Descricao *d = Tabelas::procura(QString::fromLatin1(janela));
        if (!d) throw std::logic_error(janela);
        v.push_back(d);
    }
    return v;
}

} // namespace Mestres
