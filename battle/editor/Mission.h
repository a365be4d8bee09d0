#pragma once
// The mission of a level: its kind (`Id`), and for the kinds that need them the ship to
// guard or hunt and the place to reach.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace vor::LevelEditor {

class Mission : public engine::MonoBehaviour {
public:
    // The first mission on the component's object or below it; else a new one on its object.
    static Mission* GetOrAdd(engine::Component* component);

    // One line; none (with one error line) when the kind needs a ship or a place that is not
    // set or no longer exists.
    std::optional<std::string> ToXML() const;

    std::int32_t Id = 1;
    std::string Name;
    engine::Ref<engine::GameObject> ShipId;
    engine::Ref<engine::Transform> Localtion;
};

} // namespace vor::LevelEditor
