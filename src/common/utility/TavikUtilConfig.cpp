// Per-user window settings: a value kept as text with its type name, read back to the same value.
#include "common/utility/Tavik.h"

#include "common/EDiv.h"
#include "core/ErrorBox.h"
#include "core/Money.h"
#include "db/UtilConfig.h"

#include <limits>

namespace {

constexpr qint32 TipoIncompativel = 13; // the runtime's type mismatch
constexpr qint32 UsoInvalidoDeNulo = 94;

Error incompativel(const QString &texto, const QString &tipo)
{
    return Error{TipoIncompativel, QStringLiteral("Tipo incompatível: \"%1\" não é %2").arg(texto, tipo)};
}

// A whole number of the text, truncated toward zero.
std::optional<qint64> inteiro(const QString &texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (ok) return n;
    if (const std::optional<Money> m = Money::parse(texto.trimmed())) return m->raw() / Money::Scale;
    return std::nullopt;
}

} // namespace

std::pair<QString, QString> CTavik::UtilConfigTexto(const QVariant &Conteudo)
{
    if (Conteudo.metaType() == QMetaType::fromType<Money>())
        return {EDiv.CurToSQL(Conteudo.value<Money>()), QStringLiteral("Currency")};
    switch (Conteudo.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return {Conteudo.toString(), QStringLiteral("Long")};
    // Enough digits that the text reads back to the same number.
    case QMetaType::Float: return {QString::number(Conteudo.toFloat(), 'g', 9), QStringLiteral("Single")};
    case QMetaType::Short:
    case QMetaType::UShort: return {Conteudo.toString(), QStringLiteral("Integer")};
    case QMetaType::Double: return {QString::number(Conteudo.toDouble(), 'g', 17), QStringLiteral("Double")};
    case QMetaType::Bool: return {Conteudo.toBool() ? QStringLiteral("True") : QStringLiteral("False"), QStringLiteral("Boolean")};
    default: return {Conteudo.toString(), QStringLiteral("String")};
    }
}

Result<QVariant> CTavik::UtilConfigValor(const QString &texto, const QString &tipo)
{
    const QString t = tipo.trimmed();
    if (t.compare(u"Currency", Qt::CaseInsensitive) == 0) {
        const std::optional<Money> m = Money::parse(texto.trimmed());
        if (!m) return incompativel(texto, t);
        return QVariant::fromValue(*m);
    }
    if (t.compare(u"Integer", Qt::CaseInsensitive) == 0 || t.compare(u"Long", Qt::CaseInsensitive) == 0) {
        const std::optional<qint64> n = inteiro(texto);
        if (!n) return incompativel(texto, t);
        if (t.compare(u"Integer", Qt::CaseInsensitive) == 0) {
            if (*n < std::numeric_limits<qint16>::min() || *n > std::numeric_limits<qint16>::max())
                return Error{ErrorBox::Overflow, QStringLiteral("O valor %1 não cabe num Integer").arg(texto)};
            return QVariant::fromValue(qint16(*n));
        }
        if (*n < std::numeric_limits<qint32>::min() || *n > std::numeric_limits<qint32>::max()) return QVariant(*n);
        return QVariant(int(*n));
    }
    if (t.compare(u"Single", Qt::CaseInsensitive) == 0) {
        bool ok = false;
        const float f = texto.trimmed().toFloat(&ok);
        if (!ok) return incompativel(texto, t);
        return QVariant(f);
    }
    if (t.compare(u"Double", Qt::CaseInsensitive) == 0) {
        bool ok = false;
        const double d = texto.trimmed().toDouble(&ok);
        if (!ok) return incompativel(texto, t);
        return QVariant(d);
    }
    if (t.compare(u"Boolean", Qt::CaseInsensitive) == 0) {
        const QString b = texto.trimmed();
        if (b.compare(u"True", Qt::CaseInsensitive) == 0) return QVariant(true);
        if (b.compare(u"False", Qt::CaseInsensitive) == 0) return QVariant(false);
        bool ok = false;
        const double d = b.toDouble(&ok); // a number: any but 0 is True
        if (!ok) return incompativel(texto, t);
        return QVariant(d != 0);
    }
    return QVariant(texto);
}

Status CTavik::UtilConfig_Div_Guarda_bln(DbConnection &connActiva, const QString &strUtilizador, const QString &strNomeForme,
                                         const QString &strChave, const QVariant &Conteudo)
{
    const auto [texto, tipo] = UtilConfigTexto(Conteudo);
    return UtilConfig::guarda(connActiva, {strUtilizador, strNomeForme, strChave}, texto, tipo);
}

Result<QVariant> CTavik::UtilConfig_Div_Retorna_var(DbConnection &connActiva, const QString &strUtilizador,
                                                    const QString &strNomeForme, const QString &strChave,
                                                    const QVariant &strDefault)
{
    Result<std::optional<UtilConfig::Conteudo>> lido = UtilConfig::le(connActiva, {strUtilizador, strNomeForme, strChave});
    if (!lido) return lido.error();
    QVariant r = QStringLiteral("");
    if (lido->has_value()) {
        const UtilConfig::Conteudo &c = **lido;
        if (!c.texto)
            return Error{UsoInvalidoDeNulo, QStringLiteral("O valor %1 de %2 está vazio (Null)").arg(strChave, strNomeForme)};
        Result<QVariant> v = UtilConfigValor(*c.texto, c.tipo);
        if (!v) return v.error();
        r = *v;
    }
    // Only a text can be blank: 0 and False are values.
    if (strDefault.isValid() && r.typeId() == QMetaType::QString && r.toString().trimmed().isEmpty()) r = strDefault;
    return r;
}
