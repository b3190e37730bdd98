/*
 * Shows one listing window whose captions, size and button places come from the Membro it is
 * given, so a new listing needs data and no new class. Registration stores a maker for each
 * member, and the print button passes that member and the chosen order to Listagens::imprime.
 */
#include "reportwindows/frmListagem.h"

#include "common/Janelas.h"
#include "ui/Dialogo.h"

#include <QRadioButton>
#include <QToolButton>

frmListagem::frmListagem(const Listagens::Membro &m, QWidget *parent) : QWidget(parent), m_m(m), m_janela(this, m.janela)
{
    setWindowTitle(m.legenda);
    Dialogo::fixaTamanho(this, m.largura, m.altura);
    optOrderCodigo = Dialogo::cria<QRadioButton>(this, QStringLiteral("optOrderCodigo"), 600, 240, 3375, 195);
    optOrderDescricao = Dialogo::cria<QRadioButton>(this, QStringLiteral("optOrderDescricao"), 600, 600, 3375, 195);
    optOrderCodigo->setText(QStringLiteral("Ordenado por Código"));
    optOrderDescricao->setText(QStringLiteral("Ordenado por Descrição"));
    optOrderCodigo->setChecked(true);
    cmdImprimir = Dialogo::cria<QToolButton>(this, QStringLiteral("cmdImprimir"), m.xImprimir, 1080, m.larguraBotao, 735);
    cmdFechar = Dialogo::cria<QToolButton>(this, QStringLiteral("cmdFechar"), m.xFechar, 1080, m.larguraBotao, 735);
    cmdImprimir->setText(QStringLiteral("&Imprimir"));
    cmdFechar->setText(QStringLiteral("&Fechar"));
    for (QWidget *w : std::initializer_list<QWidget *>{optOrderCodigo, optOrderDescricao, cmdImprimir, cmdFechar})
        w->setProperty("Tag", QStringLiteral("1"));
    for (QToolButton *b : {cmdImprimir, cmdFechar}) {
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFocusPolicy(Qt::StrongFocus);
    }
    JanelaBase::semEsc(optOrderCodigo);
    // The order travels as one flag: true sorts by description, false by code. The member passed
    // is the window's own copy, so it is still there whenever the button is clicked.
    m_janela.liga(cmdImprimir, false, [this] { (void)Listagens::imprime(*this, m_m, optOrderDescricao->isChecked()); });
    connect(cmdFechar, &QAbstractButton::clicked, this, [this] { m_janela.fecha(); });
}

void frmListagem::registaJanelas(const QList<Listagens::Membro> &membros)
{
    // `m` is captured by value because the maker runs later, when the list given here may be gone.
    for (const Listagens::Membro &m : membros)
        Janelas::registaFilha(m.janela, [m](QWidget *) { return new frmListagem(m); }, {Janelas::Lugar::CantoDaArea});
}
