#pragma once
// The damage statistics window: every ship of both sides with its total damage, a name, a
// number and a bar scaled to the battle's highest total; friends on the left, enemies on
// the right. Rebuilt from scratch each time it is switched on, over the following frames.

#include <cstdint>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/ui/UITable.h"
#include "ui/scene/SceneHelpers.h"

namespace vor {

class SpaceshipData;

class DamageCountViewPresenter final : public UIPlugins::ViewPresenter {
public:
    // The back control: a click sound, then the window leaves the window stack.
    void onBackClick();

    engine::Ref<ui::UIGrid> uiPlayerGrid;
    engine::Ref<ui::UIGrid> uiEnemyGrid;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    enum class Load { Idle, FirstFrame, Layout, Rows, LastFrame };
    void AddRow(engine::GameObject* templ, ui::UIGrid* grid, const SpaceshipData& ship, std::int32_t max,
                bool friendly);
    void BuildRows();
    engine::Ref<engine::GameObject> m_playerTemplate;
    engine::Ref<engine::GameObject> m_enemyTemplate;
    Load m_load = Load::Idle;
};

} // namespace vor
