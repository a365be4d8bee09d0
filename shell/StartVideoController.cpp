/*
 * Holds a scripted wait in place of playback: Create puts a player on a new object, and Update
 * adds up real frame time, then destroys the object and runs the callback.
 */
#include "shell/StartVideoController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/hook/Hook.h"

namespace vor {

StartVideoController* StartVideoController::Create(std::function<void()> callback, std::string_view videoName) {
    VOR_HOOK(&StartVideoController::Create, callback, videoName);
    auto* go = engine::GameObject::Create("StartVideoController");
    auto* player = go->AddComponent<StartVideoController>();
    player->m_callback = std::move(callback);
    return player;
}

void StartVideoController::Update() {
    VOR_HOOK(&StartVideoController::Update, this);
    m_elapsed += engine::Time::unscaledDeltaTime();
    if (m_elapsed < kLength || !m_callback) {
        return;
    }
    // Emptying m_callback first keeps the callback to one run: a later Update finds it null and
    // returns. The local copy also keeps the call independent of the object being destroyed.
    auto callback = std::move(m_callback);
    m_callback = nullptr;
    engine::Object::Destroy(gameObject());
    callback();
}

} // namespace vor
