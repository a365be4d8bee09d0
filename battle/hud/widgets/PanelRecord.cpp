#include "battle/hud/widgets/PanelRecord.h"

#include <cstdio>

#include "battle/units/ships/Core.h"

namespace vor {

int PanelRecord::CountOf(std::string_view operation) const {
    int n = 0;
    const bool bare = operation.find('(') == std::string_view::npos;
    for (const std::string& call : m_calls) {
        const std::string_view c(call);
        if (bare ? c.substr(0, c.find('(')) == operation : c == operation) {
            ++n;
        }
    }
    return n;
}

std::string PanelRecord::ArgText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%g", static_cast<double>(v));
    return buf;
}

std::string PanelRecord::ArgText(const Core* core) {
    return core != nullptr ? "ship" + std::to_string(core->Index()) : "null";
}

std::string PanelRecord::ArgText(const engine::GameObject* go) {
    return go != nullptr ? go->name() : "null";
}

std::string PanelRecord::ArgText(engine::Vector3 v) {
    return "(" + ArgText(v.x) + " " + ArgText(v.y) + " " + ArgText(v.z) + ")";
}

std::string PanelRecord::ArgText(const std::vector<std::string>& lines) {
    std::string out = "[";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += (i == 0 ? "" : "|") + lines[i];
    }
    return out + "]";
}

} // namespace vor
