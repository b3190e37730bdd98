// The vehicle record: vehicles, their drivers, responsibles, service types and fitted parts,
// and the stored documents of vehicles, repairs and accidents.
#include "db/CompanySchemaSteps.h"

namespace CompanySchema::Detail {

namespace {
const QString T = QStringLiteral("TabViaturas");
}

void passoViaturas(SchemaRun &run, int passo)
{
    switch (passo) {
    case 1:
        criaTabela(run, QStringLiteral("HistoricoDocumentos"),
                   {{QStringLiteral("Tabela"), Texto},
                    {QStringLiteral("Chave"), Texto},
                    {QStringLiteral("NomeFicheiro"), Texto},
                    {QStringLiteral("DataFicheiro"), DataTexto},
                    {QStringLiteral("Caminho"), Texto},
                    {QStringLiteral("Ficheiro"), Binario},
                    {QStringLiteral("TamanhoFicheiro"), Inteiro64}});
        criaTabela(run, T,
                   {{QStringLiteral("Codigo"), Texto},
                    {QStringLiteral("Descricao"), Texto},
                    {QStringLiteral("Matricula"), Texto},
                    {QStringLiteral("Marca"), Texto},
                    {QStringLiteral("Modelo"), Texto},
                    {QStringLiteral("Categoria"), Texto},
                    {QStringLiteral("Cor"), Texto},
                    {QStringLiteral("Combustivel"), Texto},
                    {QStringLiteral("DataMatricula"), DataTexto},
                    {QStringLiteral("NumeroMotor"), Texto},
                    {QStringLiteral("NumeroChassis"), Texto},
                    {QStringLiteral("PneusFrente"), Texto},
                    {QStringLiteral("PneusRetaguarda"), Texto},
                    {QStringLiteral("Tara"), Texto},
                    {QStringLiteral("PesoBruto"), Texto},
                    {QStringLiteral("Lotacao"), Texto},
                    {QStringLiteral("NumeroPortas"), Texto},
                    {QStringLiteral("Cilindrada"), Texto},
                    {QStringLiteral("ObservacaoLivrete"), Texto},
                    {QStringLiteral("Utilizador"), Texto},
                    {QStringLiteral("DataSys"), DataHora},
                    {QStringLiteral("Imagem"), Binario},
                    {QStringLiteral("ImagemAquisicao"), Binario},
                    {QStringLiteral("VeiculoUsoPessoal"), Texto},
                    {QStringLiteral("VeiculoServicosGerais"), Texto},
                    {QStringLiteral("VeiculoRepresentacao"), Texto},
                    {QStringLiteral("Observacao"), Texto},
                    {QStringLiteral("LocalizacaoEstacionamento"), Texto},
                    {QStringLiteral("LocalizacaoChaves"), Texto},
                    {QStringLiteral("Estabelecimento"), Texto},
                    {QStringLiteral("Departamento"), Texto},
                    {QStringLiteral("Seccao"), Texto},
                    {QStringLiteral("Distrito"), Texto},
                    {QStringLiteral("Concelho"), Texto},
                    {QStringLiteral("Freguesia"), Texto},
                    {QStringLiteral("CentroCusto"), Texto},
                    {QStringLiteral("ObservacaoDivisao"), Texto},
                    {QStringLiteral("FornecedorAquisicao"), Texto},
                    {QStringLiteral("DataAquisicao"), DataTexto},
                    {QStringLiteral("ValorAquisicao"), Valor},
                    {QStringLiteral("ObservacaoAquisicao"), Texto},
                    {QStringLiteral("UnidadeContagem"), Texto},
                    {QStringLiteral("TotalUnidades"), Valor},
                    {QStringLiteral("Tipo"), Texto},
                    {QStringLiteral("EstadoConservacao"), Texto},
                    {QStringLiteral("TipoAbate"), Texto},
                    {QStringLiteral("ObservacaoAbate"), Texto}});
        criaTabela(run, QStringLiteral("TabViaturasCondutores"),
                   {{QStringLiteral("Viatura"), Texto},
                    {QStringLiteral("CondutorOrdem"), Texto},
                    {QStringLiteral("Condutor"), Texto},
                    {QStringLiteral("ConsideradoResponsavel"), Texto}});
        criaTabela(run, QStringLiteral("TabViaturasPecas"),
                   {{QStringLiteral("Viatura"), Texto}, {QStringLiteral("Peca"), Texto}, {QStringLiteral("Fornecedor"), Texto}});
        criaTabela(run, QStringLiteral("TabViaturasResponsaveis"),
                   {{QStringLiteral("Viatura"), Texto},
                    {QStringLiteral("ResponsavelOrdem"), Texto},
                    {QStringLiteral("Responsavel"), Texto}});
        criaTabela(run, QStringLiteral("TabViaturasTiposServico"),
                   {{QStringLiteral("Viatura"), Texto}, {QStringLiteral("TipoServico"), Texto}});
        break;
    case 2:
        run.addColumn(T, QStringLiteral("LocalizacaoPernoita"), Texto, vazio());
        break;
    case 4:
        run.primaryKey(QStringLiteral("HistoricoDocumentos"), QStringLiteral("PK_HistoricoDocumentos"));
        run.primaryKey(T, QStringLiteral("PK_TabViaturas"));
        run.primaryKey(QStringLiteral("TabViaturasCondutores"), QStringLiteral("PRK_TabViaturasCondutores"));
        run.primaryKey(QStringLiteral("TabViaturasPecas"), QStringLiteral("PK_TabViaturasPecas"));
        run.primaryKey(QStringLiteral("TabViaturasResponsaveis"), QStringLiteral("PRK_TabViaturasResponsaveis"));
        run.primaryKey(QStringLiteral("TabViaturasTiposServico"), QStringLiteral("PRK_TabViaturasTiposServico"));
        break;
    case 7:
        adiciona(run, T,
                 {{QStringLiteral("DataAbate"), DataTexto, vazio()},
                  {QStringLiteral("TotalUnidadesAbate"), Valor, 0},
                  {QStringLiteral("ValorAbate"), Valor, 0},
                  {QStringLiteral("EntidadeAbate"), Texto, vazio()}});
        break;
    case 8:
        run.index(T, QStringLiteral("IDX_Codigo"), QStringLiteral("Codigo"), true);
        break;
    case 9:
        alteraTipo(run, QStringLiteral("TabViaturasPecas"), QStringLiteral("Peca"), Texto);
        break;
    case 11:
        adiciona(run, T,
                 {{QStringLiteral("UnidadeParaAnalise"), Inteiro16, 100},
                  {QStringLiteral("ReservaPropriedade"), Inteiro16, 0},
                  {QStringLiteral("ReservaPropriedade_Entidade"), Texto, vazio()}});
        break;
    case 13:
        run.addColumn(T, QStringLiteral("TotalUnidadesAnterior"), Valor, 0);
        break;
    case 14:
        run.addColumn(T, QStringLiteral("ViaturaSemControloContagem"), Inteiro16, 0);
        break;
    case 20:
        adiciona(run, T,
                 {{QStringLiteral("NumCartaoGalp"), Texto, vazio()},
                  {QStringLiteral("NumCartaoRepsol"), Texto, vazio()},
                  {QStringLiteral("Imobilizada"), Inteiro16, 0}});
        break;
    default:
        break;
    }
}

} // namespace CompanySchema::Detail
