// Record counting, null clean-up, record duplication and the signature buttons.
#include "common/utility/Tavik.h"

#include "common/EDiv.h"
#include "core/ErrorBox.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/Catalogo.h"
#include "db/Openers.h"
#include "db/Registos.h"

#include <QAbstractButton>
#include <limits>

Result<qint32> CTavik::ContaRegistos_lng(const QString &strTabela, const QString &strWhere, const QVariantList &valores,
                                         DbConnection &Conn)
{
    if (strTabela.trimmed().isEmpty()) return qint32(0);
    Result<qint64> n = Registos::conta(Conn, strTabela, {strWhere, valores});
    if (!n) return n.error();
    if (*n > std::numeric_limits<qint32>::max())
        return Error{ErrorBox::Overflow, QStringLiteral("%1 registos de %2 não cabem na contagem").arg(*n).arg(strTabela)};
    return qint32(*n);
}

Status CTavik::Limpa_NULOS(DbConnection &connecti, const QString &strTabela, const QString &strSQL_AND,
                           const QVariantList &valores)
{
    Result<const Catalogo::Tabela *> t = Registos::tabela(strTabela);
    if (!t) return t.error();
    Result<qint64> n = Registos::limpaNulos(connecti, **t, {strSQL_AND, valores});
    if (!n) return n.error();
    return {};
}

Result<qint64> CTavik::Duplica_Registo(const QString &strTabela, const QString &strCampoChave, QString &strCampoChave_Value,
                                       const QString &strWhereCompleto, const QVariantList &valores, DbConnection &CONN_Origem,
                                       DbConnection &CONN_Destino, bool blnVerSeRegistoJaExistente)
{
    Registos::Duplicacao d{strCampoChave, strCampoChave_Value, {strWhereCompleto, valores}, blnVerSeRegistoJaExistente};
    Result<qint64> n = [&]() -> Result<qint64> {
        Result<const Catalogo::Tabela *> t = Registos::tabela(strTabela);
        if (!t) return t.error();
        return Registos::duplica(CONN_Origem, CONN_Destino, **t, d);
    }();
    strCampoChave_Value = d.valorChave;
    if (!n)
        Msg::critical(QStringLiteral("Falha na Duplicação de Registos\r\n%1\r%2").arg(n.error().number).arg(n.error().text));
    return n;
}

QString CTavik::ImpAssinatura(QAbstractButton *BotaoAssina, QAbstractButton *BotaoAssinaDigit, const QString &strNomeForm,
                              qint16 intBotaoCTRL)
{
    if (!BotaoAssina || !BotaoAssinaDigit) return QString();
    DbConnection cn;
    if (!MainMod::AbreConnexaoConfig(cn)) {
        MainMod::MostraErroConexao();
        return QString();
    }
    const bool assinatura = intBotaoCTRL == 1;
    QAbstractButton *clicado = assinatura ? BotaoAssina : BotaoAssinaDigit;
    const Result<Resposta> pode = EDiv.PodeAceder(cn, MainMod::UtilizadorActivo, MainMod::CodEmpresa, MainMod::ProgramName,
                                                  strNomeForm, clicado->objectName());
    // A check that could not be made is no refusal: its error is shown instead.
    if (!pode) {
        ErrorBox::Erros(pode.error());
        return QString();
    }
    if (*pode == Resposta::Nao) {
        Msg::critical(QStringLiteral("Acesso Negado !"));
        return QString();
    }
    const bool naoImprime = clicado->text().startsWith(u'N');
    if (assinatura) {
        if (naoImprime) {
            BotaoAssina->setText(QStringLiteral("Imprimir Assinatura"));
            BotaoAssinaDigit->setEnabled(true);
        } else {
            BotaoAssina->setText(QStringLiteral("Não Imp. Assinatura"));
            BotaoAssinaDigit->setText(QStringLiteral("Não Imp. As. Digital"));
            BotaoAssinaDigit->setEnabled(false);
        }
    } else {
        BotaoAssinaDigit->setText(naoImprime ? QStringLiteral("Imprimir As. Digital") : QStringLiteral("Não Imp. As. Digital"));
    }
    return QString();
}
