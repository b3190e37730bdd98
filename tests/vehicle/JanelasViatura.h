#pragma once
// The vehicle windows as a working user sees them on an open company: vehicles to list, the
// audit lines written, and the windows closed at the end of each test. `emp` and `cfg` are the
// superuser's connections that set up and inspect the two databases.
#include "common/dialogs/Modal.h"
#include "core/MainMod.h"
#include "core/Money.h"
#include "db/Connection.h"
#include "support/Sessao.h"
#include "support/Shots.h"
#include "support/Text.h"
#include "ui/ListView.h"
#include "vehicle/windows/frmTabViaturas.h"
#include "vehicle/windows/frmTabViaturasIns.h"
#include "support/Montantes.h"

#include <QApplication>
#include <QItemSelectionModel>

// A window a test saw opened: its name and the two values it was given.
struct Aberto {
    QString janela, primeiro, segundo;
    bool operator==(const Aberto &) const = default;
};

class JanelasViatura : public TestSessao::ComEmpresa {
protected:
    explicit JanelasViatura(const char *) {}
    DbConnection &emp = empresa.cn();
    DbConnection &cfg = config.cn();

    void TearDown() override
    {
        if (frmTabViaturasIns *r = frmTabViaturasIns::aberta()) delete r;
        if (frmTabViaturas *l = frmTabViaturas::aberta()) delete l;
        QApplication::processEvents();
        TestSessao::ComEmpresa::TearDown();
    }
    static void sql(DbConnection &cn, const QString &s, const QVariantList &v = {})
    {
        QSqlQuery q = cn.query();
        const Status st = execBound(q, s, v);
        ASSERT_TRUE(st) << s.toStdString() << ": " << st.error().text.toStdString();
    }

    qint64 viatura(const QString &codigo, const QString &descricao = QStringLiteral("Carrinha"), const QString &tipoAbate = {})
    {
        sql(emp, QStringLiteral("INSERT INTO TabViaturas (Codigo, Descricao, Matricula, TipoAbate, UnidadeContagem) "
                                "VALUES (?, ?, ?, ?, 'Km')"),
            {codigo, descricao, QStringLiteral("AA-") + codigo, tipoAbate});
        return TestDb::scalar(emp, QStringLiteral("SELECT NumRegisto FROM TabViaturas WHERE Codigo = '%1'").arg(codigo)).toLongLong();
    }
    // Module|action|form caption|record of each audit line, in order.
    QStringList auditoria()
    {
        return TestDb::column(cfg, QStringLiteral("SELECT concat_ws('|', Modulo, Accao, FormCaption, Conteudo) FROM LogGeral "
                                                  "ORDER BY NumRegisto"));
    }
    QString descricaoDe(const QString &codigo)
    {
        return TestDb::scalar(emp, QStringLiteral("SELECT Descricao FROM TabViaturas WHERE Codigo = '%1'").arg(codigo));
    }
    static void selecciona(frmTabViaturas &l, const QList<int> &linhas)
    {
        l.lvwTabela->clearSelection();
        for (int r : linhas)
            l.lvwTabela->selectionModel()->select(l.lvwTabela->indexOfRow(r),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (!linhas.isEmpty())
            l.lvwTabela->selectionModel()->setCurrentIndex(l.lvwTabela->indexOfRow(linhas.first()), QItemSelectionModel::NoUpdate);
    }
    static QStringList codigosDaLista(const frmTabViaturas &l)
    {
        QStringList c;
        for (int r = 0; r < l.lvwTabela->rowCount(); ++r) c << l.lvwTabela->rows()->text(r, 1);
        return c;
    }
};
