#pragma once
// The master-table listing window, one for every member (reports/Listagens.h): by code or by
// description, "&Imprimir" and "&Fechar". Esc on "Ordenado por Código" does nothing.
#include "common/JanelaBase.h"
#include "reports/Listagens.h"

#include <QList>
#include <QWidget>

class QRadioButton;
class QToolButton;

class frmListagem : public QWidget {
    Q_OBJECT
public:
    explicit frmListagem(const Listagens::Membro &m, QWidget *parent = nullptr);

    // Each member's window under its name, an MDI child at the area's top left.
    static void registaJanelas(const QList<Listagens::Membro> &membros);

    QRadioButton *optOrderCodigo = nullptr, *optOrderDescricao = nullptr;
    QToolButton *cmdImprimir = nullptr, *cmdFechar = nullptr;

private:
    const Listagens::Membro m_m;
    JanelaBase m_janela;
};
