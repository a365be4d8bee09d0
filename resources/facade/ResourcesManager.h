#pragma once
// The façade through which native code and scripts ask for an asset by logical path and
// asset type. A request is answered at once from a spawn pool, or queued; the pump LoadedCB
// (once per frame, after the timers) starts at most MaxLoadCount loads, and the merge step
// delivers finished model and template loads after their spawn pool exists. Requests for one
// model or template path share one record and one load; every other request loads by itself.
// Callbacks may request again while a table is walked: such requests go to a side table or
// list, folded in by the merge step. Main thread only.

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/lifecycle/Singleton.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/rendering/DataAssets.h"
#include "platform/lua/Value.h"
#include "resources/common/ResourceTypes.h"

namespace vor {

class AssetLoader;
class BaseResLoader;
class ResourcesLoader;
class WidgetResLoader;

// A request's parameters, handed back to its callback.
using LoadParams = std::vector<std::any>;
// The native callback of a request: the loaded object (or none) and, for a queued request,
// the two-element array [path (std::string), its parameters (LoadParams)].
using LoadCB = std::function<void(engine::Object* obj, const LoadParams& params)>;

enum class LoadStatus : int32_t { LS_None = 0, LS_Load = 1, LS_Loading = 2, LS_Loaded = 3 };

class LoaderInfo {
public:
    std::string path;
    std::deque<LoadCB> loadCBQueue;
    std::deque<LoadParams> paramQueue;
    std::deque<lua::Function> luaFunc;
    LoadStatus loadStatus = LoadStatus::LS_None;
    const std::type_info* type = nullptr;
    AssetType assetType = AssetType::AT_None;
    engine::Ref<engine::Object> loadObj;
    eResourceType resourceType = eResourceType::None;
    bool isAsync = false;

    void Clear();
};

class ResourcesManager : public Singleton<ResourcesManager> {
public:
    ResourcesManager();

    // The request; results come through cb and luaFunc (either may be empty).
    template <class T>
    void LoadOriginal(AssetType type, std::string_view path, LoadCB cb, lua::Function luaFunc,
                      eResourceType resourceType, bool isAsync, LoadParams params) {
        LoadOriginal(typeid(T), type, path, std::move(cb), std::move(luaFunc), resourceType, isAsync,
                     std::move(params));
    }
    void LoadOriginal(const std::type_info& t, AssetType type, std::string_view path, LoadCB cb, lua::Function luaFunc,
                      eResourceType resourceType, bool isAsync, LoadParams params);
    // The pump; once per frame after the timers.
    void LoadedCB();
    void CombinInfoList();
    static std::string GetRealPath(AssetType type, std::string_view path, bool isAB);
    void Init();

    int32_t MaxLoadCount() const { return m_maxLoadCount; }
    void SetMaxLoadCount(int32_t value) { m_maxLoadCount = value; }
    int32_t CurrLoadCount() const { return m_currLoadCount; }

    // Progress values of the start-up screens, set by the scripts.
    void LoadLuaRate(float rate) { LuaLoadRate = rate; }
    void LoadPlayerInfo(float rate) { PlayerLoadRate = rate; }
    void LoadPrefabRate(float rate) { PrefabLoadRate = rate; }
    void LoadText(std::string_view text) { ResLoadText = std::string(text); }
    float LuaLoadRate = 0.0f;
    float PrefabLoadRate = 0.0f;
    float PlayerLoadRate = 0.0f;
    std::string ResLoadText;
    bool isInitConfig = false;

    ResourcesLoader* resLoader = nullptr;
    AssetLoader* assetLoader = nullptr;

    // How an engine object becomes an argument of a Lua function: installed by the owner of
    // the Lua state; until then Lua functions receive nil.
    using LuaObjectWrapper = std::function<lua::Value(engine::Object*)>;
    static void SetLuaObjectWrapper(LuaObjectWrapper wrapper);
    // The object as a Lua argument through the installed wrapper; nil without one.
    static lua::Value WrapForLua(engine::Object* obj);

    // ---- windows, models, pools, scenes, shaders, teardown ----
    using OnGameObject = std::function<void(engine::GameObject*)>;
    using OnObjectCB = std::function<void(engine::Object*)>;
    using SceneProcess = std::function<void(const std::shared_ptr<engine::AsyncOperation>&)>;
    void LoadUI(std::string_view fileName, bool isAsync, OnGameObject callBack);
    void LoadUI(std::string_view fileName, bool isAsync, lua::Function luaFunc);
    void DeleteUI(engine::GameObject* go);
    void LoadModel(std::string_view fileName, bool isAsync, lua::Function luaFunc);
    void LoadModelAsy(std::string_view fileName, lua::Function luaFunc);
    void LoadModelAsy(std::string_view fileName, std::vector<OnObjectCB> callBacks);
    void LoadPlanetModelAsy(std::string_view fileName, bool isLod, std::string_view matRes, lua::Function luaFunc);
    void DestroyPlanetModel(std::string_view fileName, std::string_view matRes, engine::GameObject* go);
    void DestroyModel(std::string_view fileName, engine::GameObject* go);
    void DestroyModelNotDespawn(std::string_view fileName, engine::GameObject* go);
    void CreateModel(std::string_view fileName, bool isActive);
    void UnloadPreLoadResAB(std::string_view key, engine::GameObject* go) { (void)key, (void)go; }

    engine::GameObject* CreateGameObject(std::string_view path, bool isActive, eResourceType resourceType);
    engine::GameObject* CreateGameObjectTest(int32_t buffId, std::string_view path, bool isActive,
                                             eResourceType resourceType);
    void PreCreateGameObjects(std::string_view path, int32_t count, bool isActive, eResourceType resourceType);
    void DestroyGameObject(std::string_view path, eResourceType resourceType, engine::GameObject* obj, bool isDespawn);
    void DestroyGameObjectDelay(std::string_view path, eResourceType resourceType, engine::GameObject* obj,
                                float delayTime, bool isDespawn);
    bool IsExistOriginal(std::string_view path, eResourceType resourceType) const;
    void SetPoolLimitTime(std::string_view path, float time, eResourceType resourceType);
    void SetPoolRecycle(bool result);
    void SetPoolRecycleDespawn(bool result);

    void LoadSceneAsyn(std::string_view sceneName, bool isAdd, SceneProcess onProcess, bool isLoadedActive);
    bool DoLoadSceneAsync(std::string_view sceneName, bool isAdd, SceneProcess onProcess, bool isLoadedActive,
                          int priority);
    bool LoadScene(std::string_view sceneName, bool isAdd, bool isLoadedActive);
    void CloseSceneAsyn(std::string_view sceneName, SceneProcess onProcess);

    bool PreLoadAndBuildAssetBundleShaders(std::string_view abFileName, std::function<void()> onEnd, int priority);
    bool PreLoadAndBuildAssetBundleShadersAsync(std::string_view abFileName, std::function<void()> onEnd, int priority);
    bool PreLoadAssetBundle(std::string_view abFileName, const std::type_info* type, std::function<void()> onEnd,
                            int priority);
    bool PreLoadAssetBundleAsync(std::string_view abFileName, const std::type_info* type, std::function<void()> onEnd,
                                 int priority);
    void LoadShaderAsy(std::string_view fileName, lua::Function luaFunc);
    engine::ScriptableObject* LoadScriptableObject(std::string_view fileName, ResourceCacheType cacheType);

    void LoadConfigs(std::function<void(bool)> OnFinish);
    void ClearAssetAndShaderMap();
    void UnloadUnUsed();
    void OnAppExit(bool isUnloadTrue);
    void AutoUpdateClear();
    void LoadTempleteFinish(int32_t flag);

    // ---- setters: what they put on an object is recorded under it, so the next call or a
    // clear releases it ----
    void SetResources(engine::Object* obj, engine::Object* target, AssetType assetType);
    void ClearResources(engine::Object* obj, AssetType assetType);
    void SetRenderMaterial(std::string_view fileName, engine::GameObject* go, bool isCreate);
    void ClearRenderMaterial(engine::GameObject* go);
    void SetSpriteRenderer(std::string_view fileName, engine::GameObject* go);
    void ClearSpriteRenderer(engine::GameObject* go);
    // A texture widget's main texture (recorded under the widget) and material (recorded
    // under its object); an empty name clears.
    void SetUITexture(std::string_view fileName, engine::GameObject* go);
    void ClearUITexture(engine::GameObject* go);
    void SetUIMaterial(std::string_view fileName, engine::GameObject* go);
    void ClearUIMaterial(engine::GameObject* go);
    // The click-sound component's clip (added when missing); not recorded.
    void SetUIPlaySound(std::string_view fileName, engine::GameObject* go);
    // A texture widget's main texture from an http, https or file address, through a file
    // cache named by the address's hash; not recorded. An empty address clears the texture.
    void SetNetUITexture(std::string_view imageUrl, engine::GameObject* go);
    // The cache file's name: the decimal signed 5381/x33 hash of the address's UTF-8 bytes.
    static std::string ImageCacheName(std::string_view imageUrl);
    // The loader whose reference map records what the setters put on objects.
    WidgetResLoader* UIResLoader();

    // Records waiting or running: in the keyed table, in list 1, free.
    int LoadedInfoCount() const { return static_cast<int>(m_loadedInfo.order.size()); }
    int SingleInfoCount() const { return static_cast<int>(m_singleLoadedInfo1.size()); }
    int FreeInfoCount() const { return static_cast<int>(m_swapLoadedInfo.size()); }

private:
    using InfoPtr = std::shared_ptr<LoaderInfo>;
    // A table walked in insertion order and found by path.
    struct KeyedTable {
        std::vector<InfoPtr> order;
        std::unordered_map<std::string_view, LoaderInfo*> byPath; // views into each record's path
        LoaderInfo* Find(std::string_view path) const {
            auto it = byPath.find(path);
            return it == byPath.end() ? nullptr : it->second;
        }
        void Add(InfoPtr info);
        InfoPtr Take(std::string_view path);
        void Clear() {
            byPath.clear();
            order.clear();
        }
    };

    void onAddInfoToLoadedList(const std::type_info& t, AssetType type, std::string_view path, LoadCB cb,
                               lua::Function luaFunc, eResourceType resourceType, bool isAsync, LoadParams params);
    InfoPtr TakeInfo();
    void FreeInfo(InfoPtr info);
    void onLoadOriginalObject(const InfoPtr& info);
    void Finish(const InfoPtr& info, engine::Object* obj);
    void resCallback(const InfoPtr& info, engine::Object* obj);
    static void Deliver(LoaderInfo& info);
    static void AppendQueues(LoaderInfo& to, LoaderInfo& from);
    static bool IsKeyed(AssetType type) { return type == AssetType::AT_Model || type == AssetType::AT_Prefab; }

    KeyedTable m_loadedInfo;
    KeyedTable m_lua_loadedInfo;
    std::vector<InfoPtr> m_swapLoadedInfo;
    std::vector<std::string> m_removeInfo;
    std::vector<InfoPtr> m_singleLoadedInfo1;
    std::vector<InfoPtr> m_singleLoadedInfo2;
    bool _isSwitch = false;
    int32_t m_maxLoadCount = 5;
    int32_t m_currLoadCount = 0;
    std::unordered_map<std::string, engine::Ref<engine::TextAsset>> m_textDataList;
    bool _iswhile = false;
    engine::Ref<WidgetResLoader> m_uiLoader;
    void SpawnModel(const std::string& fileName, engine::Object* obj, const lua::Function& luaFunc);
    // An engine object as a Lua argument, through the installed wrapper (nil without one).
    static lua::Value LuaValue(engine::Object* obj);
};

} // namespace vor
