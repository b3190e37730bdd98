/*
 * Works out sort keys, captions and paths without touching a widget. Ordem::clica turns one stored
 * direction over and keeps the resulting step, so a re-read list can be sorted the same way.
 */
#include "comms/clients/FtpLista.h"

#include "core/Textos.h"

namespace FtpLista {

QStringList legendas() { return {QStringLiteral("Nome"), QStringLiteral("Tamanho"), QStringLiteral("Data")}; }

QString chaveTamanho(qint64 tamanho) { return Textos::zerar(QString::number(tamanho), 15); }

Ordem::Passo Ordem::clica(int coluna, bool listaVazia)
{
    m_estado = qint16(1 - m_estado);
    Passo p;
    p.ascendente = m_estado == 1;
    // A first click on Tamanho sorts on cell 3 and shows "Tamanho (Asc.)".
    p.celula = coluna == Tamanho ? ChaveTamanho : coluna;
    p.texto = coluna != Tamanho;
    p.cabecalhos = legendas();
    if (!listaVazia && coluna >= 0 && coluna < p.cabecalhos.size())
        p.cabecalhos[coluna] += p.ascendente ? QStringLiteral(" (Asc.)") : QStringLiteral(" (Des.)");
    m_actual = p;
    m_escolhida = true;
    return p;
}

QString caminho(const QStringList &textos)
{
    QString c;
    for (qsizetype i = 0; i < textos.size(); ++i) {
        if (i > 0 && !c.endsWith(u'/')) c += u'/';
        c += textos[i];
    }
    return c;
}

} // namespace FtpLista
