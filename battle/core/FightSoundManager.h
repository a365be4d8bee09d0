#pragma once
// The battle's sound limiter, on the scene root: plays the sounds of skill objects through
// their own audio sources, at most five copies of one clip at once, and keeps each playing
// source on its object. The follow and expiry pass runs every fifth frame.

#include <memory>
#include <string>
#include <vector>

#include "core/pools/UtilsObjectPool.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"

namespace vor {

namespace engine {
class AudioSource;
}

class FightSoundManager : public engine::MonoBehaviour {
public:
    struct PlaySoundInfo {
        float timer = 0.0f;
        std::string name;
        engine::Ref<engine::AudioSource> soundObject;
        engine::Ref<engine::GameObject> targetObject;
    };

    // Plays a sound of the skill object's first sounder; dropped silently when there is no
    // sounder, clip or source, or five copies of the clip already play.
    void TryPlay(engine::GameObject* go);

    const std::vector<std::unique_ptr<PlaySoundInfo>>& BusyPlayAudios() const { return m_busyPlayAudios; }
    std::int32_t mLimitNum = 5;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // Ends the entry: its source loses the clip, and it goes back to the shared pool.
    static void End(std::unique_ptr<PlaySoundInfo> info);
    static Utils::ObjectPool<PlaySoundInfo>& Pool();

    std::vector<std::unique_ptr<PlaySoundInfo>> m_busyPlayAudios;
};

} // namespace vor
