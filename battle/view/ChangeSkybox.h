#pragma once
// Switches the sky of its object's skybox component among a list of materials; scripts call
// ChangeByIndex and read or replace m_materials.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Skybox.h"

namespace vor {

class ChangeSkybox : public engine::MonoBehaviour {
public:
    // None when the asset carries no list.
    std::optional<std::vector<engine::Ref<engine::Material>>> m_materials;
    engine::Ref<engine::Skybox> skyboxComp;

    // An index outside the list, or a material that is gone, changes nothing.
    void ChangeByIndex(std::int64_t index);

protected:
    void Start() override;
};

} // namespace vor
