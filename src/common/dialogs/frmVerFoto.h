#pragma once
// The image viewer "Imagem do Elemento Selecionado": the picture of one row's image column,
// replaced by a picture file or removed, every change stored at once.
#include "common/JanelaBase.h"

#include <QDialog>
#include <QPixmap>
#include <QVariantList>

class QLabel;
class QPushButton;

class frmVerFoto : public QDialog {
    Q_OBJECT
public:
    explicit frmVerFoto(QWidget *parent = nullptr);

    // Shows the picture of tabela.coluna in the row of `condicao` ("Codigo = ?", its values
    // bound), modally. Table and column are the program's own names.
    static void AbrirVerFotos(const QString &strTabela_, const QString &strCampoImagem_, const QString &strSQL_ID_,
                              const QVariantList &valores, QWidget *parent = nullptr);

    // The steps, as the buttons run them.
    void abre(const QString &tabela, const QString &coluna, const QString &condicao, const QVariantList &valores);
    void VerImagem();
    void Adicionar();
    void Remover();

    bool temImagem() const { return !m_imagem.isNull(); }
    const QPixmap &imagem() const { return m_imagem; }

    QLabel *imgImagem = nullptr;
    QPushButton *cmdAdicionar = nullptr;
    QPushButton *cmdRemover = nullptr;
    QPushButton *cmdFechar = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void mostra(const QPixmap &p);
    JanelaBase m_janela;
    QString m_tabela, m_coluna, m_condicao;
    QVariantList m_valores;
    QPixmap m_imagem;
};
