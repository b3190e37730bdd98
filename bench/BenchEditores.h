#pragma once
// What the benchmarks of the movement editors share: a configuration database of their own
// (the saves write their audit line there), copied from the run's template with the
// benchmark's login in it, and an editor shown modally and worked by a step as soon as it shows.
#include "BenchLigacao.h"
#include "common/JanelaEditor.h"
#include "core/MainMod.h"
#include "db/Openers.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace Bench {

// The company database `prefixo`_<pid> with its tables and a configuration database beside it
// (`config` names it), the context a user of both with amounts in two decimals; false when
// either cannot be made.
inline bool preparaEmpresaEConfiguracao(const char *prefixo, QString &config)
{
    if (criaBase(prefixo).isEmpty()) return false;
    config = criaConfig((QByteArray(prefixo) + "_cfg").constData());
    if (config.isEmpty()) return false;
    DbConnection cn = abre(base());
    if (!preparaEmpresa(cn)) return false;
    const QString login = MainMod::Utilizador;
    contextoDaEmpresa(base());
    MainMod::Utilizador = MainMod::UtilizadorActivo = login;
    MainMod::CasasDec = 2;
    return true;
}

// One connection to the company database and one to the configuration database opened with the
// session's credentials and closed, so that both wait in the idle reserve as they do when a panel
// opens an editor (the panel read its list, the button's access check the configuration). The
// bare statements beside an editor run on connections opened before their loop; without this the
// editor's first iteration alone opened two (a server process and the password exchange each);
// false when either cannot be opened.
inline bool ligacoesEmEspera()
{
    for (const bool config : {false, true}) {
        DbConnection cn;
        if (Status s = config ? MainMod::LigaConfig(cn) : MainMod::LigaGeral(cn); !s) {
            std::fprintf(stderr, "%s\n", qPrintable(s.error().text));
            return false;
        }
        cn.close();
    }
    return true;
}

// Opens `e` modally and runs `passo` on it once it shows (a refused save shows it again: then
// it is rejected). Answers what the editor's opening answered.
inline JanelaEditor::Resultado trabalha(JanelaEditor &e, const std::function<void()> &passo)
{
    bool feito = false;
    QTimer t;
    t.setInterval(0);
    QObject::connect(&t, &QTimer::timeout, &t, [&] {
        if (QApplication::activeModalWidget() != &e || !e.isVisible()) return;
        if (feito) {
            std::fprintf(stderr, "the editor was shown again\n");
            e.reject();
            return;
        }
        feito = true;
        passo();
    });
    t.start();
    return e.executa();
}

} // namespace Bench
