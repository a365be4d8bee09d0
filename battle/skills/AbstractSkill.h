#pragma once
// A running skill object of the battle. The skill types join with the skill system; the scene
// root and the façade hand them around by pointer until then.

namespace vor {

class AbstractSkill {
public:
    virtual ~AbstractSkill() = default;
};

} // namespace vor
