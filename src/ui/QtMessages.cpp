#include "ui/QtMessages.h"

#include "ui/Dialogo.h"
#include "ui/Icons.h"
#include "ui/ListView.h"
#include "ui/Twips.h"
#include "ui/frmMsgBox.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QHeaderView>

namespace Msg {

namespace {
template <typename B>
const B &naoDestrutivo(const QList<B> &list)
{
    for (Answer seguro : {Answer::Cancel, Answer::No, Answer::Abort})
        for (const B &b : list)
            if (b.a == seguro) return b;
    return list.first();
}
} // namespace

Answer QtService::box(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    QMessageBox mb(QApplication::activeWindow());
    mb.setWindowTitle(titleOr(title));
    mb.setTextFormat(Qt::PlainText);
    // An error's text as the database driver wrote it carries tabs and runs of blanks.
    mb.setText(icon == Icon::Critical ? Dialogo::juntaEspacos(text) : text);
    switch (icon) {
    case Icon::None: mb.setIcon(QMessageBox::NoIcon); break;
    case Icon::Critical: mb.setIcon(QMessageBox::Critical); break;
    case Icon::Exclamation: mb.setIcon(QMessageBox::Warning); break;
    case Icon::Information: mb.setIcon(QMessageBox::Information); break;
    case Icon::Question: mb.setIcon(QMessageBox::Question); break;
    }
    struct B { QMessageBox::StandardButton sb; Answer a; const char *caption; };
    QList<B> list;
    switch (buttons) {
    case Buttons::Ok: list = {{QMessageBox::Ok, Answer::Ok, "OK"}}; break;
    case Buttons::OkCancel: list = {{QMessageBox::Ok, Answer::Ok, "OK"}, {QMessageBox::Cancel, Answer::Cancel, "Cancelar"}}; break;
    case Buttons::YesNo: list = {{QMessageBox::Yes, Answer::Yes, "&Sim"}, {QMessageBox::No, Answer::No, "&Não"}}; break;
    case Buttons::YesNoCancel:
        list = {{QMessageBox::Yes, Answer::Yes, "&Sim"}, {QMessageBox::No, Answer::No, "&Não"}, {QMessageBox::Cancel, Answer::Cancel, "Cancelar"}};
        break;
    case Buttons::RetryCancel: list = {{QMessageBox::Retry, Answer::Retry, "&Repetir"}, {QMessageBox::Cancel, Answer::Cancel, "Cancelar"}}; break;
    case Buttons::AbortRetryIgnore:
        list = {{QMessageBox::Abort, Answer::Abort, "&Abortar"}, {QMessageBox::Retry, Answer::Retry, "&Repetir"}, {QMessageBox::Ignore, Answer::Ignore, "&Ignorar"}};
        break;
    }
    QMessageBox::StandardButtons sbs;
    for (const B &b : list) sbs |= b.sb;
    mb.setStandardButtons(sbs);
    for (const B &b : list) mb.button(b.sb)->setText(QString::fromUtf8(b.caption));
    // Closed without a button, the box answers the choice that changes nothing.
    const B &semBotao = naoDestrutivo(list);
    mb.setEscapeButton(mb.button(semBotao.sb));
    // As wide as its title needs.
    if (auto *grelha = qobject_cast<QGridLayout *>(mb.layout()))
        grelha->addItem(new QSpacerItem(Dialogo::larguraDoTitulo(&mb, mb.windowTitle()), 0, QSizePolicy::Minimum,
                                        QSizePolicy::Fixed),
                        grelha->rowCount(), 0, 1, grelha->columnCount());
    mb.exec();
    QAbstractButton *premido = mb.clickedButton();
    for (const B &b : list)
        if (premido && premido == mb.button(b.sb)) return b.a;
    return semBotao.a;
}

namespace {

// The option picker "WAlert1": one row per option in a list without header, "&Selecionar"
// (also a double click on a row, or Enter) answers the row's number, "&Cancelar", Esc and the
// close box answer 0. Laid out in twips as the program's windows are.
class WAlert1 : public QDialog {
public:
    static constexpr int Margem = 120, LarguraLista = 3600, AlturaLinha = 300;
    static constexpr int AlturaBotao = 375, LarguraBotao = 1215, Intervalo = 100, Folga = 700;

    WAlert1(QWidget *parent, const QString &titulo, const QStringList &opcoes)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setObjectName(QStringLiteral("WAlert1"));
        setWindowTitle(titulo);
        MainMod::IconeForm(this);

        List1 = new ListView(this);
        List1->setObjectName(QStringLiteral("List1"));
        List1->setHeaderHidden(true);
        List1->setFrameShape(QFrame::NoFrame);
        List1->addColumn(QString(), LarguraLista);
        List1->rows()->setRowHeight(Twips::paraPixelsY(AlturaLinha, this));
        for (const QString &o : opcoes) List1->addRow(o);

        GravarG = new QPushButton(QStringLiteral("&Selecionar"), this);
        GravarG->setObjectName(QStringLiteral("GravarG"));
        GravarG->setDefault(true);
        CancelarG = new QPushButton(QStringLiteral("&Cancelar"), this);
        CancelarG->setObjectName(QStringLiteral("CancelarG"));
        connect(GravarG, &QPushButton::clicked, this, &WAlert1::seleciona);
        connect(CancelarG, &QPushButton::clicked, this, &QDialog::reject);
        connect(List1, &QAbstractItemView::doubleClicked, this, &WAlert1::seleciona);

        dispoe(int(opcoes.size()));
        if (List1->rowCount() > 0) List1->setSelectedRow(0);
        List1->setFocus();
    }

    int resposta() const { return m_resposta; }

private:
    // The list as tall as its rows (no taller than the screen allows), the buttons under it;
    // the client area is the design's outer height less the title bar, and as wide as the
    // title needs (the list and the buttons then stand in its middle).
    void dispoe(int linhas)
    {
        const QRect ecra = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
        const int maxLista = qMax(Twips::dePixelsY(ecra.height(), this) - AlturaBotao - Folga - Margem, AlturaLinha);
        const int alturaLista = qMin(linhas * AlturaLinha, maxLista);
        const int topoBotoes = Margem + alturaLista + Intervalo;
        const int largura = Margem + LarguraLista + Margem;
        const int larguraPx = Dialogo::fixaTamanho(this, largura, alturaLista + AlturaBotao + Folga - Dialogo::DecoracaoTwips);
        const int desvio = (larguraPx - Twips::paraPixelsX(largura, this)) / 2;
        auto px = [this, desvio](int x, int y, int w, int h) {
            return QRect(desvio + Twips::paraPixelsX(x, this), Twips::paraPixelsY(y, this), Twips::paraPixelsX(w, this),
                         Twips::paraPixelsY(h, this));
        };
        List1->setGeometry(px(Margem, Margem, LarguraLista, alturaLista));
        GravarG->setGeometry(px(largura - Margem - 2 * LarguraBotao - Intervalo, topoBotoes, LarguraBotao, AlturaBotao));
        CancelarG->setGeometry(px(largura - Margem - LarguraBotao, topoBotoes, LarguraBotao, AlturaBotao));
    }

    // Centred on the screen with its frame, which is known once the window is shown.
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        Dialogo::centraNoEcra(this);
    }

    void seleciona()
    {
        const int linha = List1->currentRow();
        m_resposta = linha >= 0 ? linha + 1 : 0;
        accept();
    }

    ListView *List1 = nullptr;
    QPushButton *GravarG = nullptr;
    QPushButton *CancelarG = nullptr;
    int m_resposta = 0;
};

} // namespace

int QtService::alert(const QString &title, const QStringList &options)
{
    WAlert1 dlg(QApplication::activeWindow(), title, options);
    return dlg.exec() == QDialog::Accepted ? dlg.resposta() : 0;
}

int QtService::choice(const QString &text, int foco, const QString &caption1, const QString &caption2, bool cancelar)
{
    frmMsgBox dlg(QApplication::activeWindow());
    return dlg.Mensagem_int(text, foco, caption1, caption2, cancelar);
}

bool QtService::confirmDelete(const QString &text, const QString &title)
{
    WEliminar dlg(QApplication::activeWindow());
    return dlg.ShowWEliminar(text, title);
}

} // namespace Msg
