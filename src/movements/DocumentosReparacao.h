#pragma once
// The repair editor's stored documents looked at and exported through the vehicle documents'
// view and export; a failed connection keeps the editor and its edit.
#include <QString>

class QWidget;

namespace DocumentosReparacao {

inline const QString TextoNaoEncontrado = QStringLiteral("Documento não Encontrado!");

// numRegisto 0: a document added in this edit, not stored yet.
void consulta(QWidget *janela, qint64 numRegisto, const QString &nome);
// `data` as the list shows it, `caminho` the path it had when attached.
void exporta(QWidget *janela, qint64 numRegisto, const QString &nome, const QString &data, const QString &caminho);

} // namespace DocumentosReparacao
