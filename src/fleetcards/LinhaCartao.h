#pragma once
// One transaction line of a fuel provider's card file, as the readers cut it, and what the
// readers need of the regional settings. The readers are pure: bytes in, lines or an error out.
#include "core/Money.h"
#include "core/Result.h"

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace Cartoes {

// Why a date was no date: the date reader's two messages.
enum class AvisoData { Formato, Invalida };

// The format code of MovFile.Tipo and MovFileLinhas.Tipo (the suppliers' TipoFicheiro).
enum class Tipo : qint16 { Texto = 0, Folha = 1 };

struct LinhaCartao {
    int linhaFicheiro = 0; // line of the text file, row of the sheet, from 1
    QString Cartao, Condutor, Matricula, Data, Hora;
    qint16 NumLinTransa = 0;
    QString CodigoPosto, NomePosto;
    qint64 Kilometros = 0;
    QString CodigoProduto, AbreviaturaProduto, DescricaoProduto;
    Money Quantidade, Preco, Desconto, ValorIva, Total;
    // The provider's date was no date: Data stays empty and the user is told after the import.
    bool dataInvalida = false;
    AvisoData aviso = AvisoData::Formato;
};

struct Regional {
    QChar separadorDecimal = u',';
    QChar separadorMilhares = u'.';
    // A date in the regional short form, as a spreadsheet cell shows it.
    std::function<QString(const QDate &)> escreveData;
    // A date typed in the regional order into "yyyy-mm-dd" ("" for blank); nullopt: no date,
    // with the message it calls for.
    std::function<std::optional<QString>(const QString &, AvisoData *)> leData;
};

// Error numbers of a file that cannot be taken.
enum Numero : qint32 {
    Overflow = 6,
    DivisaoPorZero = 11,
    TipoIncompativel = 13,  // a cell or field that is not a number
    FicheiroIlegivel = 321, // not the format it claims, damaged, or over the size limit
};

// What a reader holds in memory at the most: the file, and a workbook's inflated parts.
inline constexpr qint64 TamanhoMaximo = 256LL * 1024 * 1024;
// A workbook's parts, inflated, and the rows its first sheet holds from row 2 on: each row costs
// far more held than written, so these bound what reading the largest accepted .xlsx takes.
inline constexpr qint64 InflacaoMaxima = 64LL * 1024 * 1024;
inline constexpr int LinhasFolhaMaximas = 100000;

// The program's default forms (dd-mm-yyyy, "," decimal), for tools that run without the user's
// regional settings: the fuzz targets, the benchmarks, the readers' own tests.
Regional regionalFixo();

// "linha <n>, <coluna>": where in the file a reader stopped.
Error erroNaLinha(qint32 numero, int linha, const QString &coluna);
// Whether `e` is a reader's refusal of a file's content (one of the numbers above).
bool recusado(const Error &e);

} // namespace Cartoes

namespace Cartoes {
// A reading kept without decimals: rounded, halves away from zero.
qint64 semDecimais(Money m);
} // namespace Cartoes
