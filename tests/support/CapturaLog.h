#pragma once
// Records what the program logs while it lives (and still passes it on), so a test can see that a
// failure was logged, in which category and at which level.
#include <QList>
#include <QString>
#include <QtGlobal>

namespace TestLog {

struct Linha {
    QtMsgType tipo;
    QString categoria;
    QString texto;
};

class Captura {
public:
    Captura();
    ~Captura();
    Captura(const Captura &) = delete;
    Captura &operator=(const Captura &) = delete;

    const QList<Linha> &linhas() const { return m_linhas; }
    // The lines of `categoria` (all when empty) at `tipo` or worse that contain `parte`.
    int conta(const QString &parte, QtMsgType tipo = QtWarningMsg, const QString &categoria = QString()) const;
    void limpa() { m_linhas.clear(); }

private:
    static void recebe(QtMsgType t, const QMessageLogContext &c, const QString &m);
    QtMessageHandler m_antes = nullptr;
    Captura *m_anterior = nullptr;
    QList<Linha> m_linhas;
};

} // namespace TestLog
