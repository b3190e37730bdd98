#include "comms/WBrowseForOutLookContacts.h"

#include "common/EDiv.h"
#include "common/SystemServices.h"
#include "common/lists/CListViewManager.h"
#include "core/Messages.h"
#include "ui/CursorEspera.h"
#include "ui/Dialogo.h"
#include "ui/Icons.h"
#include "ui/ListView.h"
#include "ui/Twips.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int LarguraMinima = 6480;
constexpr int AlturaMinima = 4380;
} // namespace

WBrowseForOutLookContacts::WBrowseForOutLookContacts(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Contactos OutLook"));
    lvwContacts = Dialogo::cria<ListView>(this, QStringLiteral("lvwContacts"), 0, 0, 6380, 3380);
    lvwContacts->setCheckBoxes(true);
    lblFicheiro = new QLabel(lvwContacts->viewport());
    lblFicheiro->setObjectName(QStringLiteral("lblFicheiro"));
    lblFicheiro->setWordWrap(true);
    lblFicheiro->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblFicheiro->setTextInteractionFlags(Qt::TextSelectableByMouse); // the path may be copied
    lblFicheiro->hide();
    auto *sobreALista = new QVBoxLayout(lvwContacts->viewport());
    const int margem = Twips::paraPixelsX(120, this);
    sobreALista->setContentsMargins(margem, margem, margem, margem);
    sobreALista->addWidget(lblFicheiro);
    sobreALista->addStretch();
    fraBotoes = Dialogo::cria<QFrame>(this, QStringLiteral("fraBotoes"), 2190, 3480, 4140, 495);
    cmdInverte = Dialogo::cria<QPushButton>(fraBotoes, QStringLiteral("cmdInverte"), 0, 60, 1335, 375, QStringLiteral("&Inverte Sel."));
    cmdSelecionar = Dialogo::cria<QPushButton>(fraBotoes, QStringLiteral("cmdSelecionar"), 1395, 60, 1335, 375, QStringLiteral("&Selecionar"));
    cmdCancelar = Dialogo::cria<QPushButton>(fraBotoes, QStringLiteral("cmdCancelar"), 2790, 60, 1335, 375, QStringLiteral("&Cancelar"));
    m_janela.defineCancelar(cmdCancelar);
    m_lista = new CListViewManager(this);
    connect(cmdSelecionar, &QPushButton::clicked, this, &WBrowseForOutLookContacts::Selecionar);
    connect(lvwContacts, &QAbstractItemView::doubleClicked, this, &WBrowseForOutLookContacts::Selecionar);
    connect(cmdInverte, &QPushButton::clicked, this, &WBrowseForOutLookContacts::Inverte);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::hide);
    setMinimumSize(Twips::paraPixelsX(LarguraMinima, this), Twips::paraPixelsY(AlturaMinima - Dialogo::DecoracaoTwips, this));
    resize(Twips::paraPixelsX(LarguraMinima, this), Twips::paraPixelsY(AlturaMinima - Dialogo::DecoracaoTwips, this));
    MainMod::IconeForm(this);
    Dialogo::centraNoEcra(this);
}

QString WBrowseForOutLookContacts::ShowForm(const QString &ficheiro)
{
    m_resultado.clear();
    m_lista->setListView(lvwContacts);
    for (const QString &c : {QStringLiteral("Nome"), QStringLiteral("Email")})
        m_lista->AppendColumns(c, 3000, 0, ColumnFormat::Text, 0, QString(), c);
    if (!CarregaContactos(ficheiro)) return QString();
    exec();
    return m_resultado;
}

bool WBrowseForOutLookContacts::CarregaContactos(const QString &ficheiro)
{
    Result<QList<LivroContactos::Linha>> livro = [&] {
        CursorEspera espera;
        return LivroContactos::carrega(ficheiro);
    }();
    if (!livro) {
        Msg::erro(livro.error(), Msg::Forma::NumeroTraco);
        Msg::critical(TextoNaoLeu);
        return false;
    }
    lvwContacts->rows()->clearRows();
    for (const LivroContactos::Linha &l : *livro) {
        const int i = m_lista->AddNewItem(0);
        (void)m_lista->SetColumnValue(QStringLiteral("Nome"), l.nome, i);
        (void)m_lista->SetColumnValue(QStringLiteral("Email"), l.email, i);
        if (l.email.trimmed().isEmpty()) {
            lvwContacts->rows()->setTag(i - 1, QStringLiteral("X"));
            m_lista->RemoveMarkedItems(QStringLiteral("X"));
        }
    }
    if (lvwContacts->rowCount() > 0) {
        m_lista->OrderByField(QStringLiteral("Nome"), 0);
        m_lista->SetSelectedItem(1);
    }
    for (int r = 0; r < lvwContacts->rowCount(); ++r) lvwContacts->rows()->setChecked(r, false);
    // A new user's book is empty: the window tells where it is read from.
    lblFicheiro->setText(textoSemContactos(ficheiro, QFileInfo::exists(ficheiro)));
    lblFicheiro->setVisible(lvwContacts->rowCount() == 0);
    return true;
}

QString WBrowseForOutLookContacts::textoSemContactos(const QString &ficheiro, bool existe)
{
    return (existe ? QStringLiteral("Não existem contactos com endereço de correio no ficheiro de contactos!")
                   : QStringLiteral("Não existe o ficheiro de contactos!")) +
           QStringLiteral("\n\n") + QDir::toNativeSeparators(ficheiro) +
           QStringLiteral("\n\nExporte para esse ficheiro os contactos do seu programa de correio, no formato vCard (.vcf).");
}

void WBrowseForOutLookContacts::Selecionar()
{
    if (m_lista->GetCheckedCount() == 0) {
        Msg::exclamation(TextoNenhum);
        lvwContacts->setFocus();
        return;
    }
    const int n = lvwContacts->rowCount();
    for (int r = 0; r < n; ++r) {
        if (!lvwContacts->rows()->isChecked(r)) continue;
        if (!m_resultado.isEmpty()) m_resultado += QStringLiteral(", ");
        m_resultado += m_lista->GetColumnValue(QStringLiteral("Email"), r + 1).toString();
    }
    hide();
}

void WBrowseForOutLookContacts::Inverte()
{
    EDiv.InverteSelecao(lvwContacts);
    lvwContacts->setFocus();
}

void WBrowseForOutLookContacts::keyPressEvent(QKeyEvent *e)
{
    // Esc in the list is the list's; elsewhere it reaches "&Cancelar".
    if (e->key() == Qt::Key_Escape && lvwContacts->hasFocus()) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void WBrowseForOutLookContacts::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    const int largura = Twips::dePixelsX(width(), this);
    const int altura = Twips::dePixelsY(height(), this) + Dialogo::DecoracaoTwips;
    Dialogo::coloca(lvwContacts, 0, 0, largura - 100, altura - 1000);
    const int larguraFrame = Twips::dePixelsX(fraBotoes->width(), this);
    Dialogo::coloca(fraBotoes, largura - larguraFrame - 150, altura - 1000 + 100, larguraFrame,
                    Twips::dePixelsY(fraBotoes->height(), this));
}

QString WBrowseForOutLookContacts::escolhe()
{
    WBrowseForOutLookContacts w;
    return w.ShowForm();
}

void WBrowseForOutLookContacts::instala() { SystemServices::installContactPicker(&WBrowseForOutLookContacts::escolhe); }
