#pragma once
// A ship's captain traits. The least the ship unit and the battle modes drive so far:
// binding, the per-frame refresh, the start signal, the actions by index and the
// server-confirmed runs; the traits join with the talents.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vor {

class Core;

class BaseCharacterAction {
public:
    virtual ~BaseCharacterAction() = default;
    std::int32_t index = 0;
    std::int32_t trigger = 0;
    std::int32_t characterId = 0;
};

// The trait action that releases a drone.
class ReleaseUavCharacterAction : public BaseCharacterAction {};

class CharacterController {
public:
    void Initialize(Core* core, bool isNet);
    void Refresh();
    void Valide();
    void AddAction(std::unique_ptr<BaseCharacterAction> action) { m_actions.push_back(std::move(action)); }
    BaseCharacterAction* GetAction(std::int32_t index, std::int32_t trigger, std::int32_t characterId) const;
    // Runs the server-confirmed trait action.
    void Sync(std::int32_t index, std::int32_t trigger, std::int32_t characterId, std::int64_t seed,
              const std::string& param, const std::string& param2);

    bool IsValide() const { return m_valid; }

private:
    Core* m_core = nullptr; // the owning ship, which owns this controller
    bool m_isNet = false;
    bool m_valid = false;
    std::vector<std::unique_ptr<BaseCharacterAction>> m_actions;
};

} // namespace vor
