/*
 * Runs two modal questions, the choice box and the delete confirmation, both laid out in twips.
 * The choice box's constructor makes the widgets; Mensagem_int then fills them, measures the
 * message, sizes the window, places the buttons and waits in exec(). The click handlers leave the
 * answer in members that are read once exec() returns, so the dialog's own result code is not
 * used. A message with indented lines is split into labels by dispoeLista, while any other stays
 * in lblMensagem. The delete confirmation works the same way with one flag that starts as false.
 */
#include "ui/frmMsgBox.h"

#include "core/Messages.h"
#include "ui/Dialogo.h"
#include "ui/Icons.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Dialogo::emPixels;

// The two pictures the style has no likeness of, drawn: a printer and the red cross of "&Cancelar".
QIcon desenhada(int qual)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // 4 is the number imagem uses for the printer; any other value draws the cross.
    if (qual == 4) {
        g.setPen(QPen(Qt::black, 1));
        g.setBrush(Qt::white);
        g.drawRect(4, 1, 8, 5);
        g.setBrush(QColor(160, 160, 160));
        g.drawRect(1, 6, 14, 6);
        // The lower sheet is painted last because it overlaps the grey body, which reaches from 6
        // down to 12 while the sheet starts at 10.
        g.setBrush(Qt::white);
        g.drawRect(4, 10, 8, 5);
    } else {
        g.setPen(QPen(QColor(220, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(3, 3, 13, 13);
        g.drawLine(13, 3, 3, 13);
    }
    return QIcon(p);
}

// Takes the numbers imagemDoBotao returns; 0 ends in the default branch and gives an empty icon,
// so the button carries no picture.
QIcon imagem(int indice)
{
    QStyle *s = QApplication::style();
    switch (indice) {
    case 1: return s->standardIcon(QStyle::SP_DialogApplyButton);
    case 2: return s->standardIcon(QStyle::SP_BrowserStop);
    case 3: return s->standardIcon(QStyle::SP_ComputerIcon);
    case 4: return desenhada(4);
    case 5: return s->standardIcon(QStyle::SP_ArrowBack);
    default: return {};
    }
}

} // namespace

// ---- frmMsgBox

frmMsgBox::frmMsgBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmMsgBox"));
    setWindowTitle(QStringLiteral("Confirmação"));
    MainMod::IconeForm(this);

    // The message on the white of a text box, in a body that scrolls when it is taller than the
    // screen's room.
    scrMensagem = new QScrollArea(this);
    scrMensagem->setObjectName(QStringLiteral("scrMensagem"));
    scrMensagem->setFrameShape(QFrame::NoFrame);
    scrMensagem->setWidgetResizable(true);
    // A plain message takes no focus; Mensagem_int turns this on for a list.
    scrMensagem->setFocusPolicy(Qt::NoFocus);
    // A plain message wraps at its width, as designed; only a list may scroll sideways.
    scrMensagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pal = scrMensagem->palette();
    // Window is the role a widget fills its background with, so the text box's colour has to be
    // put there, and the text colour goes with it to keep the contrast.
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::Text));
    scrMensagem->setPalette(pal);
    // Made without a parent: setWidget below hands it to the scroll area, which from then on owns
    // it with its layout and labels.
    m_corpo = new QWidget;
    m_corpo->setAutoFillBackground(true);
    m_corpo->setPalette(pal);
    m_linhas = new QVBoxLayout(m_corpo);
    m_linhas->setContentsMargins(0, 0, 0, 0);
    m_linhas->setSpacing(0);

    lblMensagem = new QLabel(m_corpo);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    // Plain text, so that a "<" in a message is shown and not taken as markup.
    lblMensagem->setTextFormat(Qt::PlainText);
    lblMensagem->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblMensagem->setWordWrap(true);
    QFont f = lblMensagem->font();
    // 9.75 points are 13 pixels at 96 dots per inch. The question and the list's labels take the
    // same font, and their widths are measured with it.
    f.setPointSizeF(9.75);
    lblMensagem->setFont(f);
    m_linhas->addWidget(lblMensagem);
    scrMensagem->setWidget(m_corpo);
    // A child of the window and not of the scrolling body, so the question under a list stays in
    // view while the list scrolls.
    lblPergunta = new QLabel(this);
    lblPergunta->setObjectName(QStringLiteral("lblPergunta"));
    lblPergunta->setTextFormat(Qt::PlainText);
    lblPergunta->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblPergunta->setWordWrap(true);
    lblPergunta->setFont(f);
    lblPergunta->hide();

    // The index is also the answer: 0 for "&Cancelar", 1 and 2 for the two choices. From left to
    // right they stand as 1, 2, 0. The captions of 1 and 2 are replaced for each message.
    const char *captions[3] = {"&Cancelar", "&Sim", "&Não"};
    const int esquerdas[3] = {3000, 120, 1560};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("cmdOpcao%1").arg(i));
        b->setText(QString::fromUtf8(captions[i]));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFocusPolicy(Qt::StrongFocus);
        b->setProperty("Tag", QStringLiteral("1"));
        // The top of 1080 twips is provisional; Mensagem_int moves the buttons once it knows the
        // message's height.
        b->setGeometry(emPixels(this, esquerdas[i], 1080, 1335, 645));
        connect(b, &QToolButton::clicked, this, [this, i] {
            m_resposta = i;
            // Tells a click on button 0 from a box closed without a button, since m_resposta is 0
            // in both cases.
            m_respondida = true;
            accept();
        });
        cmdOpcao[i] = b;
    }
    cmdOpcao[0]->setIcon(desenhada(0));
    // The filter sees a key before the widget that has the focus, so an arrow can scroll the
    // message instead of moving from button to button.
    for (QWidget *w : std::initializer_list<QWidget *>{cmdOpcao[0], cmdOpcao[1], cmdOpcao[2], scrMensagem}) w->installEventFilter(this);
    // Tab order of the design: button 1, button 2, the label, "&Cancelar".
    setTabOrder(cmdOpcao[1], cmdOpcao[2]);
    setTabOrder(cmdOpcao[2], scrMensagem);
    setTabOrder(scrMensagem, cmdOpcao[0]);
}

// Height in twips by length alone: 45 characters give 400, 46 give 700. The 855 beyond 200 is only
// a starting value, which Mensagem_int raises to the height of the wrapped text.
int frmMsgBox::alturaMensagem(qsizetype caracteres)
{
    if (caracteres <= 45) return 400;
    if (caracteres <= 100) return 700;
    if (caracteres <= 200) return 1200;
    return 855;
}

// The caption must match in full, "&" and accents included, and at its own position: "&Sim" on
// button 2 gives 0, no picture.
int frmMsgBox::imagemDoBotao(int botao, const QString &caption)
{
    if (botao == 1) {
        if (caption == QStringLiteral("&Sim")) return 1;
        if (caption == QStringLiteral("&Ecrã")) return 3;
        if (caption == QStringLiteral("&Voltar")) return 5;
    } else if (botao == 2) {
        if (caption == QStringLiteral("&Não") || caption == QStringLiteral("&Sair")) return 2;
        if (caption == QStringLiteral("&Impressora")) return 4;
    }
    return 0;
}

namespace {

constexpr int Recuo = 240;       // twips a list's line steps in
const QString Passo = QStringLiteral("    ");

// Counts whole groups of four blanks at the start of a line: ten blanks are 2 steps, and the two
// left over stay in the text. Past the end mid() returns a shorter string, which ends the loop. A
// tab is no step.
int passos(const QString &linha)
{
    int n = 0;
    while (linha.mid(n * Passo.size(), Passo.size()) == Passo) ++n;
    return n;
}

// One indented line anywhere makes the whole message a list.
bool eLista(const QString &mensagem)
{
    for (const QString &l : mensagem.split(u'\n'))
        if (passos(l) > 0) return true;
    return false;
}

} // namespace

// Adds one label per run of lines to the body and returns the width in pixels of the widest line,
// measured unwrapped, plus one. For "Lote", "    A1", "    A2" it makes a bold heading and one
// label holding both names.
int frmMsgBox::dispoeLista(const QStringList &linhas)
{
    int larguraMaior = 0;
    enum Tipo { Texto, Titulo, Nomes };
    // A run of lines of one kind and step is one label.
    QStringList corrida;
    Tipo tipoCorrida = Texto;
    int passoCorrida = 0;
    const auto fecha = [&] {
        // Nothing is collected yet at the first line, so the starting kind and step make no label.
        if (corrida.isEmpty()) return;
        auto *l = new QLabel(m_corpo);
        l->setObjectName(tipoCorrida == Titulo ? QStringLiteral("lblTitulo") : tipoCorrida == Nomes ? QStringLiteral("lblNomes") : QStringLiteral("lblTexto"));
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setWordWrap(true);
        QFont f = lblMensagem->font();
        // Set before the font is measured below, as bold text runs wider.
        f.setBold(tipoCorrida == Titulo);
        l->setFont(f);
        const int recuo = Twips::paraPixelsX(Recuo * passoCorrida, this);
        // A heading stands a little apart from the names above it.
        l->setContentsMargins(recuo, tipoCorrida == Titulo ? Twips::paraPixelsY(90, this) : 0, 0, 0);
        l->setText(corrida.join(u'\n'));
        const QFontMetrics fm(f);
        for (const QString &t : std::as_const(corrida)) larguraMaior = qMax(larguraMaior, recuo + fm.horizontalAdvance(t));
        m_linhas->addWidget(l);
        corrida.clear();
    };
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const int p = passos(linhas[i]);
        // An indented line is a name; one without indent is a heading only when the very next line
        // is indented, otherwise plain text.
        const Tipo t = p > 0 ? Nomes : (i + 1 < linhas.size() && passos(linhas[i + 1]) > 0) ? Titulo : Texto;
        // The finished run must be closed before its kind and step are overwritten, because fecha
        // styles the label by them.
        if (t != tipoCorrida || p != passoCorrida || t == Titulo) fecha();
        tipoCorrida = t;
        passoCorrida = p;
        // The blanks come off because the label's margin takes their place: two steps are 480
        // twips, 32 pixels at 96 dots per inch.
        corrida << linhas[i].mid(p * Passo.size());
    }
    // The last run has no line after it to close it.
    fecha();
    // Takes up spare height at the bottom, so that the labels are not spread apart.
    m_linhas->addStretch(1);
    // Never cut: a line wider than the screen's room scrolls sideways.
    m_corpo->setMinimumWidth(larguraMaior + 1);
    return larguraMaior + 1;
}

// Returns 1 or 2 for the choices, 0 for "&Cancelar", or m_semBotao when the box closes without a
// button. An object serves one message: the list's labels, the shifts of the buttons and a hidden
// "&Cancelar" all stay after the call.
int frmMsgBox::Mensagem_int(const QString &strMensagem, int intBotao_Default, const QString &strCaption_Botao1,
                            const QString &strCaption_Botao2, bool blnApareceBotCancelar)
{
    m_resposta = 0;
    m_respondida = false;
    cmdOpcao[1]->setIcon(imagem(imagemDoBotao(1, strCaption_Botao1)));
    cmdOpcao[2]->setIcon(imagem(imagemDoBotao(2, strCaption_Botao2)));
    cmdOpcao[1]->setText(strCaption_Botao1);
    cmdOpcao[2]->setText(strCaption_Botao2);
    lblMensagem->setText(strMensagem);
    const bool lista = eLista(strMensagem);
    // A hidden label takes no room in the layout, so the height measured for a list counts the
    // list's labels alone.
    lblMensagem->setVisible(!lista);

    // The screen's room (its available area less the window's frame), in twips.
    const QScreen *ecra = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = ecra ? ecra->availableGeometry() : QRect(0, 0, 1024, 768);
    // Until the window has been shown its frame is unknown and the difference is 0; the fixed
    // allowances then count.
    const int molduraAltura = qMax(frameGeometry().height() - height(), Twips::paraPixelsY(Dialogo::DecoracaoTwips, this));
    const int molduraLargura = qMax(frameGeometry().width() - width(), Twips::paraPixelsX(120, this));
    // What the window holds besides the message: its margins, the buttons and the band under them.
    constexpr int Resto = 120 + 50 + 645 + 500 - Dialogo::DecoracaoTwips, LarguraDesenho = 4470, LarguraMensagem = 4215;
    // 15 twips at 96 dots per inch, kept as slack for rounding: taken off the room available and
    // added to measured heights.
    const int umPixel = Twips::dePixelsY(1, this);
    const int alturaMaxima = qMax(400, Twips::dePixelsY(area.height() - molduraAltura, this) - Resto - umPixel);
    const int larguraMaxima = qMax(LarguraMensagem, Twips::dePixelsX(area.width() - molduraLargura, this) - (LarguraDesenho - LarguraMensagem) -
                                                        Twips::dePixelsX(1, this));

    int largura = LarguraMensagem, altura = 0, alturaPergunta = 0;
    if (lista) {
        QStringList linhas = strMensagem.split(u'\n');
        // The lines after the last indented one are the question. With "Lote", "    A1", "Apagar?"
        // ultima stops at 1 and "Apagar?" goes under the list. eLista has found an indented line,
        // so the search cannot run below 0.
        qsizetype ultima = linhas.size() - 1;
        while (passos(linhas[ultima]) == 0) --ultima;
        const QStringList pergunta = linhas.mid(ultima + 1);
        linhas = linhas.mid(0, ultima + 1);
        // As wide as its widest line (and a scroll bar), as tall as its lines, within the room
        // the question under it leaves.
        const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrMensagem);
        const QFontMetrics fm(lblPergunta->font());
        int larguraPergunta = 0;
        for (const QString &l : pergunta) larguraPergunta = qMax(larguraPergunta, fm.horizontalAdvance(l));
        // dispoeLista also creates the labels, so this has to come before the height is measured.
        // larguraMaxima is never below LarguraMensagem, which keeps the bounds of qBound in order.
        largura = qBound(LarguraMensagem, Twips::dePixelsX(qMax(dispoeLista(linhas) + barra, larguraPergunta) + 1, this), larguraMaxima);
        if (!pergunta.isEmpty()) {
            lblPergunta->setText(pergunta.join(u'\n'));
            lblPergunta->show();
            // The height of the question wrapped at the final width; the 50 is the gap above it,
            // taken off again when the label is placed.
            alturaPergunta = Twips::dePixelsY(lblPergunta->heightForWidth(Twips::paraPixelsX(largura, this)), this) + umPixel + 50;
        }
        // Measured at the width that remains beside a vertical scroll bar, where lines wrap
        // soonest.
        const int conteudo = m_linhas->totalHeightForWidth(Twips::paraPixelsX(largura, this) - barra);
        // The list gets what the question leaves, with a limit of no less than 400; a short list
        // may still come out lower than that.
        altura = qMin(qMax(400, alturaMaxima - alturaPergunta), Twips::dePixelsY(conteudo, this) + umPixel);
        scrMensagem->setFocusPolicy(Qt::StrongFocus);
        scrMensagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        // The designed height by the message's length, but never shorter than its wrapped text:
        // beyond 200 characters the design cut the message.
        const int alturaTexto = Twips::dePixelsY(lblMensagem->heightForWidth(Twips::paraPixelsX(LarguraMensagem, this)), this);
        altura = alturaMensagem(strMensagem.size());
        // A message of 300 characters starts at 855 and grows to alturaTexto when that is more; up
        // to 200 characters the designed height stands.
        if (strMensagem.size() > 200) altura = qMax(altura, alturaTexto);
        altura = qMin(altura, alturaMaxima);
    }
    scrMensagem->setGeometry(emPixels(this, 120, 120, largura, altura));
    if (alturaPergunta > 0) lblPergunta->setGeometry(emPixels(this, 120, 120 + altura + 50, largura, alturaPergunta - 50));
    // A plain message of 45 characters puts the buttons at 120 + 400 + 0 + 50 = 570 twips, 38
    // pixels at 96 dots per inch.
    const int topo = 120 + altura + alturaPergunta + 50;
    for (QToolButton *b : cmdOpcao) b->move(b->x(), Twips::paraPixelsY(topo, this));
    if (!blnApareceBotCancelar) {
        cmdOpcao[0]->hide();
        // Button 2 moves into the place of the hidden "&Cancelar". It keeps its y, so the loop
        // above has to run first.
        cmdOpcao[2]->move(Twips::paraPixelsX(3000, this), cmdOpcao[2]->y());
    }
    const int larguraJanela = largura + LarguraDesenho - LarguraMensagem;
    const int larguraPx = Dialogo::fixaTamanho(this, larguraJanela, topo + 645 + 500 - Dialogo::DecoracaoTwips);
    // A title wider than the design widens the window: the buttons and the message keep their
    // places, centred in it; a list's wider window centres the buttons under it.
    const int desvio = (larguraPx - Twips::paraPixelsX(larguraJanela, this)) / 2;
    // Counted from the design's width, not from this window's. A list window of 5970 twips is 398
    // pixels at 96 dots per inch against 298, so the buttons move 50 while the message, with
    // desvio 0, stays.
    const int desvioBotoes = (larguraPx - Twips::paraPixelsX(LarguraDesenho, this)) / 2;
    if (desvio > 0)
        for (QWidget *w : std::initializer_list<QWidget *>{scrMensagem, lblPergunta}) w->move(w->x() + desvio, w->y());
    if (desvioBotoes > 0)
        for (QToolButton *b : cmdOpcao) b->move(b->x() + desvioBotoes, b->y());

    // showEvent reads this during exec(), so it is settled before. A number outside 0 to 2 becomes
    // 1, and so does 0 when "&Cancelar" is hidden.
    m_foco = (intBotao_Default >= 0 && intBotao_Default <= 2) ? intBotao_Default : 1;
    if (m_foco == 0 && !blnApareceBotCancelar) m_foco = 1;
    m_semBotao = Msg::choiceWithoutButton(strCaption_Botao1, strCaption_Botao2, blnApareceBotCancelar);
    exec();
    const int resposta = m_respondida ? m_resposta : m_semBotao;
    // Lets waiting events, such as repaints, run before the caller goes on. They may run other
    // handlers, so the answer is already in a local.
    QApplication::processEvents();
    return resposta;
}

void frmMsgBox::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Dialogo::centraNoEcra(this);
    Dialogo::dentroDoEcra(this);
    // Enter clicks the button that has the focus, so this choice decides what an immediate Enter
    // answers.
    cmdOpcao[m_foco]->setFocus(Qt::ActiveWindowFocusReason);
}

bool frmMsgBox::eventFilter(QObject *o, QEvent *e)
{
    // A message that scrolls is read by the keys too, whichever of the box's widgets has the focus:
    // a line, a page of what is in view, or to either end.
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
    const int tecla = static_cast<QKeyEvent *>(e)->key();
    QScrollBar *barra = scrMensagem->verticalScrollBar();
    const bool move = tecla == Qt::Key_Up || tecla == Qt::Key_Down || tecla == Qt::Key_PageUp || tecla == Qt::Key_PageDown ||
                      tecla == Qt::Key_Home || tecla == Qt::Key_End;
    // With nothing to scroll the maximum is 0, and the keys keep their usual effect on the focused
    // widget.
    if (!move || barra->maximum() == 0) return QDialog::eventFilter(o, e);
    const int linha = QFontMetrics(lblMensagem->font()).lineSpacing();
    // A page leaves one line of the old view visible and is at least a line: 160 pixels in view
    // with lines of 16 move by 144.
    const int pagina = qMax(linha, scrMensagem->viewport()->height() - linha);
    switch (tecla) {
    // setValue holds the value within the bar's range, so the ends need no test here.
    case Qt::Key_Up: barra->setValue(barra->value() - linha); break;
    case Qt::Key_Down: barra->setValue(barra->value() + linha); break;
    case Qt::Key_PageUp: barra->setValue(barra->value() - pagina); break;
    case Qt::Key_PageDown: barra->setValue(barra->value() + pagina); break;
    case Qt::Key_Home: barra->setValue(barra->minimum()); break;
    default: barra->setValue(barra->maximum()); break;
    }
    // The key stops here; passed on, an arrow would also move the focus.
    return true;
}

void frmMsgBox::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // QDialog gives Enter to a default push button, and these are tool buttons, so the focused
        // one is clicked here.
        for (QToolButton *b : cmdOpcao)
            if (focusWidget() == b && b->isVisible()) return b->click();
        // With the focus on the message, Enter does nothing and the box stays open.
        return;
    case Qt::Key_Escape:
        // "&Cancelar" where it is shown; otherwise the box closes as without a button.
        if (cmdOpcao[0]->isVisible()) return cmdOpcao[0]->click();
        // No button was clicked, so m_respondida stays false and Mensagem_int returns m_semBotao.
        reject();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

// ---- WEliminar

WEliminar::WEliminar(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("WEliminar"));
    setWindowTitle(QStringLiteral("Confirmar Eliminação :"));
    MainMod::IconeForm(this);
    lblConfirma = new QLabel(this);
    lblConfirma->setObjectName(QStringLiteral("lblConfirma"));
    lblConfirma->setTextFormat(Qt::PlainText);
    lblConfirma->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblConfirma->setWordWrap(true);
    lblConfirma->setGeometry(emPixels(this, 720, 240, 3915, 675));
    auto *Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setEnabled(false);
    Picture1->setGeometry(emPixels(this, 120, 240, 480, 480));
    cmdOK = new QPushButton(QStringLiteral("&Sim"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(emPixels(this, 1320, 960, 975, 375));
    cmdCancelar = new QPushButton(QStringLiteral("&Não"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setGeometry(emPixels(this, 2400, 960, 975, 375));
    // Neither is the window's default: Enter presses the button that has the focus.
    for (QPushButton *b : {cmdOK, cmdCancelar}) {
        b->setAutoDefault(true);
        b->setDefault(false);
    }
    setTabOrder(cmdCancelar, cmdOK);
    // ShowWEliminar starts from false, so closing the window without this click counts as a no.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        m_resposta = true;
        accept();
    });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] {
        m_resposta = false;
        reject();
    });
}

// Returns true only for "&Sim". FormCaption replaces the constructor's title, even when it is
// empty.
bool WEliminar::ShowWEliminar(const QString &ShowRegisto, const QString &FormCaption)
{
    m_resposta = false;
    lblConfirma->setText(ShowRegisto);
    setWindowTitle(FormCaption);
    const int larguraPx = Dialogo::fixaTamanho(this, 4695, 1455);
    // When the window comes out wider than 4695 twips (313 pixels at 96 dots per inch), the
    // contents move by half the difference: at 353 pixels, by 20. Direct children only, since a
    // nested widget moves with its parent.
    const int desvio = (larguraPx - Twips::paraPixelsX(4695, this)) / 2;
    if (desvio > 0)
        for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) w->move(w->x() + desvio, w->y());
    exec();
    // Copied before processEvents, which may run other handlers.
    const bool resposta = m_resposta;
    QApplication::processEvents();
    return resposta;
}

void WEliminar::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Dialogo::centraNoEcra(this);
    // The focus starts on "&Não", so an Enter pressed at once deletes nothing.
    cmdCancelar->setFocus(Qt::ActiveWindowFocusReason);
}

void WEliminar::keyPressEvent(QKeyEvent *e)
{
    // Escape goes through the button's own handler, which sets the answer to false before it
    // closes the window.
    if (e->key() == Qt::Key_Escape) return cmdCancelar->click();
    QDialog::keyPressEvent(e);
}
