#pragma once
// A movement panel made by its description: the table it lists and deletes from, the column
// declaration, the rows with their cells and colour, and the editor it opens. The sections
// whose list needs nothing else (inspections, insurances, contracts) are such a description:
//
//     frmTabViaturas_Contratos() : PainelDeTabela(Nome, Titulo, {
//         .tabela = QStringLiteral("TabViaturasContratos"),
//         .colunas = QStringLiteral("Nº Registo,0/Fornecedor do Contrato,2300/..."),
//         .linhas = DadosContratos::lista,               // rows in the list's order, cells made
//         .editor = [](PainelMovimento &p, const QString &modo, qint64 n) { ... } }) {}
#include "movements/PainelMovimento.h"

#include <QStringList>
#include <functional>

class PainelDeTabela : public PainelMovimento {
    Q_OBJECT
public:
    // One list row: the record's number (the hidden first cell and the tag), the visible cells
    // in order, and whether the whole row shows red.
    struct Linha {
        qint64 numRegisto = 0;
        QStringList celulas;
        bool vermelha = false;
    };
    struct Descricao {
        QString tabela;
        QString colunas;
        std::function<Result<QList<Linha>>(DbConnection &, const QString &viatura)> linhas;
        std::function<void(PainelMovimento &, const QString &modo, qint64 numRegisto)> editor;
    };

    // The editor E (an EditorMovimento) opened modally over the panel, with the panel's origin.
    template <class E>
    static void abreModal(PainelMovimento &painel, const QString &modo, qint64 numRegisto)
    {
        E e(&painel);
        e.defineOrigem(painel.origem());
        e.defineRegisto(modo, numRegisto);
        e.executa();
    }

protected:
    PainelDeTabela(const QString &nome, const QString &titulo, Descricao d);

    QString colunas(const QString &unidade) const override;
    Status enche(DbConnection &cn, const QString &viatura) override;
    void abreEditor(const QString &modo, qint64 numRegisto) override;
    Result<DadosMovimentos::Resultado> elimina(DbConnection &cn, qint64 numRegisto,
                                              const DadosMovimentos::Auditoria &auditoria) override;

private:
    Descricao m_descricao;
};
