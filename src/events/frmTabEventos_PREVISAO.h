#pragma once
// What is due between two dates: the open events and the next date of each vehicle's cyclic
// interventions, with their listing. One search at a time.
#include "common/JanelaBase.h"
#include "events/data/ListasEventos.h"

#include <QWidget>

class Edatas;
class ListView;
class QLabel;
class QPushButton;

class frmTabEventos_PREVISAO : public QWidget {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmTabEventos_PREVISAO");
    static inline const QString Legenda = QStringLiteral("Previsões e Eventos");
    static inline const QString Declaracao =
        QStringLiteral("Imprimir,700/Data,1000,C/Hora,700,C/Viatura,2600/Assunto,2500/Tipo,1200,C/");
    static constexpr qint32 Azul = ListasEventos::Azul; // a forecast's row, in the list and on paper

    explicit frmTabEventos_PREVISAO(QWidget *parent = nullptr);
    ~frmTabEventos_PREVISAO() override;

    // Rebuilds the login's rows for the dates shown and refills the list; nothing while a search
    // or a printout runs.
    void Abrir_Previsoes();
    static void abre(); // the menu: opened when closed, then searched

    ListView *lvwPrevisoes = nullptr;
    Edatas *edatDataInicial = nullptr, *edatDataFinal = nullptr;
    QPushButton *cmdPesquisar = nullptr, *cmdImprimir = nullptr, *cmdFechar = nullptr;
    bool ocupada() const { return m_ocupada; }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void imprime();

    JanelaBase m_janela;
    bool m_ocupada = false;
};
