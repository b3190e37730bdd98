#include "common/dialogs/SaneDigitalizador.h"

#include "common/Log.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <sane/sane.h>

namespace Digitalizacao {

namespace {

// SANE initialised for one operation and closed when it ends, so no device stays claimed.
class Sessao {
public:
    Sessao() { m_ok = sane_init(nullptr, nullptr) == SANE_STATUS_GOOD; }
    ~Sessao()
    {
        if (m_h) sane_close(m_h);
        if (m_ok) sane_exit();
    }
    Sessao(const Sessao &) = delete;
    Sessao &operator=(const Sessao &) = delete;

    // The first device's name, empty when there is none.
    QByteArray primeiro() const
    {
        const SANE_Device **lista = nullptr;
        if (!m_ok || sane_get_devices(&lista, SANE_TRUE) != SANE_STATUS_GOOD || !lista || !lista[0]) return {};
        return QByteArray(lista[0]->name);
    }
    bool abre(const QByteArray &nome) { return m_ok && sane_open(nome.constData(), &m_h) == SANE_STATUS_GOOD; }
    SANE_Handle handle() const { return m_h; }

private:
    bool m_ok = false;
    SANE_Handle m_h = nullptr;
};

// The frame's bytes as a picture: grey or colour, 1, 8 or 16 bits a sample.
QImage imagem(const SANE_Parameters &p, const QByteArray &dados)
{
    const int linhas = p.lines > 0 ? p.lines : int(dados.size() / qMax(p.bytes_per_line, 1));
    if (p.pixels_per_line <= 0 || linhas <= 0 || dados.size() < qsizetype(p.bytes_per_line) * linhas) return {};
    const bool cor = p.format == SANE_FRAME_RGB;
    if (!cor && p.format != SANE_FRAME_GRAY) return {};
    QImage img(p.pixels_per_line, linhas, cor ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
    const auto *src = reinterpret_cast<const uchar *>(dados.constData());
    for (int y = 0; y < linhas; ++y) {
        const uchar *l = src + qsizetype(y) * p.bytes_per_line;
        uchar *d = img.scanLine(y);
        const int amostras = p.pixels_per_line * (cor ? 3 : 1);
        for (int i = 0; i < amostras; ++i) {
            switch (p.depth) {
            case 1: d[i] = (l[i / 8] & (0x80 >> (i % 8))) ? 0 : 255; break; // 1 is black
            case 8: d[i] = l[i]; break;
            case 16: d[i] = l[2 * i + (QSysInfo::ByteOrder == QSysInfo::LittleEndian ? 1 : 0)]; break;
            default: return {};
            }
        }
    }
    return img;
}

} // namespace

bool SaneDigitalizador::temDispositivos()
{
    Sessao s;
    return !s.primeiro().isEmpty();
}

bool SaneDigitalizador::adquire(const QString &destino)
{
    Sessao s;
    const QByteArray nome = s.primeiro();
    if (nome.isEmpty() || !s.abre(nome)) return false;
    if (sane_start(s.handle()) != SANE_STATUS_GOOD) return false;
    SANE_Parameters p{};
    if (sane_get_parameters(s.handle(), &p) != SANE_STATUS_GOOD || !p.last_frame) {
        sane_cancel(s.handle());
        qCWarning(lcCommon) << "scanner" << nome << "gave no single-frame picture";
        return false;
    }
    QByteArray dados;
    QByteArray bloco(64 * 1024, Qt::Uninitialized);
    for (;;) {
        SANE_Int lidos = 0;
        const SANE_Status st =
            sane_read(s.handle(), reinterpret_cast<SANE_Byte *>(bloco.data()), SANE_Int(bloco.size()), &lidos);
        if (st == SANE_STATUS_EOF) break;
        if (st != SANE_STATUS_GOOD) {
            sane_cancel(s.handle());
            qCWarning(lcCommon) << "scanner" << nome << "failed:" << sane_strstatus(st);
            return false;
        }
        dados.append(bloco.constData(), lidos);
    }
    sane_cancel(s.handle());
    const QImage img = imagem(p, dados);
    return !img.isNull() && img.save(destino, "JPG", 90);
}

} // namespace Digitalizacao
