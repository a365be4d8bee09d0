/*
 * Searches the recorded call lines and turns arguments into their text. Note joins the ArgText
 * results into a line, so a change of format here also changes what CountOf must be asked for.
 */
#include "battle/hud/widgets/PanelRecord.h"

#include <cstdio>

#include "battle/units/ships/Core.h"
#include "platform/hook/Hook.h"

namespace vor {

int PanelRecord::CountOf(std::string_view operation) const {
    VOR_HOOK(&PanelRecord::CountOf, this, operation);
    int n = 0;
    const bool bare = operation.find('(') == std::string_view::npos;
    for (const std::string& call : m_calls) {
        const std::string_view c(call);
        // After SetActiveSelf(true) and SetActiveSelf(false), the bare name gives 2 and
        // "SetActiveSelf(true)" gives 1. Names must match whole, not by prefix.
        if (bare ? c.substr(0, c.find('(')) == operation : c == operation) {
            ++n;
        }
    }
    return n;
}

std::string PanelRecord::ArgText(float v) {
    // The function type picks one overload, as the name alone would be ambiguous.
    VOR_HOOK_AS(std::string(*)(float), &PanelRecord::ArgText, v);
    char buf[32];
    // Six significant digits: 0.5 stays "0.5", 1234567 becomes "1.23457e+06".
    std::snprintf(buf, sizeof(buf), "%g", static_cast<double>(v));
    return buf;
}

std::string PanelRecord::ArgText(const Core* core) {
    VOR_HOOK_AS(std::string(*)(const Core*), &PanelRecord::ArgText, core);
    return core != nullptr ? "ship" + std::to_string(core->Index()) : "null";
}

std::string PanelRecord::ArgText(const engine::GameObject* go) {
    VOR_HOOK_AS(std::string(*)(const engine::GameObject*), &PanelRecord::ArgText, go);
    return go != nullptr ? go->name() : "null";
}

std::string PanelRecord::ArgText(engine::Vector3 v) {
    VOR_HOOK_AS(std::string(*)(engine::Vector3), &PanelRecord::ArgText, v);
    // Spaces part the components because commas already part the arguments.
    return "(" + ArgText(v.x) + " " + ArgText(v.y) + " " + ArgText(v.z) + ")";
}

std::string PanelRecord::ArgText(const std::vector<std::string>& lines) {
    VOR_HOOK_AS(std::string(*)(const std::vector<std::string>&), &PanelRecord::ArgText, lines);
    std::string out = "[";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += (i == 0 ? "" : "|") + lines[i];
    }
    return out + "]";
}

} // namespace vor
