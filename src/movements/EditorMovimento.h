#pragma once
// The record editor of a vehicle's movement section: modal, its save run hidden once the checks
// pass (JanelaEditor::defineGravaEscondido), the save's outcome read from the data function
// (done, the row gone, a check repeated under the vehicle's lock refusing), the audit line of the
// panel that opened it, and the revision check after a kept save.
#include "common/JanelaEditor.h"
#include "movements/data/DadosMovimentos.h"

#include <QList>
#include <functional>

class QLabel;
class QLineEdit;

// What an editor takes from its panel: the vehicle and the panel's header and caption, for the
// audit line.
struct OrigemMovimento {
    QString viatura, descricao, matricula, titulo;
    // "code - description (plate)"
    QString registo() const { return viatura + QStringLiteral(" - ") + descricao + QStringLiteral(" (") + matricula + u')'; }
};

// What an hour field of a movement editor shows when it has no hour.
inline const QString HoraZero = QStringLiteral("00:00");

class EditorMovimento : public JanelaEditor {
    Q_OBJECT
public:
    void defineOrigem(const OrigemMovimento &o) { m_origem = o; }
    const OrigemMovimento &origem() const { return m_origem; }
    const QString &viatura() const { return m_origem.viatura; }
    // The movement's Identifica once the editor opened (leMovimento).
    const QString &identifica() const { return m_identifica; }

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

    // The sections whose every save replaces the row whole under a new NumRegisto, keeping the
    // movement's Identifica (events find their movement by it).
    // For prepara(): the row of numRegisto() in `tabela` on a connection of its own, nullopt for a
    // new one (NumRegisto 0); a row gone is told as the editor contract says and the editor does
    // not open. identifica() is then the row's, or a new GUID: for a new movement (written by its
    // first save) and for a row that had none, which gets it at once, also when the edit is then
    // cancelled (not on a blocked company: its save writes it).
    Result<std::optional<Linha>> leMovimento(const QString &tabela);
    // For grava(): `linha` with the vehicle and the Identifica, replacing the row read
    // (DadosMovimentos::substitui); the audit line with `valor` after the commit.
    Status substituiMovimento(const QString &tabela, Linha linha, const Money &valor);
    // The same with the section's own step inside the save (DadosMovimentos::Passo); the outcome
    // handed back unread, for an editor that tells a refusal its own way.
    Result<DadosMovimentos::Resultado> substituiMovimento(const QString &tabela, Linha linha, const Money &valor,
                                                          const DadosMovimentos::Passo &antes);
    // The audit line's caption: the panel's unless set.
    void defineTituloNoLog(const QString &t) { m_tituloNoLog = t; }
    // The locked code field of an altered movement shows `guardado`: its lookup (`pesquisa`, without
    // the list) fills the labels; a code its table no longer holds is told by the lookup and
    // stays as stored, the labels empty, so that the movement can still be saved.
    static void mostraCodigoGuardado(QLineEdit *codigo, const QString &guardado, const std::function<bool()> &pesquisa,
                                     const QList<QLabel *> &rotulos);
    // The event editor in mode "N" over this editor, linked to the movement by its Identifica,
    // with the vehicle, a date ("yyyy-mm-dd", may be empty), hour, subject and description.
    void abreEvento(const QString &dia, const QString &hora, const QString &assunto, const QString &descricao);

private:
    OrigemMovimento m_origem;
    QString m_titulo;
    QString m_identifica;
    QString m_tituloNoLog;
};
