#pragma once
// The skills' physics queries without allocation: a small stack of result buffers built
// once, handed out level by level in scopes that give their level back when disposed.
// Queries nested deeper than the stack fall back to allocating ones and still count a level.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/engine/physics/Physics.h"
#include "platform/log/Log.h"

namespace vor {

class SkillChecker {
public:
    static constexpr std::int32_t MAX_COLLIDER_STACK = 2;
    static constexpr std::int32_t MAX_COLLIDER = 512;
    static constexpr std::int32_t MAX_RAYCAST_STACK = 1;
    static constexpr std::int32_t MAX_RAYCAST = 512;

    template <class T> class CheckStack {
    public:
        CheckStack(std::int32_t _max_stack, std::int32_t _max_pre_stack)
            : max_stack(_max_stack),
              stack(static_cast<std::size_t>(_max_stack), std::vector<T>(static_cast<std::size_t>(_max_pre_stack))) {}
        // The next level's buffer; empty once the depth is past the buffers (the level counts).
        std::span<T> BegineArray() {
            ++cur_stack;
            if (cur_stack >= 0 && cur_stack < max_stack) {
                return stack[static_cast<std::size_t>(cur_stack)];
            }
            return {};
        }
        void EndArray() {
            if (cur_stack < 0) {
                log::Error("BegineArray and EndArray not match pair!!!");
                return;
            }
            --cur_stack;
        }

        std::int32_t max_stack;
        std::vector<std::vector<T>> stack;
        std::int32_t cur_stack = -1;
    };

    // The first count entries of result are the query's; disposing gives the level back once.
    template <class T> class StackScope {
    public:
        StackScope(CheckStack<T>* _stack, std::span<T> _coll, std::int32_t _count)
            : count(_count), result(_coll), stack(_stack) {}
        StackScope(CheckStack<T>* _stack, std::vector<T> owned)
            : count(static_cast<std::int32_t>(owned.size())), stack(_stack), m_owned(std::move(owned)) {
            result = m_owned;
        }
        StackScope(StackScope&& other) noexcept
            : count(other.count), result(other.result), stack(std::exchange(other.stack, nullptr)),
              m_owned(std::move(other.m_owned)), m_disposed(other.m_disposed) {
            if (!m_owned.empty()) {
                result = m_owned;
            }
            other.m_disposed = true;
        }
        StackScope(const StackScope&) = delete;
        StackScope& operator=(const StackScope&) = delete;
        StackScope& operator=(StackScope&&) = delete;
        ~StackScope() {
            if (!m_disposed) {
                Dispose();
            }
        }
        // A second call gives nothing back: it only reports the mismatch.
        void Dispose() {
            if (m_disposed) {
                log::Error("BegineArray and EndArray not match pair!!!");
                return;
            }
            m_disposed = true;
            if (stack != nullptr) {
                stack->EndArray();
            }
        }
        std::span<T> Results() const { return result.first(static_cast<std::size_t>(count)); }

        std::int32_t count;
        std::span<T> result;
        CheckStack<T>* stack;

    private:
        std::vector<T> m_owned; // the allocating fallback's results
        bool m_disposed = false;
    };

    // The object hit by a 3-unit ray, or none; the hit is kept in rayHit.
    static engine::GameObject* OnRayCheck(engine::Vector3 position, engine::Vector3 forward, std::int32_t mask);
    static StackScope<engine::Collider*> OnColliderCheck(engine::Vector3 position, float range, std::int32_t mask);
    static StackScope<engine::RaycastHit> PhysicsRaycastAll(engine::Vector3 origin, engine::Vector3 direction,
                                                            float maxDistance, std::int32_t layermask);

    static engine::RaycastHit rayHit;
    static CheckStack<engine::Collider*>& s_collder_stack();
    static CheckStack<engine::RaycastHit>& s_raycast_stack();
};

// Whether a record wants a fire halo.
class SkillData;
class SkillExtensions {
public:
    static bool NeedFireHalo(const SkillData* skill);
};

} // namespace vor
