#pragma once
// A ship's captain talents. The least the ship unit and the battle modes drive so far:
// binding, the per-frame refresh, the start signal, leaving the talent-occasion event and
// running an action; the talents join with the talent system.

#include <cstdint>
#include <string>
#include <vector>

#include "battle/effects/TalentOccasion.h"

namespace vor {

class Core;

class TalentController {
public:
    void Initialize(Core* core, bool isNet);
    void Refresh();
    void Valide();
    // Leaves the battle's talent-occasion event.
    void Dispose();
    // Runs the talent's action when the controller holds a valid talent.
    void Callback(std::int32_t triggerIndex, std::int32_t actionIndex, bool valide, const std::vector<Core*>& targets,
                  const std::vector<std::int32_t>& parts);
    bool HasTalent() const { return hasTalent; }
    // The army's interval occasion; whether a talent fired (none fires until talents join).
    bool Single();
    // Fires the talents bound to the occasion once.
    void Once(TalentOccasion type, const std::string& param, Core* triggerCore);

    bool IsValide() const { return m_valid; }

    bool hasTalent = false;

private:
    Core* m_core = nullptr; // the owning ship, which owns this controller
    bool m_isNet = false;
    bool m_valid = false;
};

} // namespace vor
