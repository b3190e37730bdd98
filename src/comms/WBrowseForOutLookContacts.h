#pragma once
// "Contactos OutLook": the user's address book (LivroContactos) in a checked list; "&Selecionar"
// answers the checked rows' addresses joined by ", ". Installed as the utility object's contacts
// picker (`instala`), so the recipient boxes reach it through EDiv.BrowseForOutLookContacts.
#include "common/JanelaBase.h"
#include "comms/clients/LivroContactos.h"

#include <QDialog>

class CListViewManager;
class ListView;
class QFrame;
class QLabel;
class QPushButton;

class WBrowseForOutLookContacts : public QDialog {
    Q_OBJECT
public:
    static inline const QString TextoNaoLeu = QStringLiteral("Não foi possível ler os contactos!");
    static inline const QString TextoNenhum = QStringLiteral("Não Seleccionou Nenhum Contacto!");
    // What the window says over an empty list: which file the book is read from.
    static QString textoSemContactos(const QString &ficheiro, bool existe);

    explicit WBrowseForOutLookContacts(QWidget *parent = nullptr);

    // The book at `ficheiro` listed and the user's choice answered; empty when cancelled, closed or
    // when the book cannot be read (its two boxes shown, the window never shown).
    QString ShowForm(const QString &ficheiro = LivroContactos::caminho());
    // A new window per call, discarded after it.
    static QString escolhe();
    static void instala();

    // Loads the list; false after the two error boxes.
    bool CarregaContactos(const QString &ficheiro);
    void Selecionar();
    void Inverte();

    ListView *lvwContacts;
    QLabel *lblFicheiro; // over the list while it is empty
    QFrame *fraBotoes;
    QPushButton *cmdInverte;
    QPushButton *cmdSelecionar;
    QPushButton *cmdCancelar;
    CListViewManager *lista() const { return m_lista; }

protected:
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    JanelaBase m_janela{this, QStringLiteral("WBrowseForOutLookContacts")};
    CListViewManager *m_lista;
    QString m_resultado;
};
