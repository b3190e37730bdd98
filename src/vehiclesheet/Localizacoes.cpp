#include "vehiclesheet/Campos.h"
#include "vehiclesheet/Seccoes.h"

namespace FichasViaturas::Seccoes {

using namespace Campos;

Seccao localizacoes()
{
    Seccao s{.opcao = Opcao::Localizacoes, .chave = Chave::Localizacao, .titulo = QStringLiteral("LOCALIZAÇÃO")};
    s.consulta = doRegisto(daTabela(QStringLiteral("v"), {QStringLiteral("LocalizacaoEstacionamento"), QStringLiteral("LocalizacaoPernoita"),
                                                          QStringLiteral("LocalizacaoChaves")}));
    s.forma = Forma::Registo;
    s.campos = {
        campo(QStringLiteral("Estacionamento"), QStringLiteral("LocalizacaoEstacionamento")),
        campo(QStringLiteral("Pernoita"), QStringLiteral("LocalizacaoPernoita")),
        campo(QStringLiteral("Chaves"), QStringLiteral("LocalizacaoChaves")),
    };
    return s;
}

} // namespace FichasViaturas::Seccoes
