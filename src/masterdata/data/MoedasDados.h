#pragma once
// The currencies of the configuration database (no widgets): a row read, the next free code,
// the save's checks in their order, and the save in one Transacao with its audit entry and the
// context's currency units reloaded after the commit.
#include "core/Messages.h"
#include "core/Result.h"
#include "masterdata/data/DadosTabelas.h"

#include <QString>
#include <optional>

class DbConnection;

namespace Moedas {

inline const QString MensagemDuplicado = QStringLiteral("Câmbio já Existente !");
inline const QString LegendaAuditoria = QStringLiteral("Tabela de Cambios");
inline const QString TextoValorInvalido = QStringLiteral("Não pode gravar com Valor menor ou igual que zero");
inline const QString TituloSemAbreviatura = QStringLiteral("Registo Sem Abreviatura:");

struct Moeda {
    QString codigo, abreviatura, simbolo, unidadeSingular, unidadePlural, subSingular, subPlural;
    double valor = 0, valor1 = 0; // up to 2001, from 2002
    QString dataActualiza;        // "yyyy-mm-dd" or ""
};

// The row of `numRegisto` (a Null rate reads 0); nullopt when there is none.
Result<std::optional<Moeda>> carrega(DbConnection &cfg, qint64 numRegisto);
// The first character of 1-9, then A-Z, that no currency has (any case); "" when all are taken.
Result<QString> proximoCodigo(DbConnection &cfg);

// What a save refuses before it asks the database, in this order. Campo names the box that
// takes the focus; Abreviatura asks the user whether to go on (Voltar / Continuar).
enum class Campo { Nenhum, Codigo, Valor, Valor1, Abreviatura, UnidadeSingular, UnidadePlural, SubSingular, SubPlural };
struct Recusa {
    Campo campo = Campo::Nenhum;
    QString texto, titulo;
    Msg::Icon icone = Msg::Icon::None;
};
// The first refusal from `desde` on (Campo::Nenhum when the currency may be saved). A blank
// abbreviation is the question; after "Continuar" the caller asks again from UnidadeSingular.
Recusa verifica(const Moeda &m, Campo desde = Campo::Codigo);

// Mode Novo inserts (a code that exists, in any case, is refused with MensagemDuplicado and
// Tabelas::erroDuplicado(), as is one the unique index refuses); mode Altera locks and rewrites
// the row (gone: error 3021). A second rate of 0 stores the first. Rates keep six decimals. The
// audit entry ("TB", the mode, code " - " abbreviation, "Tabela de Cambios", movement date "0",
// the first rate as value) and the reload of MainMod::UnidadesCambio follow the commit.
Result<qint64> grava(DbConnection &cfg, Tabelas::Modo modo, qint64 numRegisto, const Moeda &m);

// The table as its data functions know it: widths, messages, fields, the windows' names; the
// windows' description (descricao()) is this one with its record editor.
const Tabelas::Descricao &descricaoDados();

} // namespace Moedas
