/*
 * Plays a screen's animations and shifts the depths of its panels. One group serves both entering
 * and leaving, and its finish event reaches OnFinish, which raises a shared flag and runs a stored
 * callback. The coroutines wait on the flag, while the calls that take a function rely on the
 * callback. Panel depths are read once, raised by SetUIDepth and lowered again by ResetUIDepth.
 */
#include "shell/scenes/SceneController.h"

#include "platform/engine/core/GameObject.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UIPanel.h"

#include <algorithm>

namespace vor {

namespace {
// The owner is what identifies the delegate: OnDestroy finds the listener with an empty function
// in place of the real one.
events::Delegate<> FinishListener(SceneController* self, std::function<void()> onFinish) {
    return events::Delegate<>::From(self, std::move(onFinish));
}
} // namespace

void SceneController::Awake() {
    VOR_HOOK(&SceneController::Awake, this);
    LuaBehaviour::Awake();
    if (UIAnimationGroup* group = OnEnterOrExitAnimationGroup.get()) {
        group->onFinish.push_back(FinishListener(this, [this] { OnFinish(); }));
    }
    ReadPanelDepth();
}

void SceneController::OnDestroy() {
    VOR_HOOK(&SceneController::OnDestroy, this);
    // The listener captures this, so it must be taken out of a group that may outlive the
    // controller.
    if (UIAnimationGroup* group = OnEnterOrExitAnimationGroup.get()) {
        const auto mine = FinishListener(this, [] {});
        std::erase_if(group->onFinish, [&mine](const events::Delegate<>& d) { return d == mine; });
    }
    LuaBehaviour::OnDestroy();
}

void SceneController::OnFinish() {
    VOR_HOOK(&SceneController::OnFinish, this);
    m_isFinish = true;
    if (onAnimationFinish) {
        // Moved out and cleared before the call, because the callback may start another animation
        // and store its own; clearing afterwards would wipe that one.
        auto finish = std::move(onAnimationFinish);
        onAnimationFinish = nullptr;
        finish();
    }
}

UIAnimationGroup* SceneController::Indexed(int index) const {
    VOR_HOOK(&SceneController::Indexed, this, index);
    if (index < 0 || index >= static_cast<int>(AniList.size())) {
        return nullptr;
    }
    return AniList[static_cast<size_t>(index)].get();
}

void SceneController::PlayeAnimationIndex(int index, bool isForward) {
    VOR_HOOK(&SceneController::PlayeAnimationIndex, this, index, isForward);
    if (UIAnimationGroup* group = Indexed(index)) {
        // A running group is toggled and isForward is ignored; ToEnforcePlayAnimationIndex passes
        // the direction on in either case.
        if (group->isPlaying()) {
            group->Toggle();
        } else {
            group->Play(isForward);
        }
    }
}

void SceneController::ToEnforcePlayAnimationIndex(int index, bool isForward) {
    VOR_HOOK(&SceneController::ToEnforcePlayAnimationIndex, this, index, isForward);
    if (UIAnimationGroup* group = Indexed(index)) {
        group->Play(isForward);
    }
}

bool SceneController::AnimationForward(int index) const {
    VOR_HOOK(&SceneController::AnimationForward, this, index);
    const UIAnimationGroup* group = Indexed(index);
    return group != nullptr && group->curForward();
}

bool SceneController::IsPlayingAnimationIndex(int index) const {
    VOR_HOOK(&SceneController::IsPlayingAnimationIndex, this, index);
    const UIAnimationGroup* group = Indexed(index);
    return group != nullptr && group->isPlaying();
}

void SceneController::Remove() {
    VOR_HOOK(&SceneController::Remove, this);
    engine::Object::Destroy(gameObject());
}

void SceneController::playEnterAnimation() {
    VOR_HOOK(&SceneController::playEnterAnimation, this);
    if (UIAnimationGroup* group = OnEnterOrExitAnimationGroup.get()) {
        m_isFinish = false;
        group->PlayForward();
    } else {
        // With nothing to play, the animation counts as finished at once.
        m_isFinish = true;
    }
}

void SceneController::playExitAnimation() {
    VOR_HOOK(&SceneController::playExitAnimation, this);
    if (UIAnimationGroup* group = OnEnterOrExitAnimationGroup.get()) {
        m_isFinish = false;
        group->PlayReverse();
    } else {
        m_isFinish = true;
    }
}

void SceneController::PlayEnterAnimation(std::function<void()> callback) {
    VOR_HOOK(&SceneController::PlayEnterAnimation, this, callback);
    if (UIAnimationGroup* group = OnEnterOrExitAnimationGroup.get()) {
        // Replaces a callback still waiting, which then never runs. Without a group the new one
        // runs before this method returns.
        onAnimationFinish = std::move(callback);
        group->PlayForward();
    } else if (callback) {
        callback();
    }
}

void SceneController::PlayExitAnimation(std::function<void()> callback) {
    VOR_HOOK(&SceneController::PlayExitAnimation, this, callback);
    if (UIAnimationGroup* group = OnEnterOrExitAnimationGroup.get()) {
        onAnimationFinish = std::move(callback);
        group->PlayReverse();
    } else if (callback) {
        callback();
    }
}

Routine SceneController::OnEnterAnimation() {
    // Lowered before playing: done afterwards, it could wipe a finish raised during the start and
    // leave the loop waiting.
    m_isFinish = false;
    if (!OnEnterOrExitAnimationGroup) {
        co_return;
    }
    OnEnterOrExitAnimationGroup->PlayForward();
    while (!m_isFinish) {
        co_yield WaitForEndOfFrame{};
    }
}

Routine SceneController::OnExitAnimation() {
    m_isFinish = false;
    if (!OnEnterOrExitAnimationGroup) {
        // Yields once even with no animation, as the path with one does at its end.
        co_yield nullptr;
        co_return;
    }
    OnEnterOrExitAnimationGroup->PlayReverse();
    while (!m_isFinish) {
        co_yield WaitForEndOfFrame{};
    }
    co_yield nullptr;
}

void SceneController::ReadPanelDepth() {
    VOR_HOOK(&SceneController::ReadPanelDepth, this);
    // Later calls keep the first reading, so panels added afterwards are not shifted; reading
    // again would record the same panels twice.
    if (!NeedResetDepth || alreadyReadDepth) {
        return;
    }
    for (ui::UIPanel* panel : GetComponentsInChildren<ui::UIPanel>(true)) {
        UIPanelDepth.emplace_back().SetPanel(panel);
    }
    alreadyReadDepth = true;
}

void SceneController::SetUIDepth(int& depth) {
    VOR_HOOK(&SceneController::SetUIDepth, this, depth);
    if (!NeedResetDepth) {
        return;
    }
    ReadPanelDepth();
    // The caller's depth comes in as the base to build on and goes out as the largest UpDepth
    // result, at least 1.
    const int offset = depth + 1;
    int highest = 0;
    for (UIDepthData& record : UIPanelDepth) {
        highest = std::max(highest, record.UpDepth(offset));
    }
    depth = std::max(highest, 1);
}

void SceneController::ResetUIDepth(int& depth) {
    VOR_HOOK(&SceneController::ResetUIDepth, this, depth);
    if (!NeedResetDepth) {
        return;
    }
    ReadPanelDepth();
    // Without panels highestBase would stay at INT32_MIN and spoil the subtraction.
    if (UIPanelDepth.empty()) {
        return;
    }
    int highestBase = INT32_MIN;
    for (UIDepthData& record : UIPanelDepth) {
        highestBase = std::max(highestBase, record.DownDepth());
    }
    // DownDepth results of 0 and 3 turn a depth of 14 into 14 - 4 = 10; the extra 1 matches the
    // one added to the offset in SetUIDepth.
    depth -= highestBase + 1;
}

} // namespace vor
