#pragma once
// "Form1": the four organisational-unit filter fields (establishment, department, section, cost
// centre), each a code box, a "..." button and a description, checked by its code lookup.
#include "common/JanelaBase.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// A code lookup as the lookups of the master tables offer it: the code box, the description
// label, whether the list opens for a choice, and the caption a blank box shows. True when the
// code does not exist and the focus must stay in the box.
using PesquisaCodigo = std::function<bool(QLineEdit *codigo, QLabel *descricao, bool lista, const QString &padrao)>;

struct PesquisasUnidades {
    PesquisaCodigo Estabelecimentos, Departamentos, Seccoes, CentrosCusto;
};

class Form1 : public QDialog {
    Q_OBJECT
public:
    explicit Form1(const PesquisasUnidades &pesquisas, QWidget *parent = nullptr);

    QLineEdit *txtEstabelecimento = nullptr, *txtDepartamento = nullptr, *txtSeccao = nullptr, *txtCentroCusto = nullptr;
    QPushButton *cmdEstabelecimento = nullptr, *cmdDepartamento = nullptr, *cmdSeccao = nullptr, *cmdCentroCusto = nullptr;
    QLabel *lblEstabelecimento = nullptr, *lblDepartamento = nullptr, *lblSeccao = nullptr, *lblCentroCusto = nullptr;

private:
    JanelaBase m_janela;
};
