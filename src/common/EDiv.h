#pragma once
// The general utility object: small services every window, class and module calls through the
// one global instance `EDiv`, on the user-interface thread. Each group of members lives in a
// .cpp of its own (EDivKeyboard.cpp, EDivAccess.cpp, EDivSql.cpp, EDivDates.cpp, ...).
#include "core/Money.h"
#include "core/Result.h"
#include "db/CifraTextos.h"
#include "db/Condicao.h"
#include "db/Imagens.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>
#include <utility>

class DbConnection;
class ListView;
class QDate;
class QDateTime;
class QLabel;
class QLineEdit;
class QSqlField;
class QSqlQuery;
class QTime;
class QWidget;

// One value read from the first row of a query: no row, a Null, or a value.
struct FieldValue {
    enum State { NoRow, Null, Value };
    State state = NoRow;
    QVariant value;
    bool hasValue() const { return state == Value; }
    QVariant valueOr(const QVariant &fallback) const { return state == Value ? value : fallback; }
};

// A date read by FormataData: as the format writes it, and in the stored form "yyyy-mm-dd".
struct DataFormatada {
    QString trocada;
    QString certa;
};

// First and last day of a month, stored form.
struct PeriodoMes {
    QString DataIni;
    QString DataFim;
};

// Whole years, months and days between two dates.
struct AnosMesesDias {
    int Anos = 0;
    int meses = 0;
    int Dias = 0;
};

// One entry of an option list "key:caption;".
struct OpcaoLista {
    QString chave;
    QString caption;
};

class CEDiv {
public:
    // ---- Colours (Windows colour values: red in the low byte)
    static constexpr qint32 VERDE_ESCURO = 32768;
    static constexpr qint32 MAGNENTA = 16711935;
    static constexpr qint32 CINZENTO = 12632256;
    static constexpr qint32 BRANCO = 16777215;
    static constexpr qint32 PRETO = 0;
    static constexpr qint32 AMARELO = 65535;
    static constexpr qint32 VERMELHO = 255;
    static constexpr qint32 VERDE = 65280;
    static constexpr qint32 AZUL = 12582912; // a dark blue: 0, 0, 192

    // ---- Keyboard convention and small system services (EDiv.cpp, EDivKeyboard.cpp)
    // Gives the window the control `janela` belongs to (a top-level window, an MDI child or
    // its content; every control in it, present or added later) the keyboard convention: in a
    // control whose own "Tag" property reads as a number, Enter moves to the next control and
    // Esc to the previous one (elsewhere they reach the window's default and cancel buttons);
    // tilde, circumflex, backquote, acute accent and diaeresis typed as characters are dropped
    // (an apostrophe is kept as typed); a text box selects its whole text when it
    // gets the focus. Only that window follows it: neither the windows around it (the main
    // window of an MDI child) nor the other children of the same main window do. A control
    // without a Tag of its own takes none from the frame it sits in; the pieces of a composite
    // control (the line edit of a spin box) take the Tag of the whole.
    void ConvencaoTeclado(QWidget *janela);
    // Esc typed in the control (or a piece of it) is dropped: the first field of an editor and
    // the lists, where it has no previous control to go back to.
    void SemEscape(QWidget *controlo, bool ligado = true);
    // A text box that keeps the caret where the click put it when it gets the focus, rather than
    // selecting its whole text.
    void SemSeleccaoAoEntrar(QWidget *controlo);
    // The key rule on its own: rewrites `KeyAscii` (0 drops the key) and, for Enter or Esc in a
    // control with a numeric `Tag`, moves the focus of the application's focus widget.
    void ControlEnter(int &KeyAscii, const QString &Tag);
    // Gives the text box the focus and selects its whole text.
    void Sel(QWidget *txt);
    // Waits `NSec` seconds while the interface keeps painting and its timers run; user input
    // waits until the end. 0 or less returns at once.
    void Espera(qint16 NSec);
    bool ISDesign() const { return false; }
    // A press and release of the Windows virtual key `Key` (0-255) sent to the focus widget;
    // an error for a key outside that range or one the program has no Qt key for.
    Status MandaTeclas(int Key);
    // The platform's beep (Qt offers neither pitch nor length).
    void Bip(int Frequency, int Duration);

    // ---- Access rights (EDivAccess.cpp). `cn` is open on the configuration database.
    // May `uID` use the key appName + frmName + ctrlName in company `Empresa` (`appName` is
    // MainMod::ProgramName, never the executable's file name): no row allows, a
    // row whose Value is 0 refuses. Administrators (the administrators' role, Acessos::Administrador)
    // and the supervisor login pass without a row. Sim or Nao, or the error that kept it from
    // being told.
    Result<Resposta> PodeAceder(DbConnection &cn, const QString &uID, const QString &Empresa, const QString &appName,
                                const QString &frmName, const QString &ctrlName);
    // The same as a yes/no: a failure refuses, with the error in `erro` (which must be given, so
    // that no caller takes a failure for a refusal).
    bool AccCheckAcesso(DbConnection &cn, const QString &uID, const QString &Empresa, const QString &appName,
                        const QString &frmName, const QString &ctrlName, Error *erro);
    // May the user enter the program in this company (its application row, or that of the
    // main-access company when the company is not independent). No row refuses; a failure is
    // shown and refuses.
    bool AccCheckUtilizApp(DbConnection &cn, const QString &uID, const QString &Empresa);
    // The same without a word to the user: Sim or Nao, or the error that kept it from being told.
    Result<Resposta> PodeEntrarNaEmpresa(DbConnection &cn, const QString &uID, const QString &Empresa);
    // The code of the main-access company, "" when there is none.
    Result<QString> GetAcessoPrincipal(DbConnection &cn);
    // Non-zero when the company's rights are independent; "" means the open company.
    Result<qint16> GetAcessoIndependente(DbConnection &cn, const QString &Empresa = QString());
    // Adds the application row of the user and company when it is missing.
    Status AccCreateAPP(DbConnection &cn, const QString &uID, const QString &Empresa);
    // Registers the window (built, not shown) and its buttons as keys of the user and company.
    // An empty `CapForm` takes the window's title and gives it back. `strNew` is the Value of a
    // new window row. The window's rows are written all or none; a failure leaves the window
    // unregistered (it is logged) and the caller's run goes on.
    void AccGetBotoes(DbConnection &cn, const QString &Empresa, const QString &uID, QWidget &frmForm,
                      QString &CapForm, const QString &strNew);
    // Copies the base set ("XX"/"XXXX") to the user and company; with `SoSenaoExiste` the copy
    // stops at the first key the user already has, without it existing rows get the base
    // captions. All rows or none: a failure undoes the copy. Messages go to the user.
    // True when the copy was made; a failure and an empty base set are told, and give false.
    bool AccCopiaAcessosBase(DbConnection &cn, const QString &uID, const QString &Empresa, bool SoSenaoExiste);
    // Deletes the user's rows in the company; "TODOS" as user means every user of the company,
    // and with "TODOS" as company every row.
    Status AccApagaTodososAcessos(DbConnection &cn, const QString &strUtilizador, const QString &Empresa);
    // The supervisor login, who passes every check: a machine-wide setting
    // ("Acessos/Supervisor" of the system-scope settings), empty by default.
    QString SupervisorLogin();
    void SetSupervisorLogin(const QString &login);

    // ---- SQL statements and single-value reads (EDivSql.cpp)
    // INSERT / UPDATE of the listed columns with the values bound. Booleans bind as -1 and 0,
    // amounts as exact numbers. `SWhere` is the caller's clause with its own WHERE keyword and
    // "?" placeholders for `whereValues`. A table or column name that is not a plain identifier
    // gives an error.
    Result<SqlStatement> InsertSQL(const QString &Tabela, const QStringList &aCampos, const QVariantList &AValores);
    Result<SqlStatement> UpdateSQL(const QString &Tabela, const QStringList &aCampos, const QVariantList &AValores,
                                   const QString &SWhere = QString(), const QVariantList &whereValues = {});
    // The amount as an SQL number: "." as decimal point, no grouping, no trailing zeros.
    QString CurToSQL(Money curValue);
    Status RunSQL(DbConnection &cn, const QString &strSQL, const QVariantList &values = {});
    Status RunSQL(DbConnection &cn, const Result<SqlStatement> &statement);
    // Whether the query returns a row, or the error of a query that failed.
    Result<Resposta> Existe(DbConnection &cn, const QString &strSQL, const QVariantList &values = {});
    // The same as a yes/no: false with the error in `erro` (which must be given) when it fails.
    bool VerSeExiste(DbConnection &cn, const QString &strSQL, const QVariantList &values, Error *erro);
    // Column `strField` (any case) of the first row; a column the query lacks is an error.
    Result<FieldValue> GetFieldValue(DbConnection &cn, const QString &strSQL, const QString &strField,
                                     const QVariantList &values = {});
    // An active query that returned no rows (false when the driver cannot tell its size).
    bool IsVazio(const QSqlQuery &rst);
    // `varDefault` when `varInput` is Null; an empty text is not Null.
    QVariant IsNulo(const QVariant &varInput, const QVariant &varDefault);

    // ---- Dates typed, stored ("yyyy-mm-dd") and shown (EDivDates.cpp)
    // A stored date in the regional short-date format; "" for ""; other text unchanged.
    QString GData(const QString &strData);
    QString GData(const QDate &data);
    // A date typed in the regional order into the stored form, missing parts from today;
    // "" for blank text, or after telling the user the text is no date.
    QString pData(const QString &strData);
    // pData without the message: nullopt when the text is no date, with the message it would
    // show in `aviso`, so that a caller inside a transaction can tell the user after it.
    enum class AvisoData { Formato, Invalida };
    std::optional<QString> pDataSemAviso(const QString &strData, AvisoData *aviso = nullptr);
    void MostraAvisoData(AvisoData aviso);
    // Reads a date at the fixed positions of `strFormatoO` (an empty one becomes the regional
    // format, in the caller's variable too); nullopt when it is no date of 1900 or later.
    std::optional<DataFormatada> FormataData(const QString &strData, QString &strFormatoO);
    // The order of day, month and year in the regional format: "DMY", "YMD", "DMA", ...
    QString CreateStrPos();
    // The hour box of an editor (a plain text box beside a date) when it is left or saved: its
    // text written as "hh:mm" (ValidateTime::FormataHora), `vazio` for a blank box. An impossible
    // hour is told ("Hora Inválida!", critical) and the box keeps what was typed: false.
    bool FormataHora(QLineEdit *caixa, const QString &vazio = QString());

    // ---- Date arithmetic and names (EDivDateArithmetic.cpp)
    QString meses(int Index, bool Completo);
    QString Dias(int Index, bool Completo, bool ComecaSegunda);
    // The full name of month 1-12; throws std::out_of_range otherwise.
    QString MesesStr(int Mes);
    // "12 de Maio de 2024" for 2024-05-12; "" unless the text has 10 characters.
    QString DataExtenso(const QString &DataAMD);
    // First and last day of the month; an empty year or month is the open one of the context,
    // or today's when that is empty too. DataFim is "" when the two make no date.
    PeriodoMes GetDataIniFimParaMovs(const QString &Ano, const QString &Mes);
    // Moves a date (stored or regional form) by `nDias` units: "d" days, "ww" weeks, "m"
    // months, "q" quarters, "yyyy" years; a day the target month lacks becomes its last day.
    // Text that is no date, an unknown interval or a result before 1900 is told to the user and
    // the date comes back as given.
    QString DataAdd(const QString &Interval, int nDias, const QString &data);
    // Today, stored form; "" after telling the user when the clock gives no date of 1900-9999.
    QString GetDate();
    qint32 DataToMinutes(const QTime &mdata);
    qint32 DataToMinutes(const QDateTime &mdata);
    // Counted one unit at a time from the first date, years then months then days; nullopt
    // when either date is empty or no date.
    std::optional<AnosMesesDias> DivideDiasMesesAnos(const QString &strDataAMD1, const QString &strDataAMD2);
    // Units "A" (365 days), "M" (31 days), "D", in any case; 0 for another unit.
    qint32 ConvertDaysToOther(qint32 NumDays, const QString &ToUnit);
    // Throws std::overflow_error beyond the 32-bit range.
    qint32 ConvertOtherToDays(qint32 Other, const QString &Unit);

    // ---- Regional settings (EDivRegional.cpp): the program's own, by kind number
    QString Get_locale(qint32 LocalSetting);
    void Set_locale(qint32 Setting, const QString &Symbol);
    // Reads the settings into the context again, correcting them where needed.
    void LeSettings();

    // ---- Rounding (EDivRounding.cpp)
    // Mode 1 rounds halves up (toward the larger value); see the .cpp for the other modes.
    Money ArredondaVal(Money curVal, qint32 lngCasasDec, qint32 lngTipo);
    // The same, answering which end of the amount range the result leaves (ArredondaVal throws there).
    Money::Conta ArredondaValSeCabe(Money curVal, qint32 lngCasasDec, qint32 lngTipo);
    // The decimal control's rounding: mode 1 halves to even, 3 up, 4 none, others down.
    Money ArredondaValDecimal(Money varVal, qint32 lngCasasDec, qint32 lngTipo);
    // Halves away from zero; `NumCasas` outside 0-4 is told to the user and gives 0.
    Money Arredonda(Money Num, qint16 NumCasas, qint16 Comp = 0);
    // To tens: toward zero with `UpDown` 0 or less, else the next ten away from zero.
    Money ArredondaDez(Money Numero, qint16 UpDown);

    // ---- Number formatting and conversion (EDivNumbers.cpp)
    // `Numero` with `NumDec` decimals (0-4), halves away from zero. Empty separators are the
    // regional ones; `SMil` "SSM" writes no thousands separator.
    QString FDNum(Money Numero, int NumDec, const QString &SMil = QString(), const QString &SDec = QString());
    // The same text appended to `texto` (a list's cell buffer), making no string of its own.
    void FDNumEm(QString &texto, Money Numero, int NumDec, const QString &SMil = QString(), const QString &SDec = QString());
    // A stored number printed without a format of its own (Textos::numeroSimples).
    QString NumSimples(Money Numero, const QString &SDec = QString());
    // The older formatter: regional separators, any number of decimals; `Align` 1 and 2 cut
    // the text to 18 characters.
    QString OldFDNum(Money Numero, int NumDec, int Align = 0);
    // Text to number: `MilSep` dropped, `DecSep` read as the point (empty: the regional ones),
    // then the plain number reading. StrToCurr throws std::overflow_error out of range.
    Money StrToCurr(const QString &strValue, const QString &MilSep = QString(), const QString &DecSep = QString());
    double StrToDbl(const QString &strValue, const QString &MilSep = QString(), const QString &DecSep = QString());
    float StrToSng(const QString &strValue, const QString &MilSep = QString(), const QString &DecSep = QString());
    // A number typed with the regional separators as the program's internal text ("." point).
    QString NumToVBNum(const QString &strText, int NumCasasDec);
    QString DecToBin(qint16 Num);
    QString InverteBin(const QString &Bin);
    // Throws std::overflow_error above 32767.
    qint16 BinToDec(const QString &Binario);
    qint16 BoolToInt(bool MValor) { return MValor ? 1 : 0; }
    // 1 true, 0 false; any other value is told to the user and gives false.
    bool IntToBool(qint16 MValor);

    // ---- Texts and option lists (EDivTexts.cpp)
    // Left-pads the trimmed text to `Nchar` with the first character of `Caracter`; never cuts.
    QString Zerar(const QString &Texto, int Nchar, const QString &Caracter = QStringLiteral("0"));
    // Split on `sChar`, every piece trimmed; one element (the trimmed text) without a separator.
    QStringList StripString(const QString &SString, const QString &sChar);
    // Split without trimming; empty pieces take no element of their own, except a final one.
    // A blank text gives one empty element.
    QStringList FastStripString(const QString &StringToStrip, const QString &Character);
    QString StripVBCRLFString(const QString &xString, const QString &ReplaceChar);
    // Stable sort: ascending with `ordType` 1, else descending; numbers by value, texts by code.
    void SortArray(QVariantList &aArray, int ordType);
    qint16 ContaCHR(const QString &strString, const QString &strCHR);
    // The caption of the first entry whose key equals `Chave` in any case; "" when none.
    QString eselChave(const QString &Chave, const QString &Lista);
    // The complete entries of the list, in order.
    QList<OpcaoLista> eselToArray(const QString &Lista);
    // Accented letters, "€", "º" and "ª" to plain letters.
    QString ReplacePortChar(const QString &strToCheck);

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
    static QByteArray ImagemRemovida() { return Imagens::removida(); }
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
    static constexpr const char *ChaveCifraPadrao = CifraTextos::ChavePadrao;
    static constexpr const char *ChaveCifraDefinicao = CifraTextos::Definicao;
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

    // List views (the one list class, ui/ListView.h). Widths are in twips; rows are counted from 0.

    // Whole rows selected and focused.
    void RowListview(ListView *lista);
    // Replaces the columns by those of a flat array of triples: caption, width (0: a hidden
    // column that only carries values), alignment (0 left, 1 right, 2 centred). A triple that
    // is incomplete or unreadable adds no column. The list is left unsorted, in report view,
    // whole rows selected, without editing in place.
    void CreateListViewCol(ListView *lstView, const QVariantList &aData);
    // True when every row is checked (an empty list too); a list without check boxes is said
    // so in a message and answers false.
    bool IsTodosChecked(ListView *lvwListView);
    void CheckListView(ListView *lvwList, bool blnValue);
    void InverteSelecao(ListView *lvwList);
    // Exchanges row `Item` with its neighbour (UpDown 1 below, 2 above): every cell's text (hidden
    // ones too), the tag, the icon and the check state travel, and the selection follows the
    // content; colours and bold stay. Nothing happens at the list's ends, for no row (-1), or
    // for another UpDown.
    void MoveListViewItem(ListView *lvwListView, int Item, int UpDown);
    // Removes every row whose tag is exactly the text (an untagged row has the empty tag).
    void RemoveItemsFromListView(ListView *lvwListView, const QString &strTagToRemove);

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
