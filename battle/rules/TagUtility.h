#pragma once
// The two vocabularies of battle sides: camp numbers carried by the battle records, and the
// side tags of scene objects, with the hostility tests over both.

#include <cstdint>
#include <string_view>

#include "platform/engine/core/GameObject.h"

namespace vor {

// Camp numbers; the battle passes them around as plain integers.
enum class EnumABSCamp : std::int32_t {
    NONE = 0,
    PLAYER = 1,
    PLAYER_MINOR = 2,
    MONSTER = 3,
    MONSTER_MINOR = 4,
    NEUTRALITY = 10,
    TEAM1_1 = 1011,
    TEAM2_1 = 1021,
};

// A side relative to the asking unit (behaviour-tree parameters).
enum class Camp { SelfNeutrality = 0, Own = 1, Enemy = 2, RivalryNeutral = 3, EnemyOnly = 4 };

class TagUtility {
public:
    static constexpr std::string_view Client = "Client";
    static constexpr std::string_view Friend = "Friend";
    static constexpr std::string_view SelfNeutral = "SelfNeutral";
    static constexpr std::string_view Rivalry = "Rivalry";
    static constexpr std::string_view RivalryNeutral = "RivalryNeutral";
    static constexpr std::string_view Obstacle = "Obstacle";
    static constexpr std::string_view MainCamera = "MainCamera";

    // Each is false for a missing object.
    static bool IsClient(const engine::GameObject* go);
    static bool IsPlayer(const engine::GameObject* go);
    static bool IsSelfNeutral(const engine::GameObject* go);
    static bool IsRivalryNeutral(const engine::GameObject* go);
    static bool IsRivalry(const engine::GameObject* go);
    static bool IsEnemy(const engine::GameObject* go);
    static bool IsEnemy(std::string_view tag);

    // Not symmetric for objects on neither side: an untagged first object is hostile to
    // nothing, an untagged second object to every side.
    static bool IsHostile(const engine::GameObject* go1, const engine::GameObject* go2);
    static bool IsHostile(std::int32_t camp1, std::int32_t camp2);

    // Moves the object to the other side: own side to "Rivalry", rival side to "Client",
    // any other tag to the empty tag; the empty tag stays.
    static void SetHostileTag(engine::GameObject* go);

private:
    static bool OnOwnSide(std::string_view tag);
    static bool OnRivalSide(std::string_view tag);
};

} // namespace vor
