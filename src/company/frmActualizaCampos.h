#pragma once
// "Actualização de Campos em Todas as Bases de Dados": the schema routine over the companies of
// the selection's list that the sibling product's directory places on other servers, then over
// those servers' configuration databases (company/ActualizaCampos.h). Registered by name; no
// menu opens it.
#include "common/JanelaBase.h"
#include "company/ActualizaCampos.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QProgressBar;
class QPushButton;

class frmActualizaCampos : public QDialog {
    Q_OBJECT
public:
    explicit frmActualizaCampos(QWidget *parent = nullptr);
    static void registaJanela();

    QLabel *lblAviso, *lblEmpresa;
    QProgressBar *prgBar;
    QPushButton *cmdExecutar, *cmdFechar;

    // The companies of the run, by code in list order: the company selection's list when the
    // window opens (empty when the selection is not loaded).
    QStringList empresas;

    // The run behind "&Executar"; its summary is shown at its end.
    void Executar();
    const ActualizaCampos::Resumo &ultimoResumo() const { return m_resumo; }

private:
    JanelaBase m_janela{this, QStringLiteral("frmActualizaCampos")};
    ActualizaCampos::Resumo m_resumo;
    bool m_aCorrer = false;
};
