#pragma once
// Skill spots: where a level fires a scripted skill, and the two sets that hold them (a
// numbered template of spots and the level's obstacle set).

#include <cstdint>
#include <string>

#include "platform/engine/core/Component.h"

namespace vor::LevelEditor {

class SK : public engine::MonoBehaviour {
public:
    // One line; the spot's position and rotation are written as whole numbers.
    std::string ToXML() const;

    std::string SkillID;
    std::int32_t PlayingTime = 0;
    std::int32_t Interval = 1;
    bool isRandom = false;
    float Probability = 0.0f;
    std::int32_t RandomXZ = 200;
    std::int32_t RandomAngleY = 30;
};

class Template : public engine::MonoBehaviour {
public:
    // Its spots, active or not; no line feed after the closing tag.
    std::string ToXML() const;

    std::int32_t templateID = 0;
};

class Obstacle : public engine::MonoBehaviour {
public:
    std::string ToXML() const;
};

} // namespace vor::LevelEditor
