#pragma once
// Logic.Fight.SkillSounder: the clips a skill's object can sound and the source it sounds on.
// What Util.PlaySound reads of it so far.

#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/Component.h"

namespace vor {

class SkillSounder : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::AudioClip>> audioClips;
    engine::Ref<engine::AudioSource> source;
};

} // namespace vor
