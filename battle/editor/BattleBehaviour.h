#pragma once
// Keeps an editor battle record and its marker objects in the scene in step: onInit puts the
// markers where the record says, onUpdate copies where they were moved back into it.

#include <memory>
#include <vector>

#include "battle/editor/Battle.h"
#include "platform/engine/core/Component.h"

namespace vor::LevelEditor {

class BattleBehaviour : public engine::MonoBehaviour {
public:
    void onInit();
    void onUpdate();

    std::shared_ptr<Battle> battle; // none until the editor sets one
    bool isEditor = false;
    std::vector<BattleGroup> battleGroups;
    engine::Ref<engine::GameObject> playerObject;
    engine::Ref<engine::GameObject> rivalryPoint;
    engine::Ref<engine::GameObject> cameraPoint;
    engine::Ref<engine::GameObject> cameraTargetPoint;
    engine::Ref<engine::GameObject> cameraPath;
    engine::Ref<engine::GameObject> groupObject;
};

} // namespace vor::LevelEditor
