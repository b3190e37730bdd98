#pragma once
// A vehicle's repairs in the database: the panel's list by state, the in-use lease that keeps a
// second user out of a repair while one edits it, the cascade delete, one repair with its lines
// and documents, the save of all of it in one transaction, the work-order numbers and the
// immobilisation check of a line. No widgets; every value bound; failures returned.
#include "db/Connection.h"
#include "movements/data/DadosMovimentos.h"
#include "movements/data/DocumentosMovimento.h"

#include <QByteArray>
#include <QTime>

namespace DadosReparacoes {

using DadosMovimentos::Auditoria;
using DadosMovimentos::Desfecho;
using DadosMovimentos::Resultado;

inline const QString TabelaDocumentos = QStringLiteral("REPARACOES");

// The panel's state filter: "A" open (no end date), "F" finished, "T" all.
struct LinhaLista {
    qint64 numRegisto = 0;
    QString numObra, fornecedorDescricao, data, hora, descricao;
    Money total, numKilometros;
};
Result<QList<LinhaLista>> lista(DbConnection &cn, const QString &viatura, const QString &estado);

// "Reparação em Uso pelo Utilizador <login>." + CRLF + "Não pode <accao>."
QString textoEmUso(const QString &login, const QString &accao);

// The in-use lease of one repair: a connection of its own, kept until the editor closes, holding
// a session advisory lock on the repair and its login in ReparacaoEmUSO. Whoever holds the lock
// keeps everyone else out; a mark without a lock is one a lost session left, taken over. The
// save runs on this connection, so a session that lost it writes nothing. Leaving (liberta or the
// destructor) blanks the mark and frees the lock.
class Arrendamento {
public:
    Arrendamento() = default;
    Arrendamento(Arrendamento &&) = default;
    Arrendamento &operator=(Arrendamento &&o) noexcept;
    ~Arrendamento();

    enum class Estado { Tomado, EmUso, Eliminado };
    struct Toma;
    // Opens its connection (the opener's rules), then the lock and the mark.
    static Result<Toma> toma(qint64 numRegisto, const QString &login);
    // The same on a connection already open, which the lease then owns.
    static Result<Toma> toma(DbConnection cn, qint64 numRegisto, const QString &login);

    bool activo() const { return m_numRegisto != 0 && m_cn.isOpen(); }
    qint64 numRegisto() const { return m_numRegisto; }
    DbConnection &ligacao() { return m_cn; }
    // Blanks the mark and frees the lock; a failure is returned (the session's end frees both).
    Status liberta();

private:
    DbConnection m_cn;
    qint64 m_numRegisto = 0;
};
struct Arrendamento::Toma {
    Estado estado = Estado::Tomado;
    QString login;           // EmUso: the login of the mark
    Arrendamento arrendamento; // Tomado: the lease
};

// One transaction under the vehicle's lock: the header, its lines, its documents under both key
// forms (under the key alone only when no other repair has that key) and its "S+" exits. A repair
// whose lease is held elsewhere is refused (Recusado with textoEmUso(..., "Eliminar")); one
// already gone deletes nothing (Eliminado).
Result<Resultado> elimina(DbConnection &cn, qint64 numRegisto, const Auditoria &auditoria);

struct Reparacao {
    qint64 numRegisto = 0;
    QString viatura, fornecedor, condutor, numObra, descricao, data, hora, dataFim, horaFim, chave, identifica;
    bool interna = true;
    Money numKilometros, despesasMaterial, despesasServicos;
};
// The repair; nullopt when gone. A blank identity is given a new one at once.
Result<std::optional<Reparacao>> le(DbConnection &cn, qint64 numRegisto);
// The picture stored with the repair (empty for none).
Result<QByteArray> foto(DbConnection &cn, qint64 numRegisto);

// The lines list's query (the repair editor's list manager): vehicle and key bound.
QString sqlLinhas();

using Documento = DocumentosMovimento::Documento;
Result<QList<Documento>> documentos(DbConnection &cn, const QString &chave);

struct Linha {
    qint64 numRegisto = 0;
    QString intervencao, tecnico, peca, pecaDesc, guiaData, guiaNumero, observacao, dataProximaRevisao;
    QString accao;       // "", "NOVO", "ALTERADO" or "ELIMINADO", any case
    Money quantidade, preco, txIva, total, proximaRevisao;
};

// The photo to write: unchanged, or these bytes (a cleared picture is Imagens::removida()).
struct Foto {
    bool altera = false;
    QByteArray bytes;
};

struct Gravacao {
    QString modo;      // "N" or "A"
    Reparacao r;       // from the editor; numRegisto 0 for a new repair; chave "" until formed
    QList<Linha> linhas;
    QList<Documento> documentos;
    QList<QByteArray> conteudos; // the contents of the "N" documents, in their order
    Foto foto;
    qint16 controlaNumObra = 0;
    QString hoje; // "yyyy-mm-dd": the date of an exit that has no earlier one
    QTime agora;  // the save's time: the key's and ComplementoChave's
    Auditoria auditoria;
    // Before each line of the insertion pass (tests inject a failure here).
    std::function<Status(int)> passo;
};
// One Transacao: the vehicle locked; mode "A": the header re-read FOR UPDATE (gone: Eliminado,
// nothing written); the work-order check again under its lock (taken: Recusado with the
// editor's message); a new key checked against every repair under a lock on it, its second
// moved on until free; the header, the photo, the lines by their marks with their stock exits
// (internal repairs), the documents; the audit line after the commit.
Result<Resultado> grava(DbConnection &cn, const Gravacao &g);

// The key of a new repair: supplier, "yyyy-mm-dd", "hhmmss".
QString chave(const QString &fornecedor, const QString &data, const QTime &hora);

// Work-order numbers: the highest all-digit NumObra (of the supplier with controla 2), plus one,
// zero-filled to 10.
Result<QString> proximaObra(DbConnection &cn, qint16 controla, const QString &fornecedor);
// Another repair (not numRegisto) holds that number (of that supplier with controla 2); always
// false with controla 0.
Result<Resposta> obraAtribuida(DbConnection &cn, qint16 controla, const QString &numObra, const QString &fornecedor,
                           qint64 numRegisto);
inline const QString TextoObraAtribuida = QStringLiteral("O Número de Obra Seleccionado Já Foi Atribuido!");

// An immobilisation of the vehicle covers the date ("yyyy-mm-dd"): from DataInicioIntervencao
// (or its Data) to DataEntrega (open when empty).
Result<Resposta> imobilizada(DbConnection &cn, const QString &viatura, const QString &data);
// The company's parameter ControlaImobilNasRepara is 1 (read at each use).
Result<Resposta> controlaImobilizacoes(DbConnection &cn);

// What the line editor needs of a part; nullopt when there is none.
struct Peca {
    QString descricao, tipo;
    bool diversos = false, controloRevisao = false;
    Money preco, revisaoDuracao;
};
Result<std::optional<Peca>> peca(DbConnection &cn, const QString &codigo);

} // namespace DadosReparacoes
