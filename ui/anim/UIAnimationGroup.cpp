/*
 * Plays a list of takes as one unit and raises a single finish event. Initialisation gives each
 * take a listener, which the take attaches to its object's tweens or to the nested group there.
 * Play starts the takes, and a finish reported through that listener makes the group check whether
 * an active take is still playing. When none is, it applies the disable condition and runs its own
 * listeners, which is also how a nested group reports to its parent. Groups that opt in can be
 * reached by name through the manager.
 */
#include "ui/anim/UIAnimationGroup.h"

#include <algorithm>

#include "platform/engine/core/GameObject.h"
#include "platform/hook/Hook.h"

namespace vor {

// Init resets both members and sets one of them, so the order of the tests does not matter. The
// result is null before Init or once the nested group is gone, and callers check for that.
IUITweenChild* UITweenTake::mTweenChild() const {
    VOR_HOOK(&UITweenTake::mTweenChild, this);
    if (m_tweens) {
        return m_tweens.get();
    }
    return m_group.get();
}

void UITweenTake::Init(int iForwardGroup, int iReverseGroup, const events::Delegate<>& iOnFinish) {
    VOR_HOOK(&UITweenTake::Init, this, iForwardGroup, iReverseGroup, iOnFinish);
    engine::GameObject* object = go.get();
    UIAnimationGroup* group = object != nullptr ? object->GetComponent<UIAnimationGroup>() : nullptr;
    bool plain = false;
    if (group != nullptr) {
        // Without this check a group listing its own object would get a take pointing back at the
        // group, and Play would call itself without end.
        for (const auto& take : group->tweenTakes) {
            if (take && take->go == object) {
                // The object's own group lists the object: play its tweens, not the group.
                isIncludeChild = false;
                plain = true;
                break;
            }
        }
    }
    // Both are dropped first so that a repeated Init can move the take from tweens to a group or
    // back.
    m_tweens.reset();
    m_group.reset();
    if (plain || group == nullptr || playType == ePlayType::Tweens) {
        m_tweens = std::make_unique<UITweenChild>();
        m_tweens->Init(object, iForwardGroup, iReverseGroup, isIncludeChild, iOnFinish);
        return;
    }
    m_group = group;
    group->AddOnFinish(iOnFinish);
    // Every initialisation adds this take's delays again.
    for (const auto& take : group->tweenTakes) {
        // Play hands no delay to a nested group, so the wait is added to its takes here: with
        // forwardDelay 0.5, nested delays of 0 and 0.2 become 0.5 and 0.7.
        if (take) {
            take->forwardDelay += forwardDelay;
            take->reverseDelay += reverseDelay;
        }
    }
}

void UITweenTake::Play(bool iForward, bool iIsToggle, ui::EnableCondition iIfDisabledOnPlay, bool iResetOnPlay) {
    VOR_HOOK(&UITweenTake::Play, this, iForward, iIsToggle, iIfDisabledOnPlay, iResetOnPlay);
    // A nested group receives the direction only; it works out the toggle itself and uses its own
    // reset and enable settings.
    if (UIAnimationGroup* group = m_group.get()) {
        group->Play(iForward);
    } else if (m_tweens) {
        m_tweens->Play(iForward, iForward ? forwardDelay : reverseDelay, iIsToggle, iIfDisabledOnPlay, iResetOnPlay);
    }
}

void UITweenTake::Pause() {
    VOR_HOOK(&UITweenTake::Pause, this);
    if (IUITweenChild* child = mTweenChild()) {
        child->Pause();
    }
}

void UITweenTake::Stop() {
    VOR_HOOK(&UITweenTake::Stop, this);
    if (IUITweenChild* child = mTweenChild()) {
        child->Stop();
    }
}

void UITweenTake::DisableWhenFinished(bool iForward, ui::DisableCondition iDisableWhenFinished) {
    VOR_HOOK(&UITweenTake::DisableWhenFinished, this, iForward, iDisableWhenFinished);
    // A nested group is passed over because it applies its own disableWhenFinished when it
    // finishes.
    if (m_tweens) {
        m_tweens->DisableWhenFinished(iForward, iDisableWhenFinished);
    }
}

bool UITweenTake::isPlaying() const {
    VOR_HOOK(&UITweenTake::isPlaying, this);
    const IUITweenChild* child = mTweenChild();
    // A take with nothing to play counts as finished, so it cannot hold the group open.
    return child != nullptr && child->isPlaying();
}

void UIAnimationGroup::Awake() {
    VOR_HOOK(&UIAnimationGroup::Awake, this);
    Init();
}

void UIAnimationGroup::OnDestroy() {
    VOR_HOOK(&UIAnimationGroup::OnDestroy, this);
    if (isRegist) {
        UIAnimationManager::Instance().RemoveUIAnimationGroup(this);
    }
}

void UIAnimationGroup::Init() {
    VOR_HOOK(&UIAnimationGroup::Init, this);
    // Play also calls Init, so a group played before its Awake is already set up and Awake then
    // does nothing. ReInit bypasses this guard.
    if (mIsInit) {
        return;
    }
    ReInit();
    if (isRegist) {
        UIAnimationManager::Instance().AddUIAnimationGroup(this);
    }
    mIsInit = true;
}

void UIAnimationGroup::InitTake(UITweenTake& take) {
    VOR_HOOK(&UIAnimationGroup::InitTake, this, take);
    // Tweens and nested groups may outlive this group: the listener holds a checked reference,
    // and its identity (this group) keeps one entry per member however often it initialises.
    take.Init(forwardGroup, reverseGroup, events::Delegate<>::From(this, [self = engine::Ref<UIAnimationGroup>(this)] {
                  if (UIAnimationGroup* group = self.get()) {
                      group->OnTweenFinish();
                  }
              }));
}

void UIAnimationGroup::ReInit() {
    VOR_HOOK(&UIAnimationGroup::ReInit, this);
    // Walks backwards so that an erase shifts only entries already visited. The index is tested
    // before it is decremented, so three takes give 2, 1, 0 and an empty list gives no pass.
    for (std::size_t i = tweenTakes.size(); i-- > 0;) {
        const std::shared_ptr<UITweenTake>& take = tweenTakes[i];
        if (!take || !take->go) {
            tweenTakes.erase(tweenTakes.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        InitTake(*take);
    }
}

void UIAnimationGroup::AddTweenTake(std::shared_ptr<UITweenTake> iTweenTake) {
    VOR_HOOK(&UIAnimationGroup::AddTweenTake, this, iTweenTake);
    if (!iTweenTake || std::find(tweenTakes.begin(), tweenTakes.end(), iTweenTake) != tweenTakes.end()) {
        return;
    }
    // A take for an object already listed replaces the old one in place, which keeps its position
    // in the staggered delays.
    auto same = std::find_if(tweenTakes.begin(), tweenTakes.end(),
                             [&](const std::shared_ptr<UITweenTake>& t) { return t && t->go == iTweenTake->go; });
    if (same != tweenTakes.end()) {
        *same = iTweenTake;
    } else {
        tweenTakes.push_back(iTweenTake);
    }
    // Initialised here because Init does its work only once and would not pick up a take added
    // later.
    InitTake(*iTweenTake);
}

void UIAnimationGroup::Play(bool iForward) {
    VOR_HOOK(&UIAnimationGroup::Play, this, iForward);
    Init();
    m_isPlaying = true;
    // Must be computed before mCurForward is overwritten. A first Play(false) is no toggle
    // although mCurForward starts true; a Play(true) after it is one.
    const bool toggle = mIsPlayed && iForward != mCurForward;
    mCurForward = iForward;
    mIsPlayed = true;
    int played = 0;
    // By index: a member's play may finish at once and change nothing here, but a listener
    // could add takes.
    for (std::size_t i = 0; i < tweenTakes.size(); ++i) {
        UITweenTake* take = tweenTakes[i].get();
        engine::GameObject* object = take != nullptr ? take->go.get() : nullptr;
        if (object == nullptr || !object->activeSelf()) {
            continue;
        }
        ++played;
        take->Play(iForward, toggle, ifDisabledOnPlay, resetOnPlay);
    }
    // With no take started, no listener would ever report back, so the finish is run here, before
    // Play returns.
    if (played == 0) {
        OnTweenFinish();
    }
}

void UIAnimationGroup::Toggle() {
    VOR_HOOK(&UIAnimationGroup::Toggle, this);
    // The lookup happens once and a null result is remembered too, so a UIToggle added afterwards
    // is not noticed.
    if (!mToggleLooked) {
        mToggleLooked = true;
        mToggle = GetComponent<ui::UIToggle>();
    }
    if (ui::UIToggle* toggle = mToggle.get()) {
        Play(toggle->value());
    } else {
        // mCurForward starts true, so without a UIToggle the first Toggle of an unplayed group
        // runs in reverse.
        Play(!mCurForward);
    }
}

void UIAnimationGroup::Pause() {
    VOR_HOOK(&UIAnimationGroup::Pause, this);
    for (const auto& take : tweenTakes) {
        if (take) {
            take->Pause();
        }
    }
}

void UIAnimationGroup::Stop() {
    VOR_HOOK(&UIAnimationGroup::Stop, this);
    for (const auto& take : tweenTakes) {
        if (take) {
            take->Stop();
        }
    }
    m_isPlaying = false;
    // After a stop, a Toggle without a UIToggle therefore plays in reverse. mIsPlayed stays set,
    // so Play(false) after a stop still counts as a change of direction.
    mCurForward = true;
}

// Runs for each member that reports a finish, and only the last gets past the check. With two
// takes lasting 0.2 and 0.5 seconds, the first report finds the second take playing and returns;
// the second report completes the play. Takes on inactive objects are not waited for.
void UIAnimationGroup::OnTweenFinish() {
    VOR_HOOK(&UIAnimationGroup::OnTweenFinish, this);
    bool playing = false;
    for (const auto& take : tweenTakes) {
        const engine::GameObject* object = take ? take->go.get() : nullptr;
        if (object != nullptr && object->activeSelf() && object->activeInHierarchy() && take->isPlaying()) {
            playing = true;
            break;
        }
    }
    // Cleared before the listeners run: a parent group's listener calls isPlaying on this group
    // and would otherwise wait for it forever. A listener may also start a new play.
    m_isPlaying = playing;
    if (playing) {
        return;
    }
    // Comes before the listeners, so they see the members with the disable condition already
    // applied.
    for (const auto& take : tweenTakes) {
        if (take) {
            take->DisableWhenFinished(mCurForward, disableWhenFinished);
        }
    }
    const std::vector<events::Delegate<>> listeners = onFinish; // listeners may change the list
    for (const events::Delegate<>& listener : listeners) {
        if (listener) {
            listener();
        }
    }
    if (OnFinishAnimation) {
        // The copy keeps the callable alive if the callback replaces or clears OnFinishAnimation
        // while it runs.
        const std::function<void()> callback = OnFinishAnimation;
        callback();
    }
}

void UIAnimationGroup::AddOnFinish(const events::Delegate<>& listener) {
    VOR_HOOK(&UIAnimationGroup::AddOnFinish, this, listener);
    if (listener && std::find(onFinish.begin(), onFinish.end(), listener) == onFinish.end()) {
        onFinish.push_back(listener);
    }
}

void UIAnimationGroup::RemoveOnFinish(const events::Delegate<>& listener) {
    VOR_HOOK(&UIAnimationGroup::RemoveOnFinish, this, listener);
    auto it = std::find(onFinish.begin(), onFinish.end(), listener);
    if (it != onFinish.end()) {
        onFinish.erase(it);
    }
}

void UIAnimationGroup::SetFixForwardDelay(float value) {
    VOR_HOOK(&UIAnimationGroup::SetFixForwardDelay, this, value);
    mFixForwardDelay = value;
    int step = 0;
    for (const auto& take : tweenTakes) {
        if (take && take->go) {
            take->forwardDelay = static_cast<float>(step++) * value;
        }
    }
}

void UIAnimationGroup::SetFixReverseDelay(float value) {
    VOR_HOOK(&UIAnimationGroup::SetFixReverseDelay, this, value);
    mFixReverseDelay = value;
    int step = 0;
    // Counts from the end so that the last take starts first in reverse: a gap of 0.1 over three
    // takes gives 0.2, 0.1 and 0 in list order.
    for (auto it = tweenTakes.rbegin(); it != tweenTakes.rend(); ++it) {
        if (*it && (*it)->go) {
            (*it)->reverseDelay = static_cast<float>(step++) * value;
        }
    }
}

void UIAnimationGroup::SetDelayType(eDelay value) {
    VOR_HOOK(&UIAnimationGroup::SetDelayType, this, value);
    mDelayGap = value;
    // "All 0" is made by setting the gap itself to 0, so the stored gap is lost.
    const bool forwardStaggered = value == eDelay::FixForward || value == eDelay::Fix;
    const bool reverseStaggered = value == eDelay::FixReverse || value == eDelay::Fix;
    // A direction is staggered, zeroed or left alone. FixForward with a gap of 0.1 and three takes
    // gives forward delays 0, 0.1, 0.2 and reverse delays 0. FreeForward zeroes reverse and keeps
    // the forward delays as they are, and Free touches neither.
    const bool forwardZero = value == eDelay::None || value == eDelay::FixReverse || value == eDelay::FreeReverse;
    const bool reverseZero = value == eDelay::None || value == eDelay::FixForward || value == eDelay::FreeForward;
    if (forwardStaggered || forwardZero) {
        SetFixForwardDelay(forwardZero ? 0.0f : mFixForwardDelay);
    }
    if (reverseStaggered || reverseZero) {
        SetFixReverseDelay(reverseZero ? 0.0f : mFixReverseDelay);
    }
}

bool UIAnimationGroup::OnMessage(std::string_view method) {
    VOR_HOOK(&UIAnimationGroup::OnMessage, this, method);
    if (method == "PlayForward") {
        PlayForward();
    } else if (method == "PlayReverse") {
        PlayReverse();
    } else if (method == "Toggle") {
        Toggle();
    } else if (method == "OnTweenFinish") {
        OnTweenFinish();
    } else {
        // False tells the sender that the name is not handled here; names must match exactly,
        // including case.
        return false;
    }
    return true;
}

UIAnimationManager& UIAnimationManager::Instance() {
    VOR_HOOK(&UIAnimationManager::Instance);
    static UIAnimationManager instance;
    return instance;
}

void UIAnimationManager::AddUIAnimationGroup(UIAnimationGroup* group) {
    VOR_HOOK(&UIAnimationManager::AddUIAnimationGroup, this, group);
    if (group == nullptr || group->groupName.empty()) {
        return;
    }
    auto it = mGroupList.find(group->groupName);
    // An entry whose group no longer exists tests false, so a new group can take over its name.
    if (it != mGroupList.end() && it->second) {
        return; // the first registration keeps the name
    }
    mGroupList.insert_or_assign(group->groupName, engine::Ref<UIAnimationGroup>(group));
}

void UIAnimationManager::RemoveUIAnimationGroup(UIAnimationGroup* group) {
    VOR_HOOK(&UIAnimationManager::RemoveUIAnimationGroup, this, group);
    if (group != nullptr) {
        mGroupList.erase(group->groupName);
    }
}

UIAnimationGroup* UIAnimationManager::GetUIAnimationGroup(std::string_view iName) const {
    VOR_HOOK(&UIAnimationManager::GetUIAnimationGroup, this, iName);
    if (iName.empty()) {
        return nullptr;
    }
    // The map's std::less<> comparator lets a string_view be looked up without building a string.
    auto it = mGroupList.find(iName);
    return it == mGroupList.end() ? nullptr : it->second.get();
}

void UIAnimationManager::PlayAnimationGroup(std::string_view iName, bool iForward) {
    VOR_HOOK(&UIAnimationManager::PlayAnimationGroup, this, iName, iForward);
    if (UIAnimationGroup* group = GetUIAnimationGroup(iName)) {
        group->Play(iForward);
    }
}

void PlayUIAnimationGroup::Awake() {
    VOR_HOOK(&PlayUIAnimationGroup::Awake, this);
    // A group assigned beforehand wins; otherwise the one on the same object is used, and with
    // neither OnEnable does nothing.
    if (!aniGroup) {
        aniGroup = GetComponent<UIAnimationGroup>();
    }
}

void PlayUIAnimationGroup::OnEnable() {
    VOR_HOOK(&PlayUIAnimationGroup::OnEnable, this);
    if (UIAnimationGroup* group = aniGroup.get()) {
        // Play initialises the group if needed, so this does not depend on the group's Awake
        // having run first.
        group->Play(true);
    }
}

} // namespace vor
