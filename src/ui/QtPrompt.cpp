/*
 * Asks for a text in a modal dialog over the active window; an empty optional means it was
 * cancelled, an empty string that it was accepted without text.
 */
#include "ui/QtPrompt.h"

#include "core/Messages.h"

#include <QApplication>
#include <QInputDialog>

namespace Msg {

std::optional<QString> QtPrompt::input(const QString &question, const QString &title, const QString &proposed)
{
    QInputDialog dlg(QApplication::activeWindow());
    dlg.setWindowTitle(titleOr(title));
    dlg.setLabelText(question);
    dlg.setTextValue(proposed);
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Cancelar"));
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return dlg.textValue();
}

} // namespace Msg
