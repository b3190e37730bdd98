// The registry of windows that the start-up fills (some 140 names): a name given again in
// any case replaces its registration, a removed one is gone, and the program's own registrations
// are each found by its name in any case.
#include "app/Janelas.h"
#include "common/Janelas.h"
#include "core/Windows.h"
#include "support/Text.h"

#include <QSet>
#include <QWidget>
#include <gtest/gtest.h>

namespace FicheiroRegistoJanelasTest {

namespace {

QStringList nomesRegistados()
{
    QStringList nomes;
    for (const Janelas::Registo &r : Janelas::registadas()) nomes << r.nome;
    return nomes;
}

int contagem(const QString &nome)
{
    int n = 0;
    for (const QString &r : nomesRegistados()) n += r.compare(nome, Qt::CaseInsensitive) == 0;
    return n;
}

} // namespace

TEST(RegistoJanelas, ANameGivenAgainInAnyCaseReplacesItsRegistrationAndARemovedOneIsGone)
{
    const QString nome = u("frmTesteRegistoA"), outro = u("frmTesteRegistoB");
    Janelas::registaSoCatalogo(nome, [](QWidget *) { return nullptr; });
    Janelas::registaFilha(outro, [](QWidget *) { return nullptr; });
    ASSERT_NE(Janelas::procura(nome), nullptr);
    EXPECT_EQ(Janelas::procura(u("FRMTESTEREGISTOA")), Janelas::procura(nome)) << "found in any case";
    EXPECT_EQ(Janelas::procura(nome)->forma, Janelas::Forma::SoCatalogo);

    // Given again in another case: one registration, the later one, now last in the order made.
    Janelas::registaFilha(u("FRMtesteREGISTOa"), [](QWidget *) { return nullptr; });
    EXPECT_EQ(contagem(nome), 1);
    ASSERT_NE(Janelas::procura(nome), nullptr);
    EXPECT_EQ(Janelas::procura(nome)->nome, u("FRMtesteREGISTOa"));
    EXPECT_EQ(Janelas::procura(nome)->forma, Janelas::Forma::Filha);
    EXPECT_EQ(nomesRegistados().last(), u("FRMtesteREGISTOa"));
    EXPECT_TRUE(Windows::nomes().contains(nome.toLower())) << "opened by name";

    // Removed in another case: neither found nor opened by name; the other name stays.
    Janelas::remove(u("frmtesteregistoa"));
    EXPECT_EQ(Janelas::procura(nome), nullptr);
    EXPECT_EQ(contagem(nome), 0);
    EXPECT_FALSE(Windows::nomes().contains(nome.toLower()));
    EXPECT_NE(Janelas::procura(outro), nullptr);

    // Registered once more after its removal: one registration again.
    Janelas::registaSoCatalogo(nome, [](QWidget *) { return nullptr; });
    EXPECT_EQ(contagem(nome), 1);
    EXPECT_NE(Janelas::procura(u("FrmTesteRegistoA")), nullptr);

    for (const QString &n : {nome, outro}) Janelas::remove(n);
    EXPECT_EQ(Janelas::procura(outro), nullptr);
    EXPECT_EQ(Janelas::procura(u("frmNuncaRegistada")), nullptr);
}

TEST(RegistoJanelas, EveryRegistrationOfTheProgramIsFoundByItsNameInAnyCase)
{
    App::registaJanelas();
    const QList<Janelas::Registo> todas = Janelas::registadas();
    ASSERT_GT(todas.size(), 100);
    QSet<QString> vistos;
    for (const Janelas::Registo &r : todas) {
        EXPECT_FALSE(vistos.contains(r.nome.toLower())) << "registered twice: " << r.nome.toStdString();
        vistos.insert(r.nome.toLower());
        for (const QString &n : {r.nome, r.nome.toUpper(), r.nome.toLower()}) {
            const Janelas::Registo *achado = Janelas::procura(n);
            ASSERT_NE(achado, nullptr) << n.toStdString();
            EXPECT_EQ(achado->nome, r.nome) << n.toStdString();
        }
    }
}

} // namespace FicheiroRegistoJanelasTest
