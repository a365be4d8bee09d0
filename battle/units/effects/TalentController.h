#pragma once
// A ship's holder of its captain's talent: feeds it the once-a-second Playing tick, the
// Invertal tick of the army, the occasions the battle offers and those other ships relay on
// "LOGIC_TRIGGER_TALENT", and hands it the battle mode's confirmations. Inert until Valide.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/rules/CoreList.h"
#include "battle/units/effects/TalentOccasion.h"
#include "platform/events/Delegate.h"

namespace vor {

class Core;
class Talent;

class TalentController {
public:
    // Subscribes to the relayed occasions.
    TalentController();
    ~TalentController();
    TalentController(const TalentController&) = delete;
    TalentController& operator=(const TalentController&) = delete;

    void Initialize(Core* core, bool isNet);
    void Valide();
    // The per-frame tick: Playing once a second of battle time.
    void Refresh();
    // Offers Invertal; whether the talent fired.
    bool Single();
    void Once(TalentOccasion type, std::string_view param, Core* triggerCore);
    bool TryOnce(TalentOccasion type, std::string_view param, Core* triggerCore);
    // Ends the cool-down (a refused request).
    void Reset();
    // A confirmation from the battle mode.
    void Callback(std::int32_t triggerIndex, std::int32_t actionIndex, bool valide, const std::vector<Core*>& targets,
                  const std::vector<std::int32_t>& parts);
    // Leaves the relayed occasions; the ship calls it when its scene object goes.
    void Dispose();

    vor::Talent* Talent() const { return m_talent.get(); }
    bool HasTalent() const { return m_talent != nullptr; }
    bool HasRestrictSkillTalent() const;
    bool IsValide() const { return m_isValide; }

    // The army's Invertal tick: every ship in order until one fires.
    static bool OfferInvertal(const CoreList& army);

private:
    void onTriggerTalet(TalentOccasion occasion, Core* core);

    Core* m_core = nullptr; // the owning ship, which owns this controller
    std::unique_ptr<vor::Talent> m_talent;
    float m_timer = 0.0f;
    bool m_isValide = false;
    bool m_subscribed = false;
    events::Delegate<TalentOccasion, Core*> m_relay;
};

// The once-a-second Invertal clock an army manager keeps for its list.
struct TalentIntervalTimer {
    float timer = 0.0f;
    // Advances by the battle's frame time and offers the tick when a second has passed.
    void Update(const CoreList& army);
};

} // namespace vor
