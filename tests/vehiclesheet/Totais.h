#pragma once
// What the tests of the summing history sections share: the whole run on the test server in a
// chosen arrangement, the PDF read back word by word, and the server's own sums as text.
#include "support/Caller.h"
#include "vehiclesheet/Fixture.h"

#include "print/PrintTestUtil.h"
#include "support/Golden.h"
#include "support/Programa.h"
#include "support/SaidaGuardada.h"
#include "support/Shots.h"
#include "support/Sessao.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "print/Documento.h"
#include "vehiclesheet/Folha.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace FichasTotais {

using namespace FichasViaturas;
using PrintTest::TextoMm;

// Compact landscape, itemised landscape, itemised portrait; the left margin of each.
struct Disposicao {
    bool discriminadas;
    int orientacao;
    double margem;
    const char *nome;
};
inline const Disposicao Disposicoes[] = {{false, 1, PrintTest::ME, "compacta"},
                                         {true, 1, 5, "discriminada-paisagem"},
                                         {true, 0, 5, "discriminada-retrato"}};

// A word of the PDF, in mm from the page's top left corner.
struct Palavra {
    int pagina;
    QString texto;
    double esquerda, direita, fundo;
};

class Totais : public FichasFixture::Corrida {
protected:
    void SetUp() override
    {
        Corrida::SetUp();
        MainMod::CasasDecPrecos = 3;
    }
    static Pedido pedido(const QString &opcao, const Disposicao &d) { return pedido(QStringList{opcao}, d); }
    static Pedido pedido(const QStringList &opcoes, const Disposicao &d)
    {
        Pedido p{.janela = TestCaller::window()};
        p.marcadas = opcoes;
        p.discriminadas = d.discriminadas;
        p.orientacao = d.orientacao;
        p.destino = Relatorio::Destino::Ecra;
        return p;
    }
    std::shared_ptr<Impressao::Documento> imprime(const Pedido &p)
    {
        saida.doc.reset();
        EXPECT_EQ(FichasViaturas::imprime(p), Relatorio::Fim::Impresso) << messages.texts().join(u'|').toStdString();
        return saida.doc;
    }
    void viatura(const QString &codigo, const QString &unidade = u("Km"))
    {
        empresa.exec({u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao, UnidadeContagem) VALUES ('%1', 'MT-%1', 'Viatura %1', '%2')")
                          .arg(codigo, unidade)});
    }
    // The document as PDF, read back with pdftotext's word boxes.
    QList<Palavra> pdf(const Impressao::Documento &doc)
    {
        const QString f = pasta.filePath(u("ficha.pdf"));
        EXPECT_TRUE(Impressao::escrevePdf(doc, f).ok());
        const QString xml = TestPrograma::corre(u("pdftotext"), {u("-bbox"), f, u("-")});
        QList<Palavra> r;
        int pagina = 0;
        static const QRegularExpression palavra(
            QString::fromLatin1(R"re(<page |<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
        for (auto it = palavra.globalMatch(xml); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(0).startsWith(u("<page"))) {
                ++pagina;
                continue;
            }
            const double k = 25.4 / 72;
            r << Palavra{pagina, m.captured(4).replace(u("&amp;"), u("&")), m.captured(1).toDouble() * k,
                         m.captured(2).toDouble() * k, m.captured(3).toDouble() * k};
        }
        return r;
    }
    static QList<Palavra> de(const QList<Palavra> &p, const QString &texto)
    {
        QList<Palavra> r;
        for (const Palavra &x : p)
            if (x.texto == texto) r << x;
        return r;
    }
    // The fixture's sheet with the options ticked, in each arrangement, against golden/<nome>-<arrangement>.txt.
    void dourados(const QString &opcao, const QString &nome) { dourados(QStringList{opcao}, nome); }
    void dourados(const QStringList &opcao, const QString &nome)
    {
        FichasFixture::preenche(empresa);
        for (const Disposicao &d : Disposicoes) {
            const auto doc = imprime(pedido(opcao, d));
            ASSERT_TRUE(doc) << d.nome;
            TestGolden::confere(*doc, nome + u'-' + QString::fromLatin1(d.nome));
            TestShots::guarda(*doc, nome + u'-' + QString::fromLatin1(d.nome));
        }
    }
    // The server's sum of `expressao` over `tabela`'s rows of the vehicle, as the sheet prints it.
    // A number written in the C form ("1,334.50") as the sheet shows it under the separators in force.
    static QString mostrado(const char *c)
    {
        const QString dec = MainMod::SeparadorDecimal.isEmpty() ? u(".") : MainMod::SeparadorDecimal;
        const QString mil = MainMod::SeparadorMilhares.isEmpty() ? u(",") : MainMod::SeparadorMilhares;
        QString r;
        for (QChar ch : u(c)) r += ch == u'.' ? dec : ch == u',' ? mil : QString(ch);
        return r;
    }
    QString soma(const QString &expressao, const QString &tabela, const QString &viatura, Tipo tipo = Tipo::Montante)
    {
        const QString t =
            empresa.scalar(u("SELECT COALESCE(sum(%1), 0)::text FROM %2 WHERE Viatura = '%3'").arg(expressao, tabela, viatura));
        const std::optional<Money> m = Money::parse(t);
        EXPECT_TRUE(m) << t.toStdString();
        return Folha::celula({.tipo = tipo}, QVariant::fromValue(m.value_or(Money()))).texto;
    }
};

inline int conta(const QList<TextoMm> &t, const QString &s)
{
    return int(std::count_if(t.begin(), t.end(), [&](const TextoMm &x) { return x.texto == s; }));
}
inline QList<TextoMm> todos(const Impressao::Documento &d, const QString &s)
{
    QList<TextoMm> r;
    for (const auto &p : d.paginas)
        for (const TextoMm &t : PrintTest::textos(p))
            if (t.texto == s) r << t;
    return r;
}
inline TextoMm um(const Impressao::Documento &d, const QString &s)
{
    const QList<TextoMm> r = todos(d, s);
    EXPECT_EQ(r.size(), 1) << s.toStdString();
    return r.value(0, TextoMm{});
}

} // namespace FichasTotais
