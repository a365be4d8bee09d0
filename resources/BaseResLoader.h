#pragma once
// A component that puts loaded resources onto objects and remembers, per owner and slot,
// what it put there: recording into a slot gives back what the slot held, clearing a slot
// gives it back, and clearing or destroying the loader gives back everything. Every load
// takes one counted reference (rctRefAdd) through ResourceMgr; every release hands it back
// through ResourceMgr.DestroyObject(s). Batches run their (synchronous) loads one item per
// end of frame or per delay, keyed by their item source. Main thread only.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/time/Routine.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/media/AudioClip.h"
#include "platform/engine/rendering/Renderer.h"
#include "resources/files/FilePathMgr.h"

namespace vor {

class BaseResLoader : public engine::MonoBehaviour {
public:
    // Resource kinds that are lists of one asset kind; a kind is its type's identity.
    struct MaterialList {};
    struct SpriteList {};

    static constexpr std::string_view _cMainTex = "_MainTex";
    static constexpr std::string_view _cMainMat = "_Mat_0";
    static constexpr std::string_view _cMat1 = "_Mat_1";
    static constexpr std::string_view _cMat2 = "_Mat_2";
    static constexpr std::string_view _cMat3 = "_Mat_3";

    struct ResKey {
        int32_t instanceId = 0;
        const std::type_info* resType = nullptr;
        std::string resName;

        bool Equals(const ResKey& other) const { return *this == other; }
        friend bool operator==(const ResKey& a, const ResKey& b) {
            return a.instanceId == b.instanceId && a.resType == b.resType && a.resName == b.resName;
        }
        int32_t GetHashCode() const { return HashOf(instanceId, resType, resName); }
        static int32_t HashOf(int32_t id, const std::type_info* type, std::string_view name) {
            int32_t h = Utils::FilePathMgr::InitHashValue();
            Utils::FilePathMgr::HashCode(h, id);
            Utils::FilePathMgr::HashCode(h, type);
            Utils::FilePathMgr::HashCode(h, name);
            return h;
        }
    };
    // A key looked up without building a string.
    struct ResKeyView {
        int32_t instanceId = 0;
        const std::type_info* resType = nullptr;
        std::string_view resName;
    };
    struct ResKeyComparser {
        using is_transparent = void;
        std::size_t operator()(const ResKey& k) const { return static_cast<uint32_t>(k.GetHashCode()); }
        std::size_t operator()(const ResKeyView& k) const {
            return static_cast<uint32_t>(ResKey::HashOf(k.instanceId, k.resType, k.resName));
        }
        bool operator()(const ResKey& a, const ResKey& b) const { return a == b; }
        bool operator()(const ResKeyView& a, const ResKey& b) const {
            return a.instanceId == b.instanceId && a.resType == b.resType && a.resName == b.resName;
        }
        bool operator()(const ResKey& a, const ResKeyView& b) const { return (*this)(b, a); }
    };

    // A recorded object or list of objects; pooled.
    class ResValue {
    public:
        engine::Object* obj() const { return m_obj.get(); }
        const std::vector<engine::Object*>* objs() const { return m_hasObjs ? &m_objs : nullptr; }
        std::string tag;

        static std::unique_ptr<ResValue> Create();
        static void Release(std::unique_ptr<ResValue> value);

    private:
        friend class BaseResLoader;
        engine::Ref<engine::Object> m_obj;
        std::vector<engine::Object*> m_objs; // as recorded; released as they are
        bool m_hasObjs = false;
    };

    // An item source of a batch, compared by the object and function it wraps, so the same
    // function on the same object is one key:
    //     auto source = OnGetItem<engine::MeshRenderer>::Of<&Screen::ItemAt>(screen);
    template <class T, class... Extra> class ItemSource {
    public:
        using Fn = std::function<bool(int index, T*& a, std::string& fileName, Extra&... extra)>;
        ItemSource() = default;
        ItemSource(const void* target, const void* function, Fn fn)
            : m_target(target), m_function(function), m_fn(std::move(fn)) {}
        template <auto Method, class Owner> static ItemSource Of(Owner* owner) {
            return ItemSource(owner, &s_identity<Method>, [owner](int i, T*& a, std::string& f, Extra&... e) {
                return (owner->*Method)(i, a, f, e...);
            });
        }
        explicit operator bool() const { return static_cast<bool>(m_fn); }
        bool operator()(int index, T*& a, std::string& fileName, Extra&... extra) const {
            return m_fn(index, a, fileName, extra...);
        }
        std::pair<const void*, const void*> Key() const { return {m_target, m_function}; }

    private:
        template <auto Method> static inline const char s_identity = 0;
        const void* m_target = nullptr;
        const void* m_function = nullptr;
        Fn m_fn;
    };
    template <class T> using OnGetItem = ItemSource<T>;
    template <class T> using OnGetItem1 = ItemSource<T, std::string>;
    using CoroutineKey = std::pair<const void*, const void*>;

    BaseResLoader() = default;

    // ---- the reference map ----
    static ResKey CreateKey(int32_t instanceId, const std::type_info* resType, std::string_view resName) {
        return ResKey{instanceId, resType, std::string(resName)};
    }
    bool FindResValue(const ResKey& key, ResValue*& value) const;
    bool FindResValue(int32_t instanceId, const std::type_info* resType, ResValue*& value,
                      std::string_view resName = "") const;
    bool FindResValue(const engine::Object* target, const std::type_info* resType, ResValue*& value,
                      std::string_view resName = "") const;
    bool Contains(const ResKey& key) const;
    static std::string GetMatResName(int matIdx);

    void SetResource(int32_t instanceId, engine::Object* res, const std::type_info* resType, std::string_view resName,
                     std::string_view tag);
    // An absent target cannot own the resource: it is released at once.
    void SetResource(const engine::Object* target, engine::Object* res, const std::type_info* resType,
                     std::string_view resName, std::string_view tag);
    template <class T>
    void SetResource(const engine::Object* target, engine::Object* res, std::string_view resName,
                     std::string_view tag) {
        SetResource(target, res, &typeid(T), resName, tag);
    }
    void SetResources(int32_t instanceId, const std::vector<engine::Object*>* res, const std::type_info* resType,
                      std::string_view resName, std::string_view tag);
    void SetResources(const engine::Object* target, const std::vector<engine::Object*>* res,
                      const std::type_info* resType, std::string_view resName, std::string_view tag);
    void ClearResource(const engine::Object* target, const std::type_info* resType, std::string_view resName = "");
    template <class T> void ClearResource(const engine::Object* target, std::string_view resName = "") {
        ClearResource(target, &typeid(T), resName);
    }
    void DestroyResource(const ResKey& key);
    void DestroyResource(int32_t instanceId, const std::type_info* resType, std::string_view resName = "");
    void ClearAllResources();
    // Null before anything was recorded; otherwise every recorded object, in map order.
    std::unique_ptr<std::vector<engine::Object*>> GetResList() const;
    int ResCount() const { return m_ResMap ? static_cast<int>(m_ResMap->size()) : 0; }

    // ---- typed loads ----
    // 0: refused; 1: a material is recorded for the target (mat is it when from this file);
    // 2: loaded (mat may be null) and recorded.
    int SetMaterialResource(const engine::Object* target, std::string_view fileName, engine::Material*& mat);
    bool CheckMaterialResource(const engine::Object* target, std::string_view fileName) const;

    bool LoadMaterial(engine::MeshRenderer* renderer, std::string_view fileName);
    bool LoadMaterial(engine::SpriteRenderer* renderer, std::string_view fileName);
    void ClearMaterials(engine::MeshRenderer* renderer);
    void ClearMaterial(engine::SpriteRenderer* renderer);
    bool LoadSprite(engine::SpriteRenderer* renderer, std::string_view fileName);
    bool LoadSprite(engine::SpriteRenderer* renderer, std::string_view fileName, std::string_view spriteName);

    // Variable forms: keyed by the asset's own id, so one loader holds one reference per asset.
    bool LoadGameObject(engine::Prefab*& target, std::string_view fileName);
    void ClearGameObject(engine::Prefab*& target);
    bool LoadMaterial(engine::Material*& material, std::string_view fileName);
    void ClearMaterail(engine::Material*& material);
    bool LoadTexture(engine::Texture*& texture, std::string_view fileName);
    void ClearTexture(engine::Texture*& texture);
    bool LoadShader(engine::Shader*& shader, std::string_view fileName);
    void ClearShader(engine::Shader*& shader);
    bool LoadAudioClip(engine::AudioClip*& clip, std::string_view fileName);
    void ClearAudioClip(engine::AudioClip*& clip);
    bool LoadAnimationClip(engine::AnimationClip*& clip, std::string_view fileName);
    void ClearAnimationClip(engine::AnimationClip*& clip);

    bool LoadTexture(engine::MeshRenderer* renderer, std::string_view fileName, std::string_view matName);
    void ClearTexture(engine::MeshRenderer* renderer, std::string_view matName);
    bool LoadMainTexture(engine::MeshRenderer* renderer, std::string_view fileName);
    void ClearMainTexture(engine::MeshRenderer* renderer);
    bool LoadFont(engine::TextMesh* textMesh, std::string_view fileName);
    void ClearFont(engine::TextMesh* textMesh);
    bool LoadAniController(engine::Animator* animator, std::string_view fileName);
    void ClearAniController(engine::Animator* animator);

    // ---- batches over frames ----
    bool LoadMaterialAsync(int start, int end, OnGetItem<engine::MeshRenderer> onGetItem, float delayTime);
    bool LoadMaterialAsync(int start, int end, OnGetItem<engine::SpriteRenderer> onGetItem, float delayTime);
    bool LoadMainTextureAsync(int start, int end, OnGetItem<engine::MeshRenderer> onGetItem, float delayTime);
    bool LoadFontAsync(int start, int end, OnGetItem<engine::TextMesh> onGetItem, float delayTime);
    bool LoadAniControllerAsync(int start, int end, OnGetItem<engine::Animator> onGetItem, float delayTime);
    bool LoadSpriteAsync(int start, int end, OnGetItem1<engine::SpriteRenderer> onGetItem, float delayTime);

    // The batch routine, not started: one item at once, then one per wait.
    template <class T>
    Routine LoadAsync(int start, int end, OnGetItem<T> onGetItem, std::function<bool(T*, std::string_view)> onLoad,
                      float delayTime);
    template <class T>
    Routine LoadAsync(int start, int end, OnGetItem1<T> onGetItem,
                      std::function<bool(T*, std::string_view, std::string_view)> onLoad, float delayTime);
    // Starts a routine on this component under a key, stopping the key's previous routine;
    // the routine's id, or 0 when it was refused or ended in its first step.
    int StartLoadCoroutine(const CoroutineKey& key, Routine routine);
    void StopLoadCoroutine(const CoroutineKey& key);
    void StopAllLoadCoroutines();
    bool IsLoadCoroutineRunning(const CoroutineKey& key) const;

    // ---- statics ----
    static engine::GameObject* CreateGameObject(std::string_view fileName);
    template <class T> static T* CreateGameObject(std::string_view fileName) {
        engine::GameObject* go = CreateGameObject(fileName);
        return go != nullptr ? go->GetComponent<T>() : nullptr;
    }
    static void DestroyGameObj(engine::GameObject* obj);

protected:
    // Whether a dropped entry's objects are released.
    virtual bool InternalDestroyResource(const ResKey& key, const ResValue& value);
    void OnDestroy() override;

    // Loads an asset kind into a variable slot (keyed by the asset's own id).
    void ReleaseValue(const ResKey& key, ResValue& value);
    static bool Alive(const engine::Object* target) {
        return target != nullptr && engine::detail::Resolve(target->handle()) == target;
    }

private:
    using ResMap = std::unordered_map<ResKey, std::unique_ptr<ResValue>, ResKeyComparser, ResKeyComparser>;
    struct KeyHash {
        std::size_t operator()(const CoroutineKey& k) const {
            return std::hash<const void*>{}(k.first) * 31u + std::hash<const void*>{}(k.second);
        }
    };
    template <class T> bool LoadMaterialOn(T* renderer, std::string_view fileName);
    template <class T, class Load> bool LoadVariable(T*& target, Load load);
    template <class T> void ClearVariable(T*& target);

    std::unique_ptr<ResMap> m_ResMap;
    std::unique_ptr<std::unordered_map<CoroutineKey, int, KeyHash>> m_EvtCoroutineMap;
    static inline WaitForEndOfFrame m_EndOfFrame{};
};

// ---- batch routines ----

namespace detail {
inline bool BatchRange(int start, int end) {
    return start >= 0 && end >= start && end >= 0;
}
} // namespace detail

template <class T>
Routine BaseResLoader::LoadAsync(int start, int end, OnGetItem<T> onGetItem,
                                 std::function<bool(T*, std::string_view)> onLoad, float delayTime) {
    if (!detail::BatchRange(start, end) || !onGetItem || !onLoad) {
        co_return;
    }
    const bool timed = delayTime > std::numeric_limits<float>::min();
    const CoroutineKey key = onGetItem.Key();
    for (int i = start; i <= end; ++i) {
        T* a = nullptr;
        std::string fileName;
        if (!onGetItem(i, a, fileName)) {
            StopLoadCoroutine(key);
            co_return;
        }
        if (Alive(a) && !fileName.empty()) {
            onLoad(a, fileName);
        }
        if (timed) {
            co_yield WaitForSeconds(delayTime);
        } else {
            co_yield m_EndOfFrame;
        }
    }
    StopLoadCoroutine(key);
}

template <class T>
Routine BaseResLoader::LoadAsync(int start, int end, OnGetItem1<T> onGetItem,
                                 std::function<bool(T*, std::string_view, std::string_view)> onLoad, float delayTime) {
    if (!detail::BatchRange(start, end) || !onGetItem || !onLoad) {
        co_return;
    }
    const bool timed = delayTime > std::numeric_limits<float>::min();
    const CoroutineKey key = onGetItem.Key();
    for (int i = start; i <= end; ++i) {
        T* a = nullptr;
        std::string fileName;
        std::string param;
        if (!onGetItem(i, a, fileName, param)) {
            StopLoadCoroutine(key);
            co_return;
        }
        if (Alive(a) && !fileName.empty()) {
            onLoad(a, fileName, param);
        }
        if (timed) {
            co_yield WaitForSeconds(delayTime);
        } else {
            co_yield m_EndOfFrame;
        }
    }
    StopLoadCoroutine(key);
}

} // namespace vor
