#pragma once
// UIAnimationGroup: the toolkit tweens of an object and its children played as one unit. This
// is the part the notice windows use: play forwards from the start, and one finish event
// once every member tween has finished.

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

    // Restarts every member tween from its start, forwards; with no member the finish event
    // is raised at once.
    void PlayForward();
    bool isPlaying() const { return m_pending > 0; }
    bool curForward() const { return true; }

    bool OnMessage(std::string_view method) override;

private:
    void OnMemberFinished();

    int m_pending = 0;
};

} // namespace vor
