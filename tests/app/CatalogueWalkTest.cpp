// Every window the program registers is in the access catalogue with every button its frame gates:
// the registrations walked after the administrator's catalogue run, as a working administrator.
#include "app/Janelas.h"
#include "common/JanelaBase.h"
#include "core/MainMod.h"
#include "db/Openers.h"
#include "security/CatalogoAcessos.h"
#include "support/Sessao.h"
#include "support/Text.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>


namespace FicheiroCatalogueWalkTest {

namespace {

// What the walk finds wrong, one line per fault.
QStringList faltas(TestSessao::Base &config)
{
    QStringList out;
    for (const Janelas::Registo &j : Janelas::registadas()) {
        if (j.opcoes.acessos == Janelas::Acessos::Nenhum) continue;
        if (!CatalogoAcessos::Janelas().contains(j.nome, Qt::CaseInsensitive)) out << j.nome + u(": not in the catalogue's list");
        if (!j.fabrica) {
            out << j.nome + u(": no maker");
            continue;
        }
        MainMod::RegistaAcessos = true;
        const std::unique_ptr<QWidget> w(j.fabrica(nullptr));
        MainMod::RegistaAcessos = false;
        const JanelaBase *frame = w ? w->findChild<JanelaBase *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
        if (!frame) {
            out << j.nome + u(": no frame");
            continue;
        }
        const QStringList linhas = config.column(
            u("SELECT coalesce(Ctrl, '') FROM Acessos WHERE Utilizador = 'XX' AND Empresa = 'XXXX' AND Chave1 = '%1'")
                .arg(MainMod::ProgramName + frame->nome()));
        if (!linhas.contains(QString())) out << j.nome + u(": no row of the window");
        for (const QString &b : frame->botoesControlados())
            if (!linhas.contains(b)) out << j.nome + u(": the gated button ") + b + u(" has no key");
    }
    return out;
}

class CatalogueWalk : public TestSessao::ComEmpresa {
protected:
    void SetUp() override
    {
        TestSessao::ComEmpresa::SetUp();
        tornaAdministrador();
        App::registaJanelas();
    }
    void TearDown() override
    {
        for (const char *n : {"frmTabMarcaz", "frmTabModelos"}) Janelas::remove(u(n));
        MainMod::RegistaAcessos = false;
    }
    void constroi()
    {
        DbConnection cn;
        ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
        const Result<int> r = CatalogoAcessos::Constroi(cn);
        ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    }
};

TEST_F(CatalogueWalk, EveryRegisteredWindowIsCataloguedWithItsGatedButtons)
{
    ASSERT_NO_FATAL_FAILURE(constroi());
    int comAcessos = 0;
    for (const Janelas::Registo &j : Janelas::registadas()) comAcessos += j.opcoes.acessos == Janelas::Acessos::NoCatalogo;
    EXPECT_GE(comAcessos, 3);
    EXPECT_EQ(faltas(config), QStringList());
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u" | ").toStdString();
}

// A window registered under a name the catalogue does not list, and one whose gated button the
// catalogue cannot key (no "cmd" name): the walk names both.
class frmSemChave : public QWidget {
public:
    JanelaBase janela;
    explicit frmSemChave(const QString &nome) : janela(this, nome)
    {
        setWindowTitle(u("Janela de teste"));
        auto *l = new QVBoxLayout(this);
        auto *b = new QPushButton(u("&Gravar"), this);
        b->setObjectName(u("Gravar"));
        l->addWidget(b);
        janela.liga(b, [] {});
    }
};

TEST_F(CatalogueWalk, AMisspeltWindowAndAnUnkeyedButtonAreFound)
{
    Janelas::registaFilha(u("frmTabMarcaz"), [](QWidget *) { return new frmSemChave(u("frmTabMarcaz")); });
    Janelas::registaFilha(u("frmTabModelos"), [](QWidget *) { return new frmSemChave(u("frmTabModelos")); });
    ASSERT_NO_FATAL_FAILURE(constroi());
    const QStringList f = faltas(config);
    EXPECT_TRUE(f.contains(u("frmTabMarcaz: not in the catalogue's list"))) << f.join(u" | ").toStdString();
    EXPECT_TRUE(f.contains(u("frmTabModelos: the gated button Gravar has no key"))) << f.join(u" | ").toStdString();
}

} // namespace

} // namespace FicheiroCatalogueWalkTest

