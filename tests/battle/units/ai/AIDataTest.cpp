/*
 * Checks the tree files under data/ai in two ways: their bytes must equal what the writer makes
 * from the sample trees, and a fleet running on them must behave the same twice. RunFleet resets
 * the engine, points the resource settings at the data folder, seeds the random source, steps a
 * fixed number of frames and flattens each ship's state into an Outcome. Engine, tree cache and
 * resource settings are global, so they are put back before it returns.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "battle/units/ai/SpaceshipAi.h"
#include "battle/units/ships/AIController.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Random.h"
#include "resources/common/ResourceSettings.h"
#include "tests/battle/units/ai/SampleTrees.h"
#include "tests/battle/units/ships/SampleFleet.h"

namespace vor::test {
namespace {

namespace fs = std::filesystem;
const fs::path kData = fs::path(VOR_SOURCE_DIR) / "data";

std::vector<uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// VOR_WRITE_AI_DATA=1 writes the files again after a deliberate change of the trees.
TEST(AIDataTest, TheShippedTreesAreOurWritersBytes) {
    const bool rewrite = std::getenv("VOR_WRITE_AI_DATA") != nullptr;
    for (std::int32_t id : {1, 2, 3, 4}) {
        const fs::path path = kData / "ai" / (std::to_string(id) + ".bin");
        const std::vector<uint8_t> bytes = SampleTree(id);
        if (rewrite) {
            fs::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        // The comparison also runs after a rewrite, and so confirms that the files reached the
        // disk whole.
        EXPECT_EQ(ReadAll(path), bytes) << path;
    }
}

struct Outcome {
    std::vector<std::int32_t> ints;
    std::vector<float> floats;
    // Floats are compared by their bits: the smallest drift counts as a difference, and a NaN
    // equals the same NaN. The size check must come first, since memcmp reads as many bytes as
    // this side holds.
    bool operator==(const Outcome& o) const {
        return ints == o.ints && floats.size() == o.floats.size() &&
               std::memcmp(floats.data(), o.floats.data(), floats.size() * sizeof(float)) == 0;
    }
};

// The sample fleet on its trees from data/ai, with seeded engine random and fixed frames.
Outcome RunFleet(std::uint32_t seed) {
    engine::Engine::Reset();
    AINamespace::AITreeFile::ClearCache();
    ResourceSettings::SetUpdateMode(true);
    ResourceSettings::SetWritePath(kData.string() + "/");
    engine::Random::InitState(static_cast<int>(seed));
    SampleFleet fleet(18);
    for (std::size_t i = 0; i < fleet.ships.size(); ++i) {
        Core* ship = fleet.ships[i];
        // Trees 1, 2 and 3 are dealt out in turn: ships 0, 1, 2 get 1, 2, 3 and ship 3 gets 1
        // again.
        ship->Data()->movingModeAiId = 1 + static_cast<std::int32_t>(i % 3);
        // Initialised again because the tree id was changed after the ship was built; false keeps
        // stored preferences out of the run.
        ship->AI()->Initialize(ship, false);
    }
    constexpr float kFrame = 1.0f / 30.0f;
    // 900 frames of 1/30 s make 30 s of battle.
    for (int frame = 0; frame < 900; ++frame) {
        engine::Engine::Step(kFrame);
    }
    Outcome out;
    const auto indexOf = [&](const ShipCore* s) {
        const auto it = std::find(fleet.ships.begin(), fleet.ships.end(), s);
        // Targets become positions in the fleet, as pointers differ between runs; no target, or
        // one outside the fleet, gives -1.
        return it == fleet.ships.end() ? -1 : static_cast<std::int32_t>(it - fleet.ships.begin());
    };
    for (Core* ship : fleet.ships) {
        const engine::Vector3 p = ship->CacheTransform()->position();
        out.floats.insert(out.floats.end(), {p.x, p.y, p.z});
        // Five values per ship, in a fixed order. The test below steps by five and reads value 0
        // as the foe and value 4 as the loaded flag, so a new value changes both places.
        out.ints.insert(out.ints.end(), {indexOf(ship->GetAiFoeTarget()), indexOf(ship->GetProtectTarget()),
                                         static_cast<std::int32_t>(ship->Properties()->combatPreferences),
                                         static_cast<std::int32_t>(ship->Properties()->meetType),
                                         ship->AI()->RunningNode() != nullptr ? 1 : 0});
    }
    ResourceSettings::SetUpdateMode(false);
    AINamespace::AITreeFile::ClearCache();
    engine::Engine::Reset();
    return out;
}

TEST(AIDataTest, AIShipsRunTwiceWithTheSameSeedsGiveTheSameTargetsOrdersAndPositions) {
    const Outcome first = RunFleet(11);
    const Outcome second = RunFleet(11);
    EXPECT_TRUE(first == second);
    // The trees really ran: every ship loaded one and some chose targets.
    int loaded = 0;
    int targeted = 0;
    for (std::size_t i = 0; i < first.ints.size(); i += 5) {
        loaded += first.ints[i + 4];
        targeted += first.ints[i] >= 0 ? 1 : 0;
    }
    EXPECT_EQ(loaded, 18);
    EXPECT_GE(targeted, 6);
}

} // namespace
} // namespace vor::test
