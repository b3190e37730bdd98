#pragma once
// The utility class: one program-wide object, Tavik, with the small services that many windows
// share. Its only state is the sort-direction flag of OrdenaLista; every other member takes what
// it needs as arguments and the logged-in user's context, and opens and closes its own connections.
// Each group of members is defined in a .cpp of its own.
#include "core/Result.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <utility>

class DbConnection;
class Grafico;
class QAbstractButton;
class QComboBox;
class QLabel;
class QListWidget;
struct SqlStatement;

class ListView;

class CTavik {
public:
    // ---- Access gate
    // May the logged-in user use button `strNomeBotao` of window `strNomeForm` in the open
    // company: the key MainMod::ProgramName + window + button, asked on a fresh connection to
    // the configuration database. The button name is trimmed, and the trimmed name written back.
    // A refusal shows "Acesso Negado !" when `blnMostarMensagem`; a failing check shows its
    // error whatever that flag says. With `blnControla_Empresa_Bloqueada` (buttons that change
    // data) a blocked company refuses as well, with its own message, also after a refusal; a
    // company whose blocked state cannot be read refuses with the error shown.
    bool Acessos_bln(const QString &strNomeForm, QString &strNomeBotao, bool blnControla_Empresa_Bloqueada,
                     bool blnMostarMensagem);
    // The same for a button name the caller does not keep.
    bool Acessos_bln(const QString &strNomeForm, const QString &strNomeBotao, bool blnControla_Empresa_Bloqueada,
                     bool blnMostarMensagem);

    // ---- Record counting, null clean-up and record duplication (TavikRegistos.cpp)
    // Table and column names are checked against the catalogue. A condition is the program's own
    // text without its WHERE or AND keyword, with "?" for each of its values ("" for every row).
    // They show nothing: the caller shows the error.

    // Rows of the table that satisfy the condition. A blank table name counts 0 without asking.
    Result<qint32> ContaRegistos_lng(const QString &strTabela, const QString &strWhere, const QVariantList &valores,
                                     DbConnection &Conn);
    // Nulls of the selected rows (NumRegisto > 0 and the condition): numbers 0, texts "", the
    // rest (timestamps, booleans, floating point, binary) left Null; one statement.
    Status Limpa_NULOS(DbConnection &connecti, const QString &strTabela, const QString &strSQL_AND = {},
                       const QVariantList &valores = {});
    // Copies the rows selected by `strWhereCompleto` from CONN_Origem into the same table on
    // CONN_Destino (which may be the same connection), each under a new NumRegisto, in one
    // transaction: all rows or none. With a key column every copy gets `strCampoChave_Value`;
    // an empty one takes the first source row's key, handed back. With the existence check a row
    // is written only while the destination has no row with that key. The NumRegisto of the last
    // row written, 0 when none; a failure shows "Falha na Duplicação de Registos" with the error.
    Result<qint64> Duplica_Registo(const QString &strTabela, const QString &strCampoChave, QString &strCampoChave_Value,
                                   const QString &strWhereCompleto, const QVariantList &valores, DbConnection &CONN_Origem,
                                   DbConnection &CONN_Destino, bool blnVerSeRegistoJaExistente);
    // Toggles the report window's signature (intBotaoCTRL 1) or digital-signature button between
    // printing and not printing, the state being the caption ("N..." is not printed), when the
    // user may use the clicked button of `strNomeForm`. Always "".
    QString ImpAssinatura(QAbstractButton *BotaoAssina, QAbstractButton *BotaoAssinaDigit, const QString &strNomeForm,
                          qint16 intBotaoCTRL);

    // ---- Master-table delete guard
    // May the row of code `strRegisto` of master table `strTabela` (the key its browse window
    // passes, any letter case; db/Referencias.h) be deleted: true when no row uses the code.
    // A use found is shown ("Não pode Eliminar o Registo!", then the place) and refuses; so
    // does a connection or a lookup that fails, with its error shown. A key without references
    // allows, once both connections opened.
    bool Pode_Delete_Tabela_bln(const QString &strTabela, const QString &strRegisto);
    static inline const QString TextoNaoPodeEliminar = QStringLiteral("Não pode Eliminar o Registo!");
    static inline const QString TextoRegistoInserido = QStringLiteral("Registo já inserido em ");

    // ---- Code, text and value conversions (TavikConversions.cpp)
    // The text without its full stops; a text of blanks only gives "".
    QString TiraPontos(const QString &strContaCP) const;
    // The text without every character equal to `strTipoEspaco` (one character, case included;
    // any other length removes nothing); "" for a blank text.
    QString Tirar_Espacos_str(const QString &strString, const QString &strTipoEspaco) const;
    // A typed time as "hh:mm": digits only, a final "60" rolled over to the next hour ("0960" is
    // 10:00), a single minute digit filled on the left. A blank stays "". Hours above 23 or
    // minutes above 59 are refused: the error "Hora Inválida!".
    Result<QString> FormataHora(const QString &strHoraNaoFormatada) const;
    // The same for a time box leaving: a refusal shows "Hora Inválida!" (critical) and answers
    // nullopt, so that the box keeps what was typed and the focus.
    std::optional<QString> FormataHora_str(const QString &strHoraNaoFormatada) const;
    // Fixed option lists for the option input control.
    QString Combustivel_str() const;
    QString esel_Lista_SimNao_str() const;
    // Blank: the time-unit list; "DIA", "SEM", "MES", "ANO" in any case: the unit's label; else "".
    QString Tempos_str(const QString &strTipoTempo) const;
    // Vehicle (10) and part (15) codes left-filled with "0" when ParamGeral.ZerarViatura /
    // ZerarPeca is "S", read anew at every call. A company or parameter that cannot be read is
    // shown and the code comes back as it was typed.
    QString Zerar_Viatura_str(const QString &strCodigoViatura) const;
    QString Zerar_Peca_str(const QString &strCodigoPeca) const;
    // The same read on the caller's company connection, nothing shown: `parametro` is the
    // ParamGeral column, `comprimento` the padded length.
    Result<QString> ZeraCodigo(DbConnection &cn, const QString &parametro, const QString &codigo, int comprimento) const;
    // Check boxes and the "S"/"N" columns: 1 "S", 0 "N", a greyed box (any other value) "";
    // back, only "S" ticks the box.
    QString chk_GetValue_str(qint16 intValor) const;
    qint16 chk_PutValue_int(const QString &strValor) const;
    // "S" "Sim", "N" "Não", anything else "".
    QString SimNao_Esel(const QString &strEselChave) const;
    // An amount text completed to four decimals after its separator (the last character that is
    // no digit, a leading sign aside; MainMod::SeparadorDecimal when there is none).
    QString AcertaDecimais(const QString &strValor) const;

    // ---- Date, picture, chart and file-size utilities (TavikDates.cpp)
    // "yyyy-mm-dd" from year, month and day; a blank part is today's (month and day padded to
    // two digits); a part given is used as it is.
    QString Data_Actual_PData_str(const QString &strAno = {}, const QString &strMes = {},
                                  const QString &strDia = {}) const;
    // The condition a list appends to keep the entries of the company's last
    // ParamGeral.DataRegistosEntrada days: " and <column>>=?" with the date N days ago bound,
    // or an empty statement when N is 0 or less (or no number). `strCampoData` is a column of
    // the program, optionally qualified ("MovProduto.Data"). A company or parameter that cannot
    // be read is shown and comes back as the error.
    Result<SqlStatement> DataRegistosEntrada_str(const QString &strCampoData) const;
    // The same on the caller's company connection, nothing shown.
    Result<SqlStatement> DataRegistosEntrada(DbConnection &cn, const QString &strCampoData) const;
    // Shrinks the picture (a label showing its pixmap stretched) from the pixmap's own size,
    // keeping its proportions, until it fits the height and width (twips): by 20% steps, one
    // step back up, then by 1% steps.
    void Imagem_Ajustrar(QLabel *ImgImagemm, qint32 lngAltura_Max, qint32 lngLargura_Max) const;
    // Switches the chart to the next type code (0 to 15, after 15 back to 0) that it takes.
    void Grafico_MudaTipo(Grafico &chkGraficco) const;
    // A byte count in its largest unit with a value above 0: "512 Bytes", "2 KB", "1 MB", ...;
    // each unit the one below divided by 1024 and rounded half to even. "0 Bytes" for 0 or less.
    QString Ficheiros_Tamanho_str(qint64 lngTamanho_Em_Bytes) const;

    // ---- List-view building, sorting and marking (TavikListas.cpp)
    // Lists that windows fill by hand. Columns come from a declaration string of entries ended by
    // "/": caption, width in twips (0 hides), an alignment letter (E, D, C or 0-2) and a kind;
    // "Data" and "Valor" add a hidden sort-key column "DATA_<caption>" / "VALOR_<caption>" after
    // the declared ones, and a column with a kind gets the key "<kind>_<caption>". A duplicate
    // key, an alignment the list cannot take or more than 10 typed columns is the error; the
    // columns before it stay. The rows are left alone.
    Status Cria_lvwLISTA(ListView *lvwLisTTview, const QString &strNome_Comp_Alinha_KEY_BARRAdireita);
    // Sorts on the clicked column (from 1): a "Data" or "Valor" column on its sort-key column (by
    // date, by amount), any other on its own text. The direction flips at every call, whatever
    // the list: the first call of the program sorts descending.
    void OrdenaLista(ListView *lvwLisTTview, int intColunaCLICK);
    // The menu "Ligar Todos" / "Desligar Todos" / "Inverter" over the list's check boxes: at the
    // mouse, or from the keyboard near the list.
    void LVW_LISTA_Inverte_Check(ListView *LVWlistass, bool blnCom_Rato);
    // Row `intIndex_Lista` (from 1) in the colour (red in the low byte); no row, no change.
    void lvw_Cor_Lista(ListView *lvwLista, qint32 Cor, int intIndex_Lista);
    // Fills the sort-key columns of a filled list from its typed columns' texts: a date in its
    // stored form, an amount as four decimals left-filled with "0" to 20 characters. More than 20
    // columns with a key is the error.
    Status Carrega_Lista_CamposESPCIAL(ListView *lvwLisTTview);
    // The selected row one place up and/or down, exchanging it with its neighbour: its texts
    // (hidden cells too), check state, tag and icon travel and the selection follows; nothing at
    // the list's ends or without a selected row.
    void LVW_PassaRegisto_Cima_Baixo(ListView *lvwOriggem, bool blnParaCima, bool blnParaBaixo);

    // ---- List and combo loaders, row moves and single-value query (TavikCarregar.cpp)
    // The loaders and the single value open the open company's database themselves. A connection
    // that cannot be opened is shown (MainMod::MostraErroConexao) and returned; any other failure
    // is returned for the caller to show. A control changes only once all its values are read.

    // "Codigo - Descricao" of every row of a master table, by code. `strCampo` is not used.
    Status Carregar_lst(QListWidget *lstListBox, const QString &strTabela, const QString &strCampo = {});
    // The values of a column ordered by `strCampoRET` (blank: `strCampo`, handed back), repeats
    // kept; with a second table and column, the distinct values of both merged and sorted.
    // Nulls are not listed.
    Status Carregar_CMB(QComboBox *cmbComboBox, const QString &strTabela, const QString &strCampo, QString &strCampoRET,
                        const QString &strTabela2 = {}, const QString &strCampo2 = {});
    // Column `strCampoResulta` of the first row of the program's query, with its own type
    // (amounts as Money); an invalid QVariant (Empty) when there is no row or it is Null.
    Result<QVariant> Executa_SQL_var(const QString &strSQL_Completo, const QVariantList &valores,
                                     const QString &strCampoResulta);

    // ---- Links to the sibling products' databases (TavikLinks.cpp, LigacoesExternas.h)
    // Opens `Connecxao` on the business-management product's database with the company's link
    // settings (ParamGeral.WTelvoria_*): a connection the caller left open is closed first; the
    // failed open is shown with the error box unless `blnInibirMensagemERRO`. True when open.
    bool Abre_Connexao_WTelvoria(DbConnection &Connecxao, int intCommandTimeOut, int intConnectionTimeOut,
                                 bool blnInibirMensagemERRO) const;
    // The same with nothing shown: why it did not open is the answer, for the caller to tell.
    Status Liga_WTelvoria(DbConnection &Connecxao, int intCommandTimeOut, int intConnectionTimeOut) const;
    // The same for the used-vehicle product (WKrimbo_*), or its configuration database
    // "KrimboConfig" with `blnOpenConfig`. Missing server, database or login (for "SQL") are
    // told whatever the flag says, and leave `Connecxao` as it was.
    bool Abre_Connexao_WKrimbo(DbConnection &Connecxao, int intCommandTimeOut, int intConnectionTimeOut,
                               bool blnInibirMensagemERRO, bool blnOpenConfig) const;
    // Whether the open company names a linked accounting company (ParamGeral.EmpresaContab not
    // blank); false without the column, or after showing why it could not be read.
    bool Empresa_Ligada_Contabil_bln() const;

    // ---- Per-user window settings (TavikUtilConfig.cpp), on the caller's company connection
    // Stores the value under user ("" for every user), window and key, with its type name.
    Status UtilConfig_Div_Guarda_bln(DbConnection &connActiva, const QString &strUtilizador, const QString &strNomeForme,
                                     const QString &strChave, const QVariant &Conteudo);
    // The stored value converted back to its type; never stored: "". A valid `strDefault` takes
    // the place of a blank text. A closed connection, or a stored text that is not of its
    // type, is an error.
    Result<QVariant> UtilConfig_Div_Retorna_var(DbConnection &connActiva, const QString &strUtilizador,
                                                const QString &strNomeForme, const QString &strChave,
                                                const QVariant &strDefault = QVariant());
    // A value as the store keeps it: its text and type name ("Currency" with "." as decimal
    // point, "Long", "Single", "Integer", "Double", "Boolean", else "String"); and back.
    static std::pair<QString, QString> UtilConfigTexto(const QVariant &Conteudo);
    static Result<QVariant> UtilConfigValor(const QString &texto, const QString &tipo);

    // ---- Sort direction, flipped by every OrdenaLista (one flag for the whole program)
    qint16 OrdemLista = 0;
};

// The one object, as EDiv is: Tavik.Acessos_bln(...).
extern CTavik Tavik;
