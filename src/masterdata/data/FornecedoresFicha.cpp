#include "masterdata/data/FornecedoresFicha.h"

#include "core/MainMod.h"
#include "db/Connection.h"
#include "masterdata/data/FichaEntidade.h"
#include "print/Impressoes.h"
#include "print/cPrinter.h"

namespace Fornecedores {

namespace {
const QString Fonte = QStringLiteral("Times New Roman");
}

void desenhaFicha(cPrinter &prt, const std::optional<Fornecedor> &f)
{
    prt.PFont(Fonte, 18, true);
    prt.L(MainMod::EmpresaSeleccionada, 8, 10);
    if (f) {
        prt.PFont(Fonte, 12, true);
        prt.L(QStringLiteral("Ficha de entidade"), 18, 10);
        prt.PLine(18, 10, 18, 180, 1);
        prt.PFont(Fonte, 10, false, false, false);
        const struct {
            const char *legenda;
            const QString &valor;
        } linhas[] = {{"Código:", f->codigo},       {"Descrição:", f->descricao},         {"Contribuinte:", f->contribuinte},
                      {"Morada:", f->morada},        {"Localidade:", f->localidade},       {"Código Postal:", f->codigoPostal},
                      {"Telefones:", f->telefones},  {"Email:", f->email}};
        double linha = 26;
        for (const auto &l : linhas) {
            prt.L(QString::fromUtf8(l.legenda), linha, 10, 30.0, {}, false, true);
            prt.L(l.valor, linha, 42, 138.0, {}, false, true);
            linha += 5;
        }
    }
    ImpMod::RodapePagina(prt, true, QString());
}

void imprimeFicha(QObject &janela, const QString &titulo, const QString &codigo)
{
    Relatorio::corre<std::optional<Fornecedor>>(
        FichaEntidade::descricao(janela, titulo), [&](DbConnection &cn) { return carregaPorCodigo(cn, codigo); },
        [](cPrinter &prt, const std::optional<Fornecedor> &f) { desenhaFicha(prt, f); });
}

} // namespace Fornecedores
