#include "vehiclesheet/Campos.h"
#include "vehiclesheet/Seccoes.h"

namespace FichasViaturas::Seccoes {

using namespace Campos;

Seccao observacoesGerais()
{
    Seccao s{.opcao = Opcao::ObservacoesGerais, .chave = Chave::ObservacoesGerais, .titulo = QStringLiteral("OBSERVAÇÕES GERAIS")};
    s.consulta = doRegisto(daTabela(QStringLiteral("v"), {QStringLiteral("Observacao")}));
    s.forma = Forma::Notas;
    s.reserva = 15;
    s.campos = {{.rotulo = fixo(QString()), .valor = valor(QStringLiteral("Observacao"), Tipo::Texto, QString())}};
    return s;
}

} // namespace FichasViaturas::Seccoes
