#pragma once
// The document attachment dialog "Indique o Ficheiro a Importar:": the path of one file to attach,
// typed, chosen or scanned. It stores nothing; a scanned page lives in a private temporary
// folder that the returned Documento owns and removes when it goes, once the caller stored it.
#include "common/JanelaBase.h"

#include <QDialog>
#include <QString>
#include <memory>

class QLineEdit;
class QPushButton;
class QTemporaryDir;

// The path the dialog answers ("" when cancelled) and, for a scanned page, its temporary folder.
class Documento {
public:
    Documento() = default;
    Documento(QString caminho, std::shared_ptr<QTemporaryDir> temporaria)
        : m_caminho(std::move(caminho)), m_temporaria(std::move(temporaria))
    {}
    const QString &caminho() const { return m_caminho; }
    bool temporario() const { return bool(m_temporaria); }

private:
    QString m_caminho;
    std::shared_ptr<QTemporaryDir> m_temporaria;
};

class frmDocumentos : public QDialog {
    Q_OBJECT
public:
    explicit frmDocumentos(QWidget *parent = nullptr);
    ~frmDocumentos() override;

    // Shown modally over the calling window (centred on the screen without one): the path
    // accepted, untrimmed, or "" when cancelled or closed.
    static Documento ShowDoc(QWidget *frmForm_Parent_);
    Documento resultado() const;

    void Pesquisa(); // "&P"
    void Scan();     // "&Scan"
    void Adicionar();
    // The leave check of the path: a path that names no file is emptied, with a message.
    bool validaCaminho();

    // The scanned page's file name: "DocMarvolen", the date "yyyyMMdd", "-", the time "hhmm".
    static QString nomeDigitalizado(const QDateTime &quando);

    QLineEdit *txtPath = nullptr;
    QPushButton *cmdPesqPath = nullptr;
    QPushButton *cmdScan = nullptr;
    QPushButton *cmdAdicionar = nullptr;
    QPushButton *cmdCancelar = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    JanelaBase m_janela;
    bool m_cancelado = true;
    QString m_ultimaEscolha; // what the open-file dialog held last, as its file-name property
    std::shared_ptr<QTemporaryDir> m_temporaria;
};
