#pragma once
// The pieces every level-XML writer shares: tabs, escaped text, quoted attributes and the
// invariant number forms, appended to one text.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/math/Vector.h"

namespace vor::LevelEditor {

class LevelXml {
public:
    explicit LevelXml(std::string& out) : m_out(out) {}

    LevelXml& Tabs(int count) {
        m_out.append(static_cast<std::size_t>(count), '\t');
        return *this;
    }
    LevelXml& Raw(std::string_view text) {
        m_out += text;
        return *this;
    }
    // Text and attribute values: "&", "<", ">" and '"' escaped.
    LevelXml& Text(std::string_view text);
    LevelXml& Int(std::int64_t value);
    LevelXml& Float(float value);
    LevelXml& Bool(bool value) { return Raw(value ? "True" : "False"); }
    LevelXml& Line() { return Raw("\n"); }

    // `count` tabs, <name>value</name> and a line feed.
    LevelXml& Element(int count, std::string_view name, std::string_view value);
    LevelXml& Number(int count, std::string_view name, std::int64_t value);
    LevelXml& Flag(int count, std::string_view name, bool value);

    // ` name="value"`.
    LevelXml& Attribute(std::string_view name, std::string_view value);
    LevelXml& Attribute(std::string_view name, float value);
    // ` positionX="x" positionY="y" positionZ="z"` (or the rotation's RoteX.. names).
    LevelXml& Position(engine::Vector3 v);
    LevelXml& Rotation(engine::Vector3 v);

private:
    LevelXml& Open(int count, std::string_view name);
    LevelXml& Close(std::string_view name);
    std::string& m_out;
};

} // namespace vor::LevelEditor
