#pragma once
// A small catalogue of the rights (the base set, user "XX" and company "XXXX") as the catalogue's
// run writes it through Acessos: the program's row, three windows and their buttons, for the tests
// that read rights by the names the rights window gives them.
#include "core/MainMod.h"
#include "db/Acessos.h"
#include "db/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <utility>

namespace TestCatalogo {

// Writes it on `cfg` (a connection that may write Acessos) and gives its keys, the program's first.
inline QStringList regista(DbConnection &cfg)
{
    struct Janela {
        const char *form, *caption;
        QList<std::pair<const char *, const char *>> botoes;
    };
    const Janela janelas[] = {
        {"frmTabMarcas", "Tabela de Marcas", {{"cmdAdicionar", "&Adicionar"}, {"cmdAlterar", "&Alterar"}, {"cmdEliminar", "&Eliminar"}, {"cmdImprimir", "&Imprimir"}}},
        {"frmTabCambios", "Tabela de Câmbios", {{"cmdAdicionar", "&Adicionar"}, {"cmdAlterar", "A&lterar"}, {"cmdEliminar", "&Eliminar"}}},
        {"frmTransferDatabase", "Transferência de Empresas", {{"cmdTrasferir", "&Transferir"}}},
    };
    QStringList chaves{MainMod::ProgramName};
    const Status p = Acessos::CriaAplicacao(cfg, Acessos::UtilizadorBase, Acessos::EmpresaBase, MainMod::ProgramName);
    EXPECT_TRUE(p.ok()) << p.error().text.toStdString();
    for (const Janela &j : janelas) {
        const QString form = QString::fromUtf8(j.form), caption = QString::fromUtf8(j.caption), chave = MainMod::ProgramName + form;
        chaves << chave;
        QList<Acessos::Linha> botoes;
        for (const auto &[ctrl, ctrlCap] : j.botoes) {
            botoes << Acessos::Linha{chave + QString::fromUtf8(ctrl), chave, form, QString::fromUtf8(ctrl), caption, QString::fromUtf8(ctrlCap)};
            chaves << botoes.last().chave;
        }
        const Status s = Acessos::RegistaJanela(cfg, Acessos::UtilizadorBase, Acessos::EmpresaBase, {chave, chave, form, QString(), caption, QString()},
                                                1, botoes);
        EXPECT_TRUE(s.ok()) << s.error().text.toStdString();
    }
    return chaves;
}

} // namespace TestCatalogo
