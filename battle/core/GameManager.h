#pragma once
// The battle scene's root: the one object through which ships, skills, effects and the
// battle modes reach battle-wide services. Holds what the units use so far; the army
// lists, phases and routing to the façade join with the scene root.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace vor {

class Core;
class DeviceData;

class GameManager : public engine::MonoBehaviour {
public:
    // The root created last; nullptr once its scene object is gone.
    static GameManager* Instance() { return s_instance.get(); }

    // Shows or hides the aiming hint of a tactic device: nothing for an empty or dead ship
    // or a device that is not one of its tactics; marks the ship while a lock time runs.
    virtual void HintSkill(bool show, Core* core, DeviceData* deviceData);
    // Releases the tactic device of the ship.
    virtual void ReleaseSkill(Core* core, DeviceData* deviceData);
    // Plays the sound the object carries.
    virtual void PlaySound(engine::GameObject* go);

protected:
    void Awake() override;

private:
    static inline engine::Ref<GameManager> s_instance;
};

} // namespace vor
