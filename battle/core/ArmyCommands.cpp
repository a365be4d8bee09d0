/*
 * Implements the army commands that need more than a plain walk over live ships. The functions
 * keep no state of their own: the caller owns the ship list, the side list parallel to it and the
 * talent timer, and passes them in. Entries are references that may have become empty, so each
 * walk tests them before use.
 */
#include "battle/core/ArmyCommands.h"

#include <algorithm>
#include <numeric>

#include "battle/rules/FightResourceFactory.h"
#include "battle/rules/TagUtility.h"
#include "battle/units/effects/TalentController.h"

namespace vor::ArmyCommands {

Side SideOf(const Core* core) {
    const engine::GameObject* go = core != nullptr ? core->gameObject() : nullptr;
    Side side = 0;
    // At most one of the four tags is taken, in this order, while Client is added independently: a
    // player's ship that is also a client gives 1 | 16 = 17.
    if (TagUtility::IsPlayer(go)) {
        side |= SideBits::Player;
    } else if (TagUtility::IsRivalry(go)) {
        side |= SideBits::Rivalry;
    } else if (TagUtility::IsSelfNeutral(go)) {
        side |= SideBits::SelfNeutral;
    } else if (TagUtility::IsRivalryNeutral(go)) {
        side |= SideBits::RivalryNeutral;
    }
    if (TagUtility::IsClient(go)) {
        side |= SideBits::Client;
    }
    return side;
}

void Sort(CoreList& army, std::vector<Side>& sides, const CoreComparer& comparer) {
    // Sides are moved only if they match the list entry for entry; the overload without sides
    // passes an empty vector.
    const bool withSides = sides.size() == army.size();
    std::vector<std::size_t> order(army.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorting indices lets one order be applied to both lists. Ships C, gone, A become A, C, gone
    // through the order 2, 0, 1 if the comparer puts A before C; equal ships keep their order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Core* x = army[a].get();
        const Core* y = army[b].get();
        if (x == nullptr || y == nullptr) {
            return x != nullptr;
        }
        return comparer(x, y);
    });
    CoreList sorted;
    sorted.reserve(army.size());
    std::vector<Side> sortedSides;
    for (std::size_t i : order) {
        sorted.push_back(army[i]);
        if (withSides) {
            sortedSides.push_back(sides[i]);
        }
    }
    army = std::move(sorted);
    if (withSides) {
        sides = std::move(sortedSides);
    }
}

std::int32_t CountByPlayer(const CoreList& army, std::int64_t playerId) {
    return static_cast<std::int32_t>(std::count_if(army.begin(), army.end(), [playerId](const engine::Ref<Core>& e) {
        const Core* core = e.get();
        // Dead ships still in the list are counted too; only empty entries are left out.
        return core != nullptr && core->PlayerID() == playerId;
    }));
}

void TalentTick(const CoreList& army, float& timer, float delta) {
    timer += delta;
    if (timer <= 1.0f) {
        return;
    }
    // The excess is dropped, not carried over: with deltas of 0.4 the sum reaches 1.2 on the third
    // call, and counting restarts from 0.
    timer = 0.0f;
    for (std::size_t i = 0; i < army.size(); ++i) {
        Core* core = army[i].get();
        if (core != nullptr && core->Talent() != nullptr && core->Talent()->Single()) {
            return;
        }
    }
}

void Unload(CoreList& army) {
    for (std::size_t i = 0; i < army.size(); ++i) {
        Core* core = army[i].get();
        if (core != nullptr && core->gameObject() != nullptr) {
            // A ship without data is still unloaded, under an empty model name.
            const std::string model = core->Data() != nullptr ? core->Data()->model : std::string();
            FightResourceFactory::UnLoadResource(model, core->gameObject(), FightResourceType::Ship,
                                                 eResourceType::Global, 0.0f, false);
        }
    }
    // Skipped entries go as well. A side list kept beside this one is not touched, so its owner
    // has to clear it.
    army.clear();
}

} // namespace vor::ArmyCommands
