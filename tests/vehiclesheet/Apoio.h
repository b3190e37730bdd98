#pragma once
// What the sheet's tests share: a request of ticked captions, the run on the test server with its
// company, a printer of the test's own with one layout's frame over it, and text look-ups.
#include "vehiclesheet/Fixture.h"

#include "print/PrintTestUtil.h"
#include "support/Caller.h"
#include "support/Golden.h"
#include "support/GlobalState.h"
#include "support/Sessao.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "db/Openers.h"
#include "print/Documento.h"
#include "print/cPrinter.h"
#include "vehiclesheet/Folha.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace FichasApoio {

using namespace FichasViaturas;
using PrintTest::TextoMm;

inline Pedido com(QStringList marcadas)
{
    Pedido p{.janela = TestCaller::window()};
    p.marcadas = std::move(marcadas);
    return p;
}

// A printer of the test's own with the frame of one layout over it.
struct Pagina {
    cPrinter prt;
    Pedido pedido{.janela = TestCaller::window()};
    std::unique_ptr<Folha> f;
    Pagina(bool discriminada, int orientacao, bool preImpresso = false)
    {
        pedido.discriminadas = discriminada;
        pedido.orientacao = orientacao;
        pedido.preImpresso = preImpresso;
        EXPECT_EQ(prt.Init(nullptr, Titulo, 1, u("S"), orientacao), 0);
        f = std::make_unique<Folha>(prt, pedido);
        if (discriminada) {
            prt.SetMargens(0, 5, 0, 5, 0, 0);
            f->direita = prt.mX();
            prt.setJumpLine(prt.mY() - 18);
            f->liga();
            f->primeiraLinha = f->Cab_Pagina1();
            prt.setInicialLine(f->primeiraLinha);
        } else {
            f->direita = prt.mX() - 5;
            prt.setJumpLine(prt.mY() - 18);
        }
    }
    // A section drawn as the run draws it: its totals made first, as the reader makes them.
    std::optional<int> historico(int linha, const Seccao &s, const Viatura &v, LidaSeccao &l)
    {
        const Status t = somaTotais(l, v, pedido);
        EXPECT_TRUE(t) << (t ? "" : t.error().text.toStdString());
        return f->historico(linha, s, v, l);
    }
    const Impressao::Documento &doc() { return *prt.documento(); }
    int paginas() { return int(prt.documento()->paginas.size()); }
    QList<TextoMm> textos(int p) { return PrintTest::textos(doc().paginas[size_t(p)]); }
};

class Fichas_ : public FichasFixture::Corrida {
protected:
    int auditoria() { return config.scalar(u("SELECT count(*) FROM LogGeral WHERE Modulo = 'G' AND Accao = 'P'")).toInt(); }

    // The whole run on the screen.
    std::shared_ptr<Impressao::Documento> imprime(Pedido p, Relatorio::Fim esperado = Relatorio::Fim::Impresso)
    {
        saida.doc.reset();
        p.destino = Relatorio::Destino::Ecra;
        EXPECT_EQ(FichasViaturas::imprime(p), esperado) << messages.texts().join(u'|').toStdString();
        return saida.doc;
    }
    void contrato(const QString &viatura, const QString &emissao, const QString &valor, const QString &fornecedor = u("F1"))
    {
        empresa.exec({u("INSERT INTO TabViaturasContratos (Viatura, Fornecedor, DataEmissao, DataValidade, Valor) VALUES "
                        "('%1', '%2', '%3', '2030-12-31', %4)")
                          .arg(viatura, fornecedor, emissao, valor)});
    }
    // What `le` reads of vehicle `codigo` for the ticked `opcao`, in the period given.
    Viatura le1(const QString &codigo, Opcao opcao, const QString &inicio = QString(), const QString &fim = QString())
    {
        DbConnection cn;
        EXPECT_TRUE(MainMod::LigaGeral(cn).ok());
        Pedido p = com({opcoes()[size_t(opcao)].legenda});
        p.codigos[0] = codigo;
        p.dataInicial = inicio;
        p.dataFinal = fim;
        Result<QList<Viatura>> r = le(cn, p);
        EXPECT_TRUE(r) << (r ? "" : r.error().text.toStdString());
        if (!r || r->size() != 1) {
            ADD_FAILURE() << "no one vehicle " << codigo.toStdString();
            return {};
        }
        return r->first();
    }
    // The vehicle drawn by one section on the test's own page from `linha`; the next line.
    int desenha(Pagina &a, Viatura &v, Opcao o, int linha)
    {
        const Seccao *s = seccao(o);
        const LidaSeccao *l = s ? v.lida(*s) : nullptr;
        EXPECT_TRUE(l);
        if (!l) return linha;
        a.f->viatura = &v;
        const Result<std::optional<int>> depois = a.f->desenha(linha, *s, v, *l);
        EXPECT_TRUE(depois) << depois.error().text.toStdString();
        return depois && *depois ? **depois : linha;
    }
    // The sheet of the ticked `opcoes` in each arrangement against the golden files "<nome>-compacta",
    // "<nome>-discriminada-paisagem" and "-retrato"; every page of the PDF with its header and footer.
    void dourados(const QList<Opcao> &marcar, const char *nome)
    {
        QStringList marcadas;
        for (Opcao o : marcar) marcadas << opcoes()[size_t(o)].legenda;
        struct Caso {
            bool discriminadas;
            int orientacao;
            const char *sufixo;
        } casos[] = {{false, 1, "-compacta"}, {true, 1, "-discriminada-paisagem"}, {true, 0, "-discriminada-retrato"}};
        for (const Caso &c : casos) {
            const QString ficheiro = QString::fromLatin1(nome) + QString::fromLatin1(c.sufixo);
            Pedido p = com(marcadas);
            p.discriminadas = c.discriminadas;
            p.orientacao = c.orientacao;
            const auto doc = imprime(p);
            ASSERT_TRUE(doc) << ficheiro.toStdString();
            TestGolden::confere(*doc, ficheiro);
            TestGolden::confereLivroComOutrosSeparadores([&] { return imprime(p); }, ficheiro);
            const QStringList paginas = PrintTest::textoPdf(doc, pasta.path(), ficheiro).split(u'\f', Qt::SkipEmptyParts);
            EXPECT_EQ(paginas.size(), qsizetype(doc->paginas.size()));
            for (const QString &pg : paginas) {
                EXPECT_TRUE(pg.contains(u("Empresa de teste"))) << ficheiro.toStdString();
                EXPECT_TRUE(pg.contains(u("Processado por Computador"))) << ficheiro.toStdString();
                EXPECT_TRUE(pg.contains(u("Página:"))) << ficheiro.toStdString();
            }
        }
    }
    void viaturaSimples(const QString &codigo)
    {
        empresa.exec({u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao) VALUES ('%1', 'MT-%1', 'Viatura %1')").arg(codigo)});
    }
};


// Words "texto" for about `n` lines of `largura` mm in TNR 10.
inline QString linhas(cPrinter &prt, double largura, double n)
{
    prt.PFont(Fonte, 10);
    QString s;
    while (prt.WidthOfString(s + u("texto")) < largura * n) s += u("texto ");
    return s.trimmed();
}

inline int conta(const QList<TextoMm> &t, const QString &s)
{
    return int(std::count_if(t.begin(), t.end(), [&](const TextoMm &x) { return x.texto == s; }));
}
inline TextoMm um(const QList<TextoMm> &t, const QString &s)
{
    for (const TextoMm &x : t)
        if (x.texto == s) return x;
    ADD_FAILURE() << "no text " << s.toStdString();
    return {};
}

// The page's origin of x: compact pages have the printer's margin, itemised ones 5 mm.
inline double margem(bool discriminada) { return discriminada ? 5 : PrintTest::ME; }

} // namespace FichasApoio
