#include "common/dialogs/Form1.h"

#include "common/dialogs/AoSair.h"
#include "ui/Dialogo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Form1::Form1(const PesquisasUnidades &pesquisas, QWidget *parent) : QDialog(parent), m_janela(this, QStringLiteral("Form1"))
{
    setWindowTitle(QStringLiteral("Form1"));
    struct Unidade {
        const char *nome, *caption, *padrao;
        QLineEdit **caixa;
        QPushButton **botao;
        QLabel **descricao;
        const PesquisaCodigo &pesquisa;
    };
    const Unidade linhas[] = {
        {"Estabelecimento", "Estabelecimento", "Todos", &txtEstabelecimento, &cmdEstabelecimento, &lblEstabelecimento,
         pesquisas.Estabelecimentos},
        {"Departamento", "Departamento", "Todos", &txtDepartamento, &cmdDepartamento, &lblDepartamento, pesquisas.Departamentos},
        {"Seccao", "Secção", "Todas", &txtSeccao, &cmdSeccao, &lblSeccao, pesquisas.Seccoes},
        {"CentroCusto", "Centro de Custo", "Todos", &txtCentroCusto, &cmdCentroCusto, &lblCentroCusto, pesquisas.CentrosCusto},
    };
    int topo = 120;
    for (const Unidade &l : linhas) {
        const QString nome = QString::fromLatin1(l.nome);
        Dialogo::cria<QLabel>(this, QStringLiteral("lbl") + nome + QStringLiteral("Caption"), 120, topo, 1215, 285,
                              QString::fromUtf8(l.caption));
        QLineEdit *caixa = *l.caixa = Dialogo::cria<QLineEdit>(this, QStringLiteral("txt") + nome, 1320, topo, 1215, 285);
        caixa->setProperty("Tag", QStringLiteral("1"));
        QPushButton *botao = *l.botao =
            Dialogo::cria<QPushButton>(this, QStringLiteral("cmd") + nome, 2520, topo, 255, 285, QStringLiteral("..."));
        botao->setAutoDefault(false);
        QLabel *descricao = *l.descricao =
            Dialogo::cria<QLabel>(this, QStringLiteral("lbl") + nome, 2880, topo, 5415, 285, QString::fromUtf8(l.padrao));
        const PesquisaCodigo pesquisa = l.pesquisa;
        connect(botao, &QPushButton::clicked, this, [=] {
            if (pesquisa) pesquisa(caixa, descricao, true, QString());
        });
        // The code must exist: its lookup answers true to keep the focus in the box.
        AoSair::verifica(caixa, [=] { return !pesquisa || !pesquisa(caixa, descricao, false, QString()); });
        topo += 360;
    }
    Dialogo::fixaTamanho(this, 8445, 1935);
}
