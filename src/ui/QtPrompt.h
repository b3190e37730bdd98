#pragma once
// The message service's text prompt on Qt: an input dialog over the active window.
#include "core/Prompt.h"

namespace Msg {

class QtPrompt : public Prompt {
public:
    std::optional<QString> input(const QString &question, const QString &title, const QString &proposed) override;
};

} // namespace Msg
