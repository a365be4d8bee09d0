#pragma once
// What core uses of the layers above it: the shell's setting for enciphered content
// (Manager.SettingManager.Encry) and the notice centre's information message
// and warning messages (MessageManager.ShowInfo, ShowWarning). Core must not link those layers, so the shell installs them here at
// start-up; until it does, the setting reads as on (its default) and messages go nowhere, as
// when the notice centre does not exist yet.

#include <functional>
#include <string_view>

namespace vor {

class AppServices {
public:
    static void SetEncryQuery(std::function<bool()> query);
    static bool Encry();
    static void SetShowInfo(std::function<void(std::string_view)> show);
    static void ShowInfo(std::string_view text);
    // The notice centre's warning message (MessageManager.ShowWarning).
    static void SetShowWarning(std::function<void(std::string_view)> show);
    static void ShowWarning(std::string_view text);
};

} // namespace vor
