// The access gate of every button that acts: the user's right, and for buttons that change data
// the company's blocked state.
#include "common/utility/Tavik.h"

#include "common/EDiv.h"
#include "common/JanelaBase.h"
#include "core/ErrorBox.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/CSql.h"
#include "db/Openers.h"

bool CTavik::Acessos_bln(const QString &strNomeForm, QString &strNomeBotao, bool blnControla_Empresa_Bloqueada,
                         bool blnMostarMensagem)
{
    strNomeBotao = strNomeBotao.trimmed();
    bool resultado = true;
    {
        DbConnection cn;
        if (!MainMod::AbreConnexaoConfig(cn)) {
            MainMod::MostraErroConexao();
            return false;
        }
        Error erro;
        if (!EDiv.AccCheckAcesso(cn, MainMod::UtilizadorActivo, MainMod::CodEmpresa, MainMod::ProgramName, strNomeForm,
                                 strNomeBotao, &erro)) {
            if (erro.number != 0 || !erro.text.isEmpty()) ErrorBox::Erros(erro); // a failure is no refusal
            else if (blnMostarMensagem) Msg::critical(JanelaBase::TextoAcessoNegado);
            resultado = false;
        }
    }
    if (!blnControla_Empresa_Bloqueada) return resultado;

    // Asked even after a refusal, so that a blocked company is always told. A state that cannot
    // be read refuses: a change to a blocked company must never be let through.
    DbConnection cn;
    if (!MainMod::AbreConnexaoGeral(cn)) {
        MainMod::MostraErroConexao();
        return false;
    }
    const Result<Resposta> bloqueada = Sql.EstaSoLeitura(cn, MainMod::BaseDadosEmpresa);
    cn.close();
    if (!bloqueada) {
        ErrorBox::Erros(bloqueada.error());
        return false;
    }
    if (*bloqueada == Resposta::Sim) {
        Msg::critical(TextoEmpresaBloqueada, TituloEmpresaBloqueada);
        return false;
    }
    return resultado;
}

bool CTavik::Acessos_bln(const QString &strNomeForm, const QString &strNomeBotao, bool blnControla_Empresa_Bloqueada,
                         bool blnMostarMensagem)
{
    QString botao = strNomeBotao;
    return Acessos_bln(strNomeForm, botao, blnControla_Empresa_Bloqueada, blnMostarMensagem);
}
