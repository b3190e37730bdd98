#pragma once
// What the event editor needs of the calendar's day window: the report-back of a saved row. The
// day window derives from it; the editor knows it by that, not by its class.
#include <QString>
#include <functional>
#include <utility>

class QWidget;

class JanelaDia {
public:
    static inline const QString Nome = QStringLiteral("frmConsultaEventosPropsDia");
    virtual ~JanelaDia() = default;
    // Tipo 1 events, 2 accidents, 3 works done, 4 immobilisations; Modo "N" adds a line first.
    virtual void AddItemToListView(qint16 Tipo, const QString &HoraIni, const QString &HoraFim, const QString &Descricao,
                                   const QString &Viat_Cod, const QString &Viat_Desc, qint32 NumRegisto,
                                   const QString &Modo) = 0;

    // The works-done editor as the day window opens it (the day window as `dia`, mode, vehicle,
    // NumRegisto, the day "yyyy-mm-dd"); the movements install it, nothing happens before.
    using EditorTrabalho = std::function<void(QWidget *dia, const QString &modo, const QString &viatura, qint64 numRegisto,
                                              const QString &data)>;
    static EditorTrabalho defineEditorTrabalho(EditorTrabalho e) { return std::exchange(editorTrabalho(), std::move(e)); }
    static void abreTrabalho(QWidget *dia, const QString &modo, const QString &viatura, qint64 numRegisto, const QString &data)
    {
        if (editorTrabalho()) editorTrabalho()(dia, modo, viatura, numRegisto, data);
    }

private:
    static EditorTrabalho &editorTrabalho()
    {
        static EditorTrabalho e;
        return e;
    }
};
