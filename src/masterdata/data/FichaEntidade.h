#pragma once
// The run of an entity sheet ("Ficha de entidade") printed from a record window: always to the
// preview, in portrait, its page-break line at the page's foot, printed also without a row (the
// header and footer alone), a failed read in the unforeseen-failure box, and no audit entry.
#include "core/Messages.h"
#include "reports/Relatorio.h"

namespace FichaEntidade {

inline Relatorio::Descricao descricao(QObject &janela, const QString &titulo)
{
    return {.titulo = titulo,
            .janela = janela,
            .formaErro = Msg::Forma::Falha,
            .destino = Relatorio::Destino::Ecra,
            .orientacao = 0,
            .saltoAntesDoFim = 0,
            .semRegistos = {},
            .audita = false};
}

} // namespace FichaEntidade
