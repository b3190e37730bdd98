#pragma once
// One supplier (TabFornecedores) as its editor and its sheet know it, and its reads; no widgets.
// The table's description and the save are masterdata/Fornecedores.h.
#include "core/Result.h"

#include <QList>
#include <QString>
#include <optional>

class DbConnection;

namespace Fornecedores {

inline const QString Tabela = QStringLiteral("TabFornecedores");

struct Fornecedor {
    QString codigo, descricao, contribuinte, morada, localidade, codigoPostal, email, telefones;
    QString outrosContactos, observacao;
    QString caminhoFrota, tipoFicheiro, precoFrota;
};

// A column of the row beside the editor's: name, member and the widest text kept (0: any).
struct Coluna {
    const char *nome;
    QString Fornecedor::*membro;
    int largura;
};
const QList<Coluna> &colunas();
// The widest folder kept, its separator included.
inline constexpr int LarguraPasta = 200;

// The row of `numRegisto`, or of the code as given (untrimmed); nullopt when there is none. A
// column that holds no value reads as the empty text.
Result<std::optional<Fornecedor>> carrega(DbConnection &cn, qint64 numRegisto);
Result<std::optional<Fornecedor>> carregaPorCodigo(DbConnection &cn, const QString &codigo);

} // namespace Fornecedores
