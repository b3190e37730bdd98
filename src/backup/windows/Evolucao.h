#pragma once
// The "Evolução :" frame of the server jobs (copies, restore): what is being done now and how far
// the job has gone, painted at once since the job holds the event loop between its steps.
class QGroupBox;
class QLabel;
class QProgressBar;
class QString;
class QWidget;

class Evolucao {
public:
    // The frame at (x, y) twips on `pai`, `largura` twips wide (900 high), with its text and bar.
    Evolucao(QWidget *pai, int x, int y, int largura);

    // Step `feito` of `total`, doing `texto`.
    void mostra(const QString &texto, int feito, int total);
    // Nothing shown: empty text, bar at 0.
    void limpa();

    QGroupBox *fra;
    QLabel *lbl;
    QProgressBar *pgb;
};
