#pragma once
// The fields that contracts and licences share: issue and expiry dates, a duration text, an
// amount and a note, shown from their row and written into the row to save.
#include "common/controls/Edatas.h"
#include "common/controls/Valor.h"
#include "db/Linha.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace CamposValidade {

struct Campos {
    Edatas *emissao, *validade;
    QComboBox *duracao;
    Valor *valor;
    QPlainTextEdit *observacao;
};

inline void mostra(const Campos &c, const Linha &l)
{
    c.emissao->setConteudoAMD(l.texto(QStringLiteral("DataEmissao")));
    c.validade->setConteudoAMD(l.texto(QStringLiteral("DataValidade")));
    c.duracao->setEditText(l.texto(QStringLiteral("Duracao")));
    if (const std::optional<Money> v = l.montante(QStringLiteral("Valor"))) c.valor->setValor(*v);
    c.observacao->setPlainText(l.texto(QStringLiteral("Observacao")));
}

inline void define(const Campos &c, Linha &l)
{
    l.define(QStringLiteral("DataEmissao"), c.emissao->ConteudoAMD());
    l.define(QStringLiteral("DataValidade"), c.validade->ConteudoAMD());
    l.define(QStringLiteral("Duracao"), c.duracao->currentText());
    l.define(QStringLiteral("Valor"), QVariant::fromValue(c.valor->valor()));
    l.define(QStringLiteral("Observacao"), c.observacao->toPlainText());
}

} // namespace CamposValidade
