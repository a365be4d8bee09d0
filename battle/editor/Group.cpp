/*
 * Writes a group as an XML block holding its settings and then one line per ship, each ship giving
 * its own position and angles as attributes and its escaped ID as the text.
 */
#include "battle/editor/Group.h"

#include "battle/editor/LevelXml.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"

namespace vor::LevelEditor {

std::string Group::ToXML() const {
    VOR_HOOK(&Group::ToXML, this);
    std::string text;
    LevelXml xml(text);
    // The flag is written as 1 or 0 here, not as the True or False that LevelXml::Bool gives.
    xml.Tabs(2).Raw("<Group IsNeutral=\"").Int(IsNeutral ? 1 : 0).Raw("\">").Line();
    xml.Element(3, "GroupName", GroupName)
        .Number(3, "playingTime", _Time)
        .Number(3, "overNumber", OverNumber)
        .Number(3, "DesignatedShip", DesignatedShip);
    xml.Tabs(3).Raw("<DesignatedSpace").Position(DesignatedSpace).Raw(">").Float(DesignatedRadius);
    xml.Raw("</DesignatedSpace>").Line();
    for (const Ship* ship : GetComponentsInChildren<Ship>(true)) {
        // The writer holds a reference to this same string, so text appended directly lands after
        // what it has already written.
        text += ship->ToXML();
    }
    xml.Tabs(2).Raw("</Group>").Line();
    return text;
}

std::string Ship::ToXML() const {
    VOR_HOOK(&Ship::ToXML, this);
    std::string text;
    LevelXml xml(text);
    const engine::Transform* t = transform();
    xml.Tabs(3).Raw("<Ship").Position(t->position()).Rotation(t->eulerAngles()).Raw(">").Text(ShipID);
    xml.Raw("</Ship>").Line();
    return text;
}

} // namespace vor::LevelEditor
