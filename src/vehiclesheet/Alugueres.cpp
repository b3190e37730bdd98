#include "vehiclesheet/Seccoes.h"

namespace FichasViaturas::Seccoes {

Seccao alugueres()
{
    Seccao s{.opcao = Opcao::Alugueres, .chave = Chave::Aluguer, .titulo = QStringLiteral("HISTÓRICO DE ALUGUER / EMPRÉSTIMOS")};
    // A rental counts for the period by its start; the address with neither part is " / ".
    s.consulta = QStringLiteral("SELECT a.DataSaida, a.HoraSaida, a.DataEntrada, a.HoraEntrada, a.Entidade, "
                                "COALESCE(a.Morada, '') || ' / ' || COALESCE(a.Localidade, '') AS Endereco, "
                                "a.KmSaida, a.KmEntrada, a.NumKilometros FROM TabViaturasAluguer a WHERE a.Viatura = ?%1 "
                                "ORDER BY a.DataSaida ASC NULLS FIRST, a.HoraSaida ASC NULLS FIRST, a.NumRegisto");
    s.colunaData = QStringLiteral("a.DataSaida");
    s.usaUnidade = true;
    const auto coluna = [](const QString &legenda, const QString &campo, int x, Tipo tipo = Tipo::Texto) {
        return Coluna{.campo = campo, .x = x, .tipo = tipo, .legenda = legenda};
    };
    const auto contador = [](const QString &legenda, const QString &campo, int x, bool naMargem) {
        return Coluna{.campo = campo, .x = x, .tipo = Tipo::Numero, .direita = true, .legenda = legenda, .naMargem = naMargem,
                      .unidade = true};
    };
    const QList<Coluna> datas{
        coluna(QStringLiteral("Data/Hora Início"), QStringLiteral("DataSaida"), 11, Tipo::Data),
        coluna(QString(), QStringLiteral("HoraSaida"), 26),
        coluna(QStringLiteral("Data/Hora Fim"), QStringLiteral("DataEntrada"), 36, Tipo::Data),
        coluna(QString(), QStringLiteral("HoraEntrada"), 52),
        {.campo = QStringLiteral("Entidade"), .x = 62, .largura = 68, .legenda = QStringLiteral("Entidade")},
    };
    s.colunas[size_t(Arranjo::Compacto)] =
        datas + QList<Coluna>{{.campo = QStringLiteral("Endereco"), .x = 130, .largura = 60, .legenda = QStringLiteral("Morada/Localidade")},
                              contador(Unidade + QStringLiteral(" Início"), QStringLiteral("KmSaida"), 230, false),
                              contador(Unidade + QStringLiteral(" Fim"), QStringLiteral("KmEntrada"), 250, false),
                              contador(QStringLiteral("Total "), QStringLiteral("NumKilometros"), 0, true)};
    // Portrait: the readings from the right edge and the address on a second line, to the right edge.
    s.colunas[size_t(Arranjo::Retrato)] =
        datas + QList<Coluna>{contador(Unidade + QStringLiteral(" Início"), QStringLiteral("KmSaida"), 50, true),
                              contador(Unidade + QStringLiteral(" Fim"), QStringLiteral("KmEntrada"), 25, true),
                              contador(QStringLiteral("Total "), QStringLiteral("NumKilometros"), 0, true),
                              {.campo = QStringLiteral("Endereco"), .x = 11, .largura = 11,
                               .legenda = QStringLiteral("Morada/Localidade"), .segunda = true, .larguraNaMargem = true}};
    return s;
}

} // namespace FichasViaturas::Seccoes
