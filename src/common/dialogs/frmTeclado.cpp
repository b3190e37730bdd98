#include "common/dialogs/frmTeclado.h"

#include "ui/Dialogo.h"

#include "common/EDiv.h"
#include "common/controls/ControloEntrada.h"

#include "core/MainMod.h"
#include "core/Regional.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

QFont fonte(const char *familia, qreal pontos, bool negrito = true)
{
    QFont f(QString::fromLatin1(familia));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

// The accented capital of a vowel after a dead key; the vowel itself when there is none.
QString comAcento(const QString &acento, const QString &letra)
{
    static const struct { const char *acento, *vogais, *acentuadas; } tabela[] = {
        {"´", "AEIOUaeiou", "ÁÉÍÓÚáéíóú"},
        {"`", "AEIOUaeiou", "ÀÈÌÒÙàèìòù"},
        {"~", "AOao", "ÃÕãõ"},
    };
    if (acento.isEmpty() || letra.size() != 1) return letra;
    for (const auto &t : tabela) {
        if (acento != QString::fromUtf8(t.acento)) continue;
        const int i = int(QString::fromUtf8(t.vogais).indexOf(letra));
        if (i >= 0) return QString(QString::fromUtf8(t.acentuadas).at(i));
    }
    return letra;
}

} // namespace

frmTeclado::frmTeclado(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_janela(this, QStringLiteral("frmTeclado"))
{
    setWindowTitle(QStringLiteral("Teclado"));
    auto *Frame1 = Dialogo::cria<QGroupBox>(this, QStringLiteral("Frame1"), 0, 0, 2055, 3615);
    auto *Frame2 = Dialogo::cria<QGroupBox>(this, QStringLiteral("Frame2"), 2160, 0, 6855, 3615);

    const QFont letras = fonte("Times New Roman", 24), teclado = fonte("Times New Roman", 27.75),
                simbolos = fonte("Times New Roman", 18);
    auto coluna = [](int i) { return 120 + 600 * i; };
    // Row of signs, 495 high.
    const char *sinais[][2] = {{"cmdPercent", "%"}, {"cmdCardinal", "#"}, {"cmdDolar", "$"}, {"cmdEuro", "€"},
                               {"cmdBarraEsq", "\\"}, {"cmdBarraDir", "/"}, {"cmdParenEsq", "("},
                               {"cmdParenDir", ")"}, {"cmdIgual", "="}, {"cmdMais", "+"}, {"cmdAteris", "*"}};
    for (int i = 0; i < 11; ++i)
        criaTecla(Frame2, QString::fromLatin1(sinais[i][0]), QString::fromUtf8(sinais[i][1]), coluna(i), 240, 615, 495,
                  simbolos);
    const QString filas[3] = {QStringLiteral("QWERTYUIOP"), QStringLiteral("ASDFGHJKL"), QStringLiteral("ZXCVBNM")};
    for (int f = 0; f < 3; ++f)
        for (int i = 0; i < filas[f].size(); ++i) {
            const QString l = filas[f].mid(i, 1);
            criaTecla(Frame2, QStringLiteral("cmd") + l, l, coluna(i), 840 + 600 * f, 615, 615, letras);
        }
    criaTecla(Frame2, QStringLiteral("cmdÇ"), QStringLiteral("Ç"), coluna(9), 1440, 615, 615, letras);
    criaTecla(Frame2, QStringLiteral("cmdVir"), QStringLiteral(","), coluna(7), 2040, 615, 615, letras);
    criaTecla(Frame2, QStringLiteral("cmdPonto1"), QStringLiteral("."), coluna(8), 2040, 615, 615, letras);
    criaTecla(Frame2, QStringLiteral("cmdMenos"), QStringLiteral("-"), coluna(9), 2040, 615, 615, letras);
    // Dead keys: they only set the pending accent.
    const char *mortas[][3] = {{"cmdAcentoDir", "´", "840"}, {"cmdTilo", "~", "1440"}, {"cmdAcentoEsq", "`", "2040"}};
    for (const auto &m : mortas) {
        const QString a = QString::fromUtf8(m[1]);
        QPushButton *b = new QPushButton(a, Frame2);
        b->setObjectName(QString::fromLatin1(m[0]));
        b->setFont(letras);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        Dialogo::coloca(b, coluna(10), QString::fromLatin1(m[2]).toInt(), 615, 615);
        connect(b, &QPushButton::clicked, this, [this, a] { acento(a); });
    }
    criaTecla(Frame2, QStringLiteral("cmdEspaco"), QStringLiteral(" "), 120, 2880, 2655, 615,
              fonte("Times New Roman", 20.25))
        ->setText(QStringLiteral("Espaço"));
    auto *cmdBack = Dialogo::cria<QPushButton>(Frame2, QStringLiteral("cmdBack"), 2760, 2880, 2655, 615, QStringLiteral("<-- Back"));
    cmdBack->setFont(fonte("Courier New", 24));
    cmdBack->setFocusPolicy(Qt::NoFocus);
    cmdBack->setAutoDefault(false);
    connect(cmdBack, &QPushButton::clicked, this, [this] {
        QString t = txtResultado->text();
        t.chop(1);
        txtResultado->setText(t);
        CarregaLetra(QString());
    });
    chkCapsLock = Dialogo::cria<QCheckBox>(Frame2, QStringLiteral("chkCapsLock"), 5520, 2880, 1215, 615, QStringLiteral(" Caps Lock"));
    chkCapsLock->setFont(fonte("Courier New", 12));
    chkCapsLock->setFocusPolicy(Qt::NoFocus);
    chkCapsLock->setAutoFillBackground(true);
    // The caption whole in its box where the screen's Courier is wider than the design's.
    for (QFont cf = chkCapsLock->font(); chkCapsLock->sizeHint().width() > chkCapsLock->width() && cf.pointSizeF() > 7;) {
        cf.setPointSizeF(cf.pointSizeF() - 0.5);
        chkCapsLock->setFont(cf);
    }
    connect(chkCapsLock, &QCheckBox::toggled, this, &frmTeclado::mostraCaps);

    // Keypad.
    const char *digitos = "789456123";
    for (int i = 0; i < 9; ++i) {
        const QString d(QChar::fromLatin1(digitos[i]));
        criaTecla(Frame1, QStringLiteral("cmd") + d, d, 120 + 600 * (i % 3), 240 + 600 * (i / 3), 615, 615, teclado);
    }
    criaTecla(Frame1, QStringLiteral("cmd0"), QStringLiteral("0"), 120, 2040, 1215, 615, teclado);
    criaTecla(Frame1, QStringLiteral("cmdPonto"), QStringLiteral("."), 1320, 2040, 615, 615, teclado);
    tecla(QStringLiteral("cmdEuro"))->setText(QStringLiteral("€"));

    cmdEnter = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdEnter"), 120, 2880, 1815, 615, QStringLiteral("Enter"));
    cmdEnter->setFont(fonte("Times New Roman", 21.75));
    cmdEnter->setFocusPolicy(Qt::NoFocus);
    cmdEnter->setDefault(true);
    connect(cmdEnter, &QPushButton::clicked, this, &QDialog::accept);

    txtResultado = Dialogo::cria<QLineEdit>(this, QStringLiteral("txtResultado"), 0, 3720, 9015, 615);
    txtResultado->setMaxLength(100);
    txtResultado->setFont(fonte("Times New Roman", 24, false));
    txtResultado->installEventFilter(this);
    connect(txtResultado, &QLineEdit::textEdited, this, &frmTeclado::editado);

    Dialogo::fixaTamanho(this, 9045, 4440);
    chkCapsLock->setChecked(true);
    mostraCaps();
}

QPushButton *frmTeclado::criaTecla(QWidget *pai, const QString &nome, const QString &texto, int x, int y, int w,
                                   int h, const QFont &f)
{
    auto *b = new QPushButton(texto == QStringLiteral("&") ? QStringLiteral("&&") : texto, pai);
    b->setObjectName(nome);
    b->setFont(f);
    // Touched keys leave the focus in the result box.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    Dialogo::coloca(b, x, y, w, h);
    const bool bip = nome == QStringLiteral("cmdA");
    connect(b, &QPushButton::clicked, this, [this, texto, bip] {
        if (bip) QApplication::beep();
        CarregaLetra(texto);
    });
    return b;
}

QPushButton *frmTeclado::tecla(const QString &nome) const { return findChild<QPushButton *>(nome); }

void frmTeclado::mostraCaps()
{
    const QColor c = chkCapsLock->isChecked() ? QColor(0, 255, 0) : palette().color(QPalette::Button);
    QPalette p = chkCapsLock->palette();
    p.setColor(QPalette::Window, c);
    chkCapsLock->setPalette(p);
    // The style paints a check box's face itself; a style sheet colours it.
    chkCapsLock->setStyleSheet(QStringLiteral("QCheckBox { background-color: %1; }").arg(c.name()));
}

void frmTeclado::CarregaLetra(const QString &strLetra)
{
    if (m_numero) return poeNoNumero(strLetra);
    QString t = chkCapsLock->isChecked() ? strLetra.toUpper() : strLetra.toLower();
    t = comAcento(m_acento, t);
    txtResultado->end(false);
    txtResultado->insert(t); // never beyond the box's 100 characters
    m_acento.clear();
    txtResultado->end(false);
    txtResultado->setFocus(Qt::OtherFocusReason);
    txtResultado->deselect();
}

void frmTeclado::prepara(bool blnPassword, bool blnApenasTecladoNumerico, const QString &strCabecalho)
{
    Dialogo::mascara(txtResultado, blnPassword);
    txtResultado->clear();
    if (!strCabecalho.trimmed().isEmpty()) setWindowTitle(strCabecalho);
    if (blnApenasTecladoNumerico) setFixedSize(Dialogo::emPixels(this, 0, 0, LarguraNumerico, AlturaNumerico).size());
    Dialogo::centraNoEcra(this);
}

void frmTeclado::preparaNumero(const QString &campo)
{
    prepara(false, true, QString());
    m_numero = true;
    m_campo = campo;
    m_aceite.clear();
}

void frmTeclado::poeNoNumero(const QString &tecla)
{
    const bool ponto = tecla == u"." || (!MainMod::SeparadorDecimal.isEmpty() && tecla == MainMod::SeparadorDecimal);
    const bool digito = tecla.size() == 1 && tecla[0] >= u'0' && tecla[0] <= u'9';
    if (tecla.isEmpty()) { // "<-- Back"
        m_aceite = txtResultado->text();
        return;
    }
    if (ponto && txtResultado->text().contains(u'.')) return;
    if (!ponto && !digito) {
        EDiv.Bip(0, 0);
        return;
    }
    m_teclado = true;
    txtResultado->insert(ponto ? QStringLiteral(".") : tecla);
    m_teclado = false;
    m_aceite = txtResultado->text();
    txtResultado->setFocus(Qt::OtherFocusReason);
}

bool frmTeclado::teclaDeNumero(QKeyEvent *k)
{
    // A paste goes in as the box takes it, and is read as written.
    if (k->matches(QKeySequence::Paste)) return false;
    const QString t = k->text();
    m_teclado = true;
    if (t.size() != 1 || t[0].unicode() < 32 || t[0].unicode() == 127) return false; // Backspace, Enter, the caret's keys
    poeNoNumero(t);
    return true;
}

bool frmTeclado::eventFilter(QObject *obj, QEvent *e)
{
    if (m_numero && obj == txtResultado) {
        if (e->type() == QEvent::KeyPress && teclaDeNumero(static_cast<QKeyEvent *>(e))) return true;
        if (e->type() == QEvent::KeyRelease) m_teclado = false;
    }
    return QDialog::eventFilter(obj, e);
}

void frmTeclado::editado(const QString &texto)
{
    if (!m_numero) return;
    if (m_teclado) {
        m_aceite = texto;
        return;
    }
    const Result<QString> lido = ControloEntrada::colado(txtResultado, m_aceite, texto, u'.', m_campo);
    if (!lido) return;
    txtResultado->setText(*lido);
    m_aceite = *lido;
}

void frmTeclado::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Dialogo::centraNoEcra(this);
    txtResultado->setFocus(Qt::ActiveWindowFocusReason);
}

QString frmTeclado::Teclado(bool blnPassword, bool blnApenasTecladoNumerico, const QString &strCabecalho,
                            QWidget *parent)
{
    frmTeclado dlg(parent);
    dlg.prepara(blnPassword, blnApenasTecladoNumerico, strCabecalho);
    dlg.exec();
    return dlg.txtResultado->text();
}

QString frmTeclado::Numero(const QString &campo, QWidget *parent)
{
    frmTeclado dlg(parent);
    dlg.preparaNumero(campo);
    dlg.exec();
    return dlg.txtResultado->text();
}
