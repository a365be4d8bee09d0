// Mutated tree files through the graph reader and the tree loader: every run either builds a
// tree or fails with a reason, never crashes, hangs or grows without bound. Seeded (the seed
// is printed on failure) and bounded in time.

#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "battle/units/ai/AIActions.h"
#include "battle/units/ai/AIConditions.h"
#include "battle/units/ai/AITemplate.h"
#include "battle/units/ai/AITreeFile.h"
#include "core/files/Nrbf.h"
#include "platform/engine/core/Engine.h"

namespace vor::AINamespace {
namespace {

// Each run copies one valid serialized tree, applies one to six random byte edits, and passes the
// result to the graph reader and then to the tree builder. A rejection at either stage must come
// with an error text.
constexpr auto kBudget = std::chrono::seconds(2);

std::vector<uint8_t> Seed() {
    AITree t;
    auto* root = t.Create<SelectorNode>();
    auto* seq = t.Create<SequenceNode>();
    auto* select = t.Create<SelectTarget>();
    select->selectTypes = {7, 0, 15};
    select->skillTypes = {1, 2, 3};
    seq->AddCondition(t.Create<Damaged>());
    seq->AddCondition(t.Create<TimeInterval>());
    seq->AddAction(select);
    root->AddCondition(seq);
    root->AddCondition(t.Create<DelayQueueNode>());
    root->AddCondition(seq); // shared
    root->AddAction(t.Create<MoveToPoint>());
    root->AddAction(t.Create<SendCommand>());
    return AITreeFile::Write(root);
}

TEST(TreeFileFuzz, MutatedFilesBuildOrFailCleanly) {
    engine::Engine::Reset();
    const std::vector<uint8_t> seed = Seed();
    const unsigned base = std::random_device{}();
    const auto end = std::chrono::steady_clock::now() + kBudget;
    std::size_t runs = 0;
    for (unsigned n = 0; std::chrono::steady_clock::now() < end; ++n) {
        // One number reproduces a run, because a fresh generator is seeded from it and drives
        // every edit.
        const unsigned s = base + n;
        std::mt19937 rng(s);
        std::vector<uint8_t> bytes = seed;
        const int edits = 1 + static_cast<int>(rng() % 6);
        // Truncating at position 0 empties the buffer; the check then ends the edits before `rng()
        // % bytes.size()` would divide by zero.
        for (int e = 0; e < edits && !bytes.empty(); ++e) {
            const std::size_t at = rng() % bytes.size();
            switch (rng() % 4) {
            case 0:
                // The mask lies in 1..255, never 0, so this edit always changes the byte.
                bytes[at] ^= static_cast<uint8_t>(1 + rng() % 255);
                break;
            case 1:
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(rng()));
                break;
            case 2:
                bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at));
                break;
            default:
                bytes.resize(at);
                break;
            }
        }
        std::string error;
        const auto graph = nrbf::Read(bytes, error);
        if (!graph) {
            ASSERT_FALSE(error.empty()) << "seed " << s;
            continue;
        }
        AITree tree;
        std::vector<std::int32_t> chain{1};
        // Cleared so that the check below accepts only a reason given by the build itself.
        error.clear();
        AINode* root = AITreeFile::Build(*graph, tree, chain, error);
        ASSERT_TRUE(root != nullptr || !error.empty()) << "seed " << s;
        ++runs;
    }
    // Only runs that got past the reader are counted, so the test fails if no mutated file ever
    // reached the builder.
    EXPECT_GT(runs, 0u);
    engine::Engine::Reset();
}

} // namespace
} // namespace vor::AINamespace
