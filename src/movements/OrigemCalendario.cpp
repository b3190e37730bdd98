#include "movements/OrigemCalendario.h"

#include "common/JanelaBase.h"
#include "common/controls/Edatas.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "movements/PainelMovimento.h"

#include <QLabel>
#include <QSqlQuery>

namespace OrigemCalendario {

OrigemMovimento origem(const QString &painel, const QString &viatura, const QString &titulo)
{
    if (auto *p = dynamic_cast<PainelMovimento *>(PainelSeccao::aberto(painel))) return p->origem();
    OrigemMovimento o{viatura, {}, {}, titulo};
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return o;
    Result<QSqlQuery> q = Execucao::consulta(
        cn, QStringLiteral("SELECT COALESCE(Descricao, ''), COALESCE(Matricula, '') FROM TabViaturas WHERE Codigo = ? ORDER BY NumRegisto"),
        {viatura});
    if (q && q.value().next()) {
        o.descricao = q.value().value(0).toString();
        o.matricula = q.value().value(1).toString();
    }
    return o;
}

} // namespace OrigemCalendario

void EditorDoDia::defineDia(JanelaDia *dia, const QString &dataDoDia)
{
    m_dia = dia;
    m_data = dataDoDia;
}

void EditorDoDia::mostraDia(QLabel *descViatura, Edatas *campoData)
{
    if (m_dia) {
        descViatura->setText(viatura() + QStringLiteral(" - ") + origem().descricao);
        descViatura->show();
    }
    if (novo() && !m_data.isEmpty()) {
        campoData->setConteudoAMD(m_data);
        campoData->setEnabled(false);
    }
}
