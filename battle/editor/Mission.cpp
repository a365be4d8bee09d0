/*
 * Finds or creates the mission of a level and writes it as a single tag whose attributes depend on
 * the mission's Id.
 */
#include "battle/editor/Mission.h"

#include "battle/editor/LevelXml.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor::LevelEditor {

Mission* Mission::GetOrAdd(engine::Component* component) {
    VOR_HOOK(&Mission::GetOrAdd, component);
    VOR_FAIL_NULL_V(component, nullptr);
    // Inactive children are searched too, so a switched-off mission is reused instead of getting a
    // second one beside it.
    if (Mission* found = component->GetComponentInChildren<Mission>(true)) {
        return found;
    }
    return component->gameObject()->AddComponent<Mission>();
}

std::optional<std::string> Mission::ToXML() const {
    VOR_HOOK(&Mission::ToXML, this);
    const engine::GameObject* ship = ShipId.get();
    const engine::Transform* place = Localtion.get();
    // Ids below 3 need nothing more, 3 and 4 need a ship, and 5 and above need both ship and
    // place. The same limits guard the writing below, so neither pointer is used while null.
    VOR_FAIL_COND_V(Id >= 3 && ship == nullptr, std::nullopt, "没有选择战舰");
    VOR_FAIL_COND_V(Id >= 5 && place == nullptr, std::nullopt, "没有选择位置");
    std::string text;
    LevelXml xml(text);
    xml.Tabs(2).Raw("<Mission Id=\"").Int(Id).Raw("\" ");
    if (Id >= 3) {
        xml.Raw("ShipId=\"").Text(ship->name()).Raw("\" ");
    }
    if (Id >= 5) {
        const engine::Vector3 p = place->position();
        xml.Raw("Location=\"").Float(p.x).Raw(",").Float(p.y).Raw(",").Float(p.z).Raw("\" ");
    }
    xml.Raw("/>").Line();
    return text;
}

} // namespace vor::LevelEditor
