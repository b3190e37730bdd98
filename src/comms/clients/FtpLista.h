#pragma once
// The interactive FTP client's files list and folder tree as data: the size's sort key, the one
// sort direction every header click turns over, and a folder node's server path.
#include <QString>
#include <QStringList>

namespace FtpLista {

// The list's cells: three shown, the fourth the hidden sort key of the size.
enum Celula { Nome = 0, Tamanho = 1, Data = 2, ChaveTamanho = 3 };

// The three headers' plain captions.
QStringList legendas();

// The size in decimal, zero-filled on the left to 15 characters, so that sizes sort by value
// when compared as text (a longer one is never cut).
QString chaveTamanho(qint64 tamanho);

// One state for all the headers: each click turns it over (the first click of a window sorts
// ascending), whatever header it is on.
class Ordem {
public:
    struct Passo {
        int celula = Nome;      // the cell sorted on ("Tamanho" sorts on its key)
        bool ascendente = true;
        bool texto = true;      // compared as text (the key is compared character by character)
        QStringList cabecalhos; // the three captions to show
    };
    // A click on header `coluna` (0..2) of a list with or without rows; an empty list keeps its
    // captions plain.
    Passo clica(int coluna, bool listaVazia);
    // The order a re-read list is to keep: the last click's, none before the first.
    bool escolhida() const { return m_escolhida; }
    const Passo &actual() const { return m_actual; }
    qint16 estado() const { return m_estado; }

private:
    qint16 m_estado = 0;
    bool m_escolhida = false;
    Passo m_actual;
};

// The texts from the root down to a node joined by "/": the folder's path on the server. A root
// that is "/" (or ends in one) gives no doubled separator.
QString caminho(const QStringList &textos);

} // namespace FtpLista
