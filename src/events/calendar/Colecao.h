#pragma once
// An ordered collection of shared elements, each with an optional unique key: positions count
// from 1, elements stay in the order added. A bad position or key is an error, the collection
// unchanged.
#include "core/Result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <variant>

namespace Calendario {

using IndiceOuChave = std::variant<int, QString>;

Error posicaoInvalida(int posicao);
Error chaveInexistente(const QString &chave);
Error chaveRepetida(const QString &chave);

template <typename T>
class Colecao {
public:
    using Elemento = std::shared_ptr<T>;

    // Appends `e` under `sKey` (none when empty).
    Result<Elemento> junta(Elemento e, const QString &sKey = {})
    {
        if (!sKey.isEmpty()) {
            if (m_chaves.contains(sKey)) return chaveRepetida(sKey);
            m_chaves.insert(sKey, e.get());
        }
        m_elementos.append({std::move(e), sKey});
        return m_elementos.last().elemento;
    }
    Result<Elemento> Item(const IndiceOuChave &indiceOuChave) const
    {
        const Result<qsizetype> i = indice(indiceOuChave);
        if (!i) return i.error();
        return m_elementos[*i].elemento;
    }
    Status Remove(const IndiceOuChave &indiceOuChave)
    {
        const Result<qsizetype> i = indice(indiceOuChave);
        if (!i) return i.error();
        if (!m_elementos[*i].chave.isEmpty()) m_chaves.remove(m_elementos[*i].chave);
        m_elementos.removeAt(*i);
        return {};
    }
    qint32 Count() const { return qint32(m_elementos.size()); }
    // The element at a position known to be valid (0-based), for the readers' walks.
    const Elemento &em(qsizetype i) const { return m_elementos[i].elemento; }

private:
    struct Par {
        Elemento elemento;
        QString chave;
    };

public:
    // NewEnum: iteration over the elements in their order.
    struct Cursor {
        typename QList<Par>::const_iterator i;
        bool operator!=(const Cursor &o) const { return i != o.i; }
        const Elemento &operator*() const { return i->elemento; }
        Cursor &operator++() { ++i; return *this; }
    };
    Cursor begin() const { return {m_elementos.cbegin()}; }
    Cursor end() const { return {m_elementos.cend()}; }

private:
    Result<qsizetype> indice(const IndiceOuChave &indiceOuChave) const
    {
        if (const int *p = std::get_if<int>(&indiceOuChave)) {
            if (*p < 1 || *p > m_elementos.size()) return posicaoInvalida(*p);
            return qsizetype(*p - 1);
        }
        const QString &chave = std::get<QString>(indiceOuChave);
        for (qsizetype i = 0; i < m_elementos.size(); ++i)
            if (m_elementos[i].chave == chave && !chave.isEmpty()) return i;
        return chaveInexistente(chave);
    }
    QList<Par> m_elementos;
    QHash<QString, T *> m_chaves; // which keys are taken
};

} // namespace Calendario
