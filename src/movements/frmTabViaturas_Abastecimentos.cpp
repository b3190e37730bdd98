#include "movements/frmTabViaturas_Abastecimentos.h"

#include "common/EDiv.h"
#include "common/utility/Tavik.h"
#include "core/DataCurta.h"
#include "core/MainMod.h"
#include "movements/DadosAbastecimentos.h"
#include "movements/TextoMontante.h"
#include "movements/frmTabViaturas_AbastecimentosINS.h"
#include "ui/ListView.h"

frmTabViaturas_Abastecimentos::frmTabViaturas_Abastecimentos() : PainelMovimento(Nome, Titulo) {}

QString frmTabViaturas_Abastecimentos::colunas(const QString &unidade) const
{
    return QStringLiteral("Nº Registo,0/Data,1000,C/Quantidade,1000,D,Valor/Preço,900,D,Valor/Valor,1100,D,Valor/Nº ") + unidade +
           QStringLiteral(",1000,D,Valor/Fornecedor,3000/Combustível,3000/Novo Nº ") + unidade + QStringLiteral(",1500,D,VALOR/");
}

Status frmTabViaturas_Abastecimentos::enche(DbConnection &cn, const QString &viatura)
{
    const Result<SqlStatement> janela = Tavik.DataRegistosEntrada(cn, QStringLiteral("Data"));
    if (!janela) return janela.error();
    const QString desde = janela->values.isEmpty() ? QString() : janela->values.first().toString();
    const Result<QList<DadosAbastecimentos::LinhaLista>> linhas = DadosAbastecimentos::lista(cn, viatura, desde);
    if (!linhas) return linhas.error();
    ListViewModel *m = lvwTabela->rows();
    m->reserve(int(linhas->size()));
    const int precos = MainMod::CasasDecPrecos, valores = MainMod::CasasDec;
    for (const DadosAbastecimentos::LinhaLista &l : *linhas)
        m->addRow({QString::number(l.numRegisto), MainMod::DataCurta(l.data), EDiv.FDNum(l.quantidade, precos),
                   EDiv.FDNum(l.preco, precos), EDiv.FDNum(l.valor, valores), TextoMontante::simples(l.numKilometros),
                   l.fornecedorDescricao, l.combustivel + QStringLiteral(" - ") + l.combustivelDescricao,
                   TextoMontante::simples(l.novoContador)},
                  QString::number(l.numRegisto));
    return {};
}

void frmTabViaturas_Abastecimentos::abreEditor(const QString &modo, qint64 numRegisto)
{
    frmTabViaturas_AbastecimentosINS e(this);
    e.defineOrigem(origem());
    e.defineRegisto(modo, numRegisto);
    e.executa();
}

Result<DadosMovimentos::Resultado> frmTabViaturas_Abastecimentos::elimina(DbConnection &cn, qint64 numRegisto,
                                                                         const DadosMovimentos::Auditoria &auditoria)
{
    return DadosAbastecimentos::elimina(cn, numRegisto, auditoria);
}
