#pragma once
// The free aiming point that follows the player's finger. A hold that starts off the UI is
// accepted and then followed everywhere; the accepted point survives the release until
// ResetPointer or SetDistance.

#include <string>

#include "battle/view/PointHint.h"
#include "platform/engine/physics/Physics.h"

namespace vor::Logic::Fight {

class FreeHint : public PointHint {
public:
    engine::Ray m_tmpRay{};
    bool m_alreadyCheck = false;
    bool m_isActionBase = false;
    std::int32_t m_curScale = 0;
    std::int32_t m_cacheScale = 0;
    std::int32_t m_originScale = 0;
    bool m_isGuide = false;
    std::string m_templateId;

    void SetDistance(float distance) override;
    // Read by SetScale: call it first.
    void SetActionBase(bool isActionBase);
    void SetScale(std::int32_t scale);
    void SetGuide(bool isGuide, std::int32_t templateId);
    bool GetPointerValide(engine::Vector3& position) const;
    void SetPointerValide(engine::Vector3 position);
    void ResetPointer();

protected:
    void LateUpdate() override;

private:
    bool checkInUI(engine::Vector3 screenPoint);
};

} // namespace vor::Logic::Fight
