#pragma once
// The vehicle sheet's data: two vehicles ("V1", "V2") with rows in every table the sheet reads
// (their locations and notes are columns of TabViaturas, filled like the rest),
// and a third ("V3") with a picture that is no picture and no movement. Each movement table gets,
// per full vehicle, a row with every column filled (codes without master rows, long texts, notes
// with CR LF, counter offsets) and a row with only the vehicle (Nulls everywhere else). V1 holds
// a 400 x 300 PNG, V2 the removed-picture marker, V3 a bad blob.
#include "support/SaidaGuardada.h"
#include "support/Sessao.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "print/Saida.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>

namespace FichasFixture {

inline const QStringList Movimentos{
    u("TabViaturasContratos"),      u("TabViaturasSeguros"),     u("TabViaturasInspeccoes"), u("TabViaturasImobilizacoes"),
    u("TabViaturasAluguer"),        u("TabViaturasAbastecimentos"), u("TabViaturasTrabalho"), u("TabViaturasReparacoes"),
    u("TabViaturasReparacoesLinhas"), u("TabViaturasAcidentes"), u("TabViaturasCondutores"), u("TabViaturasResponsaveis"),
    u("TabViaturasTiposServico"),   u("TabViaturasPecas"),       u("TabEventos")};

// A long text (a note with CR LF) for a column that holds one, else a code no master has.
inline bool longo(const QString &coluna, int n)
{
    static const QStringList notas{u("observ"), u("descri"), u("nota"), u("obs"), u("morada"), u("contacto"), u("local"),
                                   u("itinerario"), u("zona"), u("assunto"), u("resultado"), u("entidade")};
    if (n > 60) return true;
    if (n > 0) return false;
    return std::any_of(notas.begin(), notas.end(), [&](const QString &p) { return coluna.startsWith(p); });
}
inline QString textoDe(const QString &coluna, int n, int i, const QString &viatura = QString())
{
    if (longo(coluna, n)) {
        QString s = u("Nota %1 de %2 com texto longo que não cabe numa linha da coluna,\r\nsegunda linha depois de CR LF, ").arg(i).arg(coluna);
        while (s.size() < 400) s += u("e mais palavras para encher o parágrafo ");
        return n == 0 ? s : s.left(n);
    }
    return (u("X") + QString::number(i) + viatura + coluna.toUpper()).left(n > 0 ? n : 10);
}

// One row of `tabela` for vehicle `viatura`: every column a value of its kind, or (cheio false)
// only the vehicle.
inline void linha(TestSessao::Base &b, const QString &tabela, const QString &viatura, bool cheio, int i)
{
    const QStringList colunas = b.column(
        u("SELECT column_name || '|' || udt_name || '|' || coalesce(character_maximum_length, 0) FROM information_schema.columns "
          "WHERE table_schema = 'public' AND table_name = lower('%1') AND is_identity = 'NO' AND column_default IS NULL "
          "ORDER BY ordinal_position").arg(tabela));
    if (colunas.isEmpty()) return; // a table this schema does not have
    QStringList nomes, valores;
    for (const QString &c : colunas) {
        const QStringList p = c.split(u'|');
        const QString nome = p[0], tipo = p[1];
        const int n = p[2].toInt();
        QString v;
        if (nome == u("viatura")) v = u("'") + viatura + u("'");
        else if (!cheio) continue;
        else if (nome == u("numkilometrosanterior")) v = u("1000");
        else if (nome.startsWith(u("numkilometros")) || nome.startsWith(u("km"))) v = QString::number(15000 + 100 * i);
        else if (tipo == u("numeric") || tipo == u("float8") || tipo == u("float4")) v = u("1234.5");
        else if (tipo == u("int2") || tipo == u("int4") || tipo == u("int8")) v = u("3");
        else if (tipo == u("bool")) v = u("true");
        else if (tipo.startsWith(u("timestamp"))) v = u("'2024-02-0%1 10:00:00'").arg(i);
        else if (nome.contains(u("data")) && n == 10) v = u("'2024-02-0%1'").arg(i);
        else if (nome.contains(u("hora")) && n > 0 && n <= 8) v = u("'10:3%1'").arg(i);
        else if (tipo == u("varchar") || tipo == u("text") || tipo == u("citext") || tipo == u("bpchar"))
            v = u("'") + textoDe(nome, n, i, viatura).replace(u("'"), u("''")) + u("'");
        else continue; // bytea and the like
        nomes << nome;
        valores << v;
    }
    b.exec({u("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, nomes.join(u", "), valores.join(u", "))});
}

inline QByteArray png(int largura, int altura)
{
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(20, 20, largura - 40, altura - 40, Qt::darkBlue);
    p.end();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

inline QString hex(const QByteArray &b) { return u("decode('") + QString::fromLatin1(b.toHex()) + u("', 'hex')"); }

inline void viatura(TestSessao::Base &b, const QString &codigo, const QString &matricula, const QString &descricao, const QString &imagem)
{
    linha(b, u("TabViaturas"), codigo, true, 1);
    b.exec({u("UPDATE TabViaturas SET Codigo = '%1', Matricula = '%2', Descricao = '%3', Marca = 'M1', Modelo = 'MO', "
              "Categoria = 'CA', Cor = 'CO', Combustivel = 'CB', Estabelecimento = 'ES', Departamento = 'DE', Seccao = 'SE', "
              "CentroCusto = 'CC', UnidadeParaAnalise = 0, Imagem = %4 WHERE NumRegisto = (SELECT max(NumRegisto) FROM TabViaturas)")
                .arg(codigo, matricula, descricao, imagem)});
}

inline void preenche(TestSessao::Base &b)
{
    viatura(b, u("V1"), u("AA-00-01"), u("Carrinha de entregas"), hex(png(400, 300)));
    viatura(b, u("V2"), u("AA-00-02"), u("Ligeiro"), u("decode('0000', 'hex')"));
    viatura(b, u("V3"), u("AA-00-03"), u("Sem movimentos"), hex(QByteArray("not a picture")));
    b.exec({u("INSERT INTO TabFornecedores (Codigo, Descricao) VALUES ('F1', 'Fornecedor Um')")});
    for (const QString &v : {u("V1"), u("V2")}) {
        for (const QString &t : Movimentos) {
            linha(b, t, v, true, 1);
            linha(b, t, v, false, 2);
        }
        // The vehicle's stored documents: a long name and a Null one.
        b.exec({u("INSERT INTO HistoricoDocumentos (Tabela, Chave, NomeFicheiro) VALUES ('VIATURA', '%1', '%2'), ('VIATURA', '%1', NULL)")
                    .arg(v, textoDe(u("NomeFicheiro"), 128, 1))});
    }
}

// A company session whose documents stay with the test instead of a preview; amounts with two
// decimals and groups of three.
class Corrida : public TestSessao::ComEmpresa {
protected:
    TestSaida::Guarda saida;
    TestSaida::Progresso progresso;
    QTemporaryDir pasta;

    void SetUp() override
    {
        ComEmpresa::SetUp();
        MainMod::CasasDec = 2;
        MainMod::Agrupamento = u("3");
        Impressao::instalaSaida(&saida);
        Impressao::instalaProgresso(&progresso);
    }
    void TearDown() override
    {
        Impressao::instalaProgresso(nullptr);
        Impressao::instalaSaida(nullptr);
    }
};

} // namespace FichasFixture
