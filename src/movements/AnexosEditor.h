#pragma once
// The attachments of a movement editor (repairs, accidents): the document list with its marks
// ("N" added in this edit, "E" to delete, shown red) and the photo. What the save writes is
// read here before the save begins: a document that cannot be read refuses the save with the
// editor kept; a chosen picture is read when chosen, so that an unreadable one is told at once
// and the shown picture stays.
#include "common/dialogs/frmDocumentos.h"
#include "movements/data/DocumentosMovimento.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <optional>

class ListView;
class QLabel;
class QWidget;

namespace ListaDocumentos {

enum Coluna { Numero = 0, Nome = 1, Data = 2, Caminho = 3, Accao = 4 };
inline const QString TextoNaoEncontrado = QStringLiteral("Documento não Encontrado!");

// The stored documents (dates as the short date), unmarked.
void mostra(ListView *lista, const QList<DocumentosMovimento::Documento> &documentos);
// "&Adicionar Documento": the document dialog over `sobre`; a chosen file becomes an "N" row,
// selected. The dialog's answer is returned (a scanned page's folder lives as long as it).
::Documento adiciona(ListView *lista, QWidget *sobre);
// "&Eliminar Documento": the selected row marked "E" and red; the focus back to the list.
void marcaEliminar(ListView *lista);
// The rows as the save writes them, and the bytes of the "N" ones read now; nullopt when one
// of them cannot be read (nothing is written then).
struct ParaGravar {
    QList<DocumentosMovimento::Documento> documentos;
    QList<QByteArray> conteudos;
};
std::optional<ParaGravar> le(const ListView *lista);

} // namespace ListaDocumentos

// The photo of an editor: what is shown, and what the save is to write.
class FotoEditor {
public:
    // `ajusta` fits the shown picture to the editor's page.
    FotoEditor(QLabel *imagem, std::function<void()> ajusta);
    // The stored photo shown (nothing for bytes that are no picture); nothing to write.
    void mostra(const QByteArray &guardada);
    // "&Adicionar Imagem": a file chosen over `dono`; cancelled: nothing changes; a file that
    // cannot be read as a picture is told and the shown picture stays.
    void escolhe(QWidget *dono);
    // "&Limpar": the picture removed; the save clears the stored one.
    void limpa();
    // nullopt: the stored photo stays; else the bytes to store (a cleared photo's placeholder).
    const std::optional<QByteArray> &aGravar() const { return m_aGravar; }

private:
    QLabel *m_imagem;
    std::function<void()> m_ajusta;
    std::optional<QByteArray> m_aGravar;
};
