/*
 * Builds the sections that print one entry per record: documents, people in charge, drivers,
 * service types and parts. They all go through one helper that fixes the list form and a single
 * field, so a section differs from the others in its query and in how that field makes its label
 * and value. The label is fixed, empty or numbered from the record's order.
 */
#include "vehiclesheet/Campos.h"
#include "vehiclesheet/Seccoes.h"
#include "vehicle/DadosListasViatura.h"

namespace FichasViaturas::Seccoes {

using namespace Campos;

namespace {

Seccao lista(Opcao o, Chave c, const QString &titulo, const Historico::Leitura &consulta, const Campo &linha)
{
    Seccao s{.opcao = o, .chave = c, .titulo = titulo};
    s.consulta = consulta;
    s.forma = Forma::Lista;
    s.campos = {linha};
    return s;
}

// The suffix is captured by value because the returned function outlives this call. An ordinal of
// 2 gives "2º Condutor"; the query used with it has to supply Ordem.
TextoDe numerado(const QString &sufixo)
{
    return [sufixo](const Linha &l, const Viatura &) { return QString::number(ordinal(l[QStringLiteral("Ordem")])) + sufixo; };
}

// "-  " and the description, from the value column.
const Campo Item{.rotulo = fixo(QString()), .valor = valor(QStringLiteral("Descricao"), Tipo::Texto, QStringLiteral("-  "))};

} // namespace

// Keys alone do not tell whose document it is, so the condition on Tabela keeps the rows filed
// under VIATURA.
Seccao documentos()
{
    // The vehicle's code is the document's key.
    const Historico::Leitura documentos{
        .tabela = QStringLiteral("HistoricoDocumentos"),
        .campos = {{QStringLiteral("NomeFicheiro"), QStringLiteral("HistoricoDocumentos.NomeFicheiro")}},
        .colunaViatura = QStringLiteral("Chave"),
        .condicoes = {Execucao::Condicao::compara(QStringLiteral("HistoricoDocumentos.Tabela"), QStringLiteral("="), QStringLiteral("VIATURA"))}};
    Seccao s = lista(Opcao::Documentos, Chave::Documentos, QStringLiteral("DOCUMENTOS / FICHEIROS"), documentos,
                     {.rotulo = fixo(QStringLiteral("Nome do Ficheiro")), .valor = valor(QStringLiteral("NomeFicheiro"))});
    s.salaDepois = 20;
    return s;
}

Seccao responsaveis()
{
    return lista(Opcao::Responsaveis, Chave::Responsaveis, QStringLiteral("RESPONSÁVEIS"), daLista(DadosListasViatura::responsaveis()),
                 {.rotulo = numerado(QStringLiteral("º Responsável")), .valor = valor(QStringLiteral("Descricao"))});
}

Seccao condutores()
{
    return lista(Opcao::Condutores, Chave::Condutores, QStringLiteral("CONDUTORES"), daLista(DadosListasViatura::condutores()),
                 {.rotulo = numerado(QStringLiteral("º Condutor")), .valor = [](const Linha &l, const Viatura &) {
                      // Only an exact capital "S" counts; a Null reads as an empty string and
                      // leaves the driver's name without the suffix.
                      const bool responsavel = l[QStringLiteral("ConsideradoResponsavel")].toString() == u"S";
                      return DoisPontos + l[QStringLiteral("Descricao")].toString() +
                             (responsavel ? QStringLiteral("     (Responsável)") : QString());
                  }});
}

Seccao tiposServico()
{
    return lista(Opcao::TiposServico, Chave::TiposServicos, QStringLiteral("TIPOS DE SERVIÇOS"),
                 daLista(DadosListasViatura::tiposServico()), Item);
}

Seccao pecas()
{
    return lista(Opcao::Pecas, Chave::PecasAcessorios, QStringLiteral("PEÇAS / ACESSÓRIOS"), dasPecas(), Item);
}

} // namespace FichasViaturas::Seccoes
