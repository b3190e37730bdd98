#include "common/ActivaControlos.h"

#include <QWidget>

namespace Tabelas {

namespace {

bool seguePrefixo(const QString &nome)
{
    static const char *const exactos[] = {"txt", "cmd", "chk", "opt", "fra", "edat", "eval", "esel"};
    static const char *const qualquer[] = {"pag", "sstab", "eint", "ecbm", "deci"};
    for (const char *p : exactos)
        if (nome.startsWith(QLatin1String(p), Qt::CaseSensitive)) return true;
    for (const char *p : qualquer)
        if (nome.startsWith(QLatin1String(p), Qt::CaseInsensitive)) return true;
    return false;
}

} // namespace

int valorDaTag(const QWidget *controlo)
{
    const QString tag = controlo->property("Tag").toString().trimmed();
    int n = 0;
    for (QChar c : tag) {
        if (!c.isDigit()) break;
        n = n * 10 + c.digitValue();
        if (n > 1000000) break;
    }
    return n;
}

void ActivaControlos(QWidget *janela, bool activo)
{
    if (!janela) return;
    // Only the window's own controls: a window of its own over it (an editor whose opener is
    // itself a window) keeps its state.
    QList<QWidget *> controlos = janela->findChildren<QWidget *>();
    controlos.removeIf([janela](const QWidget *c) { return c->window() != janela->window(); });
    for (QWidget *c : controlos)
        if (valorDaTag(c) <= 1 && c->objectName().startsWith(QLatin1String("txt"))) c->setEnabled(activo);
    for (QWidget *c : controlos) {
        const QString nome = c->objectName();
        if (nome.compare(QLatin1String("cmdfechar"), Qt::CaseInsensitive) == 0 ||
            nome.compare(QLatin1String("cmdcancelar"), Qt::CaseInsensitive) == 0)
            c->setEnabled(true);
        if (valorDaTag(c) > 1 || nome.startsWith(QLatin1String("lvw")) || nome.startsWith(QLatin1String("txt"))) continue;
        if (seguePrefixo(nome)) c->setEnabled(activo);
    }
}

} // namespace Tabelas
