#pragma once
// The schema routine over the company databases that the sibling product's directory
// (FirmasVek) places on several servers, then over each of those servers' configuration
// database, each opened with the server, login and password the directory gives for it. No
// widgets: the window shows what the observer and the summary say.
#include "company/ActualizaTodas.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace ActualizaCampos {

struct Resumo {
    // One line per listed company the directory holds, in list order; then one per server.
    QList<ActualizaTodas::Linha> empresas, configuracoes;
    // The directory could not be opened or read: nothing was upgraded.
    std::optional<Error> directorio;
    // Every database of the run upgraded.
    bool completo() const;
    // "Actualização Efectuada!" when complete, otherwise every database's outcome.
    QString texto() const;
};

struct Observador {
    // The database about to be opened ("Marvolen" + code, "MarvolenConfig " + server).
    std::function<void(const QString &nome)> antes;
    // One step of the run done: each listed company (held by the directory or not), and the
    // configuration pass as one.
    std::function<void()> passo;
    // A database that could not be opened (or whose password could not be read): the message
    // for the user. The run goes on.
    std::function<void(const QString &texto)> semLigacao;
};

// The messages of a database that did not open.
QString TextoSemLigacaoEmpresa(const QString &codigo, const QString &servidor, const Error &e);
QString TextoSemLigacaoConfig(const QString &servidor, const Error &e);

// The companies `codigos` in their order, then the configuration database of every server the
// directory names, once each. The directory is reached by `conexaoFirmas` (Firmas::LeConexao).
// A directory that does not open or cannot be read is the summary's `directorio`, and nothing
// runs. A company the directory does not hold is passed over without a word; a database that
// does not open is told and passed over.
Resumo Executa(const QString &conexaoFirmas, const QStringList &codigos, const Observador &obs);

} // namespace ActualizaCampos
