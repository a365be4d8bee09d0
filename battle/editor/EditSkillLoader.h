#pragma once
// The bench's stand-ins for the battle's effect resources: the skill loader hands out copies
// of the bench's effect objects by name, the buff loader copies of a list of objects.

#include <string_view>
#include <vector>

#include "battle/editor/EditSkillManager.h"
#include "battle/units/effects/BuffLoader.h"
#include "battle/units/skills/SkillLoader.h"

namespace vor::SkillEditor {

class EditSkillLoader : public SkillLoader {
public:
    explicit EditSkillLoader(EditSkillManager* editMgr) : m_editMgr(editMgr) {}
    using SkillLoader::LoadObject;

    // An active copy of the bench's effect object of that exact name (the air explosion's
    // name gives a copy of the destroy effect); none for other names.
    engine::GameObject* LoadObject(std::string_view name) override;
    // Destroys the object after `duration` seconds.
    void UnloadObject(std::string_view name, engine::GameObject* obj, float duration) override;
    // The first trail's time, the first particle system's duration (inactive children too) and
    // the length of every clip of the first animator with a controller.
    float GetObjectDuration(engine::GameObject* obj) override;

    engine::Ref<EditSkillManager> m_editMgr;
};

class EditBuffLoader : public BuffLoader {
public:
    explicit EditBuffLoader(std::vector<engine::Ref<engine::GameObject>> listObjects)
        : m_listObjects(std::move(listObjects)) {}

    // A copy of the first listed object named `name`, active, at `position` facing `forward`.
    engine::GameObject* LoadObject(std::string_view name, engine::Vector3 position, engine::Vector3 forward) override;
    void UnLoadObject(std::string_view name, engine::GameObject* obj, float duration) override;

    std::vector<engine::Ref<engine::GameObject>> m_listObjects;
};

} // namespace vor::SkillEditor
