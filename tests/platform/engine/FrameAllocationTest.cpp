// Counts heap allocations made while frames run: a steady frame must make none.

#include <atomic>
#include <new>

#include "EngineTestSupport.h"

namespace {
std::atomic<long> g_allocations{0};
} // namespace

// Counts, then defers to the aligned forms so plain and sized deletes pair correctly.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return ::operator new (size, std::align_val_t{alignof(std::max_align_t)});
}
void operator delete(void* p) noexcept {
    ::operator delete (p, std::align_val_t{alignof(std::max_align_t)});
}
void operator delete(void* p, std::size_t) noexcept {
    ::operator delete (p, std::align_val_t{alignof(std::max_align_t)});
}

namespace vor::engine::test {
namespace {

class Mover : public MonoBehaviour {
public:
    int m_lateCalls = 0;

protected:
    void Update() override { transform()->Translate(Vector3::forward() * Time::deltaTime()); }
    void LateUpdate() override { ++m_lateCalls; }
};

using FrameAllocations = EngineTest;

TEST_F(FrameAllocations, SteadyFramesAllocateNothing) {
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("Mover");
        go->AddComponent<Mover>();
        if (i % 3 == 0) {
            go->SetActive(false);
        }
    }
    int routines = 0;
    int ends = 0;
    Engine::AddFrameCallback(FramePhase::Routines, [&] { ++routines; });
    Engine::AddFrameCallback(FramePhase::EndOfFrame, [&] { ++ends; });
    for (int i = 0; i < 3; ++i) {
        Engine::Step(1.0f / 60.0f); // Starts, first-time growth
    }
    long before = g_allocations.load();
    for (int i = 0; i < 50; ++i) {
        Engine::Step(1.0f / 60.0f);
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_EQ(routines, 53);
    EXPECT_EQ(ends, 53);
}

} // namespace
} // namespace vor::engine::test
