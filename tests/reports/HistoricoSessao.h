#pragma once
// A history report run as its user would: a session with a company of the test, "&Ecrã" answered,
// the document kept; the report's PDF read back as a reader of the file would (the laid-out
// text, and one page's words with their boxes in millimetres from the page's edge); the golden
// output of both orders.
#include "print/PrintTestUtil.h"
#include "support/Caller.h"
#include "support/Golden.h"
#include "support/SaidaGuardada.h"
#include "support/Sessao.h"
#include "support/Shots.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "print/Documento.h"
#include "print/Saida.h"
#include "reports/Historico.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace TestHistorico {

struct Palavra {
    QString texto;
    double x0 = 0, x1 = 0, fundo = 0; // mm from the page's left and top edges
};

// A program's standard output; the test fails when it does not end well.
inline QString saidaDe(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    const bool acabou = p.waitForFinished(30000);
    EXPECT_TRUE(acabou && p.exitCode() == 0) << programa.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The lines of the PDF's laid-out text, blanks folded.
inline QStringList linhasPdf(const QString &pdf)
{
    QStringList r;
    for (const QString &l : saidaDe(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).split(u'\n'))
        if (!l.simplified().isEmpty()) r << l.simplified();
    return r;
}

// The words of page `pagina` (1 the first).
inline QList<Palavra> palavrasPdf(const QString &pdf, int pagina = 1)
{
    const QString n = QString::number(pagina);
    const QString xml = saidaDe(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf,
                                                              QStringLiteral("-")});
    static const QRegularExpression w(QStringLiteral(R"x(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)x"));
    constexpr double mmPorPonto = 25.4 / 72;
    QList<Palavra> r;
    for (auto it = w.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString t = m.captured(4);
        t.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        r.append({t, m.captured(1).toDouble() * mmPorPonto, m.captured(2).toDouble() * mmPorPonto, m.captured(3).toDouble() * mmPorPonto});
    }
    return r;
}

// A workbook's numeric cells in reading order, as openpyxl reads them, joined by "|".
inline QString numerosXlsx(const QString &xlsx)
{
    const QString programa = QStringLiteral("import sys,openpyxl\n"
                                            "ws=openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                            "print('|'.join(repr(c.value) for r in ws.iter_rows() for c in r "
                                            "if isinstance(c.value,(int,float)) and not isinstance(c.value,bool)))\n");
    return saidaDe(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), programa, xlsx}).trimmed();
}

// Every word equal to `texto`.
inline QList<Palavra> achadas(const QList<Palavra> &ps, const QString &texto)
{
    QList<Palavra> r;
    for (const Palavra &p : ps)
        if (p.texto == texto) r << p;
    return r;
}

class Sessao : public TestSessao::ComEmpresa {
protected:
    TestSaida::Guarda saida;
    QTemporaryDir pasta;

    void SetUp() override
    {
        ComEmpresa::SetUp();
        MainMod::CasasDec = 2;
        MainMod::Agrupamento = QStringLiteral("3");
        MainMod::MostraFiltrosCab = QStringLiteral("N");
        Impressao::instalaSaida(&saida);
    }
    void TearDown() override { Impressao::instalaSaida(nullptr); }

    void viatura(const QString &codigo, const QString &matricula, const QString &unidade = QStringLiteral("Km"))
    {
        empresa.exec({QStringLiteral("INSERT INTO TabViaturas (Codigo, Matricula, Marca, UnidadeContagem) VALUES ('%1', '%2', 'M1', '%3')")
                          .arg(codigo, matricula, unidade)});
    }
    // The whole run with "&Ecrã" answered; the document shown.
    std::shared_ptr<Impressao::Documento> imprime(const Historico::Descricao &d, const Historico::FiltrosHistorico &f)
    {
        saida.doc.reset();
        messages.answerChoice(1);
        const Relatorio::Fim fim = Historico::imprime(TestCaller::window(), d, f);
        EXPECT_EQ(fim, Relatorio::Fim::Impresso) << messages.texts().join(u'|').toStdString();
        return saida.doc;
    }
    QString pdf(const Impressao::Documento &doc, const QString &nome)
    {
        const QString caminho = pasta.filePath(nome + QStringLiteral(".pdf"));
        EXPECT_TRUE(Impressao::escrevePdf(doc, caminho).ok());
        return caminho;
    }
    int auditoria() { return config.scalar(QStringLiteral("SELECT count(*) FROM LogGeral WHERE Modulo = 'G' AND Accao = 'P'")).toInt(); }
    // The filters as the window opens them, with the filter block shown.
    static Historico::FiltrosHistorico comoAbre(const Historico::Descricao &d)
    {
        Historico::FiltrosHistorico f;
        for (int i = 0; i < Historico::NumFiltros; ++i) f.legendas[i] = Historico::catalogo()[i].rotulo;
        f.mostraInicial = QStringLiteral("01-01-2024");
        f.mostraFinal = QStringLiteral("07-03-2024");
        for (const Historico::Extra &e : d.extras) {
            f.extras << e.lista.section(u':', 0, 0);
            f.legendasExtras << e.lista.section(u':', 1).section(u';', 0, 0);
        }
        return f;
    }
    // Both orders against golden/<nome>-viatura.txt and -data.txt, each over two pages at least.
    void dourados(const Historico::Descricao &d, const QString &nome, Historico::FiltrosHistorico f = {})
    {
        MainMod::MostraFiltrosCab = QStringLiteral("S");
        if (f.legendas[0].isEmpty()) f = comoAbre(d);
        for (int ordem : {0, 1}) {
            f.ordem = ordem;
            const auto doc = imprime(d, f);
            ASSERT_TRUE(doc);
            EXPECT_GE(doc->paginas.size(), 2u);
            const QString n = nome + (ordem == 0 ? QStringLiteral("-viatura") : QStringLiteral("-data"));
            TestGolden::confere(*doc, n);
            TestGolden::confereLivroComOutrosSeparadores([&] { return imprime(d, f); }, n);
            TestShots::guarda(*doc, n);
        }
    }
};

} // namespace TestHistorico
