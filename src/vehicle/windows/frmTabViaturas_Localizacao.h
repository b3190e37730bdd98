#pragma once
// The record's "Localizações" and "Observações Gerais" sections: free texts of the vehicle's own
// row (where it is parked, spends the night and has its keys; the general notes), each a
// multi-line box where Enter moves on.
#include "vehicle/windows/PainelSeccao.h"

class QPlainTextEdit;

class frmTabViaturas_Localizacao : public PainelSeccao {
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_Localizacao");
    static void ShowIns(QWidget *pai, const QString &modo, const QString &codigo)
    {
        PainelSeccao::mostra<frmTabViaturas_Localizacao>(pai, modo, codigo);
    }
    frmTabViaturas_Localizacao();

    QPlainTextEdit *txtLocalizacaoEstacionamento = nullptr;
    QPlainTextEdit *txtLocalizacaoPernoita = nullptr;
    QPlainTextEdit *txtLocalizacaoChaves = nullptr;

protected:
    QStringList colunas() const override;
    void mostra(const Linha &v) override;
    std::optional<Linha> linhaAGravar() override;
};

class frmTabViaturas_Observacoes : public PainelSeccao {
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_Observacoes");
    static void ShowIns(QWidget *pai, const QString &modo, const QString &codigo)
    {
        PainelSeccao::mostra<frmTabViaturas_Observacoes>(pai, modo, codigo);
    }
    frmTabViaturas_Observacoes();

    QPlainTextEdit *txtObservacoes = nullptr;

protected:
    QStringList colunas() const override;
    void mostra(const Linha &v) override;
    std::optional<Linha> linhaAGravar() override;
};
