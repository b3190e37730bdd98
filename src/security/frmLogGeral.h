#pragma once
// "Histórico de Trabalho (Log Utilizador)": the audit log of the open company, narrowed by action,
// module, user, a range of days and a range of hours of the day, listed and printed. It only
// reads: it writes no audit entry and deletes nothing.
#include "common/JanelaBase.h"
#include "security/data/DadosLogGeral.h"

#include <QWidget>

class CListViewManager;
class EHoras;
class Edatas;
class ListView;
class QLabel;
class QPushButton;
class SelOpta;

class frmLogGeral : public QWidget {
    Q_OBJECT
public:
    static inline const QString Titulo = QStringLiteral("Histórico de Trabalho (Log Utilizador)");

    // Opened by name ("frmLogGeral", security/JanelasSeguranca.h): one viewer, an MDI child at the
    // top left corner of the main window's area.
    explicit frmLogGeral(QWidget *parent = nullptr);
    ~frmLogGeral() override;

    // The filters as chosen; days in the stored form.
    DadosLogGeral::Filtro filtro() const;
    CListViewManager *gestor() const { return m_gestor; }

    SelOpta *eselAccao = nullptr;
    SelOpta *eselModulo = nullptr;
    SelOpta *eselUtil = nullptr;
    Edatas *edatInicial = nullptr;
    Edatas *edatFinal = nullptr;
    EHoras *txtHoraIni = nullptr;
    EHoras *txtHoraFinal = nullptr;
    ListView *lvwLog = nullptr;
    QLabel *lblConta = nullptr;
    QPushButton *cmdProcurar = nullptr;
    QPushButton *cmdImprimir = nullptr;
    QPushButton *cmdFechar = nullptr;
    QPushButton *Eliminar = nullptr;

private:
    void abre();
    void carrega(DbConnection &cfg);
    void procura();
    void imprime();
    void fecha();

    JanelaBase m_janela;
    CListViewManager *m_gestor = nullptr;
};
