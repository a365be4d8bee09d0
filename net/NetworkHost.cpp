#include "net/NetworkHost.h"

#include <atomic>

#include "platform/hook/Hook.h"
#include "platform/ui/Localization.h"

namespace vor::Network {

namespace {
ILuaCaller* g_luaCaller = nullptr;
std::atomic<bool> g_isGaming{false};
LoginServices& LoginStore() {
    static LoginServices services;
    return services;
}
HostServices& HostStore() {
    static HostServices services;
    return services;
}
} // namespace

ILuaCaller* NetworkHost::LuaCaller() {
    return g_luaCaller;
}

void NetworkHost::SetLuaCaller(ILuaCaller* caller) {
    VOR_HOOK(&NetworkHost::SetLuaCaller, caller);
    g_luaCaller = caller;
}

LoginServices& NetworkHost::Login() {
    return LoginStore();
}

HostServices& NetworkHost::Host() {
    return HostStore();
}

void NetworkHost::Reset() {
    VOR_HOOK(&NetworkHost::Reset);
    g_luaCaller = nullptr;
    LoginStore() = LoginServices{};
    HostStore() = HostServices{};
}

std::vector<lua::Value> NetworkHost::CallObjectMethod(std::string_view module, std::string_view function,
                                                      std::initializer_list<lua::Value> args) {
    VOR_HOOK(&NetworkHost::CallObjectMethod, module, function, args);
    if (g_luaCaller == nullptr) {
        return {};
    }
    return g_luaCaller->CallObjectMethod(module, function, std::span<const lua::Value>(args.begin(), args.size()));
}

bool NetworkHost::IsGaming() {
    return g_isGaming.load(std::memory_order_acquire);
}

void NetworkHost::SetIsGaming(bool value) {
    g_isGaming.store(value, std::memory_order_release);
}

void NetworkHost::CallMethod(std::string_view module, std::string_view function,
                             std::initializer_list<lua::Value> args) {
    VOR_HOOK(&NetworkHost::CallMethod, module, function, args);
    if (g_luaCaller != nullptr) {
        g_luaCaller->CallMethod(module, function, std::span<const lua::Value>(args.begin(), args.size()));
    }
}

bool NetworkHost::IsInLogin() {
    VOR_HOOK(&NetworkHost::IsInLogin);
    return HostStore().IsInLogin ? HostStore().IsInLogin() : false;
}

int32_t NetworkHost::GetBattleState() {
    VOR_HOOK(&NetworkHost::GetBattleState);
    return HostStore().GetBattleState ? HostStore().GetBattleState() : -1;
}

std::string NetworkHost::Localize(std::string_view key) {
    VOR_HOOK(&NetworkHost::Localize, key);
    return HostStore().Localize ? HostStore().Localize(key) : ui::Localization::Get(key);
}

bool NetworkHost::HasMessageManager() {
    VOR_HOOK(&NetworkHost::HasMessageManager);
    return HostStore().HasMessageManager && HostStore().HasMessageManager();
}

std::string FormatPositional(std::string_view pattern, std::span<const std::string> items, bool* complete) {
    std::string out;
    out.reserve(pattern.size());
    bool all = true;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            bool digits = false;
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && j - i <= 6) {
                index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
                digits = true;
                ++j;
            }
            if (digits && j < pattern.size() && pattern[j] == '}') {
                if (index < items.size()) {
                    out += items[index];
                } else {
                    all = false;
                    out.append(pattern.substr(i, j - i + 1));
                }
                i = j + 1;
                continue;
            }
        }
        out += c;
        ++i;
    }
    if (complete != nullptr) {
        *complete = all;
    }
    return out;
}

} // namespace vor::Network
