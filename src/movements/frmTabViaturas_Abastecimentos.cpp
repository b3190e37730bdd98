#include "movements/frmTabViaturas_Abastecimentos.h"

#include "common/EDiv.h"
#include "common/utility/Tavik.h"
#include "core/DataCurta.h"
#include "core/MainMod.h"
#include "movements/data/DadosAbastecimentos.h"
#include "movements/data/TextoMontante.h"
#include "movements/frmTabViaturas_AbastecimentosINS.h"
#include "ui/ListView.h"

namespace {

// A stored day ("yyyy-mm-dd", digits) read without the date-format parser, which cost more than
// the rest of a row; any other text gives an invalid date, and the caller shows it as it is.
QDate diaGuardado(const QString &t)
{
    if (t.size() != 10 || t[4] != u'-' || t[7] != u'-') return {};
    int partes[3] = {0, 0, 0};
    for (int i = 0, parte = 0; i < 10; ++i) {
        if (i == 4 || i == 7) {
            ++parte;
            continue;
        }
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9') return {};
        partes[parte] = partes[parte] * 10 + (c - u'0');
    }
    return QDate(partes[0], partes[1], partes[2]);
}

} // namespace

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
    Result<DadosAbastecimentos::Leitura> linhas = DadosAbastecimentos::leitura(cn, viatura, desde);
    if (!linhas) return linhas.error();
    DadosAbastecimentos::Leitura leitor = std::move(linhas).value();
    ListViewModel *m = lvwTabela->rows();
    m->reserve(leitor.quantas());
    const int precos = MainMod::CasasDecPrecos, valores = MainMod::CasasDec;
    // Each row's cells written into one buffer, so that a row makes its packed string and its tag
    // and no string per cell.
    ListViewModel::CellWriter celulas;
    QString &texto = celulas.text();
    // The fills come by date: a day's text is made once for its fills, in a buffer of its own.
    const QString formatoDia = MainMod::FormatoDataCurta();
    QString dia, diaMostrado;
    // Each fill read into one row that the load reuses: no list of them.
    DadosAbastecimentos::LinhaLista l;
    for (int i = 0; i < leitor.quantas(); ++i) {
        if (Status s = leitor.le(i, l); !s) return s;
        if (l.data != dia) {
            dia = l.data;
            const QDate d = diaGuardado(dia);
            diaMostrado.truncate(0);
            if (d.isValid()) MainMod::EscreveDataEm(diaMostrado, d, formatoDia);
            else diaMostrado += MainMod::DataCurta(dia);
        }
        const QString numero = QString::number(l.numRegisto);
        celulas.clear();
        texto += numero;
        celulas.endCell();
        texto += diaMostrado;
        celulas.endCell();
        EDiv.FDNumEm(texto, l.quantidade, precos);
        celulas.endCell();
        EDiv.FDNumEm(texto, l.preco, precos);
        celulas.endCell();
        EDiv.FDNumEm(texto, l.valor, valores);
        celulas.endCell();
        TextoMontante::escreveSimples(texto, l.numKilometros);
        celulas.endCell();
        texto += l.fornecedorDescricao;
        celulas.endCell();
        texto += l.combustivel;
        texto += u" - ";
        texto += l.combustivelDescricao;
        celulas.endCell();
        TextoMontante::escreveSimples(texto, l.novoContador);
        celulas.endCell();
        m->addWrittenRow(celulas, numero);
    }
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
