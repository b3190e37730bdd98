#pragma once
// The utility class: one program-wide object, Tavik, with the small services that many windows
// share. Its only state is the sort-direction flag of OrdenaLista; every other member takes what
// it needs as arguments and the logged-in user's context, and opens and closes its own connections.
// Each group of members is defined in a .cpp of its own.
#include "core/Result.h"

#include <QString>
#include <QVariant>

class CTavik {
public:
    // ---- Access gate
    // May the logged-in user use button `strNomeBotao` of window `strNomeForm` in the open
    // company: the key MainMod::ProgramName + window + button, asked on a fresh connection to
    // the configuration database. The button name is trimmed, and the trimmed name written back.
    // A refusal shows "Acesso Negado !" when `blnMostarMensagem`; a failing check shows its
    // error whatever that flag says. With `blnControla_Empresa_Bloqueada` (buttons that change
    // data) a blocked company refuses as well, with its own message, also after a refusal; a
    // company whose blocked state cannot be read refuses with the error shown.
    bool Acessos_bln(const QString &strNomeForm, QString &strNomeBotao, bool blnControla_Empresa_Bloqueada,
                     bool blnMostarMensagem);
    // The same for a button name the caller does not keep.
    bool Acessos_bln(const QString &strNomeForm, const QString &strNomeBotao, bool blnControla_Empresa_Bloqueada,
                     bool blnMostarMensagem);
    static inline const QString TextoEmpresaBloqueada =
        QStringLiteral("Não Pode Efectuar Mudanças à Empresa Devido ao Facto de a Mesma se Encontrar Bloqueada!");
    static inline const QString TituloEmpresaBloqueada = QStringLiteral("Não é Possível Continuar:");

    // ---- Record counting, null clean-up and record duplication

    // ---- Master-table delete guard
    // May the row of code `strRegisto` of master table `strTabela` (the key its browse window
    // passes, any letter case; db/Referencias.h) be deleted: true when no row uses the code.
    // A use found is shown ("Não pode Eliminar o Registo!", then the place) and refuses; so
    // does a connection or a lookup that fails, with its error shown. A key without references
    // allows, once both connections opened.
    bool Pode_Delete_Tabela_bln(const QString &strTabela, const QString &strRegisto);
    static inline const QString TextoNaoPodeEliminar = QStringLiteral("Não pode Eliminar o Registo!");
    static inline const QString TextoRegistoInserido = QStringLiteral("Registo já inserido em ");

    // ---- Code, text and value conversions

    // ---- Date, picture, chart and file-size utilities

    // ---- List and combo loaders, row moves and single-value query

    // ---- Links to the sibling products' databases

    // ---- Per-user window settings

    // ---- Sort direction, flipped by every OrdenaLista (one flag for the whole program)
    qint16 OrdemLista = 0;
};

// The one object, as EDiv is: Tavik.Acessos_bln(...).
extern CTavik Tavik;
