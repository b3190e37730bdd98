#pragma once
// The import of the suppliers' fleet-card folders behind the main window's timer: the scan runs
// on a thread of its own with a company connection opened there, so the window stays usable
// while a large file is stored; what it found is told on the interface thread when it ends.
#include "fleetcards/DadosPrincipal.h"
#include "fleetcards/PastaFrota.h"

#include <QObject>
#include <memory>

class QThread;

class ServicoCartoes : public QObject {
    Q_OBJECT
public:
    static ServicoCartoes &instancia();
    // Makes the main window's timer hand its folders here.
    static void instala();
    // The program's regional forms for the readers.
    static Cartoes::Regional regional();

    // Starts a scan of the folders, unless one is still running (a tick then does nothing).
    void importa(const QList<DadosPrincipal::PastaFrota> &pastas);
    bool emCurso() const { return m_thread != nullptr; }
    // Waits for a running scan and tells what it found.
    void espera();

signals:
    // A scan ended and its outcomes were told.
    void terminou();

private:
    struct Resultado {
        Error ligacao; // the company could not be opened or its state read
        QList<Cartoes::Ocorrencia> ocorrencias;
    };
    void acaba();
    void mostra(const Resultado &r);

    QThread *m_thread = nullptr;
    std::shared_ptr<Resultado> m_resultado;
    std::shared_ptr<Cartoes::Memoria> m_memoria = std::make_shared<Cartoes::Memoria>();
    bool m_falhaLigacaoDita = false;
};
