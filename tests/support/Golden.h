#pragma once
// A printed document's display list as text, one item a line, compared with a golden file under
// the test folder's golden/: a changed layout is a reviewed change of that file. With
// MARVOLEN_GOLDEN=escreve the file is written instead (then read the diff before committing it).
#include "core/MainMod.h"
#include "core/Regional.h"
#include "support/UsersLocale.h"
#include "print/Captura.h"
#include "print/Documento.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace TestGolden {

inline QString mm(double twips) { return QString::number(twips / Impressao::TwipsPorMm, 'f', 2); }

inline QString fonte(const Impressao::Fonte &f)
{
    QString estilo;
    if (f.negrito) estilo += u'N';
    if (f.italico) estilo += u'I';
    if (f.sublinhado) estilo += u'S';
    if (f.riscado) estilo += u'R';
    return f.nome + u' ' + QString::number(f.tamanho) + (estilo.isEmpty() ? QString() : u' ' + estilo);
}

// "page y x kind ..." with positions in millimetres from the page's edge; a text's y is the
// bottom of its box, which is the line the report wrote it on.
inline QString lista(const Impressao::Documento &d)
{
    QStringList linhas;
    for (size_t p = 0; p < d.paginas.size(); ++p) {
        const QString pg = QStringLiteral("p%1 ").arg(p + 1);
        for (const Impressao::Elemento &e : d.paginas[p].elementos) {
            if (const auto *t = std::get_if<Impressao::Texto>(&e)) {
                linhas << pg + mm(t->caixa.bottom()) + u' ' + mm(t->caixa.left()) + QStringLiteral(" texto ") + fonte(*t->fonte) +
                              QStringLiteral(" a%1 w").arg(t->alinhamento) + mm(t->caixa.width()) + QStringLiteral(" | ") + t->texto;
            } else if (const auto *l = std::get_if<Impressao::Linha>(&e)) {
                linhas << pg + mm(l->de.y()) + u' ' + mm(l->de.x()) + QStringLiteral(" linha ate ") + mm(l->ate.y()) + u' ' +
                              mm(l->ate.x()) + QStringLiteral(" e") + mm(l->espessura);
            } else if (const auto *c = std::get_if<Impressao::Caixa>(&e)) {
                linhas << pg + mm(c->rect.top()) + u' ' + mm(c->rect.left()) + QStringLiteral(" caixa ") + mm(c->rect.width()) +
                              u'x' + mm(c->rect.height()) + QStringLiteral(" e") + mm(c->traco.espessura);
            } else if (const auto *o = std::get_if<Impressao::Circulo>(&e)) {
                linhas << pg + mm(o->centro.y()) + u' ' + mm(o->centro.x()) + QStringLiteral(" circulo r") + mm(o->raio);
            } else if (const auto *i = std::get_if<Impressao::Imagem>(&e)) {
                linhas << pg + mm(i->rect.top()) + u' ' + mm(i->rect.left()) + QStringLiteral(" imagem ") + mm(i->rect.width()) +
                              u'x' + mm(i->rect.height());
            }
        }
    }
    return linhas.join(u'\n') + u'\n';
}

// A workbook as its reader sees it, read by openpyxl (Debian's): the sheet's name, then one line
// a row with its cells by column letter; a number with its number format, a date as yyyy-mm-dd,
// a text quoted. Several workbooks, each after a line "== path".
inline QString livros(const QStringList &xlsx)
{
    static const QString programa = QStringLiteral(
        "import sys,datetime,openpyxl\n"
        "for f in sys.argv[1:]:\n"
        "  print('== '+f)\n"
        "  ws=openpyxl.load_workbook(f).worksheets[0]\n"
        "  print('folha '+repr(ws.title))\n"
        "  for r in ws.iter_rows():\n"
        "    cs=[]\n"
        "    for c in r:\n"
        "      v=c.value\n"
        "      if v is None: continue\n"
        "      if isinstance(v,datetime.datetime): t='data '+v.date().isoformat()\n"
        "      elif isinstance(v,(int,float)) and not isinstance(v,bool): t='num '+repr(v)+' ['+c.number_format+']'\n"
        "      else: t=repr(v)\n"
        "      cs.append(c.column_letter+' '+t)\n"
        "    if cs: print(str(r[0].row)+' | '+' | '.join(cs))\n");
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), programa} + xlsx);
    const bool acabou = py.waitForFinished(60000);
    EXPECT_TRUE(acabou && py.exitCode() == 0) << py.readAllStandardError().toStdString();
    return QString::fromUtf8(py.readAllStandardOutput());
}

// The cells of a workbook as `livro` gives it, in the column of the first cell holding exactly
// `legenda`, on the rows below it, top to bottom ("num 12.5 [0.0]", "'(0) 10900'").
inline QStringList naColuna(const QString &livro, const QString &legenda)
{
    const QString procurada = u'\'' + legenda + u'\'';
    QString coluna;
    QStringList r;
    for (const QString &linha : livro.split(u'\n')) {
        const QStringList celulas = linha.split(QStringLiteral(" | "));
        for (qsizetype i = 1; i < celulas.size(); ++i) {
            const QString letra = celulas[i].section(u' ', 0, 0), valor = celulas[i].section(u' ', 1);
            if (coluna.isEmpty() && valor == procurada) {
                coluna = letra;
                break;
            }
            if (!coluna.isEmpty() && letra == coluna) r << valor;
        }
    }
    return r;
}

// While it lives, the other pair of regional separators: "," decimal and "." thousands, or the
// reverse.
struct OutrosSeparadores {
    const QString decimal = MainMod::SeparadorDecimal, milhares = MainMod::SeparadorMilhares;
    OutrosSeparadores()
    {
        const bool virgula = decimal == QLatin1String(",");
        MainMod::SeparadorDecimal = virgula ? QStringLiteral(".") : QStringLiteral(",");
        MainMod::SeparadorMilhares = virgula ? QStringLiteral(",") : QStringLiteral(".");
    }
    ~OutrosSeparadores()
    {
        MainMod::SeparadorDecimal = decimal;
        MainMod::SeparadorMilhares = milhares;
    }
    OutrosSeparadores(const OutrosSeparadores &) = delete;
    OutrosSeparadores &operator=(const OutrosSeparadores &) = delete;
};

// The document's workbook (the preview's export of its capture) under the regional separators
// in force and under the other pair: one text, the same under both, or a line saying how they
// differ.
inline QString livro(const Impressao::Documento &d)
{
    if (!d.captura) return QStringLiteral("no capture\n");
    QTemporaryDir dir;
    QStringList ficheiros;
    for (const bool outros : {false, true}) {
        std::optional<OutrosSeparadores> trocados;
        if (outros) trocados.emplace();
        const QString xml = dir.filePath(QStringLiteral("c%1.xml").arg(int(outros))), xlsx = dir.filePath(QStringLiteral("c%1.xlsx").arg(int(outros)));
        const Status g = Impressao::GravaCaptura(*d.captura, xml);
        const Status c = g ? Impressao::Converte(xml, xlsx, false, {}, d.nome) : g;
        EXPECT_TRUE(c.ok()) << (c ? std::string() : c.error().text.toStdString());
        ficheiros << xlsx;
    }
    const QStringList partes = livros(ficheiros).split(QStringLiteral("== "), Qt::SkipEmptyParts);
    if (partes.size() != 2) return QStringLiteral("unreadable workbooks\n");
    const QString um = partes[0].section(u'\n', 1), outro = partes[1].section(u'\n', 1);
    if (um == outro) return um;
    return um + QStringLiteral("differs under the other regional separators:\n") + outro;
}

// Compares `obtido` with the file at `caminho` (writes it with MARVOLEN_GOLDEN=escreve).
inline void confereTexto(const QString &obtido, const QString &caminho)
{
    if (qEnvironmentVariable("MARVOLEN_GOLDEN") == QLatin1String("escreve")) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
        f.write(obtido.toUtf8());
        return;
    }
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no golden file " << caminho.toStdString()
                                             << " (MARVOLEN_GOLDEN=escreve writes it)";
    const QString esperado = QString::fromUtf8(f.readAll());
    if (esperado == obtido) return;
    const QStringList a = esperado.split(u'\n'), b = obtido.split(u'\n');
    int i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    ADD_FAILURE() << caminho.toStdString() << " differs from line " << (i + 1) << ":\n  expected: "
                  << (i < a.size() ? a[i] : QString()).toStdString() << "\n  got:      " << (i < b.size() ? b[i] : QString()).toStdString();
}

// Under the users' regional settings (MARVOLEN_REGIONAL=utilizador) a page whose numbers differ
// has its own golden file for the locale they come from, <nome>.<locale><ext> (".pt_PT.txt"); one
// that reads the same keeps the one file. A locale without a file of its own reads as the page of
// its decimal separator: Portugal's for ",", the common file for "." (the C settings'), so another
// desktop's file holds only what its thousands separator changes. MARVOLEN_GOLDEN=escreve writes
// the variant only where the page differs from that one.
inline void confereRegional(const QString &obtido, const QString &base, const QString &ext)
{
    if (qEnvironmentVariable("MARVOLEN_REGIONAL") != QLatin1String("utilizador")) return confereTexto(obtido, base + ext);
    const QString locale = MainMod::LocaleDoUtilizador(QString::fromLocal8Bit(TestLocale::asked("LC_NUMERIC"))).name();
    const QString variante = base + u'.' + locale + ext;
    const QString portugues = base + QStringLiteral(".pt_PT") + ext;
    const bool virgula = MainMod::LeDefinicao(MainMod::DefDecimal) == QLatin1String(",");
    const QString semVariante = virgula && locale != QLatin1String("pt_PT") && QFile::exists(portugues) ? portugues : base + ext;
    const bool escreve = qEnvironmentVariable("MARVOLEN_GOLDEN") == QLatin1String("escreve");
    if (escreve) {
        QFile outro(semVariante);
        if (outro.open(QIODevice::ReadOnly) && QString::fromUtf8(outro.readAll()) == obtido) return;
    }
    confereTexto(obtido, QFile::exists(variante) || escreve ? variante : semVariante);
}

// Compares the document with golden/<nome>.txt of the test folder (`pasta`, the test program's
// source folder by default), and its workbook with golden/<nome>.xlsx.txt (each with its
// variant under the users' regional settings, above).
inline void confere(const Impressao::Documento &d, const QString &nome, const char *pasta = QT_TESTCASE_SOURCEDIR)
{
    const QString base = QString::fromUtf8(pasta) + QStringLiteral("/golden/") + nome;
    confereRegional(lista(d), base, QStringLiteral(".txt"));
    confereRegional(livro(d), base, QStringLiteral(".xlsx.txt"));
}

// The report drawn by `imprime` under the other pair of regional separators gives the workbook
// of golden/<nome>.xlsx.txt all the same (its amounts printed in the fixed form or the
// regional one).
inline void confereLivroComOutrosSeparadores(const std::function<std::shared_ptr<Impressao::Documento>()> &imprime,
                                             const QString &nome, const char *pasta = QT_TESTCASE_SOURCEDIR)
{
    std::shared_ptr<Impressao::Documento> d;
    {
        const OutrosSeparadores trocados;
        d = imprime();
    }
    ASSERT_TRUE(d) << nome.toStdString();
    const QString caminho = QString::fromUtf8(pasta) + QStringLiteral("/golden/") + nome + QStringLiteral(".xlsx.txt");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no golden file " << caminho.toStdString();
    // A text that prints a number of its own ("Total : 1234,5") shows the separators in force;
    // every number cell reads the same whatever they are.
    const auto semSeparadores = [](QString t) { return t.replace(u',', u'.'); };
    const QString esperado = semSeparadores(QString::fromUtf8(f.readAll())), obtido = semSeparadores(livro(*d));
    const QStringList a = esperado.split(u'\n'), b = obtido.split(u'\n');
    int i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (esperado != obtido)
        ADD_FAILURE() << caminho.toStdString() << " under the other separators, from line " << (i + 1) << ":\n  expected: "
                      << a.value(i).toStdString() << "\n  got:      " << b.value(i).toStdString();
}

} // namespace TestGolden
