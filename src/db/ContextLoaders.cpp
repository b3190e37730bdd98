#include "core/MainMod.h"
#include "core/Windows.h"
#include "db/Openers.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace MainMod {

namespace {

// A column that is missing, Null or does not convert leaves the value as it was.
template <typename T>
void copyNumber(const QSqlRecord &r, const char *column, T &target)
{
    const int i = r.indexOf(QLatin1String(column));
    if (i < 0 || r.isNull(i)) return;
    bool ok = false;
    const QString text = r.value(i).toString().trimmed();
    const double v = text.toDouble(&ok);
    if (!ok || v != double(qint64(v))) return;
    if (v < double(std::numeric_limits<T>::min()) || v > double(std::numeric_limits<T>::max())) return;
    target = T(v);
}

void copyText(const QSqlRecord &r, const char *column, QString &target)
{
    const int i = r.indexOf(QLatin1String(column));
    if (i < 0 || r.isNull(i)) return;
    target = r.value(i).toString();
}

// A stored picture: empty leaves it as it was, so does an unreadable one.
void copyPicture(const QSqlRecord &r, const char *column, QImage &target)
{
    const int i = r.indexOf(QLatin1String(column));
    if (i < 0) return;
    if (r.isNull(i)) { target = QImage(); return; }
    QImage img;
    if (img.loadFromData(r.value(i).toByteArray())) target = img;
}

} // namespace

void CarregaParamGeral()
{
    {
        DbConnection cn;
        if (!AbreConnexaoGeral(cn)) {
            MostraErroConexao();
            return;
        }
        QSqlQuery q = cn.query();
        if (q.exec(QStringLiteral("SELECT * FROM ParamGeral ORDER BY NumRegisto")) && q.next()) {
            const QSqlRecord r = q.record();
            copyText(r, "AnoAberto", AnoAberto);
            copyNumber(r, "EventosMinutos", EventosMinutos);
            copyNumber(r, "CasasDec", CasasDec);
            copyNumber(r, "CasasDecPrecos", CasasDecPrecos);
            copyText(r, "MostraFiltrosCab", MostraFiltrosCab);
            copyNumber(r, "ImpImgCab", ImpImgCab);
            copyNumber(r, "ImpImgRod", ImpImgRod);
            copyText(r, "Cambio", Cambio);
            copyText(r, "CambioEuro", CambioEuro);
            ContinuaAdicionar = false;
            const int ca = r.indexOf(QStringLiteral("ContinuaAdicionar"));
            if (ca < 0) ContinuaAdicionar = true;
            else if (!r.isNull(ca) && r.value(ca).toString() == u"S") ContinuaAdicionar = true;
            copyPicture(r, "ImagemCab", ImagemCab);
            copyPicture(r, "ImagemROD", ImagemROD);
            copyPicture(r, "ImagemAssina", ImagemAssina);
            copyNumber(r, "ControlaNumObra", ControlaNumObra);
        } else if (q.isActive()) {
            // No parameters yet: the user fills them in.
            Windows::abre(QStringLiteral("frmParamGeral"));
        }
    }

    DbConnection cfg;
    if (!AbreConnexaoConfig(cfg)) {
        MostraErroConexao();
        return;
    }
    QSqlQuery q = cfg.query();
    if (q.exec(QStringLiteral("SELECT NomeEntidade FROM Entidade")) && q.next() && !q.isNull(0))
        NomeEntidade = q.value(0).toString();
}

void CarregaCambios()
{
    UnidadesCambio = {UnidadeCambio{}};
    DbConnection cn;
    if (!AbreConnexaoConfig(cn)) {
        MostraErroConexao();
        return;
    }
    QSqlQuery q = cn.query();
    if (!q.exec(QStringLiteral("SELECT Codigo, UnidadeSingular, UnidadePlural, SubMultiploSingular, "
                               "SubMultiploPlural FROM Cambios ORDER BY Codigo")))
        return;
    bool first = true;
    while (q.next()) {
        if (!first) UnidadesCambio.append(UnidadeCambio{});
        first = false;
        UnidadeCambio &u = UnidadesCambio.last();
        u.Codigo = q.value(0).toString();
        u.UnidadeSingular = q.value(1).toString();
        u.UnidadePlural = q.value(2).toString();
        u.SubMultiploSingular = q.value(3).toString();
        u.SubMultiploPlural = q.value(4).toString();
    }
}

} // namespace MainMod
