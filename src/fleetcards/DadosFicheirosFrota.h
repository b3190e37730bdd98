#pragma once
// The imported card files in the database: the files list by situation, the delete of a file with
// its lines, the load of one file's lines with their checks and their sorting into fuel lines and
// repair lines, the two integrations and the save of an edited line. No widgets; every value bound;
// failures returned.
#include "core/Money.h"
#include "core/Result.h"
#include "db/Linha.h"

#include <QList>
#include <QString>
#include <QTime>
#include <QVariantList>
#include <functional>
#include <optional>

class DbConnection;

namespace FicheirosFrota {

// ---- The files window
// The files that have a line in the situation "T" (any), "N" (a line not integrated: its mark is
// not "S", Null included) or "I" (a line integrated), by date and NumRegisto; columns NumRegisto,
// DataFicheiro, NomeFicheiro, Indice.
QString consultaFicheiros(const QString &situacao);

enum class Eliminacao { Feita, JaEliminado };
// One Transacao: the file and its lines by Indice; the audit line ("TB", "E", the file's name)
// after the commit. A file already gone deletes nothing and writes no audit line.
Result<Eliminacao> eliminaFicheiro(DbConnection &cn, qint64 indice, const QString &nomeFicheiro, const QString &caption);

// ---- The content of one file
inline constexpr qint32 Vermelho = 255;        // RGB 255, 0, 0 (red in the low byte)
inline constexpr qint32 Azul = 255 << 16;       // RGB 0, 0, 255
inline const QString TextoAlterado = QStringLiteral("Este Registo já foi alterado pelo Utilizador");

// A line of the file as stored (Null texts "", Null numbers 0) with its note and colour.
struct LinhaOriginal {
    qint64 numRegisto = 0;
    QString matricula, data, hora, codigoProduto, descricaoProduto, cartao, condutor, kilometros, integrado, tipo,
        codigoPosto, nomePosto;
    Money quantidade, preco, desconto, valorIva, total;
    QString nota;
    std::optional<qint32> cor;
};

// What the two work lists share: the values as the list shows them, quantity and price rounded
// to the price decimals and the total to the amount decimals, halves up.
struct LinhaTrabalho {
    qint64 numRegisto = 0;
    QString matricula, data, fornecedor, fornecedorDescricao;
    Money quantidade, preco, total;
    QString kilometros; // the reading as stored
};
struct LinhaAbastecimento : LinhaTrabalho {
    QString combustivel, combustivelDescricao, cartao, condutor, condutorDescricao, observacao;
};
struct LinhaReparacao : LinhaTrabalho {
    QString descricao, peca, pecaDescricao, pecaTipo;
};

struct Conteudo {
    QList<LinhaOriginal> linhas;            // every line, by NumRegisto
    QList<LinhaAbastecimento> abastecimentos; // the sound fuel lines not integrated, by NumRegisto
    QList<LinhaReparacao> reparacoes;         // the other sound lines not integrated
};
// The lines of file `indice`, checked against the vehicles, the suppliers' codes of the parts,
// the fuels, the suppliers and the drivers, each table read once. Plates, product codes, cards
// and driver identifiers compare trimmed and without regard to case.
Result<Conteudo> carrega(DbConnection &cn, qint64 indice, int casasDec, int casasDecPrecos);
// The same, each line handed to `cadaLinha` as soon as it is checked instead of kept (`linhas`
// stays empty): a window fills its list from it without holding the file's lines twice. `linhas`
// is the file's count of lines, taken just before the read (room for a list). An error may come
// after some lines were handed. The lines come straight off the connection: `cadaLinha` runs no
// statement on it.
using CadaLinha = std::function<void(const LinhaOriginal &, qsizetype linhas)>;
Result<Conteudo> carrega(DbConnection &cn, qint64 indice, int casasDec, int casasDecPrecos, const CadaLinha &cadaLinha);

// A value as the list shows it: `casas` decimals, halves away from zero.
Money comoMostrado(Money m, int casas);

// ---- The integrations (one Transacao each)
struct Integracao {
    int integradas = 0;
    int semViatura = 0;     // the plate matches no vehicle now: left not integrated
    int jaIntegradas = 0;   // another user's run marked it first
};
// The text shown after a run: "Integração efectuada." and the lines of each kind skipped.
QString textoIntegracao(const Integracao &i);

// Per line: the vehicle by plate, its row locked; the mark set where it was not "S"; the fuel
// fill and its stock exit written only when the mark changed.
Result<Integracao> integraAbastecimentos(DbConnection &cn, const QList<LinhaAbastecimento> &linhas);
// The same for the whole list in a few statements: the vehicles of its plates found and locked in
// one, the marks set in one, the fills, their exits and the exits' audit lines each in one. The
// rows, exits, marks and audit lines are those of the line by line form.
Result<Integracao> integraAbastecimentosEmConjunto(DbConnection &cn, const QList<LinhaAbastecimento> &linhas);
// The same for repairs: one external repair (the repair editor's save, its key) with one line each.
struct Reparacoes {
    QString intervencao, tecnico;
    // The time the keys are formed from (tests fix it); invalid: the time of each line.
    QTime agora;
};
Result<Integracao> integraReparacoes(DbConnection &cn, const QList<LinhaReparacao> &linhas, const Reparacoes &r);

// ---- The line editor
// The row with every column; nullopt when it is gone.
Result<std::optional<Linha>> leLinha(DbConnection &cn, qint64 numRegisto);
enum class Gravacao { Gravada, Eliminada };
// One Transacao: the row re-read FOR UPDATE (gone: Eliminada, nothing written), then only the
// columns in `alteradas` written, with DataSys, Utilizador and RegistoMexido "S".
Result<Gravacao> gravaLinha(DbConnection &cn, qint64 numRegisto, const Linha &alteradas);

} // namespace FicheirosFrota

// Texts and amounts only: a list of a file's lines grows by moving its bytes.
Q_DECLARE_TYPEINFO(FicheirosFrota::LinhaOriginal, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(FicheirosFrota::LinhaAbastecimento, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(FicheirosFrota::LinhaReparacao, Q_RELOCATABLE_TYPE);
