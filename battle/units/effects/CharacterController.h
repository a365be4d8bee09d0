#pragma once
// A ship's holder of its up to four character traits: offers them the once-a-second tick of
// the battle clock, the battle's events and, one real second after the ship enters the
// fight, FightBegin; applies the battle mode's confirmations.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "battle/units/effects/Character.h"

namespace vor {

class BufferData;
class Core;

class CharacterController {
public:
    CharacterController() = default;
    CharacterController(const CharacterController&) = delete;
    CharacterController& operator=(const CharacterController&) = delete;

    void Initialize(Core* core, bool isNet);
    // Schedules FightBegin one real second later; a second call schedules another.
    void Valide();
    void Refresh();
    void Once(CharacterTrigger type, std::string_view triggerParam, const CharacterValue& valueParam,
              std::string_view valueParam2);
    void Sync(std::int32_t index, std::int32_t trigger, std::int32_t characterId, std::int64_t seed,
              const std::string& param, const std::string& param2);
    BaseCharacterAction* GetAction(std::int32_t index, std::int32_t trigger, std::int32_t characterId) const;
    std::shared_ptr<BufferData> GetBufferData(std::int32_t buffId) const;

    static constexpr std::size_t m_chaCountLimit = 4;
    const std::array<std::unique_ptr<Character>, m_chaCountLimit>& Characters() const { return m_characters; }
    bool IsValide() const { return m_isValide; }

private:
    Core* m_core = nullptr; // the owning ship, which owns this controller
    std::array<std::unique_ptr<Character>, m_chaCountLimit> m_characters;
    float m_timer = 0.0f;
    bool m_isValide = false;
};

} // namespace vor
