#pragma once
// The inspections, insurances and contracts of the vehicle V1 as a working user sees them: two
// suppliers more (one with its address), two insurers; their rows written as the superuser.
#include "movements/JanelasDeMovimentos.h"
#include "movements/JanelasMovimentos.h"

#include <QAbstractButton>

class JanelasDatadas : public JanelasMovimentos {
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
