#pragma once
// SceneController: the component on every window's root object. Over the Lua window
// behaviour it keeps the window's kind and pop flag for the navigator, one enter/leave
// animation group (forwards to enter, backwards to leave) with a finished flag, further groups
// that scripts play by index, and the bookkeeping that raises the window's UI panels above the
// windows below it and lowers them again.
//
// The panel records are read once per instance (panels added later are not recorded).

#include <functional>
#include <string>
#include <vector>

#include "core/time/Routine.h"
#include "platform/engine/core/Object.h"
#include "shell/host/LuaBehaviour.h"
#include "ui/anim/UIAnimationGroup.h"
#include "ui/anim/UIDepthData.h"

namespace vor {

class SceneController : public LuaFramework::LuaBehaviour {
public:
    // 0 full page, 1 pop-up window, 2 overlay.
    int UIType = 0;
    bool UIIgnorePop = false;
    engine::Ref<UIAnimationGroup> OnEnterOrExitAnimationGroup;
    std::vector<engine::Ref<UIAnimationGroup>> AniList;
    bool NeedResetDepth = true;
    std::vector<UIDepthData> UIPanelDepth;
    std::function<void()> onAnimationFinish;
    bool alreadyReadDepth = false;

    const std::string& Statues() const { return m_statues; }
    void SetStatues(std::string value) { m_statues = std::move(value); }
    bool isFinish() const { return m_isFinish; }
    void SetisFinish(bool value) { m_isFinish = value; }

    // Indexed groups; an index out of range does nothing (the queries answer false).
    void PlayeAnimationIndex(int index, bool isForward);
    void ToEnforcePlayAnimationIndex(int index, bool isForward);
    bool AnimationForward(int index) const;
    bool IsPlayingAnimationIndex(int index) const;
    void Remove();

    void playEnterAnimation();
    void playExitAnimation();
    void PlayEnterAnimation(std::function<void()> callback);
    void PlayExitAnimation(std::function<void()> callback);
    Routine OnEnterAnimation();
    Routine OnExitAnimation();

    void ReadPanelDepth();
    void SetUIDepth(int& depth);
    void ResetUIDepth(int& depth);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnFinish();
    UIAnimationGroup* Indexed(int index) const;

    bool m_isFinish = false;
    std::string m_statues;
};

} // namespace vor
