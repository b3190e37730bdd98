#pragma once
// The utility control: the small services that every window, class and module calls through
// its one instance, EDiv.
#include "core/Result.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class DbConnection;
class ListView;
class QLabel;
class QSqlField;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

class CEDiv {
public:
    // -- pictures, files, encipherment, windows, list views, system services --

    // Pictures and whole files in binary columns (bytea), byte for byte. The two picture
    // members address their row by a condition of the program's own, with ? in place of each
    // value; the values are bound in order. Table and column must be plain identifiers.

    // Shows the stored picture, decoded from memory. No row, a Null or an empty value clears
    // the label; a value that is not a picture (a removed one) or a failure leaves it as it was.
    void GetImagemFromTable(QLabel *ctrlPicture, const DbConnection &connDB, const QString &strTable,
                            const QString &strField, const QString &sqlWHERE, const QVariantList &valores = {});
    // Stores the file's bytes into the first row under the condition; an empty path stores
    // the removed picture. A failure (no file, no row, the server's refusal) is shown as its
    // description and its number; true when stored.
    bool AddImagemToTable(const QString &strImgFilePath, const DbConnection &connDB, const QString &strTable,
                          const QString &strField, const QString &sqlWHERE, const QVariantList &valores = {});
    // How a removed picture is stored: two zero bytes.
    static QByteArray ImagemRemovida() { return QByteArray(2, '\0'); }
    // The whole file into the field of a row being written: bytes for a binary column, text
    // (the bytes read as Windows-1252) for a text column; any other column is left alone.
    Status FileToBlob(const QString &FName, QSqlField &fld);
    // The field into the file, replaced as a whole (a read-only file too) or not at all; a Null
    // value gives an empty file. FName must be a path the user chose (EscolheDestinoFicheiro):
    // a name stored with the document is never a path of its own.
    Status BlobToFile(const QSqlField &fld, const QString &FName);
    // Asks where to write a stored file back, offering the stored name without any folder of
    // it; empty when the user cancels.
    QString EscolheDestinoFicheiro(QWidget *parent, const QString &nomeGuardado);

    // Encipherment of short texts. The key is an installation setting (ChaveCifraDefinicao in
    // the per-user settings, falling back to the system scope) whose default is the key every
    // installation has used; texts stored by one installation are read by the programs that
    // share its key.
    static constexpr const char *ChaveCifraPadrao = "MarvolenFrota@017";
    static constexpr const char *ChaveCifraDefinicao = "Cifra/ChaveTextos";
    // The key in force: the setting, or the default when it is absent or empty.
    static QString ChaveCifra();
    // Upper-case hex of the Blowfish frame of the text (Windows-1252 bytes): 16 digits per
    // 8 bytes of header, length and text, so 32 digits up to 4 bytes, 48 up to 12.
    QString Encrypt_Novo_(const QString &Conteudo);
    // The text back; empty for an empty or blank argument, and for a text that is not a frame
    // enciphered under the key in force (cut, changed or made under another key).
    QString Decrypt_Novo_(const QString &Conteudo);
    // The old keyless character cipher: each Windows-1252 code is complemented in 8 bits and
    // its two halves exchanged; it is its own inverse, and OLD_Decrypt is the same operation.
    QString OLD_Encrypt(const QString &Frase);
    QString OLD_Decrypt(const QString &Frase);
    // Tests fix the frame's random header words; an empty function puts the secure source back.
    void setCipherRandomSource(std::function<quint32()> source) { m_cipherRandom = std::move(source); }

    // Windows and controls. A window is a top-level widget or the content of an MDI child;
    // geometry kept in the settings is in twips. A control's "Tag" is its property of that name.

    // The option picker through the message service: the 1-based number of the option chosen,
    // 0 when cancelled or closed; MainMod::AlertaResposta holds the same answer.
    int Alert(const QString &Titulo, const QStringList &Opcoes);
    // Centred on the screen, or on the parent window (aligned to its top or left edge when
    // taller or wider than it).
    void CenterForm(QWidget *FormX, QWidget *ParentForm = nullptr);
    // Kept above the other windows, at the position of the settings "X" and "Y" of its section.
    void FormAlwaysOnTop(QWidget *mForm);
    // Enables or disables the controls inside a container (group box, tab widget, plain frame),
    // never a control tagged "0" nor the buttons cmdFechar and cmdCancelar; nested containers
    // stay as they are, and with the recursion on, their own controls change too.
    void EnableFrame(QWidget *frmForm, QWidget *fraFrame, bool blnValue, bool blnRecurseContainers);
    // Enables the control and the containers around it, up to the outermost one.
    void EnableControlContainer(QWidget *xForm, QWidget *xControl);
    // The first (Indice 1) or last (2) enabled control in tab order between the two tab
    // positions whose name begins with one of the three-letter prefixes listed in the text and
    // whose tag is not "0"; null when none, or for another Indice. A control's tab position is
    // its place in the window's focus chain, from 0.
    QWidget *GetControlDisponivel(QWidget *frmForm, int TabIndexInicial, int TabIndexFinal, int Indice,
                                  const QString &strCtrlNameIncludeLeft3);
    // Decimals and bounds in bulk, by name, or on every control of the kind with "Todos"
    // (names beginning "eval" amounts, "deci" decimals, "eint" integers). The input controls
    // declare the properties Decimais and Comprimento, or Minimo, Maximo and Valor; a control
    // named without them is error 438 and stops the run.
    Status SetCasasDecimaisEmValores(QWidget *xForm, int NumCasas, const QString &ctrlName);
    Status SetCasasDecimaisEmDecimais(QWidget *xForm, int NumCasas, const QString &ctrlName);
    Status SetMinMaxEmInteiros(QWidget *xForm, int Minimo, int Maximo, bool SetValCtrlToMin, const QString &ctrlName);
    // Puts the text on the clipboard and, when it is not blank, pastes it at the control's caret.
    void InsertTexto(const QString &StrToInsert, QWidget *ctrl);
    // Line and caret facts of a text box (QLineEdit, QPlainTextEdit, QTextEdit), positions and
    // lines from 1, a line break being one character: 0 lines, 1 caret position, 2 caret line,
    // 3 and 4 start and end of the caret line, 5 its length, 6 caret column, 7 and 8 start and
    // end of line lineNumber (0 when it does not exist), 9 its length; anything else 0.
    int txtgetLineInfo(QWidget *txtObj, int Info, int lineNumber);
    // Selects line lineNumber (0: the caret's line, written back) with its line break and
    // returns it; the last line runs to the end of the text; empty for a line that is not there.
    QString txtGetLineText(QWidget *txtObj, int &lineNumber);
    // The window's state, size and position in the per-user settings (a fixed-size dialog
    // keeps its position only), and back; nothing while the access registration runs. A
    // window without stored values, or whose place is on no screen now, stays where it is; one
    // last left minimised comes back maximised.
    void SaveWindowPos(QWidget *frmForm);
    void RestoreWindowPos(QWidget *frmForm);

    // List views (ListView, or any QTreeWidget where no check box is involved). Widths are in
    // twips.

    // Whole rows selected and focused.
    void RowListview(QTreeWidget *lista);
    // Replaces the columns by those of a flat array of triples: caption, width (0: a hidden
    // column that only carries values), alignment (0 left, 1 right, 2 centred). A triple that
    // is incomplete or unreadable adds no column. The list is left unsorted, in report view,
    // whole rows selected, without editing in place.
    void CreateListViewCol(QTreeWidget *lstView, const QVariantList &aData);
    // True when every row is checked (an empty list too); a list without check boxes is said
    // so in a message and answers false.
    bool IsTodosChecked(ListView *lvwListView);
    void CheckListView(ListView *lvwList, bool blnValue);
    void InverteSelecao(ListView *lvwList);
    // Exchanges the row with its neighbour (UpDown 1 below, 2 above): the texts of every column,
    // the tag, the icon and the check state travel, and the selection follows the content.
    // Nothing happens at the list's ends, without a row, or for another UpDown.
    void MoveListViewItem(ListView *lvwListView, QTreeWidgetItem *Item, int UpDown);
    // Removes every row whose tag is exactly the text (an untagged row has the empty tag).
    void RemoveItemsFromListView(QTreeWidget *lvwListView, const QString &strTagToRemove);

    // Printer and system services.

    // The printer's paper code and orientation (1 portrait, 2 landscape); false, and both 0,
    // when there is no such printer.
    bool GetPrinterSettings(const QString &szPrinterName, int &PaperSize, int &PaperOrientation);
    // The papers offered for choice, as an option list: "9:A4 210x297mm;40:Letter 8.5x12;..."
    QString FillListaPrinterPaperSize();
    // Changes nothing: the default printer is the system's choice.
    bool SetImpressoraDefault(const QString &PrinterName);
    // The words between single blanks: Argv(0) is empty and Argv(1) to Argv(Argc) are the
    // pieces, so one word gives Argc 1, and the empty text one empty piece.
    void GetArg(const QString &MCommand, QStringList &Argv, int &Argc);
    // Free space of the disk that holds the path (see SystemServices::EmUnidades); 0 when it
    // cannot be read.
    double FreeSpace(const QString &strDisco, int enumUnidades);
    // The computer's name; false, and the argument untouched, when it cannot be read.
    bool GetMachineName(QString &rpsComputerName);
    // A folder the user picks; empty when cancelled.
    QString BrowseForFolder(QWidget *owner, const QString &strPrompt);
    // The e-mail addresses picked in the address book, joined by ", "; empty when cancelled or
    // when no address book is available.
    QString BrowseForOutLookContacts();
    // A typed apostrophe (39) becomes a backquote (96).
    void ScanPelicula(int &KeyAscii);

private:
    std::function<quint32()> m_cipherRandom;

public:
    // -- end --
};

extern CEDiv EDiv;
