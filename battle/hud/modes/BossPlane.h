#pragma once
// BossPlane: the summed hull of a boss battle's bosses, the damage they have taken, and
// floating lines with other players' damage. The screen has two: the corps boss's and the
// route boss's. The sums follow the battle clock every half second.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"

namespace vor {
class Core;
}
namespace vor::ui {
class UILabel;
class UISlider;
} // namespace vor::ui

namespace vor::Logic::Fight {

class BossPlane final : public engine::MonoBehaviour {
public:
    // The most lines one damage notice shows (a setting); the rest are dropped.
    static inline std::size_t maxMessageLines = 20;

    void SetActive(bool state);
    void SetDamageActive(bool state);
    void SetContent(Core* core);
    void SetMessage(const std::vector<std::string>& messages);
    void onInit();
    void onRefresh();

    engine::Ref<ui::UISlider> m_hpSlider;
    bool m_inited = false;
    engine::Ref<engine::Transform> m_curTrans;
    engine::Ref<engine::GameObject> m_curObject;
    engine::Ref<ui::UILabel> m_damageLabel;
    std::vector<engine::Ref<Core>> m_bossCoreList;
    engine::Ref<ui::UILabel> m_curHpLabel;
    engine::Ref<ui::UILabel> m_maxHpLabel;
    engine::Ref<ui::UILabel> m_curDamageLabel;
    float m_timer = 0.0f;
    engine::Ref<engine::GameObject> m_messagePanel;
    std::int32_t m_cacheMaxHp = 0;
    std::int32_t m_cacheMaxDamage = 0;
    engine::Ref<engine::GameObject> m_damageRoot;
    std::int32_t m_length = 0;

protected:
    void Start() override;
    void Update() override;

private:
    // The hull sums last written to the screen log.
    std::int64_t m_shownHp = -1;
    std::int64_t m_shownMaxHp = -1;
};

} // namespace vor::Logic::Fight
