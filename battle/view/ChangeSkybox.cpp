/*
 * Looks up the skybox component at start and swaps its material by list index.
 */
#include "battle/view/ChangeSkybox.h"

#include "platform/hook/Hook.h"

namespace vor {

void ChangeSkybox::Start() {
    VOR_HOOK(&ChangeSkybox::Start, this);
    skyboxComp = GetComponent<engine::Skybox>();
}

void ChangeSkybox::ChangeByIndex(std::int64_t index) {
    VOR_HOOK(&ChangeSkybox::ChangeByIndex, this, index);
    // Looks again when the reference is empty, as it is if a script calls before Start has run.
    if (!skyboxComp) {
        skyboxComp = GetComponent<engine::Skybox>();
    }
    engine::Skybox* sky = skyboxComp.get();
    if (sky == nullptr || !m_materials || index < 0 || index >= static_cast<std::int64_t>(m_materials->size())) {
        return;
    }
    if (engine::Material* m = (*m_materials)[static_cast<std::size_t>(index)].get()) {
        sky->SetMaterial(m);
    }
}

} // namespace vor
