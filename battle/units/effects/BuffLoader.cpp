/*
 * Gets buff visuals by name from the effect pool, places them in the scene and gives them back.
 * Effects call BuffResourcer's static functions, which forward to whatever s_loader returns: the
 * replacement if one was set, otherwise a default built on first use. When the resolved path has
 * no pool yet, LoadObject logs that and loads the prefab before it asks FightResourceFactory for
 * an instance.
 */
#include "battle/units/effects/BuffLoader.h"

#include "battle/rules/FightResourceFactory.h"
#include "battle/units/effects/BuffResourcer.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/facade/ResourcesManager.h"
#include "resources/pools/PoolManager.h"

namespace vor {

engine::GameObject* BuffLoader::LoadObject(std::string_view name, engine::Vector3 pos, engine::Vector3 fwd) {
    VOR_HOOK(&BuffLoader::LoadObject, this, name, pos, fwd);
    // Names of one or two characters count as no visual: "ab" gives nullptr, "abc" goes on.
    if (name.size() < 3) {
        return nullptr;
    }
    const std::string path = FightResourceFactory::GetResourcePath(name, FightResourceType::Effect);
    // An empty path skips the preload but not LoadResource below, so the factory still decides
    // what such a name yields.
    if (!path.empty() && !PoolManager::Instance()->IsExsitPool(path, eResourceType::Global)) {
        log::Error("池子里没有该特效:" + std::string(name) + "," + path);
        ResourcesManager& resources = ResourcesManager::Instance();
        resources.LoadOriginal<engine::GameObject>(AssetType::AT_Prefab, path, nullptr, lua::Function(),
                                                   eResourceType::Global, false, {});
        resources.LoadedCB();
    }
    engine::GameObject* go = FightResourceFactory::LoadResource(name, FightResourceType::Effect, eResourceType::Global);
    if (go != nullptr) {
        go->transform()->SetPosition(pos);
        go->transform()->SetForward(fwd);
    }
    return go;
}

void BuffLoader::UnLoadObject(std::string_view name, engine::GameObject* go, float duration) {
    VOR_HOOK(&BuffLoader::UnLoadObject, this, name, go, duration);
    if (go == nullptr || name.empty()) {
        return;
    }
    // Clamped at zero: a duration of -1.5 is passed on as 0, 2.0 as it is.
    FightResourceFactory::UnLoadResource(name, go, FightResourceType::Effect, eResourceType::Global,
                                         duration > 0.0f ? duration : 0.0f);
}

namespace {
BuffLoader* g_loader = nullptr;
}

BuffLoader& BuffResourcer::Defaultloader() {
    VOR_HOOK(&BuffResourcer::Defaultloader);
    static BuffLoader loader;
    return loader;
}

BuffLoader* BuffResourcer::s_loader() {
    VOR_HOOK(&BuffResourcer::s_loader);
    return g_loader != nullptr ? g_loader : &Defaultloader();
}

void BuffResourcer::SetLoader(BuffLoader* loader) {
    // Not owned: the caller keeps the loader alive until another one, or nullptr, is set here.
    g_loader = loader;
}

engine::GameObject* BuffResourcer::LoadObject(std::string_view name, engine::Vector3 pos, engine::Vector3 fwd) {
    VOR_HOOK(&BuffResourcer::LoadObject, name, pos, fwd);
    return s_loader()->LoadObject(name, pos, fwd);
}

void BuffResourcer::UnLoadObject(std::string_view name, engine::GameObject* go, float duration) {
    VOR_HOOK(&BuffResourcer::UnLoadObject, name, go, duration);
    s_loader()->UnLoadObject(name, go, duration);
}

} // namespace vor
