#include "masterdata/data/DadosEstabelecimentos.h"

#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"

#include <QSqlQuery>
#include <QVariant>

namespace Estabelecimentos {

Result<QList<Periodo>> periodos(DbConnection &cn, const QString &codigo)
{
    const QStringList colunas{QStringLiteral("DiaSemana"), QStringLiteral("HoraIni"), QStringLiteral("HoraFim"), QStringLiteral("Descricao")};
    const Result<const Catalogo::Tabela *> t = Execucao::tabelaDaEmpresa(QStringLiteral("TabEstabelecimentosHorario"));
    if (!t) return t.error();
    QList<Periodo> lista;
    // A period with a column left empty, or of no day of the week, is none.
    const Status s = Execucao::percorre(cn, **t, {colunas.begin(), colunas.end()},
                                        QStringLiteral(" WHERE Estabelecimento = ? ORDER BY DiaSemana, HoraIni"), {codigo.trimmed()},
                                        [&](const Linha &l) -> Status {
                                            for (const QString &c : colunas)
                                                if (l.nulo(c)) return {};
                                            const int dia = l.valor(colunas[0]).toInt();
                                            if (dia < 1 || dia > 7) return {};
                                            lista << Periodo{dia, l.texto(colunas[1]), l.texto(colunas[2]), l.texto(colunas[3])};
                                            return {};
                                        });
    if (!s) return s.error();
    return lista;
}

Status substitui(DbConnection &cn, const QString &codigo, const QList<Periodo> &lista)
{
    for (const Periodo &p : lista)
        if (p.descricao.size() > LarguraDescricao)
            return Execucao::falha(
                QStringLiteral("A Descrição do Período não pode ter mais de %1 caracteres.").arg(LarguraDescricao));
    const QString c = codigo.trimmed();
    if (Status s = Execucao::executa(cn, QStringLiteral("DELETE FROM TabEstabelecimentosHorario WHERE Estabelecimento = ?"), {c}); !s)
        return s;
    for (const Periodo &p : lista)
        if (Status s = Execucao::executa(cn,
                                         QStringLiteral("INSERT INTO TabEstabelecimentosHorario (Estabelecimento, DiaSemana, "
                                                        "HoraIni, HoraFim, Descricao) VALUES (?, ?, ?, ?, ?)"),
                                         {c, p.dia, p.horaIni, p.horaFim, p.descricao});
            !s)
            return s;
    return {};
}

} // namespace Estabelecimentos
