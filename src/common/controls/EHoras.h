#pragma once
// The time field: a text box and spin buttons holding hours and minutes. Windows exchange the
// time as "hh:mm"; the box shows it with the regional time separator.
#include "common/controls/ControloEntrada.h"

#include <QTime>
#include <optional>

class QLineEdit;
class SobeDesce;

class EHoras : public ControloEntrada {
    Q_OBJECT
    Q_PROPERTY(QString Hora READ Hora WRITE setHora)
public:
    explicit EHoras(QWidget *parent = nullptr);

    // "hh:mm", or "" when the box holds no time in two parts.
    QString Hora() const;
    // A text without ":" empties the box.
    void setHora(const QString &hhmm);
    std::optional<QTime> tempo() const;
    void SetFonte(const QString &nome, int tamanho, bool negrito);

    QLineEdit *txtHora() const { return m_txt; }
    QSize sizeHint() const override;
    // The spin buttons: one minute forward or back, over midnight.
    void MudaMinuto(int minutos);

protected:
    bool validaAoSair() override;
    void resizeEvent(QResizeEvent *) override;

private:
    QLineEdit *m_txt;
    SobeDesce *m_botoes;
};
