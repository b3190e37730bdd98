#include "print/Captura.h"

#include "core/MainMod.h"
#include "core/TextoXml.h"
#include "core/NumerosErro.h"
#include "core/NumerosRegionais.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <set>
#include <xlsxwriter.h>

namespace Impressao {

namespace {

QString decimal()
{
    NumerosRegionais::usa("Impressao::Captura");
    return MainMod::SeparadorDecimal.isEmpty() ? QStringLiteral(",") : MainMod::SeparadorDecimal;
}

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
}

FicheiroCaptura::~FicheiroCaptura() = default;

namespace {
Status gravaRegistos(QFile &f, const RegistosCaptura &registos, double inicial, double salto);
} // namespace

Status GravaCaptura(const CapturaDoDocumento &c, const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Error(ErrorBox::ErroAcessoCaminho, QStringLiteral("Não foi possível escrever o ficheiro de exportação!"), f.errorString());
    return gravaRegistos(f, c.registos, c.inicial, c.salto);
}

void FicheiroCaptura::guarda(const RegistosCaptura &registos, double inicial, double salto)
{
    m_registos = registos;
    m_inicial = inicial;
    m_salto = salto;
    m_guardada = true;
    m_escrita = false;
}

Result<QString> FicheiroCaptura::ficheiro()
{
    if (!m_guardada) return Error(53, QStringLiteral("Ficheiro não encontrado"), caminho());
    if (!m_escrita) {
        if (Status s = grava(m_registos, m_inicial, m_salto); !s) return s.error();
        m_escrita = true;
        m_registos = {}; // the file holds them now
    }
    return caminho();
}

Status FicheiroCaptura::grava(const RegistosCaptura &registos, double inicial, double salto)
{
    m_estado = gravaRegistos(*m_ficheiro, registos, inicial, salto);
    return m_estado;
}

QString FicheiroCaptura::caminho() const { return m_ficheiro->fileName(); }

namespace {
// A text the report said holds a value has that value's type; any other is typed by its look.
QString tipoDado(const EntradaCaptura &r)
{
    switch (r.valor.tipo) {
    case ValorImpresso::Tipo::Montante: return QStringLiteral("Currency");
    case ValorImpresso::Tipo::Numero: return QStringLiteral("Double");
    case ValorImpresso::Tipo::Data: return QStringLiteral("Date");
    case ValorImpresso::Tipo::Texto: break;
    }
    return TipoDadoExport(r.texto, r.alinhamento);
}

// The drawn value as the converter reads it: a number with the regional decimal separator and
// the decimals printed, a date as yyyy-mm-dd; empty for a plain text.
QString dado(const ValorImpresso &v)
{
    switch (v.tipo) {
    case ValorImpresso::Tipo::Montante:
    case ValorImpresso::Tipo::Numero:
        return QString::number(v.numero, 'f', std::clamp(v.decimais, 0, 10)).replace(u'.', decimal());
    case ValorImpresso::Tipo::Data: return v.data.isValid() ? v.data.toString(Qt::ISODate) : QString();
    case ValorImpresso::Tipo::Texto: break;
    }
    return QString();
}

Status gravaRegistos(QFile &ficheiro, const RegistosCaptura &registos, double inicial, double salto)
{
    if (!ficheiro.isOpen() && !ficheiro.open(QIODevice::ReadWrite))
        return Error(ErrorBox::ErroAcessoCaminho, QStringLiteral("Não foi possível escrever o ficheiro de exportação!"), ficheiro.errorString());
    ficheiro.resize(0);
    ficheiro.seek(0);
    QXmlStreamWriter x(&ficheiro);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("ExportExcel"));
    const auto b = [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); };
    qint64 idx = 0;
    registos.paraCada([&](const EntradaCaptura &r) {
        x.writeStartElement(QStringLiteral("R"));
        x.writeTextElement(QStringLiteral("PosX"), real(r.coluna));
        x.writeTextElement(QStringLiteral("PosY"), real(r.linha));
        x.writeTextElement(QStringLiteral("datatype"), tipoDado(r));
        x.writeTextElement(QStringLiteral("value"), textoXml(r.texto));
        x.writeTextElement(QStringLiteral("FontName"), textoXml(r.fonte));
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
        // The converter's own: the column the text stands in, and the value the report drew.
        if (r.tipo != 2) {
            x.writeTextElement(QStringLiteral("Col"), real(r.ancora));
            x.writeTextElement(QStringLiteral("Lado"), QString::number(int(r.lado)));
        }
        if (const QString d = dado(r.valor); !d.isEmpty()) x.writeTextElement(QStringLiteral("Dado"), d);
        x.writeEndElement();
    });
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

namespace {

// A rule is a horizontal line as wide as half the widest one of its page at least (a box of a
// check box is none).
struct Regua {
    double linha, largura;
};

constexpr double Folga = 0.01; // millimetres that still count as the same line

// Where a page's body lies when the report never said it (PI 0, PE 0): a standard listing's page
// head is its header, title and column captions down to the rule under the captions (the last of
// the first run of rules that no more than one line of text parts), and its footer lies from the
// lowest rule down when only the footer's lines (12 mm) follow it. Nothing is cut where the page
// shows no such rule.
struct Corpo {
    double inicio = -1; // texts on or above this line are the page head; -1 none
    double fim = -1;    // texts on or below this line are the footer; -1 none
};

Corpo corpoDaPagina(QList<Regua> reguas, const QList<double> &linhasDeTexto, bool procuraCabecalho, bool procuraRodape)
{
    Corpo c;
    double maisLarga = 0;
    for (const Regua &r : reguas) maisLarga = std::max(maisLarga, r.largura);
    reguas.erase(std::remove_if(reguas.begin(), reguas.end(), [&](const Regua &r) { return r.largura < maisLarga / 2; }),
                 reguas.end());
    std::sort(reguas.begin(), reguas.end(), [](const Regua &a, const Regua &b) { return a.linha < b.linha; });
    const auto linhasEntre = [&](double de, double ate) {
        std::set<double> n;
        for (double y : linhasDeTexto)
            if (y > de + Folga && y < ate - Folga) n.insert(y);
        return n;
    };
    if (procuraRodape && reguas.size() >= 2) {
        const double ultima = reguas.last().linha;
        double abaixo = ultima;
        for (double y : linhasDeTexto) abaixo = std::max(abaixo, y);
        if (abaixo - ultima <= 12 + Folga) {
            c.fim = ultima;
            reguas.removeLast();
        }
    }
    if (procuraCabecalho && !reguas.isEmpty()) {
        qsizetype i = 0;
        while (i + 1 < reguas.size() && linhasEntre(reguas[i].linha, reguas[i + 1].linha).size() <= 1) ++i;
        c.inicio = reguas[i].linha;
    }
    return c;
}

// A sheet's name from the report's: without the characters a workbook refuses, at most 31.
QString nomeDaFolha(const QString &relatorio)
{
    QString n = relatorio;
    for (QChar &ch : n)
        if (QStringView(u"[]:*?/\\").contains(ch)) ch = u' ';
    n = n.simplified().left(31).trimmed();
    while (n.startsWith(u'\'')) n.remove(0, 1);
    while (n.endsWith(u'\'')) n.chop(1);
    return n.isEmpty() ? QStringLiteral("Listagem") : n;
}

// A text's column: where it stands (mm) and on which side of its text; at one x, a text
// ending there comes before one centred there, and that before one starting there.
struct Coluna {
    qint64 x; // hundredths of a millimetre
    int lado; // ColunaPagina::Lado: 0 ends at x (right-aligned), 1 centred on x, 2 starts at x
    auto operator<=>(const Coluna &) const = default;
};

// Decimals as the text shows them (after the regional separator).
int decimaisDoTexto(const QString &t)
{
    const qsizetype i = t.lastIndexOf(decimal());
    return i < 0 ? 0 : int(t.size() - i - decimal().size());
}

} // namespace

Status Converte(const QString &captura, const QString &destino, bool limpo, const ProgressoConversao &progresso,
                const QString &relatorio)
{
    Result<QList<Registo>> lidos = le(captura);
    if (!lidos) return lidos.error();
    // Texts only, each in the row of its page and line, the column of its position.
    struct Celula {
        int pagina;
        double linha;
        Coluna coluna;
        QString tipo, valor, dado;
        bool negrito;
    };
    struct DaPagina {
        QList<Regua> reguas;
        QList<double> linhas;
        double pi = 0, pe = 0;
    };
    QMap<int, DaPagina> paginas;
    QList<Celula> todas;
    for (const Registo &r : *lidos) {
        const int pagina = r["PNu"].toInt();
        DaPagina &pg = paginas[pagina];
        pg.pi = leReal(r["PI"]);
        pg.pe = leReal(r["PE"]);
        const double y = leReal(r["PosY"]);
        if (r["Tp"] == QLatin1String("2")) {
            const double x = leReal(r["PosX"]), x2 = leReal(r["X2"]), y2 = leReal(r["Y2"]);
            if (std::abs(y2 - y) < Folga) pg.reguas.append(Regua{y, std::abs(x2 - x)});
            continue;
        }
        pg.linhas.append(y);
        const QString col = r["Col"], lado = r["Lado"];
        const int alinhamento = r["Tp"] == QLatin1String("0") ? 0 : r["Alignment"].toInt();
        todas.append(Celula{pagina, y,
                            Coluna{qint64(std::llround((col.isEmpty() ? leReal(r["PosX"]) : leReal(col)) * 100)),
                                   lado.isEmpty() ? (alinhamento == 2 ? 0 : alinhamento == 1 ? 1 : 2) : lado.toInt()},
                            r["datatype"], r["value"], r["Dado"], r["FontBold"] == QLatin1String("True")});
    }
    QMap<int, Corpo> corpos;
    if (limpo)
        for (auto it = paginas.cbegin(); it != paginas.cend(); ++it)
            corpos.insert(it.key(), corpoDaPagina(it->reguas, it->linhas, it->pi <= 0, it->pe <= 0));
    QList<Celula> celulas;
    std::set<Coluna> colunas;
    for (const Celula &c : todas) {
        if (limpo) {
            const DaPagina &pg = paginas[c.pagina];
            const Corpo &corpo = corpos[c.pagina];
            if (c.linha < pg.pi || (pg.pe > 0 && c.linha >= pg.pe)) continue;
            if (corpo.inicio >= 0 && c.linha <= corpo.inicio + Folga) continue;
            if (corpo.fim >= 0 && c.linha >= corpo.fim - Folga) continue;
        }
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
    lxw_worksheet *ws = workbook_add_worksheet(wb, nomeDaFolha(relatorio).toUtf8().constData());
    if (!ws) ws = workbook_add_worksheet(wb, nullptr);
    lxw_format *fData = workbook_add_format(wb);
    format_set_num_format(fData, "dd-mm-yyyy");
    lxw_format *fNegrito = workbook_add_format(wb);
    format_set_bold(fNegrito);
    // Amounts with the company's decimals (more when the listing printed more).
    // Numbers with the decimals they printed; an amount grouped, a plain number (a reading) not.
    QMap<std::pair<int, bool>, lxw_format *> fValores;
    const auto formatoValor = [&](int decimais, bool montante) {
        decimais = std::clamp(decimais, 0, 10);
        lxw_format *&f = fValores[{decimais, montante}];
        if (!f) {
            f = workbook_add_format(wb);
            const QByteArray inteiro = montante ? QByteArray("#,##0") : QByteArray("0");
            const QByteArray formato = decimais ? inteiro + '.' + QByteArray(decimais, '0') : inteiro;
            format_set_num_format(f, formato.constData());
        }
        return f;
    };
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
        // A number or a date only where the report drew one: the printed characters are never
        // read back (an amount printed "1,200.01" whatever the regional separators).
        const QDate d = c.tipo == QLatin1String("Date") ? QDate::fromString(c.dado, Qt::ISODate) : QDate();
        if (!c.dado.isEmpty() && c.tipo != QLatin1String("Date")) {
            e = worksheet_write_number(ws, linha, col, leReal(c.dado), formatoValor(decimaisDoTexto(c.dado), c.tipo == QLatin1String("Currency")));
        } else if (d.isValid()) {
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
