#pragma once
// The message service on screen: QMessageBox for notices and errors, the option picker window
// WAlert1, the choice box frmMsgBox and the delete confirmation WEliminar. A box closed without a
// button (close box, Alt+F4, Esc) answers its non-destructive button: Cancel where it has one,
// otherwise No. Whoever
// runs a QApplication with windows installs it (Msg::install); tests install a recorder.
#include "core/Messages.h"

namespace Msg {

class QtService : public Service {
public:
    Answer box(const QString &text, Buttons buttons, Icon icon, const QString &title) override;
    int alert(const QString &title, const QStringList &options) override;
    // frmMsgBox and WEliminar (ui/frmMsgBox.h).
    int choice(const QString &text, int foco, const QString &caption1, const QString &caption2,
               bool cancelar) override;
    bool confirmDelete(const QString &text, const QString &title) override;
};

} // namespace Msg
