/*
 * Reads the first worksheet of an .xls through freexl and turns each cell into a Celula by its
 * type, from row 2 down to the first row whose column A is empty. The handle is opened first, then
 * the sheet is selected, and only then are its size and cells asked for. A file that does not open
 * or a date that does not parse refuses the whole sheet.
 */
#include "fleetcards/reader/FolhaXls.h"

#include <QDateTime>

#include <freexl.h>

namespace Cartoes {

Result<Folha> leXlsNoProcesso(const QByteArray &caminho)
{
    const void *h = nullptr;
    if (freexl_open(caminho.constData(), &h) != FREEXL_OK) {
        if (h) freexl_close(h);
        return folhaIlegivel(QStringLiteral("não é uma folha .xls"));
    }
    // From here on each return closes the handle through this guard.
    struct Fecha {
        const void *h;
        ~Fecha() { freexl_close(h); }
    } fecha{h};
    unsigned int linhas = 0;
    unsigned short colunas = 0;
    if (freexl_select_active_worksheet(h, 0) != FREEXL_OK || freexl_worksheet_dimensions(h, &linhas, &colunas) != FREEXL_OK)
        return folhaIlegivel(QStringLiteral("a primeira folha não se lê"));
    Folha out;
    // freexl counts rows from 0, so starting at 1 skips the heading row.
    for (unsigned int r = 1; r < linhas; ++r) { // row 2 on
        // Made at full width at once: a narrower sheet leaves the remaining cells at their
        // default, and linhasDaFolha can index them.
        QVector<Celula> l(ColunasFolha);
        for (unsigned short c = 0; c < ColunasFolha && c < colunas; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK) continue;
            Celula &cel = l[c];
            switch (v.type) {
            case FREEXL_CELL_INT: cel.tipo = Celula::Tipo::Numero; cel.numero = v.value.int_value; break;
            case FREEXL_CELL_DOUBLE: cel.tipo = Celula::Tipo::Numero; cel.numero = v.value.double_value; break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                cel.tipo = Celula::Tipo::Texto;
                cel.texto = QString::fromUtf8(v.value.text_value);
                break;
            case FREEXL_CELL_DATE:
                cel.tipo = Celula::Tipo::Data;
                cel.quando = QDateTime(QDate::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
                break;
            case FREEXL_CELL_DATETIME:
                cel.tipo = Celula::Tipo::DataHora;
                cel.quando = QDateTime::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                break;
            case FREEXL_CELL_TIME:
                cel.tipo = Celula::Tipo::Hora;
                // The day is the same as Epoca in LinhasFolha.cpp, so serie counts 06:00:00 as
                // 0.25 with no days added.
                cel.quando = QDateTime(QDate(1899, 12, 30), QTime::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("HH:mm:ss")));
                break;
            default: break;
            }
            // Text that does not match its format gives an invalid date-time without any error, so
            // it is caught here; r + 1 is the row as the sheet numbers it.
            if ((cel.tipo == Celula::Tipo::Data || cel.tipo == Celula::Tipo::DataHora || cel.tipo == Celula::Tipo::Hora) &&
                !cel.quando.isValid())
                return folhaIlegivel(QStringLiteral("data na linha %1").arg(r + 1));
        }
        // Rows after this one are not read, even if filled. A column A holding only spaces is not
        // empty: the row is kept, and inteiro16 refuses it later.
        if (l[0].tipo == Celula::Tipo::Vazia || (l[0].tipo == Celula::Tipo::Texto && l[0].texto.isEmpty())) break;
        out.linhas << l;
    }
    return out;
}

} // namespace Cartoes
