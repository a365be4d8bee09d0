#pragma once
// What the login flow shows through the notice centre; each call is a no-op while no notice
// centre exists (a headless run without the default windows, or a test). Static members, so
// that tests watch them through their hook slots.

#include <functional>
#include <string>
#include <string_view>

namespace vor::Login {

class LoginUi {
public:
    using Action = std::function<void()>;
    // The UI toolkit's localisation lookup (the Chinese text is the key).
    static std::string L(std::string_view key);
    static void Hint(std::string_view text);                    // MessageManager.CommonHint
    static void SpecialHint(std::string_view text, float time); // MessageManager.SpecailHint
    static void Warning(std::string_view text);                 // MessageManager.ShowWarning
    // MessageManager.ShowMessageBox with one button, and with two.
    static void Box(std::string_view text, std::string_view ok, Action onOk);
    static void Confirm(std::string_view text, std::string_view ok, Action onOk, std::string_view cancel,
                        Action onCancel);
    static void Box2(std::string_view text, std::string_view ok, Action onOk, std::string_view cancel,
                     Action onCancel);
    static void CloseBox2();
    static void RealName(std::string_view text, std::string_view ok, Action onOk, std::string_view title);
    static void AntiAddiction(std::string_view text, std::string_view ok, Action onOk, std::string_view title,
                              bool isOKType);
    static void CloseAntiAddiction();
    static void NetworkBlock(float seconds); // MessageManager.ShowNetworkBlock
    static void CloseNetworkBlock();
};

} // namespace vor::Login
