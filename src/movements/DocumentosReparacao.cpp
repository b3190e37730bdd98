#include "movements/DocumentosReparacao.h"

#include "core/Messages.h"
#include "vehicle/windows/DocumentosGuardados.h"

namespace DocumentosReparacao {

void consulta(QWidget *janela, qint64 numRegisto, const QString &)
{
    // Nothing is stored yet for a new one: no stray file of that name is opened in its place.
    if (numRegisto == 0) return Msg::exclamation(TextoNaoEncontrado);
    DocumentosGuardados::consulta(janela, numRegisto);
}

void exporta(QWidget *janela, qint64 numRegisto, const QString &, const QString &, const QString &caminho)
{
    // The repair's clash message names the path the document had when attached.
    DocumentosGuardados::exporta(janela, numRegisto, caminho);
}

} // namespace DocumentosReparacao
