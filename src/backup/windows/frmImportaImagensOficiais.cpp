/*
 * Imports an archive of official images, chosen by the user, into the configuration database. The
 * path passes from escolheFicheiro to Importar through the text of lblFilename, which is its only
 * store. Importar opens the configuration, leaves the reading to Arquivo::ImportaImagens and
 * reports the outcome both in a message and in its return value. Mostra opens the window directly,
 * and registaJanela makes it available by name.
 */
#include "backup/windows/frmImportaImagensOficiais.h"

#include "backup/Arquivo.h"
#include "common/Janelas.h"
#include "common/SystemServices.h"
#include "core/Messages.h"
#include "db/Connection.h"
#include "db/Openers.h"
#include "ui/CursorEspera.h"
#include "ui/Dialogo.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

frmImportaImagensOficiais::frmImportaImagensOficiais(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Importação dos Documentos Oficiais"));
    cmdFile = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdFile"), 120, 120, 2055, 375, QStringLiteral("Ficheiro de Imagens"));
    lblFilename = Dialogo::cria<QLabel>(this, QStringLiteral("lblFilename"), 120, 600, 6495, 555);
    lblFilename->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblFilename->setWordWrap(true);
    lblFilename->setTextInteractionFlags(Qt::NoTextInteraction);
    cmdImportar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdImportar"), 3960, 1320, 1275, 375, QStringLiteral("Importar"));
    cmdFechar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdFechar"), 5340, 1320, 1275, 375, QStringLiteral("Fechar"));
    m_janela.ordem({cmdFile, cmdImportar, cmdFechar});
    m_janela.defineCancelar(cmdFechar);
    connect(cmdFile, &QPushButton::clicked, this, [this] { escolheFicheiro(); });
    // The result can be dropped here because Importar has already shown any error.
    connect(cmdImportar, &QPushButton::clicked, this, [this] { (void)Importar(); });
    connect(cmdFechar, &QPushButton::clicked, this, &QDialog::reject);
    Dialogo::fixaTamanho(this, 6735, 1815);
}

void frmImportaImagensOficiais::escolheFicheiro()
{
    // The picker starts in the program's own folder, with "/" added so that the path reads as a
    // folder.
    QString pasta = QCoreApplication::applicationDirPath();
    if (!pasta.endsWith(u'/')) pasta += u'/';
    const QString escolhido = SystemServices::filePicker().openFile(
        this, cmdFile->text(), QStringLiteral("Ficheiros Imagens Oficiais (%1)").arg(Arquivo::ArquivoImagens), pasta);
    // A cancel leaves the label as it was.
    if (!escolhido.isEmpty()) lblFilename->setText(escolhido);
}

Status frmImportaImagensOficiais::Importar()
{
    const QString arquivo = lblFilename->text().trimmed();
    // Checked before the configuration is opened. The caller gets an error carrying the same text
    // as the message.
    if (arquivo.isEmpty()) {
        const QString texto = QStringLiteral("Não selecionou nenhum Ficheiro para importar!");
        Msg::exclamation(texto);
        return Error(ErrorBox::ArgumentoNaoOpcional, texto);
    }
    DbConnection cfg;
    if (!MainMod::AbreConnexaoConfig(cfg)) {
        MainMod::MostraErroConexao();
        return Error(MainMod::ErroNumero, MainMod::ErroDescricao);
    }
    // Declared outside the block so that the wait cursor is gone before the outcome is shown.
    Status s;
    {
        CursorEspera espera;
        s = Arquivo::ImportaImagens(cfg, arquivo);
    }
    // Closed before the result is examined, so success and failure both release the connection,
    // and it is not held while a message waits for the user.
    cfg.close();
    if (!s) {
        Msg::erro(s.error());
        return s;
    }
    if (isVisible()) Msg::exclamation(QStringLiteral("Importação Terminada!"));
    return s;
}

void frmImportaImagensOficiais::Mostra()
{
    frmImportaImagensOficiais f;
    Dialogo::centraNoEcra(&f);
    if (mostra) mostra(&f);
    else f.exec();
}

void frmImportaImagensOficiais::registaJanela()
{
    // Two ways to open are registered: Mostra, whose window lives on the stack for one modal
    // showing, and a function that creates the window with new, to be owned by the parent it is
    // given.
    Janelas::registaComAbertura(
        Nome, Mostra, [](QWidget *pai) { return new frmImportaImagensOficiais(pai); }, {.acessos = Janelas::Acessos::Nenhum});
}
