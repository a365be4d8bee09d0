#pragma once
// UIAnimationGroup: a configured list of takes (member objects with their start delays) played
// as one unit, forwards or backwards, with one finish event once every member has finished.
// A take plays the toolkit tweens of its object, or the object's own group (nested). Groups
// that opt in are found by name through UIAnimationManager.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/events/Delegate.h"
#include "platform/ui/EventDelegate.h"
#include "platform/ui/UIToggle.h"
#include "platform/ui/UITweener.h"
#include "ui/anim/IUITweenChild.h"
#include "ui/anim/UITweenChild.h"

namespace vor {

class UIAnimationGroup;

class UITweenTake {
public:
    enum class ePlayType { AnimGroup = 0, Tweens = 1 };

    float forwardDelay = 0.0f;
    float reverseDelay = 0.0f;
    engine::Ref<engine::GameObject> go;
    bool isIncludeChild = false;
    ePlayType playType = ePlayType::AnimGroup;
    bool mIsInit = false;

    // The tweens of `go`, or the nested group on it.
    IUITweenChild* mTweenChild() const;

    void Init(int iForwardGroup, int iReverseGroup, const events::Delegate<>& iOnFinish);
    void Play(bool iForward, bool iIsToggle, ui::EnableCondition iIfDisabledOnPlay, bool iResetOnPlay);
    void Pause();
    void Stop();
    void DisableWhenFinished(bool iForward, ui::DisableCondition iDisableWhenFinished);
    bool isPlaying() const;

private:
    std::unique_ptr<UITweenChild> m_tweens;
    engine::Ref<UIAnimationGroup> m_group;
};

class UIAnimationGroup : public engine::MonoBehaviour, public IUITweenChild, public ui::MessageTarget {
public:
    enum class eTrigger { Manual = 0, Auto = 1 };
    enum class eDelay { None = 0, FixForward = 1, FixReverse = 2, Fix = 3, FreeForward = 4, FreeReverse = 5, Free = 6 };

    eTrigger trigger = eTrigger::Auto;
    int forwardGroup = 0;
    int reverseGroup = 1;
    bool isRegist = false;
    std::string groupName;
    bool resetOnPlay = true;
    ui::EnableCondition ifDisabledOnPlay = ui::EnableCondition::DoNothing;
    ui::DisableCondition disableWhenFinished = ui::DisableCondition::DoNotDisable;
    // Raised once a play has finished; listeners may be added or removed while it runs.
    std::vector<events::Delegate<>> onFinish;
    std::function<void()> OnFinishAnimation;
    std::vector<std::shared_ptr<UITweenTake>> tweenTakes;

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool iForward);
    void Toggle();
    void Pause() override;
    void Stop() override;
    void ReInit();
    void AddTweenTake(std::shared_ptr<UITweenTake> iTweenTake);

    bool isPlaying() const override { return m_isPlaying; }
    bool curForward() const { return mCurForward; }
    float fixForwardDelay() const { return mFixForwardDelay; }
    void SetFixForwardDelay(float value);
    float fixReverseDelay() const { return mFixReverseDelay; }
    void SetFixReverseDelay(float value);
    eDelay delayType() const { return mDelayGap; }
    void SetDelayType(eDelay value);

    // Adds a listener once (an equal one already there is kept); removes one equal listener.
    void AddOnFinish(const events::Delegate<>& listener);
    void RemoveOnFinish(const events::Delegate<>& listener);

    bool OnMessage(std::string_view method) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Init();
    // A member finished (or nothing started): finishes the play once no take is playing.
    void OnTweenFinish();
    void InitTake(UITweenTake& take);

    engine::Ref<ui::UIToggle> mToggle;
    bool mToggleLooked = false;
    float mFixForwardDelay = 0.0f;
    float mFixReverseDelay = 0.0f;
    eDelay mDelayGap = eDelay::None;
    bool mIsInit = false;
    bool mIsPlayed = false;
    bool mCurForward = true;
    bool m_isPlaying = false;
};

class UIAnimationManager {
public:
    static UIAnimationManager& Instance();

    void AddUIAnimationGroup(UIAnimationGroup* group);
    void RemoveUIAnimationGroup(UIAnimationGroup* group);
    UIAnimationGroup* GetUIAnimationGroup(std::string_view iName) const;
    void PlayAnimationGroup(std::string_view iName, bool iForward);

private:
    std::map<std::string, engine::Ref<UIAnimationGroup>, std::less<>> mGroupList;
};

// Plays its group forwards whenever its object is enabled.
class PlayUIAnimationGroup : public engine::MonoBehaviour {
public:
    engine::Ref<UIAnimationGroup> aniGroup;

protected:
    void Awake() override;
    void OnEnable() override;
};

} // namespace vor
