#pragma once
// Kessum.Logo.LogoManager: starts the logo scene and relays its end; offered to other code.

#include <functional>

namespace vor::Kessum::Logo {

class LogoManager {
public:
    static inline std::function<void()> LogoPlayOver;
    static inline bool IsOver = false;

    static void StartLogo();
    static void NotifyLogoPlayOver();
};

} // namespace vor::Kessum::Logo
