#pragma once
// The battle screen's panels in their least form keep the presenter's calls as text lines,
// "Operation(arg,arg)", in order; each panel's own issue replaces the recording with the panel.
// Calls made every frame are counted instead, so the frame stays free of allocations.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class Core;

class PanelRecord {
public:
    const std::vector<std::string>& calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }
    // How often the operation was called (a name without arguments matches every form).
    int CountOf(std::string_view operation) const;

    static std::string ArgText(bool v) { return v ? "true" : "false"; }
    static std::string ArgText(std::string_view v) { return std::string(v); }
    static std::string ArgText(const std::string& v) { return v; }
    static std::string ArgText(const char* v) { return v != nullptr ? v : ""; }
    static std::string ArgText(float v);
    static std::string ArgText(const Core* core);
    static std::string ArgText(const engine::GameObject* go);
    static std::string ArgText(const engine::Camera* cam) { return cam != nullptr ? "camera" : "null"; }
    static std::string ArgText(engine::Vector3 v);
    static std::string ArgText(const std::vector<std::string>& lines);
    template <class T>
    requires(std::is_integral_v<T> || std::is_enum_v<T>) static std::string ArgText(T v) {
        return std::to_string(static_cast<std::int64_t>(v));
    }

protected:
    template <class... A> void Note(std::string_view operation, const A&... args) {
        std::string line(operation);
        line += '(';
        bool first = true;
        ((line += (first ? "" : ","), line += ArgText(args), first = false), ...);
        line += ')';
        m_calls.push_back(std::move(line));
    }

private:
    std::vector<std::string> m_calls;
};

} // namespace vor
