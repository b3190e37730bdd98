#pragma once
// One XML document to build, search and write out: a tree of elements with texts and
// attributes (the capture file of a printed report is one).
#include "core/Result.h"
#include "core/TextoXml.h"

#include <QDomDocument>
#include <QDomElement>
#include <QVariant>
#include <optional>

class clsMSXML {
public:
    // A new element under the parent, or as the document's root when none is given. A document
    // has one root: a second one is made and returned, with its text, but is not in the
    // document. With a value the element gets it as its text (numbers with the regional decimal
    // separator; the empty text is a text); without one it gets none. Texts and attribute values
    // are written as textoXml gives them.
    QDomElement AddElement(const QString &Tag, const std::optional<QVariant> &Value = std::nullopt,
                           QDomElement ParentElement = QDomElement());
    // A null element is left alone.
    void SetAttribute(const QString &Name, const QVariant &Value, QDomElement Element);
    // The whole document as XML text, without added blanks.
    QString XML() const;
    // Written as UTF-8, whole or not at all.
    Status Save(const QString &Filename) const;
    const QDomDocument &XMLDocObj() const { return m_doc; }
    // The first element of the tag in document order; with an attribute name and value, the
    // first whose attribute has exactly that value. Null when there is none.
    QDomElement FindElement(const QString &Tag, const QString &Atribute, const QString &AtribValue) const;

private:
    QDomDocument m_doc;
};
