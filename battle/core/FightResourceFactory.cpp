/*
 * Turns a name and a kind into a path and passes it to the current loader, either an installed one
 * or the built-in template loader. The load, exist and unload calls share GetResourcePath as their
 * gate, so a rejected name or kind never reaches a loader.
 */
#include "battle/core/FightResourceFactory.h"

#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

class TemplateLoader final : public FightResourceFactory::Loader {
public:
    engine::GameObject* Load(const std::string& path, eResourceType) override {
        const engine::Template* original = engine::Resources::LoadTemplate(path);
        // Callers get a fresh copy, so destroying it in UnLoad leaves the template itself
        // untouched.
        return original != nullptr ? engine::Object::Instantiate(*original) : nullptr;
    }
    void UnLoad(const std::string&, engine::GameObject* go, eResourceType, float duration) override {
        if (go != nullptr) {
            engine::Object::Destroy(go, duration);
        }
    }
};

TemplateLoader& DefaultLoader() {
    static TemplateLoader loader;
    return loader;
}

FightResourceFactory::Loader* s_loader = nullptr;

} // namespace

// An installed loader that does not override this still answers from the packaged templates,
// whatever its own Load can supply.
bool FightResourceFactory::Loader::Exists(const std::string& path, eResourceType) {
    return engine::Resources::LoadTemplate(path) != nullptr;
}

namespace {

FightResourceFactory::Loader& CurrentLoader() {
    return s_loader != nullptr ? *s_loader : DefaultLoader();
}

} // namespace

void FightResourceFactory::SetLoader(Loader* loader) {
    // The pointer is not owned, so the loader must outlive its installation. Instances loaded
    // earlier are handed back to whichever loader is current at that time.
    s_loader = loader;
}

std::string FightResourceFactory::GetResourcePath(std::string_view name, FightResourceType type) {
    VOR_HOOK(&FightResourceFactory::GetResourcePath, name, type);
    auto kind = static_cast<std::int32_t>(type);
    // The kind is only range-checked and does not alter the path: None (0) to AI (4) return the
    // name unchanged, while 5 or -1 gives an empty string.
    if (name.empty() || kind < 0 || kind > static_cast<std::int32_t>(FightResourceType::AI)) {
        return {};
    }
    return std::string(name);
}

engine::GameObject* FightResourceFactory::LoadResource(std::string_view name, FightResourceType type,
                                                       eResourceType resourceType) {
    VOR_HOOK(&FightResourceFactory::LoadResource, name, type, resourceType);
    std::string path = GetResourcePath(name, type);
    return path.empty() ? nullptr : CurrentLoader().Load(path, resourceType);
}

bool FightResourceFactory::IsExistResource(std::string_view name, FightResourceType type, eResourceType resourceType) {
    VOR_HOOK(&FightResourceFactory::IsExistResource, name, type, resourceType);
    std::string path = GetResourcePath(name, type);
    return !path.empty() && CurrentLoader().Exists(path, resourceType);
}

void FightResourceFactory::UnLoadResource(std::string_view name, engine::GameObject* go, FightResourceType type,
                                          eResourceType resourceType, float duration) {
    VOR_HOOK(&FightResourceFactory::UnLoadResource, name, go, type, resourceType, duration);
    std::string path = GetResourcePath(name, type);
    if (!path.empty()) {
        CurrentLoader().UnLoad(path, go, resourceType, duration);
    }
}

} // namespace vor
