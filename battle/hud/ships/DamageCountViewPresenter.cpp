/*
 * Fills two grids, friendly and enemy, with one row per ship showing its name, its total damage
 * and a bar scaled against a shared maximum. Awake finds the grids and sets their row templates
 * aside, OnEnable empties the grids and restarts the load, and Update then advances that load one
 * stage per call. The rows are built in the third Update after enabling, from the fight data held
 * by GameProxy. Awake has to run before OnEnable, because clearing a grid removes whatever is
 * still parented to it, templates included.
 */
#include "battle/hud/ships/DamageCountViewPresenter.h"

#include "battle/core/GameProxy.h"
#include "battle/hud/widgets/ScreenCopy.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/FightData.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/rules/SupportData.h"
#include "battle/rules/WaveData.h"
#include "core/util/HelpTools.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UITable.h"
#include "platform/ui/UIWidget.h"

namespace vor {

namespace {

constexpr std::string_view kFriendGrid = "UI_Game/UI_Friendly/ScrollView/UI_Grid";
constexpr std::string_view kEnemyGrid = "UI_Game/UI_Enemy/ScrollView/UI_Grid";

// The row template leaves its grid (so it is not laid out as a row) and sleeps.
engine::GameObject* TakeTemplate(engine::GameObject* grid) {
    engine::GameObject* templ = hud::At(grid, "UI_ShipDamage");
    if (templ != nullptr) {
        templ->transform()->SetParent(grid->transform()->parent(), false);
        templ->SetActive(false);
    }
    return templ;
}

// Walks from the last child to the first, since detaching a child shifts the indices of those
// after it; a forward loop would skip every second row.
void ClearGrid(ui::UIGrid* grid) {
    if (grid == nullptr) {
        return;
    }
    engine::Transform* t = grid->transform();
    for (int i = t->childCount(); i-- > 0;) {
        engine::GameObject* child = t->GetChild(i)->gameObject();
        child->transform()->SetParent(nullptr, false); // gone from the layout at once
        engine::Object::Destroy(child);
    }
}

} // namespace

void DamageCountViewPresenter::Awake() {
    VOR_HOOK(&DamageCountViewPresenter::Awake, this);
    engine::GameObject* root = gameObject();
    engine::GameObject* friends = hud::At(root, kFriendGrid);
    engine::GameObject* enemies = hud::At(root, kEnemyGrid);
    uiPlayerGrid = friends != nullptr ? friends->GetComponent<ui::UIGrid>() : nullptr;
    uiEnemyGrid = enemies != nullptr ? enemies->GetComponent<ui::UIGrid>() : nullptr;
    m_playerTemplate = TakeTemplate(friends);
    m_enemyTemplate = TakeTemplate(enemies);
}

// Each enable rebuilds from nothing, so rows from an earlier showing never mix with new ones and
// the figures are read afresh.
void DamageCountViewPresenter::OnEnable() {
    VOR_HOOK(&DamageCountViewPresenter::OnEnable, this);
    ClearGrid(uiPlayerGrid.get());
    ClearGrid(uiEnemyGrid.get());
    m_load = Load::FirstFrame; // a running load starts over
}

// One stage runs per call: the first only waits, the second lays out the emptied grids, the third
// adds the rows, the fourth goes idle. Later calls change nothing until OnEnable resets m_load.
void DamageCountViewPresenter::Update() {
    VOR_HOOK(&DamageCountViewPresenter::Update, this);
    switch (m_load) {
    case Load::FirstFrame:
        m_load = Load::Layout;
        break;
    case Load::Layout:
        for (ui::UIGrid* g : {uiPlayerGrid.get(), uiEnemyGrid.get()}) {
            if (g != nullptr) {
                g->Reposition();
            }
        }
        m_load = Load::Rows;
        break;
    case Load::Rows:
        BuildRows();
        // Advances even if BuildRows found no fight data, so an empty result is not retried until
        // the next enable.
        m_load = Load::LastFrame;
        break;
    case Load::LastFrame:
    case Load::Idle:
        m_load = Load::Idle;
        break;
    }
}

// The friendly flag affects only the log line; the side a row lands on is decided by templ and
// grid. Each widget is looked up separately, so a row lacking one still gets the others filled.
void DamageCountViewPresenter::AddRow(engine::GameObject* templ, ui::UIGrid* grid, const SpaceshipData& ship,
                                      std::int32_t max, bool friendly) {
    VOR_HOOK(&DamageCountViewPresenter::AddRow, this, templ, grid, ship, max, friendly);
    engine::GameObject* row = hud::CopyRow(templ, grid != nullptr ? grid->transform() : nullptr);
    if (row == nullptr) {
        return;
    }
    const std::string name = Common::HelpTools::SpaceshipTypeToString(ship.subType) + "[" + ship.name + "]";
    const std::string amount = std::to_string(ship.totalDamage);
    if (ui::UILabel* label = hud::ComponentAt<ui::UILabel>(row, "Label_ShipName")) {
        label->SetText(name);
    }
    if (ui::UILabel* label = hud::ComponentAt<ui::UILabel>(row, "Label_DamageAmount")) {
        label->SetText(amount);
    }
    if (ui::UISlider* slider = hud::ComponentAt<ui::UISlider>(row, "Slider_Bg")) {
        // Both operands are cast because integer division would give 0 for anything below max: 250
        // of 1000 must give 0.25. A max of 0, when no damage is recorded, leaves the bar empty
        // instead of dividing by zero.
        slider->SetValue(max != 0 ? static_cast<float>(ship.totalDamage) / static_cast<float>(max) : 0.0f);
    }
    ui::ScreenLog::Write(std::string("DamageCountViewPresenter: ") + (friendly ? "friend " : "enemy ") + name + " " +
                         amount);
}

void DamageCountViewPresenter::BuildRows() {
    VOR_HOOK(&DamageCountViewPresenter::BuildRows, this);
    FightData* data = GameProxy::Instance().LogicRequestGameData();
    if (data == nullptr) {
        return;
    }
    // One maximum serves both sides, so bar lengths can be compared between the friendly and enemy
    // grids.
    const std::int32_t max = data->maxTotalDamage;
    engine::GameObject* friendRow = m_playerTemplate.get();
    engine::GameObject* enemyRow = m_enemyTemplate.get();
    auto ships = [&](const auto& list, engine::GameObject* templ, ui::UIGrid* grid, bool friendly, bool skipMarked) {
        for (const auto& ship : list) {
            // With skipMarked set, a ship whose mark is its own templateId in decimal gets no row:
            // templateId 42 with mark "42" is left out, while mark "7" is kept. Only the enemy
            // lists ask for this.
            if (ship == nullptr || (skipMarked && ship->mark == std::to_string(ship->templateId))) {
                continue;
            }
            AddRow(templ, grid, *ship, max, friendly);
        }
    };
    ui::UIGrid* friends = uiPlayerGrid.get();
    for (const auto& player : data->oneSelfDatas) {
        if (player != nullptr) {
            ships(player->Spaceships(), friendRow, friends, true, false);
        }
    }
    for (const auto& support : data->friendPlayerDatas) {
        if (support != nullptr && support->player != nullptr) {
            ships(support->player->Spaceships(), friendRow, friends, true, false);
        }
    }
    for (const auto& wave : data->selfNeturalDatas) {
        if (wave != nullptr) {
            ships(wave->spDatas(), friendRow, friends, true, false);
        }
    }
    // Laid out once after all three friendly sources have been added, not once per row.
    if (friends != nullptr) {
        friends->Reposition();
    }
    ui::UIGrid* enemies = uiEnemyGrid.get();
    for (const auto& player : data->rivalryDatas) {
        if (player != nullptr) {
            ships(player->Spaceships(), enemyRow, enemies, false, true);
        }
    }
    for (const auto& wave : data->pveDatas) {
        if (wave != nullptr) {
            ships(wave->spDatas(), enemyRow, enemies, false, true);
        }
    }
    // Opponent support ships are listed only in a duel; in other battle states that list is
    // ignored. They must be added before the enemy grid is repositioned below.
    if (GameProxy::Instance().getBattleState() == BattleState::DUEL) {
        for (const auto& support : data->opponentSupportDatas) {
            if (support != nullptr && support->player != nullptr) {
                ships(support->player->Spaceships(), enemyRow, enemies, false, true);
            }
        }
    }
    if (enemies != nullptr) {
        enemies->Reposition();
    }
}

void DamageCountViewPresenter::onBackClick() {
    VOR_HOOK(&DamageCountViewPresenter::onBackClick, this);
    BattleHost& host = BattleHost::Instance();
    BattleHost::Play(host.PlayClick);
    // PopWindow is a callable held by the host and may be unset, in which case the click sound is
    // the only effect.
    if (host.PopWindow) {
        host.PopWindow("", false, false);
    }
}

} // namespace vor
