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

private:
    std::function<quint32()> m_cipherRandom;

public:
    // -- end --
};

extern CEDiv EDiv;
