#pragma once
// The duel loading view (loading-screen variant 4): the four participants with head icon,
// name, trophies and a load bar. The client's bar follows the screen's percentage and is
// reported every updateInterval of engine time; the server's relays move the other bars,
// robots run a little ahead of the client. Relayed values are clamped to 0..100.
// Main thread; built and ticked by LoadingController.

#include "battle/rules/FightData.h"
#include "messages/two_side.rec.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIWidget.h"

#include <array>
#include <memory>

namespace vor {

class LoadingDuelPlayer {
public:
    explicit LoadingDuelPlayer(engine::GameObject* slot);
    ~LoadingDuelPlayer();
    LoadingDuelPlayer(const LoadingDuelPlayer&) = delete;
    LoadingDuelPlayer& operator=(const LoadingDuelPlayer&) = delete;

    void SetData(std::shared_ptr<Player> value);
    void SetLoadProgress(float p);
    // p plus the slot's lead, for a robot only.
    void SetRobotLoadProgress(float p);
    void InitLoadProgress();
    void AddEvent();
    void RemoveEvent();
    void OnReceiveLoadProgress(const S2CReceiveLoadProgress& data);
    void Clear();

    const Player* player() const { return m_player.get(); }
    float randomAddProgress = 0.0f;

private:
    engine::Ref<engine::GameObject> root;
    std::shared_ptr<Player> m_player;
    engine::Ref<engine::GameObject> texHeadObj, textureObj;
    engine::Ref<ui::UILabel> labelTrophy, labelName, labelProgress;
    engine::Ref<ui::UISlider> progressBar;
    bool m_subscribed = false;
};

class LoadingDuel {
public:
    LoadingDuel(engine::GameObject* duelRoot, ui::UILabel* percentLabel);
    ~LoadingDuel();
    LoadingDuel(const LoadingDuel&) = delete;
    LoadingDuel& operator=(const LoadingDuel&) = delete;

    void Show();
    void Hide();
    void Update();
    void SetLoadProgress(float value);
    void SetNextUpdateTime();
    void Clear();

    LoadingDuelPlayer* Slot(int index) { return index >= 0 && index < 4 ? slots[static_cast<std::size_t>(index)].get() : nullptr; }
    float updateInterval = 0.5f;
    float nextUpdateTime = 0.0f;
    float loadProgress = 0.0f;

private:
    engine::Ref<engine::GameObject> root;
    engine::Ref<ui::UILabel> labelProgress;
    std::array<std::unique_ptr<LoadingDuelPlayer>, 4> slots;
};

} // namespace vor
