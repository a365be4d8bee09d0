/*
 * Writes skill spots as XML lines and wraps them in either a template block or an obstacle block.
 * Both sets share one helper that gathers the spots below them, inactive ones included, and each
 * spot writes its own line from its settings and transform.
 */
#include "battle/editor/SK.h"

#include "battle/editor/LevelXml.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"

namespace vor::LevelEditor {
namespace {

// "x,y,z", each truncated toward zero.
void WholeTriple(LevelXml& xml, engine::Vector3 v) {
    // For example, (12.9, -3.7, 0.5) gives 12,-3,0.
    xml.Int(static_cast<std::int32_t>(v.x)).Raw(",").Int(static_cast<std::int32_t>(v.y)).Raw(",");
    xml.Int(static_cast<std::int32_t>(v.z));
}

// Appends to the caller's string, which the caller's writer also fills, so it must run between the
// opening and closing tags.
void Spots(const engine::Component& set, std::string& text) {
    for (const SK* spot : set.GetComponentsInChildren<SK>(true)) {
        text += spot->ToXML();
    }
}

} // namespace

std::string SK::ToXML() const {
    VOR_HOOK(&SK::ToXML, this);
    std::string text;
    LevelXml xml(text);
    const engine::Transform* t = transform();
    xml.Tabs(3).Raw("<Skill \t");
    xml.Raw("IsRandom=\"").Bool(isRandom).Raw("\" ");
    xml.Raw("PlayingTime=\"").Int(PlayingTime).Raw("\" ");
    xml.Raw("Interval=\"").Int(Interval).Raw("\" ");
    xml.Raw("Position=\"");
    WholeTriple(xml, t->position());
    // Closes the quote opened before the position triple and opens the one for the rotation.
    xml.Raw("\" Rotation=\"");
    WholeTriple(xml, t->eulerAngles());
    xml.Raw("\" ");
    xml.Raw("RandomXZ=\"").Int(RandomXZ).Raw("\" ");
    xml.Raw("RandomAngleY=\"").Int(RandomAngleY).Raw("\" ");
    // The chance keeps its fraction, while the other numbers on the line are whole.
    xml.Raw("Probability=\"").Float(Probability).Raw("\" ");
    xml.Raw(">").Text(SkillID).Raw("</Skill>").Line();
    return text;
}

std::string Template::ToXML() const {
    VOR_HOOK(&Template::ToXML, this);
    std::string text;
    LevelXml xml(text);
    xml.Tabs(1).Raw("<Template ID=\"").Int(templateID).Raw("\" >").Line();
    Spots(*this, text);
    xml.Tabs(1).Raw("</Template>");
    return text;
}

std::string Obstacle::ToXML() const {
    VOR_HOOK(&Obstacle::ToXML, this);
    std::string text;
    LevelXml xml(text);
    xml.Tabs(2).Raw("<Obstacle> ").Line();
    Spots(*this, text);
    xml.Tabs(2).Raw("</Obstacle>").Line();
    return text;
}

} // namespace vor::LevelEditor
