#pragma once
// The message service on screen: QMessageBox, and the option picker window WAlert1. Whoever
// runs a QApplication with windows installs it (Msg::install); tests install a recorder.
#include "core/Messages.h"

namespace Msg {

class QtService : public Service {
public:
    Answer box(const QString &text, Buttons buttons, Icon icon, const QString &title) override;
    int alert(const QString &title, const QStringList &options) override;
};

} // namespace Msg
