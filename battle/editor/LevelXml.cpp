#include "battle/editor/LevelXml.h"

#include "core/util/InvariantFormat.h"

namespace vor::LevelEditor {

LevelXml& LevelXml::Text(std::string_view text) {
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
    return Raw(std::to_string(value));
}

LevelXml& LevelXml::Float(float value) {
    InvariantFormat::AppendFloat(m_out, value);
    return *this;
}

LevelXml& LevelXml::Open(int count, std::string_view name) {
    return Tabs(count).Raw("<").Raw(name).Raw(">");
}

LevelXml& LevelXml::Close(std::string_view name) {
    return Raw("</").Raw(name).Raw(">").Line();
}

LevelXml& LevelXml::Element(int count, std::string_view name, std::string_view value) {
    return Open(count, name).Text(value).Close(name);
}

LevelXml& LevelXml::Number(int count, std::string_view name, std::int64_t value) {
    return Open(count, name).Int(value).Close(name);
}

LevelXml& LevelXml::Flag(int count, std::string_view name, bool value) {
    return Open(count, name).Bool(value).Close(name);
}

LevelXml& LevelXml::Attribute(std::string_view name, std::string_view value) {
    return Raw(" ").Raw(name).Raw("=\"").Text(value).Raw("\"");
}

LevelXml& LevelXml::Attribute(std::string_view name, float value) {
    return Raw(" ").Raw(name).Raw("=\"").Float(value).Raw("\"");
}

LevelXml& LevelXml::Position(engine::Vector3 v) {
    return Attribute("positionX", v.x).Attribute("positionY", v.y).Attribute("positionZ", v.z);
}

LevelXml& LevelXml::Rotation(engine::Vector3 v) {
    return Attribute("RoteX", v.x).Attribute("RoteY", v.y).Attribute("RoteZ", v.z);
}

} // namespace vor::LevelEditor
