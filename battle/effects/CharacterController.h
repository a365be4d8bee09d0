#pragma once
// A ship's captain traits at run time. Holds what the battle modes use so far: the trait
// actions by index, trigger and trait id, and the server-confirmed runs; the trait rules join
// with the traits.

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
    struct SyncCall {
        std::int32_t index = 0;
        std::int32_t trigger = 0;
        std::int32_t characterId = 0;
        std::int64_t seed = 0;
        std::string param;
        std::string param2;
    };

    explicit CharacterController(Core* core) : m_core(core) {}

    Core* Owner() const { return m_core; }
    void AddAction(std::unique_ptr<BaseCharacterAction> action) { m_actions.push_back(std::move(action)); }
    BaseCharacterAction* GetAction(std::int32_t index, std::int32_t trigger, std::int32_t characterId) const {
        for (const auto& a : m_actions) {
            if (a->index == index && a->trigger == trigger && a->characterId == characterId) {
                return a.get();
            }
        }
        return nullptr;
    }
    // Runs the server-confirmed trait action.
    void Sync(std::int32_t index, std::int32_t trigger, std::int32_t characterId, std::int64_t seed,
              const std::string& param, const std::string& param2) {
        m_syncs.push_back({index, trigger, characterId, seed, param, param2});
    }
    const std::vector<SyncCall>& Syncs() const { return m_syncs; }

private:
    Core* m_core; // the owning ship, which owns this controller
    std::vector<std::unique_ptr<BaseCharacterAction>> m_actions;
    std::vector<SyncCall> m_syncs;
};

} // namespace vor
