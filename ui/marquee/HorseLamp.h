#pragma once
// HorseLamp and HorseCell: the marquee. Texts run right to left across a clipping strip, one
// after another: the next starts 2 s after the previous one has moved its own width past the
// start point ("Notice_Panel/Position"). Cells are pooled and never destroyed; the strip
// switches itself off once the last text has left it.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"

namespace vor {

class HorseLamp;

class HorseCell : public engine::MonoBehaviour {
public:
    engine::Ref<ui::UIPanel> _uiPanel;
    engine::Ref<HorseLamp> _horseLamp;
    engine::Ref<ui::UILabel> _label;
    float Timer = 0.0f;
    bool isSetWait = false;

    void SetCotent(std::string_view value);
    // Back to the idle stack (what the scheduled recycling runs).
    void ToWaitState();

    static constexpr float kSpeed = 0.3f;        // world units per second
    static constexpr float kNextAfter = 2.0f;    // seconds after the text passed its start point
    static constexpr float kRecycleAfter = 0.5f; // seconds after the text left the strip

protected:
    void Awake() override;
    void Update() override;

private:
    ui::UILabel* Label();
    float m_recycleIn = 0.0f;
};

class HorseLamp : public engine::MonoBehaviour {
public:
    std::deque<std::string> horseWaitingList;
    std::vector<engine::Ref<HorseCell>> horsePool;
    int horsePoolRealCount = 0;
    engine::Ref<HorseCell> txtCell;
    engine::Ref<HorseCell> temp;
    float Timer = 0.0f;
    // The field name a starting text is shown under on the screen log; empty: not logged.
    std::string screenName;

    void PushContent(std::string_view centent);
    void RunNext(float delay);
    void RemoveTopHorseString();
    void RecycleHorse(HorseCell* horse);
    bool IsFinishRunAllHorse() const;

protected:
    void Update() override;

private:
    void GenerateNewHorse();
};

} // namespace vor
