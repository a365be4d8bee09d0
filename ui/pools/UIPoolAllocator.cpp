/*
 * Forwards the toolkit's requests for element lists and materials to two static pools and holds no
 * state of its own. Lists go to and from CachedGeometries, materials to and from CachedMaterial.
 * The collection check does a little more than forward: it reads the frame number and the clock
 * once and hands both pools the same values.
 */
#include "ui/pools/UIPoolAllocator.h"

#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "ui/pools/CachedGeometries.h"
#include "ui/pools/CachedMaterial.h"

namespace vor {

void UIPoolAllocator::Pull(int n, ui::ElementListPtr<engine::Vector3>& t) {
    // The function type is spelled out because &UIPoolAllocator::Pull alone could mean any of
    // three overloads; the same holds for Push.
    VOR_HOOK_AS(void(UIPoolAllocator::*)(int, ui::ElementListPtr<engine::Vector3>&), &UIPoolAllocator::Pull, this, n,
                t);
    CachedGeometries::PullFromCachedGeometries(n, t);
}
void UIPoolAllocator::Pull(int n, ui::ElementListPtr<engine::Vector2>& t) {
    VOR_HOOK_AS(void(UIPoolAllocator::*)(int, ui::ElementListPtr<engine::Vector2>&), &UIPoolAllocator::Pull, this, n,
                t);
    CachedGeometries::PullFromCachedGeometries(n, t);
}
void UIPoolAllocator::Pull(int n, ui::ElementListPtr<engine::Color32>& t) {
    VOR_HOOK_AS(void(UIPoolAllocator::*)(int, ui::ElementListPtr<engine::Color32>&), &UIPoolAllocator::Pull, this, n,
                t);
    CachedGeometries::PullFromCachedGeometries(n, t);
}
bool UIPoolAllocator::Push(ui::ElementListPtr<engine::Vector3>& t) {
    VOR_HOOK_AS(bool(UIPoolAllocator::*)(ui::ElementListPtr<engine::Vector3>&), &UIPoolAllocator::Push, this, t);
    return CachedGeometries::PushToCachedVector3s(t);
}
bool UIPoolAllocator::Push(ui::ElementListPtr<engine::Vector2>& t) {
    VOR_HOOK_AS(bool(UIPoolAllocator::*)(ui::ElementListPtr<engine::Vector2>&), &UIPoolAllocator::Push, this, t);
    return CachedGeometries::PushToCachedVector2s(t);
}
bool UIPoolAllocator::Push(ui::ElementListPtr<engine::Color32>& t) {
    VOR_HOOK_AS(bool(UIPoolAllocator::*)(ui::ElementListPtr<engine::Color32>&), &UIPoolAllocator::Push, this, t);
    return CachedGeometries::PushToCachedColor32s(t);
}

std::unique_ptr<engine::Material> UIPoolAllocator::RequireMaterial(const engine::Shader* shader) {
    VOR_HOOK(&UIPoolAllocator::RequireMaterial, this, shader);
    return CachedMaterial::RequireMaterial(shader);
}

bool UIPoolAllocator::CollectMaterial(std::unique_ptr<engine::Material>& material) {
    VOR_HOOK(&UIPoolAllocator::CollectMaterial, this, material);
    return CachedMaterial::CollectMaterial(material);
}

void UIPoolAllocator::DestroyAllPoolMaterial() {
    VOR_HOOK(&UIPoolAllocator::DestroyAllPoolMaterial, this);
    // This also drops the clear material, which the next CollectMaterial builds again; the
    // geometry lists stay pooled.
    CachedMaterial::Destroy();
}

void UIPoolAllocator::CheckGarbageCollect() {
    VOR_HOOK(&UIPoolAllocator::CheckGarbageCollect, this);
    // One frame number and one reading of the real clock serve both pools.
    const int frame = engine::Time::frameCount();
    // The shortcut needs both pools to have seen this frame. CachedMaterial::Destroy sets its
    // frame back to -1, for example, so a later call in the same frame goes on and checks that
    // pool again.
    if (frame == CachedGeometries::s_LastCheckFrame && frame == CachedMaterial::s_LastCheckFrame) {
        return;
    }
    const float now = engine::Time::realtimeSinceStartup();
    CachedGeometries::CheckGarbageCollect(frame, now);
    CachedMaterial::CheckGarbageCollect(frame, now);
}

void UIPoolAllocator::Install() {
    VOR_HOOK(&UIPoolAllocator::Install);
    // The function static keeps one address until the program ends, so the pointer handed to the
    // toolkit outlives this call, and a repeated Install passes the same object.
    static UIPoolAllocator allocator;
    ui::UIAllocator::Install(&allocator);
}

} // namespace vor
