#pragma once
// The supplier-ledger posting into the business-management product's database: what its window
// reads there when it opens, and the posting of one supplier document (header row, transport
// row, the type's last number and the document's value) as one unit of work. No widgets.
#include "core/Money.h"
#include "core/Result.h"
#include "db/Condicao.h"

#include <QString>
#include <array>
#include <optional>

class DbConnection;

namespace DadosIntegracao {

// Installation settings: the user code whose rights are never checked (empty: nobody) and the
// certification note written with each document.
inline constexpr const char *DefinicaoUtilizadorIsento = "WTelvoria/UtilizadorIsento";
inline constexpr const char *DefinicaoNotaCertificacao = "WTelvoria/NotaCertificacao";
QString UtilizadorIsento();
QString NotaCertificacao();

// The product's user code of `login` ("" when it has none) and its login back from the code.
Result<QString> CodigoUtilizador(DbConnection &cn, const QString &login);
Result<QString> LoginUtilizador(DbConnection &cn, const QString &codigo);
// Whether the product's rights let the user add and save supplier documents.
Result<Resposta> AcessoPermitido(DbConnection &cn, const QString &codigo);
// The product's supplier code for a tax number ("" for a blank number or none).
Result<QString> FornecedorPorContribuinte(DbConnection &cn, const QString &contribuinte);

// The stock type's condition on the document types: entries and returns of entries.
DadosPesquisa::Condicao CondicaoTipos(const QString &afectaStk);

struct TipoMovimento {
    QString ultNumero;
    bool afectaIva = false;
};
// The type row (no condition), nullopt when there is none.
Result<std::optional<TipoMovimento>> LeTipo(DbConnection &cn, const QString &codigo);
// The number proposed after the stored last one: its leading number plus one, eight digits.
QString ProximoNumero(const QString &ultNumero);

struct Iva {
    QString codigo, descricao;
    Money taxa;
};
// The first purchase VAT row of the rate.
Result<std::optional<Iva>> IvaDeCompra(DbConnection &cn, Money taxa);

// What the window holds when "&Integrar" is pressed.
struct Documento {
    QString fornecedor, nomeFornecedor;
    QString tipo, numero; // numero: eight digits; the posting may take another
    QString numeroFornecedor;
    QString data, dataFornecedor; // "yyyy-mm-dd"; an empty supplier date takes the posting date
    QString obsExtracto, observacao;
    std::array<QString, 4> tabIva;
    std::array<Money, 4> taxaIva{}, valor{}, desconto{}, iva{};
    Money incidencia, descontoTotal, ivaTotal, total;
    QString utilizador; // the product's user code
};

// Posts the document in one transaction on `cn` (the product's database). The free number goes
// back in `d.numero` (also when the posting fails afterwards, as the window shows it).
Status Lanca(DbConnection &cn, Documento &d);

} // namespace DadosIntegracao
