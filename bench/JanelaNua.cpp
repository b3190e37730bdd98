// The baseline of the start-up benchmark: a bare Qt Widgets program that shows one window.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel janela(QStringLiteral("Marvolen"));
    janela.setObjectName(QStringLiteral("janelaNua"));
    janela.resize(480, 160);
    janela.show();
    return app.exec();
}
