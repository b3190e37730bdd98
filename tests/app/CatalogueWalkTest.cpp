// Every window the program registers is in the access catalogue with every button its frame gates:
// the registrations walked after the administrator's catalogue run, as a working administrator.
#include "app/Janelas.h"
#include "backup/Arquivo.h"
#include "common/JanelaBase.h"
#include "core/MainMod.h"
#include "db/ConfigSchema.h"
#include "db/Execucao.h"
#include "db/Openers.h"
#include "db/Papeis.h"
#include "db/PasswordsCondutores.h"
#include "common/EDiv.h"
#include "security/CatalogoAcessos.h"
#include "security/frmAcessos.h"
#include "support/Logins.h"
#include "support/Sessao.h"
#include "support/Text.h"
#include "vehicle/Seccoes.h"

#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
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
    // A section panel opens from the record's tree, not from a menu: its registration with the
    // record alone would keep its buttons out of the walk above.
    for (const Seccoes::Painel &p : Seccoes::paineis()) {
        if (!Seccoes::registado(p.janela)) continue;
        const Janelas::Registo *r = Janelas::procura(p.janela);
        if (!r || r->opcoes.acessos != Janelas::Acessos::NoCatalogo) out << p.janela + u(": a panel outside the catalogue");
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
        if (m_painelRemovido) App::registaJanelas();
        MainMod::RegistaAcessos = false;
    }
    void constroi()
    {
        DbConnection cn;
        ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
        const Result<int> r = CatalogoAcessos::Constroi(cn);
        ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    }
    bool m_painelRemovido = false;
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

// The licences panel's window and one of its buttons unticked in a login's rights tree and saved:
// the check the panel's opening and the button ask refuses both; a panel left ticked opens.
TEST_F(CatalogueWalk, WhatTheTreeUnticksForAPanelIsWhatTheProgramChecks)
{
    ASSERT_NO_FATAL_FAILURE(constroi());
    const QString outro = u("operador"), painel = u("frmTabViaturas_Licencas");
    QPointer<frmAcessos> f = new frmAcessos;
    ASSERT_TRUE(f->prepara(outro, MainMod::CodEmpresa));
    int desmarcados = 0;
    for (QTreeWidgetItemIterator it(f->TreeView1); *it; ++it) {
        const QString chave = (*it)->data(0, frmAcessos::PapelChave).toString();
        if (chave == MainMod::ProgramName + painel || chave == MainMod::ProgramName + painel + u("cmdAdicionar")) {
            (*it)->setCheckState(0, Qt::Unchecked);
            ++desmarcados;
        }
    }
    ASSERT_EQ(desmarcados, 2);
    f->show();
    f->cmdGravar->click();
    QCoreApplication::processEvents();
    DbConnection cn;
    ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
    auto pode = [&](const QString &janela, const QString &botao) {
        const Result<Resposta> r = EDiv.PodeAceder(cn, outro, MainMod::CodEmpresa, MainMod::ProgramName, janela, botao);
        EXPECT_TRUE(r.ok()) << r.error().text.toStdString();
        return r && *r == Resposta::Sim;
    };
    EXPECT_FALSE(pode(painel, QString()));
    EXPECT_FALSE(pode(painel, u("cmdAdicionar")));
    EXPECT_TRUE(pode(painel, u("cmdAlterar")));
    EXPECT_TRUE(pode(u("frmTabViaturas_Imobilizacoes"), QString()));
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u" | ").toStdString();
    delete f.data(); // gone already when it closes itself
}

// A section panel the record opens but whose buttons no catalogue row keys: the walk names it.
TEST_F(CatalogueWalk, APanelOpenedOnlyByTheRecordIsFound)
{
    const QString nome = u("frmTabViaturas_Licencas");
    ASSERT_TRUE(Seccoes::registado(nome));
    ASSERT_NE(Janelas::procura(nome), nullptr);
    m_painelRemovido = true;
    Janelas::remove(nome); // registered with the record alone
    ASSERT_NO_FATAL_FAILURE(constroi());
    const QStringList f = faltas(config);
    EXPECT_TRUE(f.contains(u("frmTabViaturas_Licencas: a panel outside the catalogue"))) << f.join(u" | ").toStdString();
}

// Every key the server's definer functions check, read from their own list (ChavesDireito, which
// the functions ask and nothing else names): in the catalogue, shown in a working user's rights tree,
// refused through its function once unticked there and saved, and refused without a row at all.
TEST_F(CatalogueWalk, EveryKeyTheServerChecksIsTheEditorsAndRefusesWhenUnticked)
{
    ASSERT_NO_FATAL_FAILURE(constroi());
    // Nothing but the list names a key: every function that asks the rights asks it through the list.
    EXPECT_EQ(config.column(u("SELECT p.proname::text FROM pg_proc p WHERE p.pronamespace = 'public'::regnamespace "
                              "AND p.prosrc ILIKE '%temdireito(%' AND p.prosrc !~* 'chavesdireito\\(|chavesligacao\\(' "
                              "AND p.proname <> 'segredosligacaoguardados' ORDER BY 1")),
              QStringList());
    EXPECT_EQ(config.column(u("SELECT p.proname::text FROM pg_proc p WHERE p.pronamespace = 'public'::regnamespace "
                              "AND p.prosrc LIKE '%") + MainMod::ProgramName + u("frm%' ORDER BY 1")),
              QStringList{u("chavesdireito")});

    // A working user made by the program's functions: its login, the company's role, its account.
    const QString operador = TestLogins::nome("operador"), senha = u("Operador#2026");
    TestLogins::Login apaga{operador};
    {
        DbConnection admin;
        ASSERT_TRUE(MainMod::AbreConnexaoConfig(admin));
        ASSERT_TRUE(Papeis::CriaLogin(admin, operador, senha).ok());
        ASSERT_TRUE(Papeis::ConcedePapel(admin, operador, Papeis::Escrita(MainMod::ProductPrefix + MainMod::CodEmpresa), true).ok());
        config.exec({u("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('%1', 0, 1)").arg(operador)});
    }
    DbConnection cn = TestLogins::abreComo(config.nome(), operador, senha);
    // What each use's function is asked, by the working user, for the open company.
    const auto pede = [&](const QString &uso) -> QString {
        QString sql;
        if (uso == u"entidade") sql = u("SELECT GravaEntidade(?, 'E', '', '', '', '', '', '', '', '', '', '', '', NULL, NULL, '', '')");
        else if (uso == u"paramgeral") sql = u("SELECT DefineSegredoLigacao(?, 'WKrimbo', NULL, 's', 'b', 'l')");
        else if (uso == u"transferencia" || uso == u"condutores") {
            if (uso == u"transferencia") {
                const Result<Arquivo::Entidade> e = Arquivo::LeEntidade(cn, MainMod::CodEmpresa);
                if (!e) return e.error().text;
            }
            const Result<QString> k = PasswordsCondutores::chave(cn, MainMod::CodEmpresa, empresa.nome(), uso);
            return k ? QString() : k.error().text;
        } else if (uso == u"cambios_novo" || uso == u"cambios_altera") {
            // A new row is taken away at once; an alteration of no row writes nothing.
            const Result<QString> r = Execucao::valorUnico(
                cn, u("SELECT count(*) FROM GravaCambio(?, ?::bigint, 'Z', 'ZZ', 'z', 'u', 'us', 's', 'ss', 1, 1, '2026-01-01')"),
                {MainMod::CodEmpresa, uso == u"cambios_novo" ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(-1)});
            config.exec({u("DELETE FROM Cambios WHERE Codigo = 'Z'")});
            return r ? QString() : r.error().text;
        } else if (uso == u"cambios_elimina")
            sql = u("SELECT EliminaCambio(?, -1)");
        else if (uso == u"wkrimbo" || uso == u"wtelvoria")
            sql = u("SELECT coalesce(SegredoLigacao(?, '%1', 's', 'b', 'l'), '-')").arg(uso);
        else return u("no call for ") + uso;
        const Result<QString> r = Execucao::valorUnico(cn, sql, {MainMod::CodEmpresa});
        return r ? QString() : r.error().text;
    };
    const auto todasA1 = [&] { config.exec({u("UPDATE Acessos SET Value = 1 WHERE Utilizador = '%1'").arg(operador)}); };
    int chaves = 0;
    for (const ConfigSchema::Direito &d : ConfigSchema::Direitos()) {
        for (const QString &chave : config.column(u("SELECT unnest(ChavesDireito('%1'))").arg(d.uso))) {
            SCOPED_TRACE((d.uso + u' ' + chave).toStdString());
            ++chaves;
            EXPECT_EQ(config.scalar(u("SELECT count(*) FROM Acessos WHERE Utilizador = 'XX' AND Empresa = 'XXXX' AND Chave = '%1'").arg(chave)), u("1"))
                << "not in the catalogue";
            // The tree gives the user the base set first; every key the server checks is a tick of it.
            QPointer<frmAcessos> f = new frmAcessos;
            ASSERT_TRUE(f->prepara(operador, MainMod::CodEmpresa));
            todasA1();
            EXPECT_EQ(pede(d.uso), QString()) << "with the right";
            QTreeWidgetItem *no = nullptr;
            for (QTreeWidgetItemIterator it(f->TreeView1); *it; ++it)
                if ((*it)->data(0, frmAcessos::PapelChave).toString() == chave) no = *it;
            ASSERT_NE(no, nullptr) << "not shown in the rights editor";
            no->setCheckState(0, Qt::Unchecked);
            f->show();
            f->cmdGravar->click();
            QCoreApplication::processEvents();
            delete f.data();
            EXPECT_EQ(config.scalar(u("SELECT Value FROM Acessos WHERE Utilizador = '%1' AND Empresa = '%2' AND Chave = '%3'")
                                        .arg(operador, MainMod::CodEmpresa, chave)),
                      u("0"));
            EXPECT_TRUE(pede(d.uso).contains(u("42501"))) << "unticked";
            // No row at all is no right either.
            todasA1();
            config.exec({u("DELETE FROM Acessos WHERE Utilizador = '%1' AND Chave = '%2'").arg(operador, chave)});
            EXPECT_TRUE(pede(d.uso).contains(u("42501"))) << "without a row";
            TestLogins::defineDireito(config.cn(), operador, MainMod::CodEmpresa, chave, 1);
        }
    }
    EXPECT_GE(chaves, 11);
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u" | ").toStdString();
}

} // namespace

} // namespace FicheiroCatalogueWalkTest

