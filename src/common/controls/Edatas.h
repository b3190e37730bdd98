#pragma once
// The date field: a text box and spin buttons. The user types a date in the regional order of
// day, month and year, with or without the separator and with parts left out; the missing
// parts come from today. Conteudo is the display text (05-03-2024), ConteudoAMD the stored
// form "yyyy-mm-dd"; both are empty when the field is.
#include "common/controls/ControloEntrada.h"

#include <QDate>
#include <optional>

class QLineEdit;
class SobeDesce;

class Edatas : public ControloEntrada {
    Q_OBJECT
    Q_PROPERTY(QString Conteudo READ Conteudo WRITE setConteudo)
    Q_PROPERTY(QString ConteudoAMD READ ConteudoAMD WRITE setConteudoAMD)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
public:
    explicit Edatas(QWidget *parent = nullptr);

    QString Conteudo() const { return m_mostrado; }
    // Read as if typed: a refused text is told to the user and empties the field.
    void setConteudo(const QString &texto);
    QString ConteudoAMD() const { return m_guardado; }
    void setConteudoAMD(const QString &amd);
    // The same date as a QDate; nullopt when the field is empty.
    std::optional<QDate> data() const;
    void setData(std::optional<QDate> d);

    bool Locked() const;
    void setLocked(bool v);

    QLineEdit *txtData() const { return m_txt; }
    QSize sizeHint() const override;

signals:
    void UpClick();
    void DownClick();
    // Each character typed, after the field's own filter (0 when refused); the window may
    // change it or set it to 0.
    void KeyPress(int &KeyAscii);

protected:
    bool validaAoSair() override;
    bool eventFilter(QObject *obj, QEvent *e) override;
    void resizeEvent(QResizeEvent *) override;

private:
    // Reads the text: true when accepted (or blank); a refusal has told the user and emptied
    // the field.
    bool le(const QString &texto);
    void recusa(const QString &mensagem);
    void passo(int dias);
    bool teclaPremida(QKeyEvent *k);

    QLineEdit *m_txt;
    SobeDesce *m_botoes;
    QString m_mostrado, m_guardado;
};
