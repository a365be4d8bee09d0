#include "resources/BaseResLoader.h"

#include "core/pools/UtilsObjectPool.h"
#include "core/time/HostCoroutineManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/hook/Hook.h"
#include "resources/ResourceMgr.h"

namespace vor {
namespace {

Utils::ObjectPool<BaseResLoader::ResValue>& ValuePool() {
    static Utils::ObjectPool<BaseResLoader::ResValue> pool = [] {
        Utils::ObjectPool<BaseResLoader::ResValue> p;
        p.Init(0, nullptr, nullptr);
        return p;
    }();
    return pool;
}

constexpr auto kRef = ResourceCacheType::rctRefAdd;

ResourceMgr& Mgr() {
    return ResourceMgr::Instance();
}

} // namespace

// ---- values ----

std::unique_ptr<BaseResLoader::ResValue> BaseResLoader::ResValue::Create() {
    VOR_HOOK(&BaseResLoader::ResValue::Create);
    std::unique_ptr<ResValue> value = ValuePool().GetObject();
    return value ? std::move(value) : std::make_unique<ResValue>();
}

void BaseResLoader::ResValue::Release(std::unique_ptr<ResValue> value) {
    VOR_HOOK(&BaseResLoader::ResValue::Release, std::move(value));
    if (!value) {
        return;
    }
    value->m_obj.reset();
    value->m_objs.clear();
    value->m_hasObjs = false;
    value->tag.clear();
    ValuePool().Store(std::move(value));
}

// ---- the reference map ----

bool BaseResLoader::FindResValue(const ResKey& key, ResValue*& value) const {
    VOR_HOOK_AS(bool(BaseResLoader::*)(const ResKey&, ResValue*&) const, &BaseResLoader::FindResValue, this, key,
                value);
    return FindResValue(key.instanceId, key.resType, value, key.resName);
}

bool BaseResLoader::FindResValue(int32_t instanceId, const std::type_info* resType, ResValue*& value,
                                 std::string_view resName) const {
    VOR_HOOK_AS(bool(BaseResLoader::*)(int32_t, const std::type_info*, ResValue*&, std::string_view) const,
                &BaseResLoader::FindResValue, this, instanceId, resType, value, resName);
    value = nullptr;
    if (!m_ResMap) {
        return false;
    }
    auto it = m_ResMap->find(ResKeyView{instanceId, resType, resName});
    if (it == m_ResMap->end()) {
        return false;
    }
    value = it->second.get();
    return true;
}

bool BaseResLoader::FindResValue(const engine::Object* target, const std::type_info* resType, ResValue*& value,
                                 std::string_view resName) const {
    VOR_HOOK_AS(bool(BaseResLoader::*)(const engine::Object*, const std::type_info*, ResValue*&, std::string_view)
                    const,
                &BaseResLoader::FindResValue, this, target, resType, value, resName);
    value = nullptr;
    return Alive(target) && FindResValue(target->GetInstanceID(), resType, value, resName);
}

bool BaseResLoader::Contains(const ResKey& key) const {
    VOR_HOOK(&BaseResLoader::Contains, this, key);
    ResValue* value = nullptr;
    return FindResValue(key, value);
}

std::string BaseResLoader::GetMatResName(int matIdx) {
    VOR_HOOK(&BaseResLoader::GetMatResName, matIdx);
    return matIdx < 0 ? std::string() : "_Mat_" + std::to_string(matIdx);
}

bool BaseResLoader::InternalDestroyResource(const ResKey& key, const ResValue& value) {
    VOR_HOOK(&BaseResLoader::InternalDestroyResource, this, key, value);
    return true;
}

void BaseResLoader::ReleaseValue(const ResKey& key, ResValue& value) {
    VOR_HOOK(&BaseResLoader::ReleaseValue, this, key, value);
    if (!InternalDestroyResource(key, value)) {
        return;
    }
    if (engine::Object* obj = value.m_obj.get()) {
        Mgr().DestroyObject(obj, false);
    }
    if (value.m_hasObjs) {
        Mgr().DestroyObjects(&value.m_objs, false);
    }
}

void BaseResLoader::DestroyResource(int32_t instanceId, const std::type_info* resType, std::string_view resName) {
    VOR_HOOK_AS(void(BaseResLoader::*)(int32_t, const std::type_info*, std::string_view),
                &BaseResLoader::DestroyResource, this, instanceId, resType, resName);
    if (!m_ResMap) {
        return;
    }
    auto it = m_ResMap->find(ResKeyView{instanceId, resType, resName});
    if (it == m_ResMap->end()) {
        return;
    }
    // Out of the map before anything is released, so a release that comes back here finds nothing.
    const ResKey key = it->first;
    std::unique_ptr<ResValue> value = std::move(it->second);
    m_ResMap->erase(it);
    ReleaseValue(key, *value);
    ResValue::Release(std::move(value));
}

void BaseResLoader::DestroyResource(const ResKey& key) {
    VOR_HOOK_AS(void(BaseResLoader::*)(const ResKey&), &BaseResLoader::DestroyResource, this, key);
    DestroyResource(key.instanceId, key.resType, key.resName);
}

void BaseResLoader::SetResource(int32_t instanceId, engine::Object* res, const std::type_info* resType,
                                std::string_view resName, std::string_view tag) {
    VOR_HOOK_AS(
        void(BaseResLoader::*)(int32_t, engine::Object*, const std::type_info*, std::string_view, std::string_view),
        &BaseResLoader::SetResource, this, instanceId, res, resType, resName, tag);
    DestroyResource(instanceId, resType, resName);
    if (res == nullptr) {
        return;
    }
    if (!m_ResMap) {
        m_ResMap = std::make_unique<ResMap>();
    }
    std::unique_ptr<ResValue> value = ResValue::Create();
    value->m_obj = res;
    value->tag = std::string(tag);
    m_ResMap->insert_or_assign(CreateKey(instanceId, resType, resName), std::move(value));
}

void BaseResLoader::SetResource(const engine::Object* target, engine::Object* res, const std::type_info* resType,
                                std::string_view resName, std::string_view tag) {
    VOR_HOOK_AS(void(BaseResLoader::*)(const engine::Object*, engine::Object*, const std::type_info*, std::string_view,
                                       std::string_view),
                &BaseResLoader::SetResource, this, target, res, resType, resName, tag);
    if (!Alive(target)) {
        if (res != nullptr) {
            Mgr().DestroyObject(res, false);
        }
        return;
    }
    SetResource(target->GetInstanceID(), res, resType, resName, tag);
}

void BaseResLoader::SetResources(int32_t instanceId, const std::vector<engine::Object*>* res,
                                 const std::type_info* resType, std::string_view resName, std::string_view tag) {
    VOR_HOOK_AS(void(BaseResLoader::*)(int32_t, const std::vector<engine::Object*>*, const std::type_info*,
                                       std::string_view, std::string_view),
                &BaseResLoader::SetResources, this, instanceId, res, resType, resName, tag);
    DestroyResource(instanceId, resType, resName);
    if (res == nullptr) {
        return;
    }
    if (!m_ResMap) {
        m_ResMap = std::make_unique<ResMap>();
    }
    std::unique_ptr<ResValue> value = ResValue::Create();
    value->m_objs = *res;
    value->m_hasObjs = true;
    value->tag = std::string(tag);
    m_ResMap->insert_or_assign(CreateKey(instanceId, resType, resName), std::move(value));
}

void BaseResLoader::SetResources(const engine::Object* target, const std::vector<engine::Object*>* res,
                                 const std::type_info* resType, std::string_view resName, std::string_view tag) {
    VOR_HOOK_AS(void(BaseResLoader::*)(const engine::Object*, const std::vector<engine::Object*>*,
                                       const std::type_info*, std::string_view, std::string_view),
                &BaseResLoader::SetResources, this, target, res, resType, resName, tag);
    if (!Alive(target)) {
        Mgr().DestroyObjects(res, false);
        return;
    }
    SetResources(target->GetInstanceID(), res, resType, resName, tag);
}

void BaseResLoader::ClearResource(const engine::Object* target, const std::type_info* resType,
                                  std::string_view resName) {
    VOR_HOOK_AS(void(BaseResLoader::*)(const engine::Object*, const std::type_info*, std::string_view),
                &BaseResLoader::ClearResource, this, target, resType, resName);
    SetResource(target, nullptr, resType, resName, "");
}

void BaseResLoader::ClearAllResources() {
    VOR_HOOK(&BaseResLoader::ClearAllResources, this);
    StopAllLoadCoroutines();
    if (!m_ResMap) {
        return;
    }
    ResMap entries;
    entries.swap(*m_ResMap); // a release that records again lands in the live map
    for (auto& [key, value] : entries) {
        ReleaseValue(key, *value);
        ResValue::Release(std::move(value));
    }
}

std::unique_ptr<std::vector<engine::Object*>> BaseResLoader::GetResList() const {
    VOR_HOOK(&BaseResLoader::GetResList, this);
    if (!m_ResMap) {
        return nullptr;
    }
    auto list = std::make_unique<std::vector<engine::Object*>>();
    for (const auto& [key, value] : *m_ResMap) {
        if (engine::Object* obj = value->obj()) {
            list->push_back(obj);
        }
        if (const auto* objs = value->objs()) {
            list->insert(list->end(), objs->begin(), objs->end());
        }
    }
    return list;
}

void BaseResLoader::OnDestroy() {
    VOR_HOOK(&BaseResLoader::OnDestroy, this);
    ClearAllResources();
}

// ---- materials and sprites ----

int BaseResLoader::SetMaterialResource(const engine::Object* target, std::string_view fileName,
                                       engine::Material*& mat) {
    VOR_HOOK(&BaseResLoader::SetMaterialResource, this, target, fileName, mat);
    mat = nullptr;
    if (!Alive(target) || fileName.empty()) {
        return 0;
    }
    if (ResValue* value = nullptr; FindResValue(target, &typeid(engine::Material), value)) {
        if (value->tag == fileName) {
            mat = dynamic_cast<engine::Material*>(value->obj());
        }
        return 1;
    }
    mat = Mgr().LoadMaterial(fileName, kRef);
    ClearResource(target, &typeid(MaterialList));
    SetResource(target, mat, &typeid(engine::Material), "", fileName);
    return 2;
}

bool BaseResLoader::CheckMaterialResource(const engine::Object* target, std::string_view fileName) const {
    VOR_HOOK(&BaseResLoader::CheckMaterialResource, this, target, fileName);
    ResValue* value = nullptr;
    return !fileName.empty() && FindResValue(target, &typeid(engine::Material), value) && value->tag == fileName;
}

template <class T> bool BaseResLoader::LoadMaterialOn(T* renderer, std::string_view fileName) {
    VOR_HOOK(&BaseResLoader::LoadMaterialOn<T>, this, renderer, fileName);
    engine::Material* mat = nullptr;
    switch (SetMaterialResource(renderer, fileName, mat)) {
    case 0:
        if (Alive(renderer)) {
            renderer->SetSharedMaterial(nullptr);
        }
        return false;
    case 2:
        renderer->SetSharedMaterial(mat);
        break;
    default:
        break;
    }
    return mat != nullptr;
}

bool BaseResLoader::LoadMaterial(engine::MeshRenderer* renderer, std::string_view fileName) {
    VOR_HOOK_AS(bool(BaseResLoader::*)(engine::MeshRenderer*, std::string_view), &BaseResLoader::LoadMaterial, this,
                renderer, fileName);
    return LoadMaterialOn(renderer, fileName);
}

bool BaseResLoader::LoadMaterial(engine::SpriteRenderer* renderer, std::string_view fileName) {
    VOR_HOOK_AS(bool(BaseResLoader::*)(engine::SpriteRenderer*, std::string_view), &BaseResLoader::LoadMaterial, this,
                renderer, fileName);
    return LoadMaterialOn(renderer, fileName);
}

void BaseResLoader::ClearMaterials(engine::MeshRenderer* renderer) {
    VOR_HOOK(&BaseResLoader::ClearMaterials, this, renderer);
    if (!Alive(renderer)) {
        return;
    }
    ClearResource(renderer, &typeid(MaterialList));
    ClearResource(renderer, &typeid(engine::Material));
    renderer->SetSharedMaterial(nullptr);
    renderer->SetMaterial(nullptr);
    renderer->SetSharedMaterials({});
    renderer->SetMaterials({});
}

void BaseResLoader::ClearMaterial(engine::SpriteRenderer* renderer) {
    VOR_HOOK(&BaseResLoader::ClearMaterial, this, renderer);
    if (!Alive(renderer)) {
        return;
    }
    ClearResource(renderer, &typeid(engine::Material));
    renderer->SetSharedMaterial(nullptr);
    renderer->SetMaterial(nullptr);
}

bool BaseResLoader::LoadSprite(engine::SpriteRenderer* renderer, std::string_view fileName) {
    VOR_HOOK_AS(bool(BaseResLoader::*)(engine::SpriteRenderer*, std::string_view), &BaseResLoader::LoadSprite, this,
                renderer, fileName);
    if (!Alive(renderer) || fileName.empty()) {
        return false;
    }
    engine::Object* picked = nullptr;
    ResValue* value = nullptr;
    if (!FindResValue(renderer, &typeid(SpriteList), value) || value->tag != fileName) {
        std::vector<engine::Object*> sprites = Mgr().LoadSprites(fileName);
        if (sprites.empty()) {
            renderer->SetSprite(nullptr);
            ClearResource(renderer, &typeid(SpriteList));
            return false;
        }
        SetResources(renderer, &sprites, &typeid(SpriteList), "", fileName);
        picked = sprites.front();
    } else {
        const auto* list = value->objs();
        if (list == nullptr || list->empty()) {
            renderer->SetSprite(nullptr);
            return false;
        }
        picked = list->front();
    }
    auto* sprite = dynamic_cast<engine::Sprite*>(picked);
    renderer->SetSprite(sprite);
    return sprite != nullptr;
}

bool BaseResLoader::LoadSprite(engine::SpriteRenderer* renderer, std::string_view fileName,
                               std::string_view spriteName) {
    VOR_HOOK_AS(bool(BaseResLoader::*)(engine::SpriteRenderer*, std::string_view, std::string_view),
                &BaseResLoader::LoadSprite, this, renderer, fileName, spriteName);
    if (!Alive(renderer) || fileName.empty() || spriteName.empty()) {
        return false;
    }
    auto named = [spriteName](const std::vector<engine::Object*>& list) -> engine::Sprite* {
        for (engine::Object* o : list) {
            auto* sprite = dynamic_cast<engine::Sprite*>(o);
            if (Alive(sprite) && sprite->name() == spriteName) {
                return sprite;
            }
        }
        return nullptr;
    };
    if (ResValue* value = nullptr; FindResValue(renderer, &typeid(SpriteList), value)) {
        engine::Sprite* found = value->tag == fileName && value->objs() != nullptr ? named(*value->objs()) : nullptr;
        renderer->SetSprite(found);
        return found != nullptr;
    }
    std::vector<engine::Object*> sprites = Mgr().LoadSprites(fileName);
    if (engine::Sprite* found = named(sprites)) {
        renderer->SetSprite(found);
        SetResources(renderer, &sprites, &typeid(SpriteList), "", fileName);
        return true;
    }
    Mgr().DestroyObjects(&sprites, false);
    renderer->SetSprite(nullptr);
    ClearResource(renderer, &typeid(SpriteList));
    return false;
}

// ---- variables ----

template <class T, class Load> bool BaseResLoader::LoadVariable(T*& target, Load load) {
    VOR_HOOK((&BaseResLoader::LoadVariable<T, Load>), this, target, load);
    ClearVariable(target);
    T* loaded = load();
    target = loaded;
    if (loaded != nullptr) {
        SetResource(loaded->GetInstanceID(), loaded, &typeid(T), "", "");
    }
    return target != nullptr;
}

template <class T> void BaseResLoader::ClearVariable(T*& target) {
    VOR_HOOK(&BaseResLoader::ClearVariable<T>, this, target);
    if (target == nullptr) {
        return;
    }
    if (Alive(target)) {
        DestroyResource(target->GetInstanceID(), &typeid(T));
    }
    target = nullptr;
}

bool BaseResLoader::LoadGameObject(engine::Prefab*& target, std::string_view fileName) {
    VOR_HOOK(&BaseResLoader::LoadGameObject, this, target, fileName);
    return !fileName.empty() && LoadVariable(target, [&] { return Mgr().LoadPrefab(fileName, kRef); });
}
void BaseResLoader::ClearGameObject(engine::Prefab*& target) {
    VOR_HOOK(&BaseResLoader::ClearGameObject, this, target);
    ClearVariable(target);
}
bool BaseResLoader::LoadMaterial(engine::Material*& material, std::string_view fileName) {
    VOR_HOOK_AS(bool(BaseResLoader::*)(engine::Material*&, std::string_view), &BaseResLoader::LoadMaterial, this,
                material, fileName);
    return !fileName.empty() && LoadVariable(material, [&] { return Mgr().LoadMaterial(fileName, kRef); });
}
void BaseResLoader::ClearMaterail(engine::Material*& material) {
    VOR_HOOK(&BaseResLoader::ClearMaterail, this, material);
    ClearVariable(material);
}
bool BaseResLoader::LoadTexture(engine::Texture*& texture, std::string_view fileName) {
    VOR_HOOK_AS(bool(BaseResLoader::*)(engine::Texture*&, std::string_view), &BaseResLoader::LoadTexture, this, texture,
                fileName);
    return !fileName.empty() && LoadVariable(texture, [&] { return Mgr().LoadTexture(fileName, kRef); });
}
void BaseResLoader::ClearTexture(engine::Texture*& texture) {
    VOR_HOOK_AS(void(BaseResLoader::*)(engine::Texture*&), &BaseResLoader::ClearTexture, this, texture);
    ClearVariable(texture);
}
bool BaseResLoader::LoadShader(engine::Shader*& shader, std::string_view fileName) {
    VOR_HOOK(&BaseResLoader::LoadShader, this, shader, fileName);
    return !fileName.empty() && LoadVariable(shader, [&] { return Mgr().LoadShader(fileName, kRef); });
}
void BaseResLoader::ClearShader(engine::Shader*& shader) {
    VOR_HOOK(&BaseResLoader::ClearShader, this, shader);
    ClearVariable(shader);
}
bool BaseResLoader::LoadAudioClip(engine::AudioClip*& clip, std::string_view fileName) {
    VOR_HOOK(&BaseResLoader::LoadAudioClip, this, clip, fileName);
    return !fileName.empty() && LoadVariable(clip, [&] { return Mgr().LoadAudioClip(fileName, kRef); });
}
void BaseResLoader::ClearAudioClip(engine::AudioClip*& clip) {
    VOR_HOOK(&BaseResLoader::ClearAudioClip, this, clip);
    ClearVariable(clip);
}
bool BaseResLoader::LoadAnimationClip(engine::AnimationClip*& clip, std::string_view fileName) {
    VOR_HOOK(&BaseResLoader::LoadAnimationClip, this, clip, fileName);
    return !fileName.empty() && LoadVariable(clip, [&] { return Mgr().LoadAnimationClip(fileName, kRef); });
}
void BaseResLoader::ClearAnimationClip(engine::AnimationClip*& clip) {
    VOR_HOOK(&BaseResLoader::ClearAnimationClip, this, clip);
    ClearVariable(clip);
}

// ---- renderer slots, fonts, controllers ----

bool BaseResLoader::LoadTexture(engine::MeshRenderer* renderer, std::string_view fileName, std::string_view matName) {
    VOR_HOOK_AS(bool(BaseResLoader::*)(engine::MeshRenderer*, std::string_view, std::string_view),
                &BaseResLoader::LoadTexture, this, renderer, fileName, matName);
    if (!Alive(renderer) || fileName.empty() || matName.empty()) {
        return false;
    }
    engine::Material* own = renderer->material();
    if (own == nullptr) {
        return false;
    }
    engine::Texture* texture = Mgr().LoadTexture(fileName, kRef);
    SetResource(renderer, texture, &typeid(engine::Texture), matName, "");
    own->SetTexture(matName, texture);
    return texture != nullptr;
}

void BaseResLoader::ClearTexture(engine::MeshRenderer* renderer, std::string_view matName) {
    VOR_HOOK_AS(void(BaseResLoader::*)(engine::MeshRenderer*, std::string_view), &BaseResLoader::ClearTexture, this,
                renderer, matName);
    if (!Alive(renderer)) {
        return;
    }
    ClearResource(renderer, &typeid(engine::Texture), matName);
    if (engine::Material* own = renderer->material()) {
        own->SetTexture(matName, nullptr);
    }
}

bool BaseResLoader::LoadMainTexture(engine::MeshRenderer* renderer, std::string_view fileName) {
    VOR_HOOK(&BaseResLoader::LoadMainTexture, this, renderer, fileName);
    if (!Alive(renderer) || fileName.empty() || renderer->sharedMaterial() == nullptr) {
        return false;
    }
    ClearMainTexture(renderer);
    engine::Texture* texture = Mgr().LoadTexture(fileName, kRef);
    SetResource(renderer, texture, &typeid(engine::Texture), _cMainTex, "");
    renderer->material()->SetMainTexture(texture);
    return texture != nullptr;
}

void BaseResLoader::ClearMainTexture(engine::MeshRenderer* renderer) {
    VOR_HOOK(&BaseResLoader::ClearMainTexture, this, renderer);
    if (Alive(renderer)) {
        ClearResource(renderer, &typeid(engine::Texture), _cMainTex);
    }
}

bool BaseResLoader::LoadFont(engine::TextMesh* textMesh, std::string_view fileName) {
    VOR_HOOK(&BaseResLoader::LoadFont, this, textMesh, fileName);
    if (!Alive(textMesh)) {
        return false;
    }
    ClearFont(textMesh);
    engine::Font* font = fileName.empty() ? nullptr : Mgr().LoadFont(fileName, kRef);
    if (font != nullptr) {
        SetResource(textMesh, font, &typeid(engine::Font), "", "");
    }
    textMesh->SetFont(font);
    return font != nullptr;
}

void BaseResLoader::ClearFont(engine::TextMesh* textMesh) {
    VOR_HOOK(&BaseResLoader::ClearFont, this, textMesh);
    if (Alive(textMesh)) {
        ClearResource(textMesh, &typeid(engine::Font));
    }
}

bool BaseResLoader::LoadAniController(engine::Animator* animator, std::string_view fileName) {
    VOR_HOOK(&BaseResLoader::LoadAniController, this, animator, fileName);
    if (!Alive(animator) || fileName.empty()) {
        return false;
    }
    ClearAniController(animator);
    engine::RuntimeAnimatorController* controller = Mgr().LoadAniController(fileName, kRef);
    if (controller != nullptr) {
        SetResource(animator, controller, &typeid(engine::RuntimeAnimatorController), "", "");
    }
    animator->SetRuntimeAnimatorController(controller);
    return controller != nullptr;
}

void BaseResLoader::ClearAniController(engine::Animator* animator) {
    VOR_HOOK(&BaseResLoader::ClearAniController, this, animator);
    if (Alive(animator)) {
        ClearResource(animator, &typeid(engine::RuntimeAnimatorController));
    }
}

// ---- batches ----

int BaseResLoader::StartLoadCoroutine(const CoroutineKey& key, Routine routine) {
    VOR_HOOK(&BaseResLoader::StartLoadCoroutine, this, key, std::move(routine));
    if (key.first == nullptr && key.second == nullptr) {
        return 0;
    }
    if (!routine) {
        return 0;
    }
    StopLoadCoroutine(key);
    const int id = HostCoroutineManager::StartCoroutine(this, std::move(routine));
    if (id == 0) {
        return 0;
    }
    if (!m_EvtCoroutineMap) {
        m_EvtCoroutineMap = std::make_unique<std::unordered_map<CoroutineKey, int, KeyHash>>();
    }
    m_EvtCoroutineMap->insert_or_assign(key, id);
    return id;
}

void BaseResLoader::StopLoadCoroutine(const CoroutineKey& key) {
    VOR_HOOK(&BaseResLoader::StopLoadCoroutine, this, key);
    if (!m_EvtCoroutineMap) {
        return;
    }
    auto it = m_EvtCoroutineMap->find(key);
    if (it == m_EvtCoroutineMap->end()) {
        return;
    }
    const int id = it->second;
    m_EvtCoroutineMap->erase(it);
    HostCoroutineManager::StopCoroutine(this, id);
}

void BaseResLoader::StopAllLoadCoroutines() {
    VOR_HOOK(&BaseResLoader::StopAllLoadCoroutines, this);
    if (!m_EvtCoroutineMap) {
        return;
    }
    for (const auto& [key, id] : *m_EvtCoroutineMap) {
        HostCoroutineManager::StopCoroutine(this, id);
    }
    m_EvtCoroutineMap->clear();
}

bool BaseResLoader::IsLoadCoroutineRunning(const CoroutineKey& key) const {
    VOR_HOOK(&BaseResLoader::IsLoadCoroutineRunning, this, key);
    return m_EvtCoroutineMap && m_EvtCoroutineMap->count(key) != 0;
}

bool BaseResLoader::LoadMaterialAsync(int start, int end, OnGetItem<engine::MeshRenderer> onGetItem, float delayTime) {
    VOR_HOOK_AS(bool(BaseResLoader::*)(int, int, OnGetItem<engine::MeshRenderer>, float),
                &BaseResLoader::LoadMaterialAsync, this, start, end, onGetItem, delayTime);
    auto load = [this](engine::MeshRenderer* r, std::string_view f) { return LoadMaterial(r, f); };
    const CoroutineKey key = onGetItem.Key();
    return StartLoadCoroutine(key,
                              LoadAsync<engine::MeshRenderer>(start, end, std::move(onGetItem), load, delayTime)) != 0;
}

bool BaseResLoader::LoadMaterialAsync(int start, int end, OnGetItem<engine::SpriteRenderer> onGetItem,
                                      float delayTime) {
    VOR_HOOK_AS(bool(BaseResLoader::*)(int, int, OnGetItem<engine::SpriteRenderer>, float),
                &BaseResLoader::LoadMaterialAsync, this, start, end, onGetItem, delayTime);
    auto load = [this](engine::SpriteRenderer* r, std::string_view f) { return LoadMaterial(r, f); };
    const CoroutineKey key = onGetItem.Key();
    return StartLoadCoroutine(
               key, LoadAsync<engine::SpriteRenderer>(start, end, std::move(onGetItem), load, delayTime)) != 0;
}

bool BaseResLoader::LoadMainTextureAsync(int start, int end, OnGetItem<engine::MeshRenderer> onGetItem,
                                         float delayTime) {
    VOR_HOOK(&BaseResLoader::LoadMainTextureAsync, this, start, end, onGetItem, delayTime);
    auto load = [this](engine::MeshRenderer* r, std::string_view f) { return LoadMainTexture(r, f); };
    const CoroutineKey key = onGetItem.Key();
    return StartLoadCoroutine(key,
                              LoadAsync<engine::MeshRenderer>(start, end, std::move(onGetItem), load, delayTime)) != 0;
}

bool BaseResLoader::LoadFontAsync(int start, int end, OnGetItem<engine::TextMesh> onGetItem, float delayTime) {
    VOR_HOOK(&BaseResLoader::LoadFontAsync, this, start, end, onGetItem, delayTime);
    auto load = [this](engine::TextMesh* t, std::string_view f) { return LoadFont(t, f); };
    const CoroutineKey key = onGetItem.Key();
    return StartLoadCoroutine(key, LoadAsync<engine::TextMesh>(start, end, std::move(onGetItem), load, delayTime)) != 0;
}

bool BaseResLoader::LoadAniControllerAsync(int start, int end, OnGetItem<engine::Animator> onGetItem, float delayTime) {
    VOR_HOOK(&BaseResLoader::LoadAniControllerAsync, this, start, end, onGetItem, delayTime);
    auto load = [this](engine::Animator* a, std::string_view f) { return LoadAniController(a, f); };
    const CoroutineKey key = onGetItem.Key();
    return StartLoadCoroutine(key, LoadAsync<engine::Animator>(start, end, std::move(onGetItem), load, delayTime)) != 0;
}

bool BaseResLoader::LoadSpriteAsync(int start, int end, OnGetItem1<engine::SpriteRenderer> onGetItem, float delayTime) {
    VOR_HOOK(&BaseResLoader::LoadSpriteAsync, this, start, end, onGetItem, delayTime);
    auto load = [this](engine::SpriteRenderer* r, std::string_view f, std::string_view s) {
        return LoadSprite(r, f, s);
    };
    const CoroutineKey key = onGetItem.Key();
    return StartLoadCoroutine(
               key, LoadAsync<engine::SpriteRenderer>(start, end, std::move(onGetItem), load, delayTime)) != 0;
}

// ---- statics ----

engine::GameObject* BaseResLoader::CreateGameObject(std::string_view fileName) {
    VOR_HOOK_AS(engine::GameObject * (*)(std::string_view), &BaseResLoader::CreateGameObject, fileName);
    return Mgr().CreateGameObject(fileName);
}

void BaseResLoader::DestroyGameObj(engine::GameObject* obj) {
    VOR_HOOK(&BaseResLoader::DestroyGameObj, obj);
    if (!Alive(obj)) {
        return;
    }
    if (auto* loader = obj->GetComponent<BaseResLoader>()) {
        loader->ClearAllResources();
    }
    engine::Object::Destroy(obj);
}

} // namespace vor
