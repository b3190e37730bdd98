#pragma once
// What the spreadsheet capture receives of every placed text, paragraph and line, and the
// records of a document kept packed: a long listing captures every text it draws, and a record
// as a structure (160 bytes and its text) cost more than the page's own display list.
#include "print/TextoValor.h"

#include <QList>
#include <QString>
#include <functional>

namespace Impressao {

// One record (tipo 1 a text, 0 a paragraph, 2 a line): the value as the caller gave it, its
// place in millimetres as given, page and font.
struct EntradaCaptura {
    int tipo = 1;
    QString texto;
    double coluna = 0, linha = 0, coluna2 = 0, linha2 = 0;
    int pagina = 1;
    QString fonte;
    int tamanho = 10;
    bool sublinhado = false, negrito = false, italico = false;
    int alinhamento = 0; // 0 left, 1 centre, 2 right, 3 justified
    // The x of the column the text stands in: where a left-aligned text starts, a right-aligned
    // one ends, the middle of a centred one's limits.
    double ancora = 0;
    ColunaPagina::Lado lado = ColunaPagina::Inicio;
    ValorImpresso valor; // what the report said the text holds
};

// The records in order, each packed into bytes as it is closed: its kinds in a byte, the font
// as its place in the document's few fonts, numbers as small integers where they are whole
// sixty-fourths (the rest as their eight bytes), the text as Latin-1 where it is. Reading one
// back gives it exactly as it was given. The last records stay open (as structures) while their
// caller may still name their column; copies share the packed blocks.
class RegistosCaptura {
public:
    void acrescenta(EntradaCaptura e);
    // An open record (the last one, or one kept open by `retem`); none once packed.
    EntradaCaptura *aberto(qsizetype i);
    // Keeps record `i` and those after it open until `solta`.
    void retem(qsizetype i) { m_retido = i; }
    void solta() { m_retido = -1; }
    qsizetype size() const { return m_fechados + m_abertos.size(); }
    bool isEmpty() const { return size() == 0; }
    void clear() { *this = RegistosCaptura(); }
    // Each record in order, as it was given.
    void paraCada(const std::function<void(const EntradaCaptura &)> &f) const;
    QList<EntradaCaptura> lista() const;
    // Bytes held (blocks, fonts and the open records' structures, not their texts).
    size_t bytes() const;

private:
    struct Fonte {
        QString nome;
        int tamanho;
        bool sublinhado, negrito, italico;
    };
    void fecha(const EntradaCaptura &e);
    quint32 fonteDe(const EntradaCaptura &e);

    QList<QByteArray> m_blocos;
    QList<Fonte> m_fontes;
    qsizetype m_ultimaFonte = -1;
    qsizetype m_fechados = 0;
    QList<EntradaCaptura> m_abertos;
    qsizetype m_retido = -1;
};

} // namespace Impressao

// Moved as bytes when the capture grows.
Q_DECLARE_TYPEINFO(Impressao::EntradaCaptura, Q_RELOCATABLE_TYPE);
