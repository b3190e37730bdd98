#pragma once
// The record editor of a vehicle's movement section: modal, its save run hidden once the checks
// pass (JanelaEditor::defineGravaEscondido), the save's outcome read from the data function
// (done, the row gone, a check repeated under the vehicle's lock refusing), the audit line of the
// panel that opened it, and the revision check after a kept save.
#include "common/JanelaEditor.h"
#include "movements/DadosMovimentos.h"

#include <functional>

// What an editor takes from its panel: the vehicle and the panel's header and caption, for the
// audit line.
struct OrigemMovimento {
    QString viatura, descricao, matricula, titulo;
    // "code - description (plate)"
    QString registo() const { return viatura + QStringLiteral(" - ") + descricao + QStringLiteral(" (") + matricula + u')'; }
};

class EditorMovimento : public JanelaEditor {
    Q_OBJECT
public:
    void defineOrigem(const OrigemMovimento &o) { m_origem = o; }
    const OrigemMovimento &origem() const { return m_origem; }
    const QString &viatura() const { return m_origem.viatura; }

    // The due-revisions window of a vehicle, opened when a revision is due after a save; a notice
    // until one is installed.
    using Revisoes = std::function<void(QWidget *parent, const QString &viatura)>;
    static Revisoes defineRevisoes(Revisoes r); // returns the one it replaces
    static inline const QString JanelaRevisoes = QStringLiteral("frmRevisoes");

protected:
    EditorMovimento(const QString &nome, const QString &tituloDesenho, QWidget *parent);

    QString titulo() const override { return m_titulo; }
    // The panel's audit line of this save or delete ("MV", the mode).
    DadosMovimentos::Auditoria auditoria(const Money &valor) const;
    // A save's outcome as the editor contract reads it: the row's new number kept, a row gone,
    // or a refusal shown with the critical icon (the editor comes back).
    Status desfecho(const Result<DadosMovimentos::Resultado> &r);
    // After a committed save: Auto.VerRevisao_bln with the latest reading; the window when due.
    void verificaRevisao();

private:
    OrigemMovimento m_origem;
    QString m_titulo;
};
