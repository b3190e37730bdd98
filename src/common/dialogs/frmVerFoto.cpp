#include "common/dialogs/frmVerFoto.h"

#include "common/EDiv.h"
#include "common/SystemServices.h"
#include "common/data/DadosDialogos.h"
#include "core/ErrorBox.h"
#include "core/Messages.h"
#include "db/Connection.h"
#include "db/Openers.h"
#include "ui/Dialogo.h"
#include "ui/Twips.h"

#include <QImageReader>
#include <QLabel>
#include <QPushButton>

frmVerFoto::frmVerFoto(QWidget *parent) : QDialog(parent), m_janela(this, QStringLiteral("frmVerFoto"))
{
    setWindowTitle(QStringLiteral("Imagem do Elemento Selecionado"));
    imgImagem = Dialogo::cria<QLabel>(this, QStringLiteral("imgImagem"), 120, 120, 9120, 5325);
    imgImagem->setAlignment(Qt::AlignCenter);
    cmdAdicionar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdAdicionar"), 120, 5520, 1455, 525, QStringLiteral("&Adicionar Imagem"));
    cmdRemover = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdRemover"), 1680, 5520, 1455, 525, QStringLiteral("&Remover Imagem"));
    cmdFechar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdFechar"), 7800, 5520, 1455, 525, QStringLiteral("&Fechar"));
    for (QPushButton *b : {cmdAdicionar, cmdRemover, cmdFechar}) {
        b->setAutoDefault(false);
        // The captions whole where the screen's font is wider than the design's.
        b->resize(qMax(b->width(), b->sizeHint().width()), b->height());
    }
    cmdRemover->move(cmdAdicionar->geometry().right() + 1 + Dialogo::emPixels(this, 0, 0, 105, 0).width(), cmdRemover->y());
    connect(cmdAdicionar, &QPushButton::clicked, this, &frmVerFoto::Adicionar);
    connect(cmdRemover, &QPushButton::clicked, this, &frmVerFoto::Remover);
    connect(cmdFechar, &QPushButton::clicked, this, &QDialog::accept);
    m_janela.defineCancelar(cmdFechar);
    Dialogo::fixaTamanho(this, 9345, 6180);
}

void frmVerFoto::AbrirVerFotos(const QString &strTabela_, const QString &strCampoImagem_, const QString &strSQL_ID_,
                               const QVariantList &valores, QWidget *parent)
{
    frmVerFoto dlg(parent);
    dlg.abre(strTabela_, strCampoImagem_, strSQL_ID_, valores);
    dlg.exec();
}

void frmVerFoto::abre(const QString &tabela, const QString &coluna, const QString &condicao,
                      const QVariantList &valores)
{
    m_tabela = tabela;
    m_coluna = coluna;
    m_condicao = condicao;
    m_valores = valores;
    if (JanelaBase::emRegisto()) return;
    VerImagem();
}

void frmVerFoto::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Dialogo::centraNoEcra(this);
}

// The picture fits the picture area and keeps its proportions.
void frmVerFoto::mostra(const QPixmap &p)
{
    m_imagem = p;
    if (p.isNull()) {
        imgImagem->clear();
        return;
    }
    imgImagem->setPixmap(p.scaled(imgImagem->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void frmVerFoto::VerImagem()
{
    DbConnection cn;
    if (!MainMod::AbreConnexaoGeral(cn)) return MainMod::MostraErroConexao();
    mostra(QPixmap());
    QLabel lida;
    EDiv.GetImagemFromTable(&lida, cn, m_tabela, m_coluna, m_condicao, m_valores);
    mostra(lida.pixmap());
}

void frmVerFoto::Adicionar()
{
    const QString caminho = SystemServices::filePicker().openFile(
        this, QStringLiteral("Imagem"), QStringLiteral("Ficheiro de Imagem (*.bmp *.gif *.jpg *.ico)"));
    if (!caminho.isEmpty()) {
        // A file that is no picture would take the place of the stored one and show nothing.
        if (!QImageReader(caminho).canRead()) {
            Msg::exclamation(QStringLiteral("O Ficheiro Indicado não é uma Imagem!"), QStringLiteral("Atenção:"));
        } else {
            DbConnection cn;
            if (!MainMod::AbreConnexaoGeral(cn)) return MainMod::MostraErroConexao();
            EDiv.AddImagemToTable(caminho, cn, m_tabela, m_coluna, m_condicao, m_valores);
        }
    }
    VerImagem();
}

void frmVerFoto::Remover()
{
    if (!temImagem()) return;
    DbConnection cn;
    if (!MainMod::AbreConnexaoGeral(cn)) return MainMod::MostraErroConexao();
    if (Status s = DadosDialogos::RemoveImagem(cn, m_tabela, m_coluna, m_condicao, m_valores); !s) {
        ErrorBox::Erros(s.error());
        return VerImagem(); // what the row still holds
    }
    mostra(QPixmap());
    Msg::information(QStringLiteral("Imagem Removida."));
}
