// The accident editor as a user works it: the required fields (focus only), a new accident from
// the panel and from the day window (its day fixed, the row handed back), an odd kind, the photo
// kept, cleared, chosen, cancelled or unreadable, the documents marked and written only by a save,
// their view and export (a failed connection or read there keeping the edit), a file gone before
// the save, a row deleted meanwhile, and the read-only view.
#include "movements/frmTabViaturas_AcidentesINS.h"

#include "common/SystemServices.h"
#include "common/controls/Edatas.h"
#include "common/controls/Valor.h"
#include "core/MainMod.h"
#include "movements/DiaGravado.h"
#include "movements/JanelasMovimentos.h"
#include "events/calendar/DiaCalendario.h"
#include "events/frmConsultaEventosPropsDia.h"
#include "movements/JanelasDatadas.h"
#include "support/Quando.h"
#include "support/Shots.h"
#include "ui/ListView.h"
#include "vehicle/windows/DocumentosGuardados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>


namespace FicheiroAccidentEditorTest {

namespace {

using Editor = frmTabViaturas_AcidentesINS;
// The caption handed to every editor this fixture builds and expected back in the FormCaption
// field of the audit row.
const char *const Painel = "Ficha da Viatura - Acidentes / Ocorrências";

// Each test gets a fresh instance, so the temporary folder and the helpers' rows start anew. The
// helpers write straight to the database or the disk, so that a starting state never depends on
// the editor under test.
class EditorAcidentes : public JanelasDatadas {
protected:
    // Deleted with its contents when the fixture goes, so paths from ficheiro() and png() hold for
    // the length of one test.
    QTemporaryDir pasta;

    void SetUp() override
    {
        // The base runs first, so the tests work with 2 decimals whatever it leaves in CasasDec.
        JanelasDatadas::SetUp();
        MainMod::CasasDec = 2;
    }
    void TearDown() override
    {
        // Added to a test that has already failed, never to a passing one: it lists the message
        // texts shown, which often tell why a step stopped. They are read before the base tears
        // down.
        if (HasFailure()) ADD_FAILURE() << "shown: " << messages.texts().join(u" / ").toStdString();
        JanelasDatadas::TearDown();
    }
    // Builds an editor without opening it. The modes used are "N" with number 0, "A" and "V" with
    // a stored number. The caller owns it, so it can still be asked for numRegisto() after its
    // window has closed.
    std::unique_ptr<Editor> editor(const char *modo, qint64 n)
    {
        auto e = std::make_unique<Editor>();
        e->defineOrigem(origem(Painel));
        e->defineRegisto(u(modo), n);
        return e;
    }
    // Inserts an accident by SQL and returns its number. The arguments are glued to the end of the
    // column and value lists, so each must begin with a comma and both must name as many items: ",
    // Culpa" goes with ", 'Terceiro'". Foto is not among the fixed columns, so foto() gives "none"
    // for a plain row.
    qint64 acidente(const char *extra = "", const char *valores = "")
    {
        return linha("TabViaturasAcidentes", u("Condutor, Data, Hora, Zona, Descricao, Despesas, Tipo") + u(extra),
                     u("'COND1', '2024-03-02', '10:30', 'Porto', 'Choque', 150, 'Ocorrência'") + u(valores));
    }
    // The document key of acidente().
    const QString chave = u("V1COND12024-03-02");
    // acidente() with two stored documents: participacao.pdf, then fotos.zip.
    qint64 acidenteComDocumentos()
    {
        const qint64 n = acidente();
        // The documents are tied to the accident by Tabela and Chave, not by its number. Both "%1"
        // take the key, while '%PDF' is left alone because arg() replaces only a percent sign
        // followed by digits.
        empresa.exec({u("INSERT INTO HistoricoDocumentos (Tabela, Chave, NomeFicheiro, DataFicheiro, Caminho, Ficheiro) VALUES "
                        "('ACIDENTES', '%1', 'participacao.pdf', '2024-03-02', '/docs/participacao.pdf', '%PDF'::bytea), "
                        "('ACIDENTES', '%1', 'fotos.zip', '2024-03-03', '/docs/fotos.zip', 'ZIP'::bytea)").arg(chave)});
        return n;
    }
    // Writes a file and gives its path. The QFile closes as the function returns, so the content
    // is on disk before the path is used.
    QString ficheiro(const char *nome, const QByteArray &conteudo)
    {
        const QString p = pasta.filePath(u(nome));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return p;
    }
    QString png(const char *nome, const QColor &cor)
    {
        const QString p = pasta.filePath(u(nome));
        // Width and height differ on purpose for foto(), which reports the width: the tests expect
        // "16" wherever this picture is stored.
        QImage i(16, 8, QImage::Format_RGB32);
        i.fill(cor);
        EXPECT_TRUE(i.save(p, "PNG"));
        return p;
    }
    // Asks the window for its own focus child, which is known even when the window is not the
    // active one. A child of the field counts too, as a composite control may pass the focus to an
    // inner widget.
    static bool temFoco(QWidget *janela, QWidget *campo)
    {
        QWidget *f = janela->focusWidget();
        return f == campo || (f && campo->isAncestorOf(f));
    }
    QStringList auditoriaComValor(int n)
    {
        // Polls until at least n rows are there, so a row that arrives after the save has returned
        // is still seen. All rows are then read, so one too many shows up in the caller's
        // comparison.
        EXPECT_TRUE(TestWait::until([&] { return linhasDeAuditoria() >= n; }));
        // trim_scale drops trailing zeros, so 320.5000 reads 320.5. concat_ws skips nulls, so a
        // row without a value ends after Conteudo with no closing bar.
        return config.column(u("SELECT concat_ws('|', Modulo, Accao, FormCaption, Conteudo, trim_scale(Valor)::text) "
                               "FROM LogGeral ORDER BY NumRegisto"));
    }
    QStringList documentos()
    {
        // One line for each document in order of insertion, as in
        // "V1COND12024-03-02|fotos.zip|2024-03-03|ZIP". A null date must become empty text, or the
        // || chain would make the whole line null. The content must be valid UTF-8, or the query
        // fails.
        return empresa.column(u("SELECT Chave || '|' || NomeFicheiro || '|' || COALESCE(DataFicheiro, '') || '|' || "
                                "convert_from(Ficheiro, 'UTF8') FROM HistoricoDocumentos ORDER BY NumRegisto"));
    }
    // The photo stored with accident n: "none", "cleared" or the picture's width.
    QString foto(qint64 n)
    {
        // A null photo and one of zero bytes both give empty text here, hence "none". "cleared"
        // means that bytes are stored but do not load as a picture.
        const QString hex = empresa.scalar(u("SELECT COALESCE(encode(Foto, 'hex'), '') FROM TabViaturasAcidentes WHERE NumRegisto = %1").arg(n));
        if (hex.isEmpty()) return u("none");
        QImage i;
        if (!i.loadFromData(QByteArray::fromHex(hex.toLatin1()))) return u("cleared");
        return QString::number(i.width());
    }
};

TEST_F(EditorAcidentes, NovoCamposEmFaltaEGrava)
{
    auto e = editor("N", 0);
    // The step runs while the editor is open and executa() returns once it has closed, so the
    // checks inside look at the live window and those after it at what was stored.
    const JanelaEditor::Resultado r = executa(*e, {[&] {
        EXPECT_EQ(e->windowTitle(), u("Manutenção de Registos"));
        EXPECT_TRUE(e->optAcidente->isChecked());
        EXPECT_EQ(e->txtHora->text(), u("00:00"));
        EXPECT_TRUE(e->edatData->isEnabled());
        EXPECT_EQ(e->edatData->Conteudo(), u(""));
        EXPECT_TRUE(e->txtCondutor->isEnabled());
        EXPECT_FALSE(e->lblDescViatura->isVisible());
        EXPECT_EQ(e->lvwDocumentos->rowCount(), 0);
        TestShots::guarda(e.get(), u("editor-acidente"));
        // Driver and date are both missing. The first save stops at the driver; with that filled,
        // the next one stops at the date, which fixes the order in which the fields are checked.
        e->cmdGravar->click();
        EXPECT_TRUE(temFoco(e.get(), e->txtCondutor));
        e->txtCondutor->setText(u("COND1"));
        e->cmdGravar->click();
        EXPECT_TRUE(temFoco(e.get(), e->edatData));
        e->edatData->setConteudoAMD(u("2024-03-02"));
        e->txtHora->setText(u("9:5"));
        // setText() does not emit editingFinished, so it is emitted by hand to set off the tidying
        // of "9:5" into "09:05".
        e->txtHora->editingFinished();
        EXPECT_EQ(e->txtHora->text(), u("09:05"));
        e->txtDescricao->setPlainText(u("Choque lateral"));
        e->txtCulpaAtribuida->setPlainText(u("Terceiro"));
        e->txtTestemunha->setPlainText(u("Zé"));
        e->evalDespesas->setValor(m("320.5"));
        e->optOcorrencia->setChecked(true);
        e->cmdGravar->click();
    }});
    ASSERT_EQ(r, JanelaEditor::Resultado::Gravado);
    // COALESCE tells null from empty: the zone left blank must be stored as empty text, seen as
    // "Zé||320.5", and not as "nulo".
    EXPECT_EQ(linhas("TabViaturasAcidentes", "Viatura, Condutor, Data, Hora, Descricao, Culpa, Testemunha, COALESCE(Zona, 'nulo'), "
                                             "trim_scale(Despesas)::text, Tipo"),
              QStringList{u("V1|COND1|2024-03-02|09:05|Choque lateral|Terceiro|Zé||320.5|Ocorrência")});
    // The editor was opened with number 0, so numRegisto() must by now give the number of the row
    // just inserted.
    EXPECT_EQ(foto(e->numRegisto()), u("none"));
    EXPECT_EQ(auditoriaComValor(1), QStringList{u("MV|N|%1|V1 - Carrinha (11-AA-22)|320.5").arg(u(Painel))});
}

TEST_F(EditorAcidentes, AlterarNoLugarTipoEstranhoEVer)
{
    const qint64 n = acidente();
    // acidente() writes a fixed Tipo, so the odd kind is put in afterwards.
    empresa.exec({u("UPDATE TabViaturasAcidentes SET Tipo = 'Outro' WHERE NumRegisto = %1").arg(n)});
    auto e = editor("A", n);
    const JanelaEditor::Resultado r = executa(*e, {[&] {
        // Driver and date are fixed; an odd kind shows as an accident.
        EXPECT_FALSE(e->txtCondutor->isEnabled());
        EXPECT_FALSE(e->edatData->isEnabled());
        EXPECT_EQ(e->lblCondutor->text(), u("Rui"));
        EXPECT_TRUE(e->optAcidente->isChecked());
        EXPECT_EQ(e->txtZona->toPlainText(), u("Porto"));
        EXPECT_EQ(e->evalDespesas->valor(), m("150"));
        e->txtZona->setPlainText(u("Porto, Boavista"));
        e->cmdGravar->click();
    }});
    // The row is changed in place and keeps its number. The save writes the kind that was shown,
    // so the stored 'Outro' becomes 'Acidente' although nobody touched the option.
    ASSERT_EQ(r, JanelaEditor::Resultado::Gravado);
    EXPECT_EQ(e->numRegisto(), n);
    EXPECT_EQ(linhas("TabViaturasAcidentes", "NumRegisto, Condutor, Data, Zona, Tipo, Utilizador"),
              QStringList{u("%1|COND1|2024-03-02|Porto, Boavista|Acidente|%2").arg(n).arg(MainMod::UtilizadorActivo)});

    // The view: every field disabled but "&Cancelar"; nothing is written.
    auto v = editor("V", n);
    const JanelaEditor::Resultado rv = executa(*v, {[&] {
        for (QWidget *w : QList<QWidget *>{v->txtZona, v->txtDescricao, v->txtHora, v->evalDespesas, v->optAcidente, v->optOcorrencia,
                                           v->cmdGravar, v->cmdAdicionar, v->cmdLimpaImagem, v->cmdAddDoc, v->cmdDelDoc})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(v->cmdCancelar->isEnabled());
        v->cmdCancelar->click();
    }});
    EXPECT_EQ(rv, JanelaEditor::Resultado::Cancelado);
    // The one audit row comes from the alteration above; opening and cancelling the view must add
    // none.
    EXPECT_EQ(auditoriaComValor(1).size(), 1);
}

// Each case runs on an accident of its own: set the starting photo, optionally clear it, press the
// add button once for each answer, save, and compare what foto() reads back.
TEST_F(EditorAcidentes, Fotografia)
{
    const QString vermelha = png("vermelha.png", Qt::red), lixo = ficheiro("nao-e-imagem.jpg", "texto");
    const struct {
        const char *nome;
        QList<QString> escolhas; // each a picture dialog's answer ("" cancelled) after the first step
        // Clearing comes before the choices, so a picture chosen afterwards replaces the cleared
        // state.
        bool limpa;
        // Both are in foto()'s words. "none" leaves the new row without a photo; any other
        // starting value stores the red picture first.
        const char *antes, *depois;
        int mensagens;
    } casos[] = {
        {"guardada e deixada", {}, false, "16", "16", 0},
        {"escolha cancelada", {QString()}, false, "16", "16", 0},
        {"escolhida", {vermelha}, false, "none", "16", 0},
        {"ilegível: a mostrada fica", {lixo}, false, "16", "16", 1},
        {"limpa", {}, true, "16", "cleared", 0},
        {"limpa e escolhida de novo", {vermelha}, true, "16", "16", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const qint64 n = acidente();
        // The file's bytes go in as hex through SQL, so the photo is there before any editor has
        // saved one.
        if (u(c.antes) != u"none")
            empresa.exec({u("UPDATE TabViaturasAcidentes SET Foto = decode('%1', 'hex') WHERE NumRegisto = %2")
                              .arg(QString::fromLatin1([&] {
                                       QFile f(vermelha);
                                       EXPECT_TRUE(f.open(QIODevice::ReadOnly));
                                       return f.readAll().toHex();
                                   }()))
                              .arg(n)});
        EXPECT_EQ(foto(n), u(c.antes));
        // The answers are queued before the editor opens, one for each press of cmdAdicionar. A
        // dialog nobody planned for would be counted by unexpected().
        SystemServices::RecordingFilePicker picker;
        for (const QString &p : c.escolhas) picker.answer(p);
        messages.clear();
        auto e = editor("A", n);
        const JanelaEditor::Resultado r = executa(*e, {[&] {
            // The picture area must be empty exactly when the row has no photo.
            EXPECT_EQ(e->imgImagem->pixmap().isNull(), u(c.antes) == u"none");
            if (c.limpa) {
                e->cmdLimpaImagem->click();
                EXPECT_TRUE(e->imgImagem->pixmap().isNull());
            }
            for (qsizetype i = 0; i < c.escolhas.size(); ++i) e->cmdAdicionar->click();
            e->cmdGravar->click();
        }});
        ASSERT_EQ(r, JanelaEditor::Resultado::Gravado);
        EXPECT_EQ(foto(n), u(c.depois));
        EXPECT_EQ(int(messages.entries.size()), c.mensagens) << messages.texts().join(u" / ").toStdString();
        EXPECT_EQ(picker.unexpected(), 0);
    }
    // Two accidents of one vehicle, driver and date keep photos of their own.
    const qint64 a = acidente(), b = acidente();
    SystemServices::RecordingFilePicker picker;
    picker.answer(vermelha);
    auto e = editor("A", b);
    ASSERT_EQ(executa(*e, {[&] {
                  e->cmdAdicionar->click();
                  e->cmdGravar->click();
              }}),
              JanelaEditor::Resultado::Gravado);
    EXPECT_EQ(foto(a), u("none"));
    EXPECT_EQ(foto(b), u("16"));
}

// The list's column 4 carries the mark: empty for a stored document, "N" for one added, "E" for
// one to delete. Marks change nothing in the database until a save succeeds.
TEST_F(EditorAcidentes, DocumentosMarcadosSoGravamComOAcidente)
{
    const qint64 n = acidenteComDocumentos();
    const QString novo = ficheiro("orcamento.txt", "orçamento"), apagado = ficheiro("apagado.txt", "x"),
                  esquecido = ficheiro("esquecido.txt", "y");
    const QString destino = pasta.filePath(u("destino"));
    QDir().mkpath(destino);
    {
        // This puts a file of the same name in the way of the export, to bring up the question
        // about replacing it. The inner scope closes it, so "antigo" is on disk before the export
        // runs.
        QFile existente(destino + u("/participacao.pdf"));
        ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
        existente.write("antigo");
    }
    DocumentosGuardados::AbridorGravado abridor;
    SystemServices::RecordingFilePicker picker;
    picker.answer(destino); // export: "Não"
    picker.answer(destino); // export: "Sim"
    picker.answer(destino); // export of one not stored
    // The replies to that question, in the order of the two exports: 1 keeps the existing file, 2
    // replaces it.
    messages.answerAlert(1);
    messages.answerAlert(2);
    auto adiciona = [](const QString &caminho) {
        // The path is captured by value because the step runs long after adiciona() has returned.
        return [caminho](frmDocumentos &d) {
            d.txtPath->setText(caminho);
            d.cmdAdicionar->click();
        };
    };
    // Each documents window that opens takes the next step, so the files land in the list in this
    // order: orcamento.txt in row 2, esquecido.txt in row 3, apagado.txt in row 4.
    Quando<frmDocumentos> docs({adiciona(novo), adiciona(esquecido), adiciona(apagado)});

    // "E" then cancel: nothing changes.
    auto c = editor("A", n);
    EXPECT_EQ(executa(*c, {[&] {
                  c->lvwDocumentos->setSelectedRow(0);
                  c->cmdDelDoc->click();
                  EXPECT_EQ(c->lvwDocumentos->rows()->text(0, 4), u("E"));
                  c->cmdCancelar->click();
              }}),
              JanelaEditor::Resultado::Cancelado);
    EXPECT_EQ(documentos().size(), 2);

    auto e = editor("A", n);
    const JanelaEditor::Resultado r = executa(
        *e, {[&] {
                 ListView *l = e->lvwDocumentos;
                 ASSERT_EQ(l->rowCount(), 2);
                 EXPECT_EQ(l->rows()->text(0, 1), u("participacao.pdf"));
                 EXPECT_EQ(l->rows()->text(0, 2), u("02-03-2024"));
                 EXPECT_EQ(l->rows()->text(0, 3), u("/docs/participacao.pdf"));
                 e->tabPagina->setCurrentIndex(2);
                 TestShots::guarda(e.get(), u("editor-acidente-documentos"));
                 l->setSelectedRow(0);
                 e->cmdSeeDoc->click();
                 e->cmdExportDoc->click(); // "Não": the file there stays
                 // The question is the last entry but one, since another message follows it even
                 // when the answer is no.
                 EXPECT_EQ(messages.entries[messages.entries.size() - 2].title,
                           u("Já Existe um Ficheiro com o Mesmo Nome No Directório de Destino:"));
                 e->cmdExportDoc->click(); // "Sim"
                 EXPECT_EQ(messages.texts().last(), u("Exportação Terminada!"));
                 // The stored second one marked for deletion, red.
                 l->setSelectedRow(1);
                 e->cmdDelDoc->click();
                 EXPECT_TRUE(l->rows()->color(1).has_value());
                 // Added, then marked before the save: never stored.
                 e->cmdAddDoc->click();
                 ASSERT_EQ(l->rowCount(), 3);
                 EXPECT_EQ(l->rows()->text(2, 4), u("N"));
                 // No row is selected by hand here. The export and the mark below act on row 2, so
                 // adding a document must also select it.
                 e->cmdExportDoc->click();
                 EXPECT_EQ(messages.texts().last(), u("O Documento Indicado aínda não Foi Introduzido na Base de Dados!"));
                 e->cmdDelDoc->click();
                 EXPECT_EQ(l->rows()->text(2, 4), u("E"));
                 e->cmdAddDoc->click();
                 e->cmdAddDoc->click();
                 // Two stored and three added make five: rows marked "E" stay in the list until
                 // the save.
                 ASSERT_EQ(l->rowCount(), 5);
                 // A file gone before the save: told, nothing written, the editor and its marks kept.
                 QFile::remove(apagado);
                 e->cmdGravar->click();
             },
             [&] {
                 // Runs on the same editor, which the failed save has left open.
                 EXPECT_EQ(messages.texts().last(), u("Documento não Encontrado!"));
                 // Still the two from the start: fotos.zip was marked but not deleted and
                 // esquecido.txt, whose file exists, was not stored. One unreadable file holds
                 // back the whole save.
                 EXPECT_EQ(documentos().size(), 2);
                 ListView *l = e->lvwDocumentos;
                 ASSERT_EQ(l->rowCount(), 5);
                 l->setSelectedRow(4);
                 // The mark is written straight into the list, and the save takes it from there.
                 // With row 4 at "E" the missing file is no longer needed and the save goes
                 // through.
                 l->rows()->setText(4, 4, u("E"));
                 e->cmdGravar->click();
             }});
    ASSERT_EQ(r, JanelaEditor::Resultado::Gravado);
    // Of the five rows two remain: the untouched first one and esquecido.txt, dated by its file's
    // last change. fotos.zip is deleted, and the two added and then marked never reach the table.
    EXPECT_EQ(documentos(), (QStringList{u("%1|participacao.pdf|2024-03-02|%PDF").arg(chave),
                                         u("%1|esquecido.txt|%2|y").arg(chave, QFileInfo(esquecido).lastModified().date().toString(u"yyyy-MM-dd"))}));
    QFile exportado(destino + u("/participacao.pdf"));
    ASSERT_TRUE(exportado.open(QIODevice::ReadOnly));
    // The second export replaced "antigo" with the stored bytes.
    EXPECT_EQ(exportado.readAll(), QByteArray("%PDF"));
    ASSERT_EQ(abridor.abertos.size(), 1);
    EXPECT_EQ(QFileInfo(abridor.abertos[0]).fileName(), u("participacao.pdf"));
}

TEST_F(EditorAcidentes, ConsultaEExportacaoFalhadasGuardamAEdicao)
{
    const qint64 n = acidenteComDocumentos();
    const QString destino = pasta.filePath(u("destino"));
    QDir().mkpath(destino);
    // Kept so that the connection case can put the real database name back.
    const QString base = MainMod::BaseDadosEmpresa;
    const struct {
        const char *caso;
        // falha breaks the database just before the click and repoe mends it right after, so the
        // checks and the final save work on a sound one.
        std::function<void()> falha, repoe;
        const char *mostra; // in the titles and texts shown, with the error box last
        // How many message boxes one click brings up. The connection case shows two, as the box
        // answered in falha comes before the error; the read case shows the error alone.
        int caixas;
    } casos[] = {
        {"ligação",
         [&] {
             MainMod::BaseDadosEmpresa = u("marvolen_nao_existe");
             messages.answerAlert(0); // the opener's picker cancelled: no new attempt
         },
         [&] { MainMod::BaseDadosEmpresa = base; }, "Ocorreu um erro ao tentar abrir uma conecção (Geral)", 2},
        {"leitura", [&] { empresa.exec({u("ALTER TABLE HistoricoDocumentos RENAME COLUMN Ficheiro TO FicheiroFora")}); },
         [&] { empresa.exec({u("ALTER TABLE HistoricoDocumentos RENAME COLUMN FicheiroFora TO Ficheiro")}); }, "ficheiro", 1},
    };
    DocumentosGuardados::AbridorGravado abridor;
    SystemServices::RecordingFilePicker picker;
    auto e = editor("A", n);
    const JanelaEditor::Resultado r = executa(*e, {[&] {
        ListView *l = e->lvwDocumentos;
        ASSERT_EQ(l->rowCount(), 2);
        // The edit: a text typed, the second document marked for deletion.
        e->txtZona->setPlainText(u("Porto, Foz"));
        e->evalDespesas->setValor(m("175"));
        l->setSelectedRow(1);
        e->cmdDelDoc->click();
        // Two failures times two buttons give four rounds on the same open editor, so any harm
        // done by one round would show in the next.
        for (const auto &c : casos)
            for (QPushButton *comando : {e->cmdSeeDoc, e->cmdExportDoc}) {
                SCOPED_TRACE(std::string(c.caso) + " " + comando->objectName().toStdString());
                // Only the export asks for a folder, so only that round queues an answer.
                if (comando == e->cmdExportDoc) picker.answer(destino);
                l->setSelectedRow(0);
                // Emptied before each click, so the count and the texts below belong to this round
                // alone.
                messages.clear();
                c.falha();
                comando->click();
                c.repoe();
                QString visto;
                for (const auto &en : messages.entries) visto += en.title + u(": ") + en.text + u(" / ");
                EXPECT_EQ(messages.entries.size(), c.caixas) << visto.toStdString();
                EXPECT_TRUE(visto.contains(u(c.mostra), Qt::CaseInsensitive)) << visto.toStdString();
                // Must come before last(), which may not be called on an empty list.
                ASSERT_FALSE(messages.entries.isEmpty());
                EXPECT_EQ(messages.entries.last().icon, Msg::Icon::Critical);
                // The editor stays with what was typed and marked; nothing opened or written.
                EXPECT_TRUE(e->isVisible());
                EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the pointer back to the default";
                EXPECT_EQ(e->txtZona->toPlainText(), u("Porto, Foz"));
                EXPECT_EQ(e->evalDespesas->valor(), m("175"));
                ASSERT_EQ(l->rowCount(), 2);
                EXPECT_EQ(l->rows()->text(0, 4), u(""));
                EXPECT_EQ(l->rows()->text(1, 4), u("E"));
                EXPECT_TRUE(abridor.abertos.isEmpty());
                EXPECT_TRUE(QDir(destino).isEmpty());
            }
        messages.clear();
        e->cmdGravar->click();
    }});
    ASSERT_EQ(r, JanelaEditor::Resultado::Gravado);
    // After four failed rounds the typed values are saved as they stood. The amount is not trimmed
    // here, so the column's four decimals show in 175.0000.
    EXPECT_EQ(linhas("TabViaturasAcidentes", "Zona, Despesas::text"), QStringList{u("Porto, Foz|175.0000")});
    // fotos.zip is gone, so the deletion mark outlived the failures and was carried out by the
    // save.
    EXPECT_EQ(documentos(), QStringList{u("%1|participacao.pdf|2024-03-02|%PDF").arg(chave)});
    // The messages were emptied just before the save, so this shows that the save itself had
    // nothing to report.
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u" / ").toStdString();
}

TEST_F(EditorAcidentes, LinhaEliminadaEntretantoNaoVolta)
{
    const qint64 n = acidente();
    auto e = editor("A", n);
    const JanelaEditor::Resultado r = executa(*e, {[&] {
        // The row vanishes while the editor is open. The save must find this out, insert nothing
        // in its place, write no audit row and close as cancelled.
        empresa.exec({u("DELETE FROM TabViaturasAcidentes")});
        e->txtZona->setPlainText(u("outra"));
        e->cmdGravar->click();
    }});
    EXPECT_EQ(r, JanelaEditor::Resultado::Cancelado);
    EXPECT_EQ(messages.texts(), QStringList{u("Esse Registo foi Eliminado por Outro Utilizador !")});
    EXPECT_EQ(contagem("TabViaturasAcidentes"), 0);
    EXPECT_EQ(linhasDeAuditoria(), 0);
    // Gone when it opens: told, no editor.
    messages.clear();
    auto a = editor("A", n);
    // Called on the editor directly, since no window opens in which a step could run.
    EXPECT_EQ(a->executa(), JanelaEditor::Resultado::NaoAberto);
    // This wording differs from the one at the save in its capitals ("Foi", "outro"), so the two
    // texts are not interchangeable.
    EXPECT_EQ(messages.texts(), QStringList{u("Esse Registo Foi Eliminado por outro Utilizador !")});
}

TEST_F(EditorAcidentes, AlteracaoGuardaCondutorEDataGuardados)
{
    // Driver and date changed by someone else while the editor is open: the save keeps the stored
    // ones, and the files added go under the key the stored row makes.
    const qint64 n = acidente();
    const QString novo = ficheiro("croqui.txt", "c");
    Quando<frmDocumentos> docs({[&](frmDocumentos &d) {
        d.txtPath->setText(novo);
        d.cmdAdicionar->click();
    }});
    auto e = editor("A", n);
    const JanelaEditor::Resultado r = executa(*e, {[&] {
        // Changed before the file is added and the save pressed, so the editor still holds COND1
        // and 2024-03-02 while the row holds the new pair.
        empresa.exec({u("UPDATE TabViaturasAcidentes SET Condutor = '00009', Data = '2024-03-05' WHERE NumRegisto = %1").arg(n)});
        e->cmdAddDoc->click();
        e->txtZona->setPlainText(u("Porto, Foz"));
        e->cmdGravar->click();
    }});
    ASSERT_EQ(r, JanelaEditor::Resultado::Gravado);
    EXPECT_EQ(linhas("TabViaturasAcidentes", "Condutor, Data, Zona"), QStringList{u("00009|2024-03-05|Porto, Foz")});
    // The key is vehicle, driver and date run together: V1, 00009 and 2024-03-05 from the stored
    // row. With the editor's own values it would be V1COND12024-03-02, and the document would hang
    // on a key the row no longer makes.
    EXPECT_EQ(empresa.column(u("SELECT Chave || '|' || NomeFicheiro FROM HistoricoDocumentos")),
              QStringList{u("V1000092024-03-05|croqui.txt")});
}

TEST_F(EditorAcidentes, DiaDoCalendario)
{
    DiaGravado dia;
    QWidget pai;
    // One step for each ShowIns() call below, in the same order: new, alter, view.
    QList<std::function<void(Editor &)>> passos{
        [&](Editor &e) {
            EXPECT_EQ(e.edatData->ConteudoAMD(), u("2024-05-06"));
            EXPECT_FALSE(e.edatData->isEnabled());
            EXPECT_TRUE(e.txtCondutor->isEnabled());
            EXPECT_TRUE(e.lblDescViatura->isVisible());
            EXPECT_EQ(e.lblDescViatura->text(), u("V1 - Carrinha"));
            e.txtCondutor->setText(u("COND1"));
            e.txtHora->setText(u("08:15"));
            e.txtDescricao->setPlainText(u("Vidro partido"));
            e.cmdGravar->click();
        },
        [&](Editor &e) {
            e.txtDescricao->setPlainText(u("Vidro e espelho"));
            e.cmdGravar->click();
        },
        [&](Editor &e) {
            EXPECT_FALSE(e.txtDescricao->isEnabled());
            e.cmdCancelar->click();
        },
    };
    QTimer vigia;
    // ShowIns() does not return until its editor closes, so the timer has to act from inside the
    // modal loop. It waits until the active modal window is an Editor.
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto *e = qobject_cast<Editor *>(QApplication::activeModalWidget());
        if (!e || passos.isEmpty()) return;
        // Stopped while a step runs: if the step spins an event loop, the timer could otherwise
        // fire again and spend the next step on the same editor.
        vigia.stop();
        passos.takeFirst()(*e);
        // Without an argument start() keeps the interval of 5 ms set below.
        vigia.start();
    });
    vigia.start(5);
    EXPECT_EQ(Editor::ShowIns(&pai, u("N"), u("V1"), 0, &dia, u("2024-05-06")), JanelaEditor::Resultado::Gravado);
    ASSERT_EQ(dia.numeros.size(), 1);
    const qint64 n = dia.numeros[0];
    EXPECT_EQ(Editor::ShowIns(&pai, u("A"), u("V1"), n, &dia, u("2024-05-06")), JanelaEditor::Resultado::Gravado);
    EXPECT_EQ(Editor::ShowIns(&pai, u("V"), u("V1"), n, &dia, u("2024-05-06")), JanelaEditor::Resultado::Cancelado);
    EXPECT_TRUE(passos.isEmpty());
    // An accident keeps its number.
    EXPECT_EQ(dia.numeros, (QList<qint32>{qint32(n), qint32(n)}));
    // Two reports for three calls: the view hands nothing back to the day. The end hour between
    // the two bars is empty in both.
    EXPECT_EQ(dia.chamadas, (QStringList{u("2|08:15||Vidro partido|V1|Carrinha|#|N"), u("2|08:15||Vidro e espelho|V1|Carrinha|#|A")}));
    EXPECT_EQ(linhas("TabViaturasAcidentes", "NumRegisto, Data, Descricao"), QStringList{u("%1|2024-05-06|Vidro e espelho").arg(n)});
}

// The calendar's day window with the real editor, through the hook the movements install: a new
// accident is a new last row, selected; its alteration keeps the end hour the editor reports empty.
TEST_F(EditorAcidentes, PelaJanelaDoDia)
{
    // The hook is shared beyond this test, so the editors are taken out again at the end for the
    // tests that follow.
    Movimentos::registaJanelas();
    auto props = std::make_shared<cPropsDia>();
    QWidget pai;
    messages.answerAlert(2);
    QStringList vistas;
    // Joins the first six cells of a row, enough to compare hours, text and vehicle at once.
    auto linha = [](frmConsultaEventosPropsDia &d, int r) { return d.lvwMarca->rows()->cells(r).mid(0, 6).join(u'|'); };
    {
        // The three watchers must exist before ShowIns(), which blocks until the day window
        // closes. Each one serves its own kind of window.
        Quando<frmConsultaEventosPropsDia> dia({[&](frmConsultaEventosPropsDia &d) {
            // click() comes back after the vehicle choice and the editor have both closed, so the
            // new row can be checked on the next line.
            d.cmdAdicionar->click();
            ASSERT_EQ(d.lvwMarca->rowCount(), 1);
            EXPECT_EQ(d.lvwMarca->selectedRow(), 0);
            vistas << linha(d, 0);
            // The editor never supplies this value, so finding it after the alteration proves that
            // the list's own cell was kept.
            d.lvwMarca->rows()->setText(0, 2, u("99:99")); // an end hour the list holds
            d.cmdAlterar->click();
            vistas << linha(d, 0);
            d.cmdFechar->click();
        }});
        Quando<frmConsultaEventosPropsDiaSelVia> via({[&](frmConsultaEventosPropsDiaSelVia &s) {
            s.txtViatura->setText(u("V1"));
            s.cmdSeleccionar->click();
        }});
        // The first step answers the addition and the second the alteration.
        Quando<Editor> ed({[&](Editor &e) {
                               EXPECT_EQ(e.edatData->ConteudoAMD(), u("2024-05-06"));
                               e.txtCondutor->setText(u("COND1"));
                               e.txtHora->setText(u("08:15"));
                               e.txtDescricao->setPlainText(u("Vidro partido"));
                               e.cmdGravar->click();
                           },
                           [&](Editor &e) {
                               e.txtDescricao->setPlainText(u("Vidro e espelho"));
                               e.cmdGravar->click();
                           }});
        frmConsultaEventosPropsDia::ShowIns(&pai, u("2024-05-06"), u(""), props);
    }
    // Takes the editors for these three kinds back out.
    for (qint16 t : {2, 3, 4}) JanelaDia::defineEditor(t, {});
    EXPECT_EQ(vistas, (QStringList{u("Acidentes|08:15||Vidro partido|V1 - Carrinha|V1"),
                                   u("Acidentes|08:15|99:99|Vidro e espelho|V1 - Carrinha|V1")}));
    EXPECT_EQ(linhas("TabViaturasAcidentes", "Data, Descricao"), QStringList{u("2024-05-06|Vidro e espelho")});
}

} // namespace

} // namespace FicheiroAccidentEditorTest

