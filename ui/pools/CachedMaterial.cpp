/*
 * Recycles materials through one stack: a material given back is wiped against a clear material
 * and pushed, and the next request pops it and puts its own shader on. Pops also keep a low-water
 * mark, the smallest stack size since the last check point. A collection destroys as many
 * materials as the mark counts, because that many lay unused through the whole period.
 */
#include "ui/pools/CachedMaterial.h"

#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "ui/pools/CollectionClock.h"

namespace vor {
namespace {

float Now() {
    return engine::Time::realtimeSinceStartup();
}

std::vector<std::unique_ptr<engine::Material>> MakePool() {
    std::vector<std::unique_ptr<engine::Material>> pool;
    pool.reserve(128);
    return pool;
}

} // namespace

std::unique_ptr<engine::Material> CachedMaterial::s_ClearMaterial;
std::vector<std::unique_ptr<engine::Material>> CachedMaterial::s_MaterialPool = MakePool();
int CachedMaterial::s_CheckPointCount = 0;
float CachedMaterial::s_CheckPointTime = 0.0f;
int CachedMaterial::s_LastCheckFrame = -1;
float CachedMaterial::s_LastCheckTime = 0.0f;

std::unique_ptr<engine::Material> CachedMaterial::RequireMaterial(const engine::Shader* shader) {
    VOR_HOOK(&CachedMaterial::RequireMaterial, shader);
    if (shader == nullptr) {
        return nullptr;
    }
    std::unique_ptr<engine::Material> mat;
    if (!s_MaterialPool.empty()) {
        mat = std::move(s_MaterialPool.back());
        s_MaterialPool.pop_back();
        mat->SetShader(shader);
        // The mark follows the stack down, and each move restarts its clock, so a mark that is
        // still falling puts off the destruction in DoGarbageCollect. With a mark of 10, four
        // requests from a stack of 10 leave the mark at 6, even if all four come back.
        if (static_cast<int>(s_MaterialPool.size()) <= s_CheckPointCount) {
            s_CheckPointCount = static_cast<int>(s_MaterialPool.size());
            s_CheckPointTime = Now();
        }
    }
    if (!mat) {
        mat = std::make_unique<engine::Material>(shader);
    }
    return mat;
}

bool CachedMaterial::CollectMaterial(std::unique_ptr<engine::Material>& targetMat) {
    VOR_HOOK(&CachedMaterial::CollectMaterial, targetMat);
    if (!targetMat) {
        return false;
    }
    // The clear material is built on the first return and kept until Destroy; while its shader
    // cannot be found, each later return tries again.
    if (!s_ClearMaterial) {
        if (const engine::Shader* clear = engine::Shader::Find("Hidden/InternalClear")) {
            s_ClearMaterial = std::make_unique<engine::Material>(clear);
            s_ClearMaterial->SetName("Hidden/InternalClear");
        } else {
            log::Error("can not found clear shader.");
        }
    }
    if (s_ClearMaterial) {
        targetMat->CopyPropertiesFromMaterial(*s_ClearMaterial);
    }
    targetMat->SetShader(s_ClearMaterial ? s_ClearMaterial->shader() : nullptr);
    targetMat->shaderKeywords.clear();
    targetMat->SetName("");
    s_MaterialPool.push_back(std::move(targetMat));
    targetMat.reset();
    return true;
}

void CachedMaterial::CheckGarbageCollect() {
    VOR_HOOK_AS(void (*)(), &CachedMaterial::CheckGarbageCollect);
    const int frame = engine::Time::frameCount();
    if (frame != s_LastCheckFrame) {
        CheckGarbageCollect(frame, Now());
    }
}

void CachedMaterial::CheckGarbageCollect(int frame, float now) {
    VOR_HOOK_AS(void (*)(int, float), &CachedMaterial::CheckGarbageCollect, frame, now);
    if (pools::CollectionDue(s_LastCheckFrame, s_LastCheckTime, frame, now, GC_TIME)) {
        DoGarbageCollect();
        // The time is recorded even when DoGarbageCollect returns early, so the next try is again
        // more than GC_TIME away.
        s_LastCheckTime = now;
    }
}

void CachedMaterial::DoGarbageCollect() {
    VOR_HOOK(&CachedMaterial::DoGarbageCollect);
    const float now = Now();
    // A mark of 0 means that no material stayed idle throughout: nothing is destroyed, and after
    // NOT_ZERO_GC_TIME the current size becomes the new mark. With a mark of 6 and a stack of 10,
    // six go, and the remaining four are the new mark.
    if (s_CheckPointCount != 0) {
        if (now - s_CheckPointTime <= CHECK_POINT_GC_TIME) {
            return;
        }
        for (int n = s_CheckPointCount; n > 0 && !s_MaterialPool.empty(); --n) {
            s_MaterialPool.pop_back();
        }
    } else if (now - s_CheckPointTime <= NOT_ZERO_GC_TIME) {
        return;
    }
    s_CheckPointCount = static_cast<int>(s_MaterialPool.size());
    s_CheckPointTime = now;
}

void CachedMaterial::Destroy() {
    VOR_HOOK(&CachedMaterial::Destroy);
    s_ClearMaterial.reset();
    s_MaterialPool.clear();
    s_CheckPointCount = 0;
    s_CheckPointTime = 0.0f;
    s_LastCheckFrame = -1;
    s_LastCheckTime = 0.0f;
}

} // namespace vor
