#pragma once
// The battle log: a short column of lines (kills, waves, supports) on the battle screen. The
// newest line sits at the top, older ones 36 units lower each; warnings blink for a while;
// every line fades out on its own. Lines age on even frames only, on unscaled time.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"

namespace vor {

// One line of the log, owned by the plane.
class BattleLog {
public:
    static constexpr float BLINK = 2.2f;

    BattleLog(engine::GameObject* row, const std::string& msg, float life, int warnLvl);

    // Ends a warning's blink once its time is up.
    void update();
    // Counts the line's life down; true once it ran out after being shown.
    bool isFinished();
    void showMsg();
    void move(engine::Vector3 target);
    // Fades the row out (0.5 s) and destroys it 1 s later.
    void dispose();

    engine::Ref<engine::GameObject> go;
    engine::Ref<engine::Transform> trans;
    std::string msg;
    float time = 0.0f;
    engine::Ref<ui::UILabel> label;
    engine::Ref<ui::TweenPosition> tweenPosition;
    engine::Ref<ui::TweenAlpha> tweenAlpha;
    bool isbegin = false;
    float alphaTime = BLINK;
};

class BattleLogPlane final : public engine::MonoBehaviour {
public:
    static constexpr float DISAPPEAR = 6.0f;
    static constexpr float ADDITION = 0.5f;

    void Addition(const std::string& msg, std::int32_t warnLvl);
    void Reset();

    const std::vector<std::unique_ptr<BattleLog>>& logQueue() const { return m_logQueue; }
    float logCellHeight = 36.0f;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Layout();
    engine::Ref<engine::GameObject> uiBattleLogParent;
    engine::Ref<engine::GameObject> m_template;
    std::vector<std::unique_ptr<BattleLog>> m_logQueue; // oldest first
};

} // namespace vor
