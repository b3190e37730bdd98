#pragma once
// The inspections, insurances and contracts of the vehicle V1 as a working user sees them: two
// suppliers more (one with its address), two insurers; their rows written as the superuser.
#include "movements/JanelasDeMovimentos.h"
#include "movements/JanelasMovimentos.h"

#include <QAbstractButton>
#include <QPushButton>

#include <functional>
#include <memory>

class JanelasDatadas : public JanelasMovimentos {
public:
    // An editor of type E in `modo` on row `n`, opened from the panel titled `painel`.
    template <class E>
    std::unique_ptr<E> editor(const char *modo, qint64 n, const char *painel)
    {
        auto e = std::make_unique<E>();
        e->defineOrigem(origem(painel));
        e->defineRegisto(u(modo), n);
        return e;
    }

protected:
    void SetUp() override
    {
        JanelasMovimentos::SetUp();
        Movimentos::registaJanelas();
        empresa.exec({u("INSERT INTO TabFornecedores (Codigo, Descricao, Morada, Localidade, Telefones) "
                        "VALUES ('FORNECED03', 'Centro de Inspecções', 'Rua do Centro 1', 'Braga', '253000000')"),
                      u("INSERT INTO TabSeguros (Codigo, Descricao, RamoDescricao) VALUES ('00001', 'Seguradora Norte', 'Automóvel'), "
                        "('00002', 'Seguradora Sul', 'Frota')")});
    }
    // A row of `tabela` for V1 with the columns and values given (SQL text of the test's own).
    qint64 linha(const char *tabela, const QString &colunas, const QString &valores)
    {
        return empresa
            .scalar(u("INSERT INTO %1 (Viatura, %2) VALUES ('V1', %3) RETURNING NumRegisto").arg(u(tabela), colunas, valores))
            .toLongLong();
    }
    // "NumRegisto|Identifica|..." of each row of `tabela`, in NumRegisto order.
    QStringList linhas(const char *tabela, const char *colunas)
    {
        return empresa.column(u("SELECT concat_ws('|', %2) FROM %1 ORDER BY NumRegisto").arg(u(tabela), u(colunas)));
    }
    int contagem(const char *tabela) { return empresa.scalar(u("SELECT count(*) FROM %1").arg(u(tabela))).toInt(); }
    int linhasDeAuditoria() { return config.scalar(u("SELECT count(*) FROM LogGeral")).toInt(); }
};

// A section whose save replaces its row, for the fixture `F` that opens its editors.
template <class F>
struct SeccaoSubstituida {
    const char *nome, *tabela, *colunas, *valores, *painel;
    std::function<std::unique_ptr<EditorMovimento>(F &, const char *modo, qint64 n)> editor;
    // Fills what a new row needs, or changes the row when altered, to `texto`.
    std::function<void(EditorMovimento &, const QString &texto)> escreve;
    const char *coluna; // where `texto` is stored
};

// What the replacing-save tests of every section share, over the fixture `F`.
template <class F>
class SubstituemSobre : public F {
protected:
    using Seccao = SeccaoSubstituida<F>;
    qint64 guardada(const Seccao &s, const char *identifica)
    {
        return this->linha(s.tabela, u(s.colunas) + u(", Identifica"), u(s.valores) + u(", '%1'").arg(u(identifica)));
    }
    JanelaEditor::Resultado grava(const Seccao &s, EditorMovimento &e, const QString &texto)
    {
        return F::executa(e, {[&] {
            s.escreve(e, texto);
            e.findChild<QPushButton *>(u("cmdGravar"))->click();
        }});
    }
    QString estado(const Seccao &s)
    {
        return this->linhas(s.tabela, (u("Identifica, ") + u(s.coluna)).toUtf8().constData()).join(u(" / "));
    }
};
