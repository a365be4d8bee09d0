#pragma once
// A ship's captain talent at run time. Holds what the battle modes use so far: whether the
// ship has a valid talent and the actions it was asked to run; the talent rules join with the
// talents.

#include <cstdint>
#include <vector>

namespace vor {

class Core;

class TalentController {
public:
    struct Call {
        std::int32_t triggerIndex = 0;
        std::int32_t actionIndex = 0;
        bool valide = false;
        std::vector<Core*> targets;
        std::vector<std::int32_t> parts;
    };

    explicit TalentController(Core* core) : m_core(core) {}

    Core* Owner() const { return m_core; }
    bool HasTalent() const { return hasTalent; }
    // Runs the talent's action (Talent.Valide) when the controller holds a valid talent.
    void Callback(std::int32_t triggerIndex, std::int32_t actionIndex, bool valide, const std::vector<Core*>& targets,
                  const std::vector<std::int32_t>& parts) {
        if (hasTalent) {
            m_calls.push_back({triggerIndex, actionIndex, valide, targets, parts});
        }
    }
    const std::vector<Call>& Calls() const { return m_calls; }

    bool hasTalent = false;

private:
    Core* m_core; // the owning ship, which owns this controller
    std::vector<Call> m_calls;
};

} // namespace vor
