#pragma once
// The record's ordered check-list sections: service types, responsibles and drivers. Every row
// of the master table with a check box, the vehicle's assigned rows first in their stored order,
// the others by code; the selected row moves up and down; a save replaces the vehicle's whole
// set by the checked rows in list order. The drivers' panel adds the responsible driver ("&R"),
// the vehicle's three use flags and a warning before every save.
#include "vehicle/DadosListasViatura.h"
#include "vehicle/windows/PainelSeccao.h"

class ListView;
class QCheckBox;

class PainelListaOrdenada : public PainelSeccao {
    Q_OBJECT
public:
    PainelListaOrdenada(const QString &nome, const QString &titulo, const DadosListasViatura::Lista &lista,
                        QString declaracao, int alturaLista);

    void Cima();
    void Baixo();

    ListView *lvwLista = nullptr;
    QPushButton *cmdCima = nullptr;
    QPushButton *cmdBaixo = nullptr;

protected:
    Status carrega(DbConnection &cn) override;
    Result<Gravacao> grava(DbConnection &cn) override;
    // The vehicle's columns written with the rows (none by default).
    virtual std::optional<Linha> colunasViatura() const { return std::nullopt; }
    // The row's cells after "Código" and "Descrição".
    virtual QStringList celulasExtra(const DadosListasViatura::LinhaLista &) const { return {}; }
    virtual QString responsavelDaLinha(int) const { return {}; }

private:
    const DadosListasViatura::Lista &m_lista;
    QString m_declaracao;
};

class frmTabViaturas_TiposServico : public PainelListaOrdenada {
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_TiposServico");
    static void ShowIns(QWidget *pai, const QString &modo, const QString &codigo)
    {
        PainelSeccao::mostra<frmTabViaturas_TiposServico>(pai, modo, codigo);
    }
    frmTabViaturas_TiposServico();
};

class frmTabViaturas_Responsaveis : public PainelListaOrdenada {
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_Responsaveis");
    static void ShowIns(QWidget *pai, const QString &modo, const QString &codigo)
    {
        PainelSeccao::mostra<frmTabViaturas_Responsaveis>(pai, modo, codigo);
    }
    frmTabViaturas_Responsaveis();
};

class frmTabViaturas_Condutores : public PainelListaOrdenada {
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_Condutores");
    static inline const QString TextoAviso = QStringLiteral("Atenção aos Históricos dos Condutores!");
    static void ShowIns(QWidget *pai, const QString &modo, const QString &codigo)
    {
        PainelSeccao::mostra<frmTabViaturas_Condutores>(pai, modo, codigo);
    }
    frmTabViaturas_Condutores();

    // "&R": the selected checked row becomes the responsible driver, or stops being it.
    void MarcaResponsavel();

    QCheckBox *chkVeiculoUsoPessoal = nullptr;
    QCheckBox *chkVeiculoServicosGerais = nullptr;
    QCheckBox *chkVeiculoRepresentacao = nullptr;
    QPushButton *cmdCondutosResponsavel = nullptr;

protected:
    QStringList colunas() const override;
    void mostra(const Linha &v) override;
    bool confirmaGravacao() override;
    std::optional<Linha> colunasViatura() const override;
    QStringList celulasExtra(const DadosListasViatura::LinhaLista &l) const override { return {l.responsavel}; }
    QString responsavelDaLinha(int linha) const override;
};
