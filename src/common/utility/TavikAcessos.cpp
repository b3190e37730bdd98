// The access gate of every button that acts: the user's right, and for buttons that change data
// the company's blocked state.
#include "common/utility/Tavik.h"

#include "common/JanelaBase.h"

bool CTavik::Acessos_bln(const QString &strNomeForm, QString &strNomeBotao, bool blnControla_Empresa_Bloqueada,
                         bool blnMostarMensagem)
{
    strNomeBotao = strNomeBotao.trimmed();
    return JanelaBase::portao(strNomeForm, strNomeBotao, blnControla_Empresa_Bloqueada, blnMostarMensagem);
}

bool CTavik::Acessos_bln(const QString &strNomeForm, const QString &strNomeBotao, bool blnControla_Empresa_Bloqueada,
                         bool blnMostarMensagem)
{
    QString botao = strNomeBotao;
    return Acessos_bln(strNomeForm, botao, blnControla_Empresa_Bloqueada, blnMostarMensagem);
}
