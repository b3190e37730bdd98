#include "masterdata/DescricaoTabela.h"

#include "masterdata/Fornecedores.h"

namespace Tabelas {

QList<ColunaLista> colunasPadrao()
{
    return {{QStringLiteral("Código"), 1100, 0, 0, 0, QStringLiteral("codigo")},
            {QStringLiteral("Descrição"), 2900, 0, 0, 0, QStringLiteral("Descricao")},
            {QStringLiteral("Utilizador"), 1000, 2, 0, 0, QStringLiteral("utilizador")},
            {QStringLiteral("Data Sistema"), 2000, 0, 0, 0, QStringLiteral("datasys")}};
}

QList<CampoFiltro> filtroPadrao()
{
    return {{QStringLiteral("Código"), QStringLiteral("Codigo")}, {QStringLiteral("Descrição"), QStringLiteral("Descricao")}};
}

namespace {

// A plain table: code and description. `assunto` names its windows (frmTab<assunto>, ...Ins,
// mnuTab<assunto>, frmImpTab<assunto>) and `plural` its captions.
Descricao simples(const QString &tabela, const QString &assunto, const QString &plural, const QString &legendaEditor,
                  const QString &duplicado, const QString &auditoria = {})
{
    Descricao d;
    d.tabela = tabela;
    d.janela = QStringLiteral("frmTab") + assunto;
    d.legenda = QStringLiteral("Tabela de ") + plural;
    d.editor = d.janela + QStringLiteral("Ins");
    d.legendaEditor = legendaEditor;
    d.menu = QStringLiteral("mnuTab") + assunto;
    d.colunas = colunasPadrao();
    d.filtro = filtroPadrao();
    d.mensagemDuplicado = duplicado;
    d.legendaAuditoria = auditoria.isEmpty() ? d.legenda : auditoria;
    d.chaveGuarda = tabela.toUpper();
    d.listagem = QStringLiteral("frmImpTab") + assunto;
    d.legendaListagem = QStringLiteral("Listagem de ") + plural;
    return d;
}

QList<Descricao> todas()
{
    return {
        simples(QStringLiteral("TabMarcas"), QStringLiteral("Marcas"), QStringLiteral("Marcas"),
                QStringLiteral("Inserção de Marcas"), QStringLiteral("Marca já Existente !")),
        simples(QStringLiteral("TabModelos"), QStringLiteral("Modelos"), QStringLiteral("Modelos"),
                QStringLiteral("Inserção de Modelos"), QStringLiteral("Modelo já Existente !")),
        simples(QStringLiteral("TabCores"), QStringLiteral("Cores"), QStringLiteral("Cores"),
                QStringLiteral("Inserção de Cores"), QStringLiteral("Cor já Existente !")),
        simples(QStringLiteral("TabCategorias"), QStringLiteral("Categorias"), QStringLiteral("Categorias"),
                QStringLiteral("Inserção de Categorias"), QStringLiteral("Categoria já Existente !")),
        simples(QStringLiteral("TabDepartamentos"), QStringLiteral("Departamentos"), QStringLiteral("Departamentos"),
                QStringLiteral("Inserção de Departamentos"), QStringLiteral("Departamento já Existente !")),
        simples(QStringLiteral("TabSeccoes"), QStringLiteral("Seccoes"), QStringLiteral("Secções"),
                QStringLiteral("Inserção de Secções"), QStringLiteral("Secção já Existente !")),
        simples(QStringLiteral("TabDistritos"), QStringLiteral("Distritos"), QStringLiteral("Distritos"),
                QStringLiteral("Inserção de Distritos"), QStringLiteral("Distrito já Existente !")),
        simples(QStringLiteral("TabConcelhos"), QStringLiteral("Concelhos"), QStringLiteral("Concelhos"),
                QStringLiteral("Inserção de Concelhos"), QStringLiteral("Concelho já Existente !")),
        simples(QStringLiteral("TabFreguesias"), QStringLiteral("Freguesias"), QStringLiteral("Freguesias"),
                QStringLiteral("Inserção de Freguesias"), QStringLiteral("Freguesia já Existente !")),
        // The design caption keeps its missing cedilla and tilde.
        simples(QStringLiteral("TabEstadosConservacao"), QStringLiteral("EstadosConservacao"),
                QStringLiteral("Estados de Conservação"), QStringLiteral("Inserção de Estados de Conservacao"),
                QStringLiteral("Estado de Conservação já Existente !")),
        simples(QStringLiteral("TabCentrosCusto"), QStringLiteral("CentrosCusto"), QStringLiteral("Centros de Custo"),
                QStringLiteral("Inserção de Centros de Custo"), QStringLiteral("Centro de Custo já Existente !")),
        simples(QStringLiteral("TabCategoriasProf"), QStringLiteral("CategoriasProf"),
                QStringLiteral("Categorias Profissionais"), QStringLiteral("Inserção de Categorias"),
                QStringLiteral("Categoria Profissional já Existente !")),
        simples(QStringLiteral("TabResponsaveis"), QStringLiteral("Responsaveis"), QStringLiteral("Responsáveis"),
                QStringLiteral("Inserção de Responsáveis"), QStringLiteral("Responsável já Existente !")),
        // Saves log the singular; deletes, from the browse window, its caption's plural.
        simples(QStringLiteral("TabTiposServicos"), QStringLiteral("TiposServicos"), QStringLiteral("Tipos de Serviços"),
                QStringLiteral("Inserção de Tipos de Serviços"), QStringLiteral("Tipo de Serviço já Existente !"),
                QStringLiteral("Tabela de Tipos de Serviço")),
    };
}

} // namespace

const QList<Descricao> &descricoes()
{
    static const QList<Descricao> d = todas() << Fornecedores::constroiDescricao();
    return d;
}

const Descricao *procura(const QString &janela)
{
    for (const Descricao &d : descricoes())
        if (d.janela.compare(janela, Qt::CaseInsensitive) == 0 || d.editor.compare(janela, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

} // namespace Tabelas
