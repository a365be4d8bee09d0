#pragma once
// UIAnimationGroup: the toolkit tweens of an object and its children played as one unit,
// forwards or backwards, with one finish event once every member tween has finished. A play
// against the direction of the last one reverses the members from where they are.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/events/Delegate.h"
#include "platform/ui/UITweener.h"

namespace vor {

class UIAnimationGroup : public engine::MonoBehaviour, public ui::MessageTarget {
public:
    std::vector<events::Delegate<>> onFinish;
    std::function<void()> OnFinishAnimation;

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Plays every member in that direction, from its start, or from where it is when the
    // direction changes; with no member the finish event is raised at once.
    void Play(bool iForward);
    // Plays opposite to the last direction.
    void Toggle();
    bool isPlaying() const { return m_pending > 0; }
    bool curForward() const { return mCurForward; }

    bool OnMessage(std::string_view method) override;

private:
    void OnMemberFinished();

    int m_pending = 0;
    bool mIsPlayed = false;
    bool mCurForward = true;
};

} // namespace vor
