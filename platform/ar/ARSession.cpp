/*
 * Reads poses out of 4x4 transforms and holds the one session service in use, in a slot filled on
 * first access. Session::Get and Session::Install both go through Slot, so neither meets an empty
 * pointer.
 */
#include "platform/ar/ARSession.h"

#include <cmath>

#include "platform/engine/core/Engine.h"

namespace vor::ar {

engine::Vector3 PositionOf(const engine::Matrix4x4& m) {
    // Column 3 holds the translation; its w is dropped.
    const engine::Vector4 c = m.GetColumn(3);
    return {c.x, c.y, c.z};
}

engine::Quaternion RotationOf(const engine::Matrix4x4& m) {
    return m.rotation();
}

bool IsFinite(const engine::Matrix4x4& m) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (!std::isfinite(m.At(r, c))) {
                return false;
            }
        }
    }
    return true;
}

void SessionService::Run(const Configuration& configuration, unsigned options) {
    m_runs.push_back({configuration, options});
    m_running = true;
}

std::shared_ptr<const WorldMap> SessionService::WorldMapFromBytes(std::span<const std::uint8_t> /*bytes*/) {
    return nullptr;
}

std::shared_ptr<const NativeReferenceObjectSet>
SessionService::CreateReferenceObjectSet(std::span<const std::shared_ptr<const ReferenceObject>> objects) {
    auto set = std::make_shared<NativeReferenceObjectSet>();
    // Copies the shared pointers, so the set keeps the objects alive and the span need only last
    // for this call.
    set->objects.assign(objects.begin(), objects.end());
    return set;
}

namespace {
std::unique_ptr<SessionService>& Slot() {
    static std::unique_ptr<SessionService> service = [] {
        // Runs once, with the first use of the slot, so the reset hook is added a single time.
        engine::Engine::AddResetHook([] { Session::Install(nullptr); });
        return std::make_unique<SessionService>();
    }();
    return service;
}
} // namespace

SessionService& Session::Get() {
    return *Slot();
}

SessionService& Session::Install(std::unique_ptr<SessionService> service) {
    std::unique_ptr<SessionService>& slot = Slot();
    // The old service is destroyed here with its listeners; references from an earlier Get end
    // with it.
    slot = service ? std::move(service) : std::make_unique<SessionService>();
    return *slot;
}

} // namespace vor::ar
