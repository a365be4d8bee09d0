/*
 * Plays one randomly picked clip from the SkillSounder that GetComponentInChildren finds for an
 * object, and stays silent when the object, the sounder, its clips, its source or the play
 * callback is absent.
 */
#include "battle/units/skills/SkillSounder.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Random.h"
#include "platform/hook/Hook.h"
#include "shell/host/Util.h"

namespace vor {

void Util::PlaySound(engine::GameObject* obj) {
    VOR_HOOK(&Util::PlaySound, obj);
    if (obj == nullptr) {
        return;
    }
    auto* sounder = obj->GetComponentInChildren<SkillSounder>();
    if (sounder == nullptr || sounder->audioClips.empty() || !sounder->source) {
        return;
    }
    // The empty check above guarantees at least one clip to draw from.
    const int index = engine::Random::Range(0, static_cast<int>(sounder->audioClips.size()));
    engine::AudioClip* clip = sounder->audioClips[static_cast<std::size_t>(index)].get();
    if (clip != nullptr && playSEImmediate) {
        playSEImmediate(clip, sounder->source.get(), 1.0f);
    }
}

} // namespace vor
