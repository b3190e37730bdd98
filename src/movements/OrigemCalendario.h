#pragma once
// What the editors that the calendar's day window opens (accidents, immobilisations) share: the
// day window they report back to, and the audit line's origin when no panel gave one.
#include "movements/EditorMovimento.h"

class Edatas;
class JanelaDia;
class QLabel;

// An editor the day window opens: the day window that receives the saved row, and its day.
class EditorDoDia : public EditorMovimento {
    Q_OBJECT
public:
    void defineDia(JanelaDia *dia, const QString &dataDoDia);

protected:
    using EditorMovimento::EditorMovimento;
    // The opening of prepara(): the vehicle's line shown when a day window opened the editor, and
    // a new row's date fixed to the day (after the editor enabled its fields for the mode).
    void mostraDia(QLabel *descViatura, Edatas *campoData);

    JanelaDia *m_dia = nullptr;
    QString m_data;
};

namespace OrigemCalendario {

// The origin of an editor of the vehicle `viatura`: the panel `painel`'s header and caption when
// that panel is open, else the vehicle's description and plate read now (empty for a vehicle
// not found) with the caption `titulo`.
OrigemMovimento origem(const QString &painel, const QString &viatura, const QString &titulo);

// The day window's opening of the editor E (its ShowIns): modal over `parent`, the origin as
// above, the mode, the row and the day window that receives the saved row with its day.
template <class E>
JanelaEditor::Resultado abre(QWidget *parent, const QString &painel, const QString &modo, const QString &viatura,
                             qint64 numRegisto, JanelaDia *dia, const QString &data)
{
    E e(parent);
    e.defineOrigem(origem(painel, viatura, E::Titulo));
    e.defineRegisto(modo, numRegisto);
    e.defineDia(dia, data);
    return e.executa();
}

} // namespace OrigemCalendario
