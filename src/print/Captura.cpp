#include "print/Captura.h"

#include "core/MainMod.h"
#include "core/NumerosErro.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>
#include <set>
#include <xlsxwriter.h>

namespace Impressao {

namespace {

QString decimal() { return MainMod::SeparadorDecimal.isEmpty() ? QStringLiteral(",") : MainMod::SeparadorDecimal; }

// A real as the regional settings write it, without thousands separators.
QString real(double v)
{
    QString s = QString::number(v, 'g', 7);
    return s.replace(u'.', decimal());
}

double leReal(QString s)
{
    s.replace(decimal(), QStringLiteral("."));
    return s.toDouble();
}

// Two decimals with the regional separator, padded with "0" to `largura` (never cut).
QString chave(double v, int largura)
{
    QString s = QString::number(std::round(v * 100) / 100, 'f', 2).replace(u'.', decimal());
    return s.rightJustified(largura, u'0');
}

std::optional<QDate> data(const QString &v)
{
    const QString t = v.trimmed();
    for (const char *f : {"dd-MM-yyyy", "d-M-yyyy", "yyyy-MM-dd", "yyyy-M-d"}) {
        const QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid()) return d;
    }
    return std::nullopt;
}

} // namespace

bool eNumero(const QString &valor)
{
    QString t = valor.trimmed();
    if (t.isEmpty()) return false;
    if (!MainMod::SeparadorMilhares.isEmpty() && MainMod::SeparadorMilhares != decimal())
        t.remove(MainMod::SeparadorMilhares);
    t.replace(decimal(), QStringLiteral("."));
    bool ok = false;
    t.toDouble(&ok);
    return ok && !t.contains(u'e', Qt::CaseInsensitive) && !t.contains(QLatin1String("inf"), Qt::CaseInsensitive) &&
           !t.contains(QLatin1String("nan"), Qt::CaseInsensitive);
}

bool IsDataComTracos(const QString &valor) { return data(valor).has_value() && valor.count(u'-') == 2; }

QString TipoDadoExport(const QString &valor, int alinhamento)
{
    const bool numero = eNumero(valor);
    if (alinhamento == 2) return numero ? QStringLiteral("Currency") : QStringLiteral("String");
    if (numero) return QStringLiteral("String");
    if (IsDataComTracos(valor)) {
        const QString sep = MainMod::SeparadorData.isEmpty() ? QStringLiteral("-") : MainMod::SeparadorData;
        if (valor.contains(sep) && valor.size() == 8 + 2 * sep.size()) return QStringLiteral("Date");
    }
    return QStringLiteral("String");
}

FicheiroCaptura::FicheiroCaptura()
{
    const QTime agora = QTime::currentTime();
    // The design's name (program, hour_minute second) made unique and private.
    m_ficheiro = std::make_unique<QTemporaryFile>(
        QDir::temp().filePath(QStringLiteral("WMarvolen%1_%2%3_XXXXXX.xml").arg(agora.hour()).arg(agora.minute()).arg(agora.second())));
    m_estado = Error(ErrorBox::FicheiroNaoEncontrado, QStringLiteral("O ficheiro de exportação ainda não foi escrito!"),
                     m_ficheiro->fileTemplate());
}

FicheiroCaptura::~FicheiroCaptura() = default;

namespace {
Status gravaRegistos(QTemporaryFile &f, const QList<EntradaCaptura> &registos, double inicial, double salto);
} // namespace

Status FicheiroCaptura::grava(const QList<EntradaCaptura> &registos, double inicial, double salto)
{
    m_estado = gravaRegistos(*m_ficheiro, registos, inicial, salto);
    return m_estado;
}

QString FicheiroCaptura::caminho() const { return m_ficheiro->fileName(); }

namespace {
Status gravaRegistos(QTemporaryFile &ficheiro, const QList<EntradaCaptura> &registos, double inicial, double salto)
{
    if (!ficheiro.isOpen() && !ficheiro.open())
        return Error(ErrorBox::ErroAcessoCaminho, QStringLiteral("Não foi possível escrever o ficheiro de exportação!"), ficheiro.errorString());
    ficheiro.resize(0);
    ficheiro.seek(0);
    QXmlStreamWriter x(&ficheiro);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("ExportExcel"));
    const auto b = [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); };
    qint64 idx = 0;
    for (const EntradaCaptura &r : registos) {
        x.writeStartElement(QStringLiteral("R"));
        x.writeTextElement(QStringLiteral("PosX"), real(r.coluna));
        x.writeTextElement(QStringLiteral("PosY"), real(r.linha));
        x.writeTextElement(QStringLiteral("datatype"), TipoDadoExport(r.texto, r.alinhamento));
        x.writeTextElement(QStringLiteral("value"), r.texto);
        x.writeTextElement(QStringLiteral("FontName"), r.fonte);
        x.writeTextElement(QStringLiteral("FontSize"), QString::number(r.tamanho));
        x.writeTextElement(QStringLiteral("FontUnderline"), b(r.sublinhado));
        x.writeTextElement(QStringLiteral("FontBold"), b(r.negrito));
        x.writeTextElement(QStringLiteral("FontItalic"), b(r.italico));
        x.writeTextElement(QStringLiteral("Final_Line"), QStringLiteral("0"));
        x.writeTextElement(QStringLiteral("Final_Column"), QStringLiteral("0"));
        x.writeTextElement(QStringLiteral("Alignment"), QString::number(r.alinhamento));
        x.writeTextElement(QStringLiteral("SortC"), chave(r.coluna, 7));
        x.writeTextElement(QStringLiteral("SortL"), QString::number(r.pagina).rightJustified(4, u'0') + chave(r.linha, 7));
        x.writeTextElement(QStringLiteral("Tp"), QString::number(r.tipo));
        if (r.tipo == 2) {
            x.writeTextElement(QStringLiteral("X2"), real(r.coluna2));
            x.writeTextElement(QStringLiteral("Y2"), real(r.linha2));
        }
        x.writeTextElement(QStringLiteral("PI"), real(inicial));
        x.writeTextElement(QStringLiteral("PE"), salto == 0 ? QStringLiteral("0") : real(salto));
        x.writeTextElement(QStringLiteral("PNu"), QString::number(r.pagina));
        x.writeTextElement(QStringLiteral("Idx"), QString::number(idx++));
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndDocument();
    if (!ficheiro.flush() || x.hasError())
        return Error(ErrorBox::ErroAcessoCaminho, QStringLiteral("Não foi possível escrever o ficheiro de exportação!"), ficheiro.fileName());
    return {};
}
} // namespace

namespace {

struct Registo {
    QMap<QString, QString> campos;
    QString operator[](const char *n) const { return campos.value(QLatin1String(n)); }
};

Result<QList<Registo>> le(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return Error(ErrorBox::FicheiroNaoEncontrado, QStringLiteral("Ficheiro não encontrado"), caminho);
    QXmlStreamReader x(&f);
    QList<Registo> r;
    int nivel = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            ++nivel;
            if (nivel == 1 && x.name() != QLatin1String("ExportExcel")) break;
            if (nivel == 2) r.append(Registo{});
            if (nivel == 3 && !r.isEmpty()) {
                const QString nome = x.name().toString();
                r.last().campos.insert(nome, x.readElementText());
                --nivel;
            }
        } else if (x.isEndElement()) {
            --nivel;
        }
    }
    if (x.hasError() || nivel != 0)
        return Error(ErrorBox::FicheiroExportacaoInvalido, QStringLiteral("Ficheiro de exportação inválido: %1").arg(x.errorString()), caminho);
    return r;
}

Error erroXlsx(lxw_error e, const QString &destino)
{
    return Error(1000 + int(e), QString::fromUtf8(lxw_strerror(e)), destino);
}

} // namespace

Status Converte(const QString &captura, const QString &destino, bool limpo, const ProgressoConversao &progresso)
{
    Result<QList<Registo>> lidos = le(captura);
    if (!lidos) return lidos.error();
    // Texts only, each in the row of its page and line, the column of its position.
    struct Celula {
        int pagina;
        double linha, coluna;
        QString tipo, valor;
        bool negrito;
    };
    QList<Celula> celulas;
    std::set<double> colunas;
    for (const Registo &r : *lidos) {
        if (r["Tp"] == QLatin1String("2")) continue;
        const double y = leReal(r["PosY"]), pi = leReal(r["PI"]), pe = leReal(r["PE"]);
        if (limpo && (y < pi || (pe > 0 && y >= pe))) continue;
        Celula c{r["PNu"].toInt(), y, leReal(r["PosX"]), r["datatype"], r["value"], r["FontBold"] == QLatin1String("True")};
        celulas.append(c);
        colunas.insert(c.coluna);
    }
    std::stable_sort(celulas.begin(), celulas.end(), [](const Celula &a, const Celula &b) {
        if (a.pagina != b.pagina) return a.pagina < b.pagina;
        if (a.linha != b.linha) return a.linha < b.linha;
        return a.coluna < b.coluna;
    });
    QFile::remove(destino);
    lxw_workbook *wb = workbook_new(QFile::encodeName(destino).constData());
    if (!wb) return Error(ErrorBox::ErroAcessoCaminho, QStringLiteral("Não foi possível criar o ficheiro!"), destino);
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    lxw_format *fData = workbook_add_format(wb);
    format_set_num_format(fData, "dd-mm-yyyy");
    lxw_format *fNegrito = workbook_add_format(wb);
    format_set_bold(fNegrito);
    const auto abandona = [&](Error e) {
        workbook_close(wb);
        QFile::remove(destino);
        return e;
    };
    lxw_row_t linha = 0;
    std::optional<std::pair<int, double>> actual;
    qint64 feito = 0;
    for (const Celula &c : celulas) {
        if (progresso && !progresso(feito, celulas.size()))
            return abandona(Error(ErrorBox::Cancelado, QStringLiteral("Exportação cancelada pelo utilizador!"), destino));
        ++feito;
        if (actual && *actual != std::pair(c.pagina, c.linha)) ++linha;
        actual = std::pair(c.pagina, c.linha);
        const auto col = lxw_col_t(std::distance(colunas.begin(), colunas.find(c.coluna)));
        lxw_error e = LXW_NO_ERROR;
        if (c.tipo == QLatin1String("Currency") && eNumero(c.valor)) {
            QString t = c.valor.trimmed();
            if (!MainMod::SeparadorMilhares.isEmpty() && MainMod::SeparadorMilhares != decimal())
                t.remove(MainMod::SeparadorMilhares);
            e = worksheet_write_number(ws, linha, col, t.replace(decimal(), QStringLiteral(".")).toDouble(), nullptr);
        } else if (c.tipo == QLatin1String("Date") && data(c.valor)) {
            const QDate d = *data(c.valor);
            lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
            e = worksheet_write_datetime(ws, linha, col, &dt, fData);
        } else if (!c.valor.isEmpty()) {
            e = worksheet_write_string(ws, linha, col, c.valor.toUtf8().constData(), c.negrito ? fNegrito : nullptr);
        }
        if (e != LXW_NO_ERROR) return abandona(erroXlsx(e, destino));
    }
    if (lxw_error e = workbook_close(wb); e != LXW_NO_ERROR) {
        QFile::remove(destino);
        return erroXlsx(e, destino);
    }
    return {};
}

} // namespace Impressao
