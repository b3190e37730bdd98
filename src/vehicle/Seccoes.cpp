/*
 * Holds the section tree and the panel table as constant lists and keeps a registry of functions
 * that open the panels. A node's tag leads to a panel by name; abre then needs that name both in
 * the table, for the argument order, and in the registry, for the function. Names are compared in
 * upper case throughout, so callers may differ in case. Panels have to be registered before abre
 * is called for them.
 */
#include "vehicle/Seccoes.h"

#include <QHash>

namespace Seccoes {

namespace {

// The defaults describe a top-level bold node, so just the two image nodes spell out a parent.
// fromUtf8 is needed for the accented captions.
No no(const char *chave, const char *texto, const char *etiqueta, const char *pai = "", bool negrito = true)
{
    return {QString::fromUtf8(chave), QString::fromUtf8(texto), QString::fromUtf8(etiqueta), QString::fromUtf8(pai), negrito};
}

// Being created on first use, the registry is ready even for a registration made while another
// file's statics are initialised. Keys are stored in upper case, so each access has to convert the
// name first.
QHash<QString, Abertura> &registos()
{
    static QHash<QString, Abertura> r;
    return r;
}

} // namespace

const QList<No> &nos()
{
    // A parent stands before its children, as IMAGENS does. The frmTabViaturas_ tags must match
    // the names in paineis() letter for letter apart from case, "Reparacores" included. The tags
    // "", "IMAGENS" and "EVENTOS" match no panel, so abre answers false for them.
    static const QList<No> n{
        no("AQUISICAO", "Dados da Aquisição", "frmTabViaturas_Aquisicao"),
        no("DOCUMENTOS", "Documentos / Ficheiros", "frmTabViaturas_Documentos"),
        no("ESTADO ACTUAL", "Estado Actual", "frmTabViaturas_EstadoActual"),
        no("CARACTRISTICAS", "Características do Livrete", "frmTabViaturas_Caracteristicas"),
        no("DIVISAO", "Divisão", "frmTabViaturas_Divisao"),
        no("RESPONSAVEIS", "Responsáveis", "frmTabViaturas_Responsaveis"),
        no("CONDUTORES", "Condutores", "frmTabViaturas_Condutores"),
        no("TIPOSERVICO", "Tipos de Serviço", "frmTabViaturas_TiposServico"),
        no("PECAS", "Peças / Acessórios", "frmTabViaturas_Pecas"),
        no("SEGURO", "Seguros", "frmTabViaturas_Seguros"),
        no("CONTRATOS", "Contratos", "frmTabViaturas_Contratos"),
        no("LICENCAS", "Licenças", "frmTabViaturas_Licencas"),
        no("IMOBILIZACOES", "Imobilizações", "frmTabViaturas_Imobilizacoes"),
        no("INSPECCOES", "Inspecções", "frmTabViaturas_Inspeccoes"),
        no("ABASTECIMENTO", "Abastecimentos", "frmTabViaturas_Abastecimentos"),
        no("TRABALHOS", "Trabalhos Realizados", "frmTabViaturas_Trabalho"),
        no("ALUGUER", "Aluguer / Empréstimos", "frmTabViaturas_Aluguer"),
        no("REPARACAO", "Reparações / Manutenções", "frmTabViaturas_Reparacores"),
        no("ACIDENTE", "Acidentes / Ocorrências", "frmTabViaturas_Acidentes"),
        no("LOCALIZACAO", "Localizações", "frmTabViaturas_Localizacao"),
        no("OBSERVACAO", "Observações Gerais", "frmTabViaturas_Observacoes"),
        no("IMAGENS", "Imagens da Viatura", ""),
        no("ImagemAquisicao", "Imagem na Aquisição", "IMAGENS", "IMAGENS", false),
        no("Imagem", "Imagem Actual", "IMAGENS", "IMAGENS", false),
        no("EVENTOS", "Eventos", "EVENTOS"),
    };
    return n;
}

const QList<Painel> &paineis()
{
    using O = Ordem;
    // Mode and code are both strings, so a wrong order here compiles and simply hands the panel
    // the two values swapped.
    static const QList<Painel> p{
        {QStringLiteral("frmTabViaturas_Caracteristicas"), O::ModoCodigo},
        {QStringLiteral("frmTabViaturas_Divisao"), O::ModoCodigo},
        {QStringLiteral("frmTabViaturas_Aquisicao"), O::ModoCodigo},
        {QStringLiteral("frmTabViaturas_Responsaveis"), O::ModoCodigo},
        {QStringLiteral("frmTabViaturas_Condutores"), O::ModoCodigo},
        {QStringLiteral("frmTabViaturas_TiposServico"), O::ModoCodigo},
        {QStringLiteral("frmTabViaturas_Pecas"), O::ModoCodigo},
        {QStringLiteral("frmTabViaturas_Observacoes"), O::ModoCodigo},
        {QStringLiteral("frmTabViaturas_Localizacao"), O::ModoCodigo},
        {QStringLiteral("frmTabViaturas_Seguros"), O::CodigoModo},
        {QStringLiteral("frmTabViaturas_Acidentes"), O::CodigoModo},
        {QStringLiteral("frmTabViaturas_Reparacores"), O::CodigoModo},
        {QStringLiteral("frmTabViaturas_Abastecimentos"), O::CodigoModo},
        {QStringLiteral("frmTabViaturas_Trabalho"), O::CodigoModo},
        {QStringLiteral("frmTabViaturas_Inspeccoes"), O::CodigoModo},
        {QStringLiteral("frmTabViaturas_EstadoActual"), O::ModoCodigo},
        {QStringLiteral("frmTabViaturas_Documentos"), O::CodigoModo},
        {QStringLiteral("frmTabViaturas_Aluguer"), O::CodigoModo},
        {QStringLiteral("frmTabViaturas_Contratos"), O::CodigoModo},
        {QStringLiteral("frmTabViaturas_Imobilizacoes"), O::CodigoModo},
        {QStringLiteral("frmTabViaturas_Licencas"), O::CodigoModo},
    };
    return p;
}

std::optional<Painel> painelDaEtiqueta(const QString &etiqueta)
{
    const QString e = etiqueta.toUpper();
    for (const Painel &p : paineis())
        if (p.janela.toUpper() == e) return p;
    return std::nullopt;
}

// Any name is accepted, but one that is not in paineis() stays unreachable through abre. The
// function must not be empty, since calling an empty std::function throws.
void regista(const QString &janela, Abertura abertura) { registos().insert(janela.toUpper(), std::move(abertura)); }
void remove(const QString &janela) { registos().remove(janela.toUpper()); }
// Asks the registry alone, not the table.
bool registado(const QString &janela) { return registos().contains(janela.toUpper()); }

bool abre(const QString &janela, QWidget *registo, const QString &modo, const QString &codigo)
{
    const std::optional<Painel> p = painelDaEtiqueta(janela);
    const auto it = registos().constFind(janela.toUpper());
    if (!p || it == registos().constEnd()) return false;
    // A copy: the panel may register again while it opens.
    const Abertura a = it.value();
    // With mode "A" and code "12", frmTabViaturas_Divisao receives ("A", "12") and
    // frmTabViaturas_Seguros receives ("12", "A"). The true that follows says the panel was
    // called, not how it ended, as an opening returns nothing.
    if (p->ordem == Ordem::ModoCodigo) a(registo, modo, codigo);
    else a(registo, codigo, modo);
    return true;
}

} // namespace Seccoes
