#pragma once
// StartVideoController: the opening video. What the start-up needs of it so far: a player that
// "plays" for its length of real time and then runs the end callback once.

#include "platform/engine/Component.h"

#include <functional>
#include <string>
#include <string_view>

namespace vor {

class StartVideoController : public engine::MonoBehaviour {
public:
    // Seconds the headless opening video lasts.
    static constexpr float kLength = 1.0f;

    // A new player on its own object; `callback` runs when the video has ended.
    static StartVideoController* Create(std::function<void()> callback, std::string_view videoName);

protected:
    void Update() override;

private:
    std::function<void()> m_callback;
    float m_elapsed = 0.0f;
};

} // namespace vor
