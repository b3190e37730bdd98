// Feeds the card-file readers mutated inputs: each target's seeds (written by the tests) are
// changed by flips, cuts, insertions and copies, and every kept input of achados/ is read again
// first. A reader may refuse any input; it must never crash, hang or touch memory it does not own
// (the sanitizers stop the run then, and the input that did it is left in `ultimo-<target>`). The
// .xls target reads through the child beside this driver, as the program does: a child that
// freexl or its sanitizers stop is a refused file, and is counted.
#include "Alvos.h"
#include "core/NumerosC.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cstdio>

namespace {

QByteArray muda(QByteArray b, QRandomGenerator &g, const QList<QByteArray> &sementes)
{
    const int vezes = 1 + int(g.bounded(8));
    for (int i = 0; i < vezes; ++i) {
        const qsizetype n = b.size();
        switch (g.bounded(6)) {
        case 0: if (n) b[qsizetype(g.bounded(quint32(n)))] ^= char(1 << g.bounded(8)); break;
        case 1: if (n) b[qsizetype(g.bounded(quint32(n)))] = char(g.bounded(256)); break;
        case 2: if (n) b.truncate(qsizetype(g.bounded(quint32(n)))); break;
        case 3: b.insert(n ? qsizetype(g.bounded(quint32(n))) : 0, QByteArray(1 + int(g.bounded(16)), char(g.bounded(256)))); break;
        case 4: if (n > 2) { const qsizetype a = qsizetype(g.bounded(quint32(n))); b.remove(a, qsizetype(g.bounded(quint32(n - a)))); } break;
        case 5: {
            const QByteArray &o = sementes[qsizetype(g.bounded(quint32(sementes.size())))];
            if (o.isEmpty() || !n) break;
            const qsizetype de = qsizetype(g.bounded(quint32(o.size())));
            b.insert(qsizetype(g.bounded(quint32(n))), o.mid(de, 1 + qsizetype(g.bounded(64))));
            break;
        }
        }
    }
    return b;
}

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // the .xls child is found beside the driver
    NumerosC::fixa();
    if (argc < 4) {
        std::fprintf(stderr, "uso: fuzz_cartoes <cardfile_text|cardfile_xlsx|cardfile_xls|archive_table|archive_members|contacts_vcard|ftp_listing> <sementes> <vezes> [achados]\n");
        return 2;
    }
    const QString alvo = QString::fromLocal8Bit(argv[1]);
    const QDir pasta(QString::fromLocal8Bit(argv[2]));
    const int vezes = QString::fromLocal8Bit(argv[3]).toInt();
    QList<QByteArray> sementes;
    for (const QString &n : pasta.entryList({alvo + QStringLiteral("-*")}, QDir::Files, QDir::Name)) sementes << conteudo(pasta.filePath(n));
    if (sementes.isEmpty()) {
        std::fprintf(stderr, "sem sementes %s-* em %s\n", argv[1], argv[2]);
        return 2;
    }
    if (argc > 4) {
        const QDir achados(QString::fromLocal8Bit(argv[4]));
        for (const QString &n : achados.entryList({alvo + QStringLiteral("-*")}, QDir::Files, QDir::Name)) Alvos::le(alvo, conteudo(achados.filePath(n)));
    }
    for (const QByteArray &s : sementes) Alvos::le(alvo, s);
    QRandomGenerator g(20261217u);
    const QString ultimo = QStringLiteral("ultimo-") + alvo;
    for (int i = 0; i < vezes; ++i) {
        const QByteArray entrada = muda(sementes[qsizetype(g.bounded(quint32(sementes.size())))], g, sementes);
        QFile f(ultimo);
        if (f.open(QIODevice::WriteOnly)) f.write(entrada);
        f.close();
        Alvos::le(alvo, entrada);
    }
    QFile::remove(ultimo);
    std::printf("%s: %d entradas, %d leitores de .xls parados (ficheiro recusado), 0 falhas\n", argv[1], vezes, Alvos::leitoresParados);
    return 0;
}
