#include "masterdata/data/MotoristasImpressao.h"

#include "core/DataCurta.h"
#include "core/MainMod.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "masterdata/data/MotoristasDados.h"
#include "db/UmRegisto.h"
#include "masterdata/data/FichaEntidade.h"
#include "print/Impressoes.h"
#include "print/cPrinter.h"

#include <QSqlRecord>

namespace Condutores {

namespace {
// The sheet's values in its order, each by its column; the dates shown short.
struct CampoFicha {
    const char *coluna;
    bool data;
};
constexpr CampoFicha CamposFicha[] = {{"Codigo", false},         {"Descricao", false},       {"Morada", false},
                                      {"Localidade", false},     {"CodigoPostal", false},    {"Telefones", false},
                                      {"EMail", false},          {"DataNascimento", true},   {"CartaNumero", false},
                                      {"CartaDataValidade", true}, {"CartaLocalidade", false}, {"CartaEmitidaEm", false}};
} // namespace

Result<std::optional<Ficha>> leFicha(DbConnection &cn, const QString &codigo)
{
    QStringList colunas;
    for (const CampoFicha &c : CamposFicha) colunas << QLatin1String(c.coluna);
    QString categorias;
    Result<std::optional<Ficha>> r = Execucao::primeiro<Ficha>(
        cn, QStringLiteral("SELECT %1, CartaCategorias FROM TabCondutores WHERE Codigo = ?").arg(colunas.join(u", ")), {codigo},
        [&categorias](const Execucao::Registo &linha) {
            Ficha f;
            for (const CampoFicha &c : CamposFicha) {
                const QString v = linha.value(QLatin1String(c.coluna)).toString();
                f.valores << (c.data ? MainMod::DataCurta(v) : v);
            }
            categorias = linha.value(QStringLiteral("CartaCategorias")).toString();
            return f;
        });
    if (!r) return r.error();
    if (!r->has_value()) return std::optional<Ficha>();
    Ficha f = std::move(**r);
    // Each stored category on a line of its own; an empty part takes none.
    for (const QString &parte : categorias.split(QStringLiteral("\r\n"))) {
        if (parte.isEmpty()) continue;
        Result<std::optional<QString>> d =
            Execucao::primeiroValor(cn, QStringLiteral("SELECT Descricao FROM TabCategorias WHERE Codigo = ?"), {parte});
        if (!d) return d.error();
        f.categorias << std::move(*d);
    }
    return std::optional<Ficha>(std::move(f));
}

void desenhaFicha(cPrinter &prt, const std::optional<Ficha> &ficha)
{
    prt.PFont(QStringLiteral("Times New Roman"), 18, true);
    prt.L(MainMod::EmpresaSeleccionada, 8, 10);
    if (ficha) {
        prt.PFont(QStringLiteral("Times New Roman"), 12, true);
        prt.L(QStringLiteral("Ficha de entidade"), 18, 10);
        prt.PLine(18, 10, 18, 180, 1);
        prt.PFont(QStringLiteral("Times New Roman"), 10, false);
        const char *rotulos[] = {"Código:", "Descrição:", "Morada:", "Localidade:", "Código Postal:", "Telefones:", "Email:",
                                 "Dt. Nascimento:", "Nº. Carta Cond.:", "Val. Carta Cond.:", "Loc. Carta Cond.:",
                                 "Emi. Carta Cond.:", "Categ. Carta Cond.:"};
        double linha = 26;
        for (int i = 0; i < 13; ++i, linha += 5) {
            prt.L(QString::fromUtf8(rotulos[i]), linha, 10, 30.0, {}, false, true);
            if (i == 12) break;
            prt.L(ficha->valores.value(i), linha, 42, 138.0, {}, false, true);
        }
        for (const std::optional<QString> &d : ficha->categorias) {
            if (d) prt.L(*d, linha, 42);
            linha += 5;
        }
    }
    prt.PFont(QStringLiteral("Times New Roman"), 10, false);
    ImpMod::RodapePagina(prt, true, QString());
}

void imprimeFicha(QObject &janela, const QString &titulo, const QString &codigo)
{
    Relatorio::corre<std::optional<Ficha>>(
        FichaEntidade::descricao(janela, titulo), [&](DbConnection &cn) { return leFicha(cn, codigo); },
        [](cPrinter &prt, const std::optional<Ficha> &f) { desenhaFicha(prt, f); });
}

} // namespace Condutores
