#pragma once
// WindowManager: opens the confirmation panel "SureContinuePanel" on the window stack. The
// panel is filled when the stack has shown it; a second call before that replaces the pending
// filling.

#include <functional>
#include <string>
#include <string_view>

#include "platform/lua/Value.h"

namespace vor {

class WindowManager {
public:
    static void OpenSureContinuePanel(std::string_view desc, std::string_view okText, std::function<void()> okCallback,
                                      std::string_view noText, std::function<void()> noCallback);
    static void OpenSureContinuePanel(std::string_view desc, std::string_view okText, lua::Function okCallback,
                                      std::string_view noText, lua::Function noCallback);
};

} // namespace vor
