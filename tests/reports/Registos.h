#pragma once
// What the register reports' tests measure on a printed page: the usable height of a portrait
// document and the words of a PDF page with their boxes in millimetres from the left margin.
#include "print/PrintTestUtil.h"
#include "print/cPrinter.h"
#include "support/Caller.h"
#include "support/Programa.h"
#include "support/Sessao.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "print/Documento.h"
#include "reports/Historico.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace TestRegistos {

// A working user on a fresh company, the filter block on, the regional grouping of three digits,
// the printed document kept.
class ComSaida : public TestSessao::ComEmpresa {
protected:
    TestSaida::Guarda saida;

    void SetUp() override
    {
        ComEmpresa::SetUp();
        MainMod::MostraFiltrosCab = u("S");
        MainMod::Agrupamento = u("3");
        Impressao::instalaSaida(&saida);
    }
    void TearDown() override { Impressao::instalaSaida(nullptr); }
    // The whole run, "&Ecrã" answered; the document shown.
    std::shared_ptr<Impressao::Documento> imprime(const Historico::Descricao &d, const Historico::FiltrosHistorico &f)
    {
        saida.doc.reset();
        messages.answerChoice(1);
        EXPECT_EQ(Historico::imprime(TestCaller::window(), d, f), Relatorio::Fim::Impresso) << messages.texts().join(u'|').toStdString();
        return saida.doc;
    }
};

// cPrinter::mY of a portrait document on the test printer.
inline double alturaUtil()
{
    cPrinter prt;
    EXPECT_EQ(prt.Init(nullptr, u("x"), 1, u("S"), 0), 0);
    const double mY = prt.mY();
    prt.Abort();
    return mY;
}

struct Palavra {
    QString texto;
    double esquerda, direita, topo; // mm; x from the left margin
};

// The words of a page of `pdf` as `pdftotext -bbox` finds them.
inline QList<Palavra> palavras(const QString &pdf, int pagina = 1)
{
    const QString caixas = TestPrograma::corre(
        u("pdftotext"), {u("-bbox"), u("-f"), QString::number(pagina), u("-l"), QString::number(pagina), pdf, u("-")});
    const QRegularExpression palavra(u("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    QList<Palavra> r;
    for (auto it = palavra.globalMatch(caixas); it.hasNext();) {
        const QRegularExpressionMatch w = it.next();
        QString texto = w.captured(4);
        texto.replace(u("&amp;"), u("&")).replace(u("&lt;"), u("<")).replace(u("&gt;"), u(">")).replace(u("&quot;"), u("\""));
        r.append({texto, w.captured(1).toDouble() * 25.4 / 72 - PrintTest::ME, w.captured(3).toDouble() * 25.4 / 72 - PrintTest::ME,
                  w.captured(2).toDouble() * 25.4 / 72});
    }
    return r;
}

// The one word `texto` of the page (a failure when none).
inline Palavra palavra(const QList<Palavra> &ps, const QString &texto)
{
    for (const Palavra &p : ps)
        if (p.texto == texto) return p;
    ADD_FAILURE() << "no word " << texto.toStdString();
    return {};
}

} // namespace TestRegistos
