#pragma once
// "Ficha da Viatura - Trabalhos Realizados": a vehicle's works done (trips), open ones in red and
// not to be altered here, and their delete.
#include "movements/PainelMovimento.h"

#include <functional>

class frmTabViaturas_Trabalho : public PainelMovimento {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_Trabalho");
    static inline const QString Titulo = QStringLiteral("Ficha da Viatura - Trabalhos Realizados");
    static inline const QString TextoAberto = QStringLiteral("Não pode alterar este Registo por esta Opção!");
    static void ShowIns(QWidget *pai, const QString &codigo, const QString &modo)
    {
        PainelSeccao::mostra<frmTabViaturas_Trabalho>(pai, modo, codigo);
    }
    frmTabViaturas_Trabalho();

    // The works-done editor (mode, NumRegisto; the panel it opens from); a notice until one is
    // installed.
    using Editor = std::function<void(frmTabViaturas_Trabalho &painel, const QString &modo, qint64 numRegisto)>;
    static Editor defineEditor(Editor e); // returns the one it replaces
    static inline const QString JanelaEditor = QStringLiteral("frmTabViaturas_TrabalhoINS");

protected:
    QString colunas(const QString &unidade) const override;
    Status enche(DbConnection &cn, const QString &viatura) override;
    void abreEditor(const QString &modo, qint64 numRegisto) override;
    Result<DadosMovimentos::Resultado> elimina(DbConnection &cn, qint64 numRegisto,
                                              const DadosMovimentos::Auditoria &auditoria) override;
    bool podeAlterar(int linha) override;
};
