#pragma once
// The program's own updates through the maker's update components, three generations of them,
// newest first. No component ships with this program: with none installed both operations return
// at once and change nothing. A provider answers the calls; the program never runs what an update
// fetches, so the only way an update is applied is a provider's own process, after which the
// program ends.
#include "core/Result.h"

#include <QString>
#include <functional>
#include <memory>

namespace Updates {

inline const QString ClienteActualizacoes = QStringLiteral("quarnwactualizacoes.exe");
inline const QString SuporteRemoto = QStringLiteral("wbrelkin.exe");

// A call that fails is an error value; it counts as a refusal.
class Geracao1 {
public:
    virtual ~Geracao1() = default;
    virtual Result<Resposta> checkForUpdate(QString &programa) = 0;
    virtual Result<qint32> startUpdate(QString &executavel, qintptr &janela) = 0;
    virtual Status startClientUpdate(qintptr &janela) = 0;
    virtual Result<qint32> startWBrelkinUpdate(QString &executavel, qintptr &janela) = 0;
};

class Geracao2 {
public:
    virtual ~Geracao2() = default;
    virtual Result<Resposta> Init(const QString &pasta, const QString &executavel, quint16 maior, quint16 menor,
                              quint16 revisao, const QString &reservado) = 0;
    virtual Result<Resposta> ProcessaUpdates(bool a, bool b, bool c) = 0;
    virtual Status VerificaNovasActualizacoes(bool &maisNova, bool &segunda, bool &terceira, QString &versao) = 0;
};

class Geracao3 {
public:
    virtual ~Geracao3() = default;
    virtual Result<Resposta> Init(const QString &pasta, const QString &executavel, quint16 maior, quint16 menor,
                              quint16 revisao) = 0;
    virtual Result<Resposta> ProcessaUpdates(bool a, bool b, bool c) = 0;
};

// What creates each generation's object; unset, or answering null, is a generation not present.
struct Fornecedores {
    std::function<std::unique_ptr<Geracao1>()> geracao1;
    std::function<std::unique_ptr<Geracao2>()> geracao2;
    std::function<std::unique_ptr<Geracao3>()> geracao3;
};
void instala(Fornecedores f);
const Fornecedores &fornecedores();

// The program flag asks for the program's own update, else the client flag for the updater
// client's, else the remote-support tool's. Ends the program (MainMod::TerminaPrograma) when an
// update process was started. Shows nothing. `janela` is the handle of the window the components
// are handed (the active one, comms/JanelaActiva.h; 0 for none).
void ActualizaAplicacao(bool &programa, bool &cliente, qintptr janela = 0);
// Asks generation 2 for the newest version; the four values are left as they were without it.
void VersaoDisponivel(bool &maisNova, bool &segunda, bool &terceira, QString &versao);

} // namespace Updates
