#include "ui/Icons.h"

#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <QStyle>
#include <QWidget>

namespace MainMod {

QIcon IconeApp;

void IconeForm(QWidget *window)
{
    if (window && !IconeApp.isNull()) window->setWindowIcon(IconeApp);
}

const QStringList &TagsIconesBotoes()
{
    static const QStringList tags = {
        QStringLiteral("adicionar;ocorrencia_adic;adddoc"),
        QStringLiteral("equivalencias;"),
        QStringLiteral("up;"),
        QStringLiteral("down;"),
        QStringLiteral("sim;ok;"),
        QStringLiteral("integrareparacoes;integraabastecimentos;"),
        QStringLiteral("carregardados;carregar;"),
        QStringLiteral("gravar;integrar"),
        QStringLiteral("configura;"),
        QStringLiteral("fechar;fechar2"),
        QStringLiteral("refresh;"),
        QStringLiteral("exportaviatura;exportdoc;"),
        QStringLiteral("alterar;abrirconteudo;ocorrencia_alt;alterarevento;"),
        QStringLiteral("cancelar;"),
        QStringLiteral("eliminar;eliminarficheiro;ocorrencia_elim;deldoc;remover;"),
        QStringLiteral("ver;verevento;seedoc"),
        QStringLiteral("pesquisar;procurar;"),
        QStringLiteral("inverter;"),
        QStringLiteral("imprimir;imprimirdados;"),
        QStringLiteral("imprimirevento;imprimirdoc;imprimirrosto;"),
    };
    return tags;
}

int IndiceIconeBotao(const QString &nomeBotao)
{
    const QString key = nomeBotao.mid(3).toLower();
    const QStringList &tags = TagsIconesBotoes();
    for (int i = 0; i < tags.size(); ++i)
        if (tags[i].split(u';').contains(key)) return i + 1;
    return 0;
}

namespace {
// Stand-in pictures from the style, one per list above.
QIcon pictureFor(int index)
{
    static const QStyle::StandardPixmap map[] = {
        QStyle::SP_FileDialogNewFolder, QStyle::SP_FileDialogListView, QStyle::SP_ArrowUp,
        QStyle::SP_ArrowDown, QStyle::SP_DialogYesButton, QStyle::SP_DialogApplyButton,
        QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton, QStyle::SP_FileDialogDetailedView,
        QStyle::SP_DialogCloseButton, QStyle::SP_BrowserReload, QStyle::SP_ArrowRight,
        QStyle::SP_FileDialogContentsView, QStyle::SP_DialogCancelButton, QStyle::SP_TrashIcon,
        QStyle::SP_FileDialogInfoView, QStyle::SP_FileDialogStart, QStyle::SP_BrowserStop,
        QStyle::SP_FileIcon, QStyle::SP_FileLinkIcon,
    };
    if (index < 1 || index > int(std::size(map))) return {};
    return QApplication::style()->standardIcon(map[index - 1]);
}
} // namespace

void IconesBotoes(QWidget *window)
{
    if (!window) return;
    // Push buttons, and the picture buttons that show their caption under the picture.
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (!qobject_cast<QPushButton *>(b) && !qobject_cast<QToolButton *>(b)) continue;
        const int i = IndiceIconeBotao(b->objectName());
        if (i > 0) b->setIcon(pictureFor(i));
    }
}

} // namespace MainMod
