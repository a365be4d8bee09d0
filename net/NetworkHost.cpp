/*
 * Gives the network layer access to Lua and to the services of upper layers without depending on
 * them directly. The upper layers install a Lua caller and fill the service structs; each call
 * here forwards to them or falls back to a neutral answer when nothing is installed. It also
 * builds texts from patterns with numbered placeholders, bounded by a configured length.
 */
#include "net/NetworkHost.h"

#include <atomic>

#include "net/NetSettings.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/Localization.h"

#include <algorithm>
#include <string>

namespace vor::Network {

namespace {
ILuaCaller* g_luaCaller = nullptr;
std::atomic<bool> g_isGaming{false};
// Built on first use, so it is ready even when another static initializer asks for it.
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
    VOR_HOOK(&NetworkHost::Login);
    return LoginStore();
}

HostServices& NetworkHost::Host() {
    VOR_HOOK(&NetworkHost::Host);
    return HostStore();
}

void NetworkHost::Reset() {
    VOR_HOOK(&NetworkHost::Reset);
    g_luaCaller = nullptr;
    // Assigns fresh values into the same objects, so references handed out earlier by Login() and
    // Host() stay valid and see the empty services.
    LoginStore() = LoginServices{};
    HostStore() = HostServices{};
}

lua::Results NetworkHost::CallObjectMethod(std::string_view module, std::string_view function,
                                           std::initializer_list<lua::Value> args) {
    VOR_HOOK(&NetworkHost::CallObjectMethod, module, function, args);
    if (g_luaCaller == nullptr) {
        lua::Results none;
        // No caller installed is reported as success without values, the same answer
        // LuaStateCaller gives for a closed state.
        none.ok = true;
        return none;
    }
    return g_luaCaller->TryCallObjectMethod(module, function, std::span<const lua::Value>(args.begin(), args.size()));
}

void NetworkHost::ReadObjectTable(std::string_view module, std::string_view function,
                                  std::initializer_list<lua::Value> args, lua::StackReader read) {
    VOR_HOOK(&NetworkHost::ReadObjectTable, module, function, args, read);
    if (g_luaCaller != nullptr) {
        // The span points into the temporary array behind the initializer list, which lives only
        // until the call ends, so a Lua caller must not keep it.
        g_luaCaller->ReadObjectTable(module, function, std::span<const lua::Value>(args.begin(), args.size()), read);
    }
}

lua::Value NetworkHost::WrapObject(engine::GameObject* go) {
    VOR_HOOK(&NetworkHost::WrapObject, go);
    return g_luaCaller != nullptr && go != nullptr ? g_luaCaller->WrapObject(go) : lua::Value();
}

lua::Value NetworkHost::WrapWith(const std::function<lua::Value(lua::State&)>& make) {
    VOR_HOOK(&NetworkHost::WrapWith, make);
    return g_luaCaller != nullptr && make ? g_luaCaller->WrapWith(make) : lua::Value();
}

bool NetworkHost::IsGaming() {
    VOR_HOOK(&NetworkHost::IsGaming);
    return g_isGaming.load(std::memory_order_acquire);
}

void NetworkHost::SetIsGaming(bool value) {
    VOR_HOOK(&NetworkHost::SetIsGaming, value);
    g_isGaming.store(value, std::memory_order_release);
}

bool NetworkHost::CallMethod(std::string_view module, std::string_view function,
                             std::initializer_list<lua::Value> args) {
    VOR_HOOK(&NetworkHost::CallMethod, module, function, args);
    // True without a caller, so false means that an installed caller reported a failure.
    return g_luaCaller == nullptr ||
           g_luaCaller->TryCallMethod(module, function, std::span<const lua::Value>(args.begin(), args.size()));
}

bool NetworkHost::IsInLogin() {
    VOR_HOOK(&NetworkHost::IsInLogin);
    return HostStore().IsInLogin ? HostStore().IsInLogin() : false;
}

int32_t NetworkHost::GetBattleState() {
    VOR_HOOK(&NetworkHost::GetBattleState);
    // -1 stands for no battle state source being installed.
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

namespace {

// The longest prefix of `text` of at most `limit` bytes that ends on a UTF-8 character boundary.
std::size_t Utf8Prefix(std::string_view text, std::size_t limit) {
    // Past this test limit < text.size(), so text[n] below is in range. For the bytes 61 C3 A9 and
    // limit 2, text[2] is a continuation byte, so n drops to 1 and the split character is left out
    // whole.
    if (text.size() <= limit) {
        return text.size();
    }
    std::size_t n = limit;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) {
        --n; // text[n] continues a character that started before the cut
    }
    return n;
}

} // namespace

// Replaces {0}, {1} and so on by the items: "{1}/{0}" with "a" and "b" gives "b/a". The pattern is
// scanned once and the output never again, so braces inside an item stay literal. `complete` may
// be null; otherwise it becomes false when a placeholder names an item that does not exist.
std::string FormatPositional(std::string_view pattern, std::span<const std::string> items, bool* complete) {
    // Server text fills both the pattern and the items: the output is bounded, and nothing is
    // appended once the bound is reached.
    const std::size_t cap = NetSettings::maxTextLength();
    std::string out;
    out.reserve(std::min(pattern.size(), cap));
    bool all = true;
    bool cut = false;
    auto append = [&](std::string_view part) {
        // Cannot wrap below zero, because no append lets `out` grow beyond `cap`.
        const std::size_t room = cap - out.size();
        if (part.size() > room) {
            const std::size_t keep = Utf8Prefix(part, room);
            out.append(part.substr(0, keep));
            // Ends the main loop, so a shorter later part cannot slip in behind the cut.
            cut = true;
            return false;
        }
        out.append(part);
        return true;
    };
    std::size_t i = 0;
    while (i < pattern.size() && !cut) {
        const char c = pattern[i];
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            append(std::string_view(&c, 1)); // "{{" and "}}" are a literal brace
            i += 2;
            continue;
        }
        if (c == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            bool digits = false;
            // Takes at most six digits, which keeps the index from overflowing. In "{1234567}" the
            // scan stops at the 7, finds no closing brace there, and the text is copied as it
            // stands.
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && j - i <= 6) {
                index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
                digits = true;
                ++j;
            }
            if (digits && j < pattern.size() && pattern[j] == '}') {
                if (index < items.size()) {
                    append(items[index]);
                } else {
                    all = false;
                    // The placeholder stays visible: "{5}" with two items is copied as "{5}".
                    append(pattern.substr(i, j - i + 1));
                }
                i = j + 1;
                continue;
            }
        }
        // a run of plain text up to the next brace
        const std::size_t next = pattern.find_first_of("{}", i + 1);
        const std::size_t stop = next == std::string_view::npos ? pattern.size() : next;
        append(pattern.substr(i, stop - i));
        i = stop;
    }
    if (cut) {
        // Logged once per call, after the loop, however many parts were left out.
        log::ErrorAt("NetworkHost.FormatPositional", "text longer than " + std::to_string(cap) + " bytes cut");
    }
    if (complete != nullptr) {
        *complete = all;
    }
    return out;
}

} // namespace vor::Network
