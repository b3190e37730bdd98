#pragma once
// A company open as a working user with what the card files' lines are checked against: two
// vehicles (one with an odometer offset, one with none), the suppliers of both file types, parts
// with their suppliers' codes, a fuel, drivers, an intervention and a technician; files imported
// through the import from the generated samples.
#include "Amostras.h"

#include "support/Sessao.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "db/Openers.h"
#include "fleetcards/ImportaCartoes.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

class Frota : public TestSessao::ComEmpresa {
protected:
    DbConnection &raiz = empresa.cn(); // superuser on the company database

    void SetUp() override
    {
        TestSessao::ComEmpresa::SetUp();
        MainMod::CasasDec = 2;
        MainMod::CasasDecPrecos = 3;
        empresa.exec({
            u("INSERT INTO TabViaturas (Codigo, Descricao, Matricula, TotalUnidadesAnterior) VALUES "
              "('V1', 'Carrinha', 'AA-00-BB', 150000), ('V2', 'Ligeiro', 'CC-11-DD', NULL)"),
            u("INSERT INTO TabFornecedores (Codigo, Descricao, TipoFicheiro, PrecoFrota) VALUES "
              "('F0', 'Repsol', '0', '111'), ('F1', 'Galp', '1', '100')"),
            u("INSERT INTO TabPecas (Codigo, Descricao, Tipo) VALUES ('GAS', 'Gasóleo a granel', 'C'), "
              "('LAV', 'Lavagem', 'S'), ('OLEO', 'Óleo 5W30', 'P')"),
            u("INSERT INTO TabCombustiveis (Codigo, Descricao, Peca) VALUES ('G', 'Gasóleo', 'GAS')"),
            u("INSERT INTO TabPecasEquivalencias (Peca, Fornecedor, Equivalencia) VALUES ('GAS', 'F0', '00001'), "
              "('LAV', 'F0', '00002'), ('OLEO', 'F0', '00003'), ('GAS', 'F1', '00001')"),
            u("INSERT INTO TabCondutores (Codigo, Descricao, NumCartaoRepsol, IDCondutorRepsol) VALUES "
              "('C1', 'Rui', '7077123456789012345', ''), ('C2', 'Maria', 'OUTRO', 'maria')"),
            u("INSERT INTO TabIntervencoes (Codigo, Descricao) VALUES ('00001', 'Lavagem exterior')"),
            u("INSERT INTO TabTecnicos (Codigo, Descricao) VALUES ('00001', 'Oficina externa')"),
        });
    }

    // A line of the sample file: plate, product code, card, driver and reading as given.
    static Amostras::Campos linha(const char *matricula, const char *produto = "00001", const char *km = "2300")
    {
        Amostras::Campos c;
        c.matricula = QString::fromLatin1(matricula);
        c.codProduto = QString::fromLatin1(produto);
        c.km = QString::fromLatin1(km);
        return c;
    }

    // Imports a text file of these lines as the working user; its Indice.
    qint64 importa(const QList<Amostras::Campos> &linhas, const QString &nome = u("/frota/repsol.txt"),
                   const QString &data = u("2026-03-06"))
    {
        DbConnection cn;
        const Status s = MainMod::LigaGeral(cn);
        EXPECT_TRUE(s.ok()) << s.error().text.toStdString();
        const Result<std::optional<Cartoes::Guardado>> g =
            Cartoes::importa(cn, Amostras::ficheiroTexto(linhas), nome, data, u("joao"), Amostras::regional());
        EXPECT_TRUE(g && g->has_value()) << (g ? "not taken" : g.error().text.toStdString());
        return g && g->has_value() ? (*g)->indice : 0;
    }
    // The lines of a file by their order: their NumRegisto.
    QList<qint64> linhas(qint64 indice)
    {
        QList<qint64> r;
        for (const QString &n : empresa.column(u("SELECT NumRegisto FROM MovFileLinhas WHERE Indice = %1 ORDER BY NumRegisto").arg(indice)))
            r << n.toLongLong();
        return r;
    }
    // Sets the amounts of line `n` as the provider could have sent them.
    void valores(qint64 n, const char *quantidade, const char *preco, const char *desconto, const char *iva)
    {
        empresa.exec({u("UPDATE MovFileLinhas SET Quantidade = %1, Preco = %2, Desconto = %3, ValorIva = %4 WHERE NumRegisto = %5")
                          .arg(QString::fromLatin1(quantidade), QString::fromLatin1(preco), QString::fromLatin1(desconto),
                               QString::fromLatin1(iva))
                          .arg(n)});
    }
    DbConnection ligacao()
    {
        DbConnection cn;
        const Status s = MainMod::LigaGeral(cn);
        EXPECT_TRUE(s.ok()) << s.error().text.toStdString();
        return cn;
    }
    QStringList auditoria()
    {
        return config.column(u("SELECT concat_ws('|', Modulo, Accao, Conteudo, FormCaption) FROM LogGeral ORDER BY NumRegisto"));
    }
};
