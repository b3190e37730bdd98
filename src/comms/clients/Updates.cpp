/*
 * Passes update requests to whichever provider is registered. The providers sit in one static
 * table that instala() replaces whole, and cria() makes a fresh object from it for each request.
 * ActualizaAplicacao() uses the first of generations 1, 2 and 3 that yields an object; the later
 * ones are not tried, even when that one refuses.
 */
#include "comms/clients/Updates.h"

#include "core/MainMod.h"
#include "db/Versao.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace Updates {

namespace {

// A local static is built on first use, so instala() works however early it is called.
Fornecedores &registo()
{
    static Fornecedores f;
    return f;
}

template <typename T>
std::unique_ptr<T> cria(const std::function<std::unique_ptr<T>()> &f)
{
    return f ? f() : nullptr;
}

// The error test comes first, so a failed call counts as a no and its value is not read.
bool sim(const Result<Resposta> &r) { return r && *r == Resposta::Sim; }
bool naoZero(const Result<qint32> &r) { return r && *r != 0; }

struct Programa {
    QString pasta, nome, executavel;
    quint16 maior, menor, revisao;
};

Programa programa()
{
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    const MainMod::NumerosVersao v = MainMod::VersaoPrograma();
    return {exe.absolutePath(), exe.completeBaseName(), exe.absoluteFilePath(), quint16(v.maior), quint16(v.menor),
            quint16(v.revisao)};
}

} // namespace

void instala(Fornecedores f) { registo() = std::move(f); }
const Fornecedores &fornecedores() { return registo(); }

void ActualizaAplicacao(bool &programaPedido, bool &cliente, qintptr janela)
{
    if (std::unique_ptr<Geracao1> g = cria(registo().geracao1)) {
        QString exe = programa().executavel;
        if (programaPedido) {
            // exe is passed by reference: whatever checkForUpdate() leaves in it is what
            // startUpdate() receives.
            if (sim(g->checkForUpdate(exe)) && naoZero(g->startUpdate(exe, janela))) {
                // Releases the provider's object before the program is told to end.
                g.reset();
                MainMod::TerminaPrograma(0);
            }
        } else if (cliente) {
            QString nome = ClienteActualizacoes;
            if (sim(g->checkForUpdate(nome))) (void)g->startClientUpdate(janela);
        } else {
            QString nome = SuporteRemoto;
            if (sim(g->checkForUpdate(nome)) && naoZero(g->startWBrelkinUpdate(exe, janela))) {
                g.reset();
                MainMod::TerminaPrograma(0);
            }
        }
        return;
    }
    if (std::unique_ptr<Geracao2> g = cria(registo().geracao2)) {
        const Programa p = programa();
        // Run before each ProcessaUpdates() call, so the second pass below starts from a new
        // Init().
        auto init = [&] { return sim(g->Init(p.pasta, p.nome, p.maior, p.menor, p.revisao, QString())); };
        if (programaPedido) {
            if (init() && sim(g->ProcessaUpdates(false, true, false))) MainMod::TerminaPrograma(0);
        } else {
            if (init() && sim(g->ProcessaUpdates(true, false, false))) MainMod::TerminaPrograma(0);
            // Reached when the first pass did not end the program; the answer of this pass is
            // ignored.
            if (init()) (void)g->ProcessaUpdates(false, false, true);
        }
        return;
    }
    if (std::unique_ptr<Geracao3> g = cria(registo().geracao3)) {
        const Programa p = programa();
        if (sim(g->Init(p.pasta, p.nome, p.maior, p.menor, p.revisao)) && sim(g->ProcessaUpdates(false, true, false)))
            MainMod::TerminaPrograma(0);
    }
}

void VersaoDisponivel(bool &maisNova, bool &segunda, bool &terceira, QString &versao)
{
    std::unique_ptr<Geracao2> g = cria(registo().geracao2);
    if (!g) return;
    const Programa p = programa();
    if (sim(g->Init(p.pasta, p.nome, p.maior, p.menor, p.revisao, QString())))
        (void)g->VerificaNovasActualizacoes(maisNova, segunda, terceira, versao);
}

} // namespace Updates
