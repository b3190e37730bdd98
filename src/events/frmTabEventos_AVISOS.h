#pragma once
// The due events: opened and refilled by the alert check with its date and hour, which the window
// keeps for its own refills. A refill that comes while a question, the editor or a printout of
// this window is open waits for it to close, so that no list changes under a print and no box
// stacks on another.
#include "common/JanelaBase.h"
#include "core/Result.h"

#include <QSqlRecord>
#include <QWidget>
#include <optional>
#include <utility>

class ListView;
class QFrame;
class QPushButton;

class frmTabEventos_AVISOS : public QWidget {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmTabEventos_AVISOS");
    static inline const QString Legenda = QStringLiteral("EVENTOS");
    static inline const QString Declaracao =
        QStringLiteral("Imprimir,700/Nº Interno,0/Codigo,0/Data,1000,C,DATA/Hora,800,C/Viatura,3100/Assunto,2500/Exec.,600,C/");
    // Outer size in twips: the saved defaults and the least the window takes.
    static constexpr int AlturaOmissao = 5700, LarguraOmissao = 9270, LarguraMinima = 9315, AlturaMinima = 2500;

    explicit frmTabEventos_AVISOS(QWidget *parent = nullptr);
    ~frmTabEventos_AVISOS() override;

    // Fills the window with the events due at that date and hour, opening it first when it is
    // not open; while it is busy, the latest call waits for it. The failure of the read.
    static Status Abrir_Eventos(const QString &strPDataREF, const QString &strHoraREF);
    static frmTabEventos_AVISOS *instancia();

    ListView *lvwEventos = nullptr;
    QFrame *fraBotoes = nullptr;
    QPushButton *cmdImprimir = nullptr, *cmdImprimirEvento = nullptr, *cmdAlterarEvento = nullptr, *cmdVerEvento = nullptr,
                *cmdRefresh = nullptr, *cmdFechar = nullptr;

    const QString &dataReferencia() const { return m_data; }
    const QString &horaReferencia() const { return m_hora; }
    bool ocupada() const { return m_ocupada > 0; }
    // The outer geometry in twips: left, top, width, height.
    QRect geometriaTwips() const;

    // The notice's texts (installation settings, with the shipped defaults).
    static QString localEmissao();
    static QString localComparencia();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // Holds the window busy; at the last release a waiting refill runs.
    class Ocupacao {
    public:
        explicit Ocupacao(frmTabEventos_AVISOS *w);
        ~Ocupacao();
    private:
        QPointer<frmTabEventos_AVISOS> m_w;
    };

    Status preenche(const QString &dia, const QString &hora);
    void mostra(const QList<QSqlRecord> &linhas);
    void refresh();
    void evento(const QString &modo);
    void imprimeLista();
    void imprimeAviso();
    void aplicaGeometria();
    void refillAdiado();
    qint64 seleccionado() const;

    JanelaBase m_janela;
    QString m_data, m_hora;
    int m_ocupada = 0;
    std::optional<std::pair<QString, QString>> m_pendente;
    bool m_falhaContada = false;
    bool m_geometriaAplicada = false;
};
