#pragma once
// "Importação dos Documentos Oficiais": the official images archive read into the configuration
// table ImagensOficiais (Arquivo::ImportaImagens).
#include "common/JanelaBase.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

class frmImportaImagensOficiais : public QDialog {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmImportaImagensOficiais");

    explicit frmImportaImagensOficiais(QWidget *parent = nullptr);

    // A fresh window, shown modally and discarded when it closes.
    static void Mostra();
    // Registered by name, without access keys of its own.
    static void registaJanela();
    // Tests replace the modal show.
    static inline std::function<void(frmImportaImagensOficiais *)> mostra;

    // "Importar" on the archive named in the label: the message shown only while the window is
    // visible; the error (already shown) when it failed.
    Status Importar();

    QPushButton *cmdFile, *cmdImportar, *cmdFechar;
    QLabel *lblFilename;

private:
    void escolheFicheiro();

    JanelaBase m_janela{this, Nome};
};
