#pragma once
// The repair editor's stored documents looked at and exported, with the editor's messages and
// questions; a failed connection keeps the editor and its edit.
#include <QString>

class QWidget;

namespace DocumentosReparacao {

inline const QString TextoNaoEncontrado = QStringLiteral("Documento não Encontrado!");
inline const QString TextoPorGravar = QStringLiteral("O Documento Indicado aínda não Foi Introduzido na Base de Dados!");
inline const QString TextoTipoRecusado = QStringLiteral("Este tipo de documento não pode ser aberto pelo programa!");
inline const QString PerguntaDestino = QStringLiteral("Indique o Destino do Ficheiro:");
inline const QString TituloExiste = QStringLiteral("Já Existe um Ficheiro com o Mesmo Nome No Directório de Destino:");
inline const QString PerguntaSobrepor = QStringLiteral("Pretende Sobrepor o Ficheiro Existente no Sistema?");
inline const QString TextoTerminada = QStringLiteral("Exportação Terminada!");

// numRegisto 0: a document added in this edit, not stored yet.
void consulta(QWidget *janela, qint64 numRegisto, const QString &nome);
// `data` as the list shows it, `caminho` the path it had when attached.
void exporta(QWidget *janela, qint64 numRegisto, const QString &nome, const QString &data, const QString &caminho);

} // namespace DocumentosReparacao
