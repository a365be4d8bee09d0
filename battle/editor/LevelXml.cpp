/*
 * Appends XML pieces to a string owned by the caller. Each method returns the writer itself, so
 * calls chain and the text appears in the order of the calls. Only Text escapes; tag and attribute
 * names go through Raw and must already be valid XML. Since only a reference is held, the string
 * must outlive the writer, and the caller may append to it between calls.
 */
#include "battle/editor/LevelXml.h"

#include "core/util/InvariantFormat.h"
#include "platform/hook/Hook.h"

namespace vor::LevelEditor {

LevelXml& LevelXml::Text(std::string_view text) {
    VOR_HOOK(&LevelXml::Text, this, text);
    // Each input character is looked at once, so the ampersand of an escape just added is not
    // escaped again: a<b&c becomes a&lt;b&amp;c. A single quote passes unchanged, which suits
    // attributes written in double quotes.
    for (char c : text) {
        switch (c) {
        case '&':
            m_out += "&amp;";
            break;
        case '<':
            m_out += "&lt;";
            break;
        case '>':
            m_out += "&gt;";
            break;
        case '"':
            m_out += "&quot;";
            break;
        default:
            m_out += c;
        }
    }
    return *this;
}

LevelXml& LevelXml::Int(std::int64_t value) {
    VOR_HOOK(&LevelXml::Int, this, value);
    return Raw(std::to_string(value));
}

LevelXml& LevelXml::Float(float value) {
    VOR_HOOK(&LevelXml::Float, this, value);
    InvariantFormat::AppendFloat(m_out, value);
    return *this;
}

LevelXml& LevelXml::Open(int count, std::string_view name) {
    VOR_HOOK(&LevelXml::Open, this, count, name);
    return Tabs(count).Raw("<").Raw(name).Raw(">");
}

// The line feed belongs to the closing tag, so Element, Number and Flag each end their line:
// Number(2, "Cost", 5) gives two tabs, <Cost>5</Cost> and a line feed.
LevelXml& LevelXml::Close(std::string_view name) {
    VOR_HOOK(&LevelXml::Close, this, name);
    return Raw("</").Raw(name).Raw(">").Line();
}

LevelXml& LevelXml::Element(int count, std::string_view name, std::string_view value) {
    VOR_HOOK(&LevelXml::Element, this, count, name, value);
    return Open(count, name).Text(value).Close(name);
}

LevelXml& LevelXml::Number(int count, std::string_view name, std::int64_t value) {
    VOR_HOOK(&LevelXml::Number, this, count, name, value);
    return Open(count, name).Int(value).Close(name);
}

LevelXml& LevelXml::Flag(int count, std::string_view name, bool value) {
    VOR_HOOK(&LevelXml::Flag, this, count, name, value);
    return Open(count, name).Bool(value).Close(name);
}

LevelXml& LevelXml::Attribute(std::string_view name, std::string_view value) {
    // The cast tells the hook which of the two Attribute overloads is meant.
    VOR_HOOK_AS(LevelXml & (LevelXml::*)(std::string_view, std::string_view), &LevelXml::Attribute, this, name, value);
    return Raw(" ").Raw(name).Raw("=\"").Text(value).Raw("\"");
}

LevelXml& LevelXml::Attribute(std::string_view name, float value) {
    VOR_HOOK_AS(LevelXml & (LevelXml::*)(std::string_view, float), &LevelXml::Attribute, this, name, value);
    return Raw(" ").Raw(name).Raw("=\"").Float(value).Raw("\"");
}

// Each attribute starts with its own blank, so this can directly follow an opening such as <Point
// without a space in between.
LevelXml& LevelXml::Position(engine::Vector3 v) {
    VOR_HOOK(&LevelXml::Position, this, v);
    return Attribute("positionX", v.x).Attribute("positionY", v.y).Attribute("positionZ", v.z);
}

LevelXml& LevelXml::Rotation(engine::Vector3 v) {
    VOR_HOOK(&LevelXml::Rotation, this, v);
    return Attribute("RoteX", v.x).Attribute("RoteY", v.y).Attribute("RoteZ", v.z);
}

} // namespace vor::LevelEditor
