#pragma once
// What the event editor needs of the calendar's day window: the report-back of a saved row. The
// day window derives from it; the editor knows it by that, not by its class.
#include <QString>

class JanelaDia {
public:
    static inline const QString Nome = QStringLiteral("frmConsultaEventosPropsDia");
    virtual ~JanelaDia() = default;
    // Tipo 1 events, 2 accidents, 3 works done, 4 immobilisations; Modo "N" adds a line first.
    virtual void AddItemToListView(qint16 Tipo, const QString &HoraIni, const QString &HoraFim, const QString &Descricao,
                                   const QString &Viat_Cod, const QString &Viat_Desc, qint32 NumRegisto,
                                   const QString &Modo) = 0;
};
