#pragma once
// The option field: a drop-down list filled from an option list "key:caption;key:caption;".
// The program stores and compares the key; the user sees the caption.
#include "common/controls/ListaEscolha.h"

#include "core/Result.h"

#include <QStringList>

class SelOpta : public ListaEscolha {
    Q_OBJECT
    Q_PROPERTY(QString Chave READ Chave WRITE setChave)
public:
    explicit SelOpta(QWidget *parent = nullptr);

    QString Lista() const { return m_lista; }
    // Rebuilds the entries and selects the first. An entry without ":", a text without ";"
    // and a text of more than 32,767 characters are errors (the entries before a faulty one
    // stay in the list, with none selected).
    Status setLista(const QString &texto);
    // The selected entry's key; "" with none selected.
    QString Chave() const;
    // Selects the first entry whose key equals `chave` in any case, else the first entry.
    void setChave(const QString &chave);
    bool Found() const { return m_found; }
    // The selected entry's caption.
    QString Texto() const;
    int quantas() const { return int(m_chaves.size()); }

signals:
    // An entry was selected, by the user or by code.
    void SelClick();

private:
    QString m_lista;
    QStringList m_chaves, m_captions;
    bool m_found = false;
};
