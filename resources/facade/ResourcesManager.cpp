/*
 * Queues asset requests as shared records, starts their loads within a limit and hands the results
 * to native and Lua callbacks. LoadOriginal answers from a spawn pool where it can; otherwise a
 * record waits until LoadedCB starts it through the bundle loader, with the packaged loader as
 * fallback. Finish then splits the path: model and prefab records wait in m_removeInfo for
 * CombinInfoList, while the others are delivered inside resCallback. The flags _iswhile and
 * _isSwitch steer requests made during a walk away from the container being walked. Delivered
 * records are cleared and reused through m_swapLoadedInfo.
 */
#include "resources/facade/ResourcesManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>

#include "platform/engine/core/Template.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/AssetLoader.h"
#include "resources/ResourceMgr.h"
#include "resources/ResourcesLoader.h"
#include "resources/files/FilePathMgr.h"
#include "resources/pools/PoolManager.h"

namespace vor {
namespace {

ResourcesManager::LuaObjectWrapper& LuaWrapper() {
    static ResourcesManager::LuaObjectWrapper wrapper;
    return wrapper;
}

// A callback that fails is one script error line; the record's other callbacks still run.
void CallNative(const LoadCB& cb, engine::Object* obj, const LoadParams& params, const std::string& path) {
    try {
        cb(obj, params);
    } catch (const std::exception& e) {
        log::ErrorAt("ResourcesManager.LoadOriginal", "a callback of '" + path + "' failed: " + e.what());
    } catch (...) {
        log::ErrorAt("ResourcesManager.LoadOriginal", "a callback of '" + path + "' failed");
    }
}

// The template with every "{0}" replaced by the value.
std::string FormatPositional(std::string_view format, std::string_view value) {
    // Example: "Sound/UI/{0}.ogg" with "Click" gives "Sound/UI/Click.ogg". The inserted value is
    // not scanned again, so a "{0}" inside a path stays as it is.
    std::string out;
    out.reserve(format.size() + value.size());
    for (std::size_t i = 0; i < format.size();) {
        if (format.compare(i, 3, "{0}") == 0) {
            out += value;
            i += 3;
        } else {
            out += format[i++];
        }
    }
    return out;
}

} // namespace

// Resets every field, because TakeInfo hands the same record to an unrelated request later. A
// field added to LoaderInfo needs its reset here too, or the next request inherits the old value.
void LoaderInfo::Clear() {
    VOR_HOOK(&LoaderInfo::Clear, this);
    path.clear();
    loadCBQueue.clear();
    paramQueue.clear();
    luaFunc.clear();
    loadStatus = LoadStatus::LS_None;
    type = nullptr;
    assetType = AssetType::AT_None;
    loadObj.reset();
    resourceType = eResourceType::None;
    isAsync = false;
}

// The map key is a view into the record's own path, so that path must not change while the record
// is in the table. Callers look with Find first: for a duplicate, emplace would keep the old map
// entry while order gained a second record.
void ResourcesManager::KeyedTable::Add(InfoPtr info) {
    VOR_HOOK(&ResourcesManager::KeyedTable::Add, this, info);
    byPath.emplace(info->path, info.get());
    order.push_back(std::move(info));
}

ResourcesManager::InfoPtr ResourcesManager::KeyedTable::Take(std::string_view path) {
    VOR_HOOK(&ResourcesManager::KeyedTable::Take, this, path);
    auto it = byPath.find(path);
    if (it == byPath.end()) {
        return nullptr;
    }
    LoaderInfo* raw = it->second;
    // The map entry goes while the record still lives, since its key points into the record's
    // path. The search in order then finds the record because Add puts each one in both
    // containers; erasing there keeps the others in request order.
    byPath.erase(it);
    auto pos = std::find_if(order.begin(), order.end(), [raw](const InfoPtr& p) { return p.get() == raw; });
    InfoPtr taken = std::move(*pos);
    order.erase(pos);
    return taken;
}

ResourcesManager::ResourcesManager() {
    resLoader = ResourceMgr::Instance().GetResLoader();
    assetLoader = ResourceMgr::Instance().GetAssetLoader();
}

lua::Value ResourcesManager::LuaValue(engine::Object* obj) {
    VOR_HOOK(&ResourcesManager::LuaValue, obj);
    if (obj == nullptr || !LuaWrapper()) {
        return {};
    }
    return LuaWrapper()(obj);
}

void ResourcesManager::SetLuaObjectWrapper(LuaObjectWrapper wrapper) {
    VOR_HOOK(&ResourcesManager::SetLuaObjectWrapper, wrapper);
    LuaWrapper() = std::move(wrapper);
}

lua::Value ResourcesManager::WrapForLua(engine::Object* obj) {
    VOR_HOOK(&ResourcesManager::WrapForLua, obj);
    const LuaObjectWrapper& wrap = LuaWrapper();
    return wrap && obj != nullptr ? wrap(obj) : lua::Value();
}

void ResourcesManager::Init() {
    VOR_HOOK(&ResourcesManager::Init, this);
    m_loadedInfo.Clear();
    m_swapLoadedInfo.clear();
    m_lua_loadedInfo.Clear();
}

ResourcesManager::InfoPtr ResourcesManager::TakeInfo() {
    VOR_HOOK(&ResourcesManager::TakeInfo, this);
    if (m_swapLoadedInfo.empty()) {
        return std::make_shared<LoaderInfo>();
    }
    InfoPtr info = std::move(m_swapLoadedInfo.front());
    m_swapLoadedInfo.erase(m_swapLoadedInfo.begin());
    return info;
}

// The record must already be out of its table: Clear empties the path that the table's key views.
void ResourcesManager::FreeInfo(InfoPtr info) {
    VOR_HOOK(&ResourcesManager::FreeInfo, this, info);
    info->Clear();
    m_swapLoadedInfo.push_back(std::move(info));
}

// ---- requests ----

void ResourcesManager::LoadOriginal(const std::type_info& t, AssetType type, std::string_view path, LoadCB cb,
                                    lua::Function luaFunc, eResourceType resourceType, bool isAsync,
                                    LoadParams params) {
    VOR_HOOK_AS(void(ResourcesManager::*)(const std::type_info&, AssetType, std::string_view, LoadCB, lua::Function,
                                          eResourceType, bool, LoadParams),
                &ResourcesManager::LoadOriginal, this, t, type, path, cb, luaFunc, resourceType, isAsync, params);
    // Only model and prefab requests ask the pools. The answer comes inside this call, with the
    // pool's original rather than a copy, and params arrive bare instead of in the [path,
    // parameters] pair of a queued request.
    if (IsKeyed(type) && PoolManager::Instance()->IsExsitPool(path, resourceType)) {
        engine::Prefab* original = PoolManager::Instance()->GetOriginal(path, resourceType);
        if (cb) {
            CallNative(cb, original, params, std::string(path));
        }
        if (luaFunc) {
            luaFunc.Call({LuaValue(original)});
        }
        return;
    }
    if (path.empty()) {
        if (cb) {
            CallNative(cb, nullptr, LoadParams{std::string(path), std::move(params)}, std::string(path));
        }
        if (luaFunc) {
            luaFunc.Call();
        }
        return;
    }
    if (type == AssetType::AT_Text && cb) {
        auto it = m_textDataList.find(FormatPositional("CameraData/{0}", path));
        if (it != m_textDataList.end() && it->second) {
            CallNative(cb, it->second.get(), params, std::string(path));
            return;
        }
    }
    onAddInfoToLoadedList(t, type, path, std::move(cb), std::move(luaFunc), resourceType, isAsync, std::move(params));
}

void ResourcesManager::onAddInfoToLoadedList(const std::type_info& t, AssetType type, std::string_view path, LoadCB cb,
                                             lua::Function luaFunc, eResourceType resourceType, bool isAsync,
                                             LoadParams params) {
    VOR_HOOK(&ResourcesManager::onAddInfoToLoadedList, this, t, type, path, cb, luaFunc, resourceType, isAsync, params);
    // Each request adds one entry to all three queues, even for an empty callback, so that index i
    // means the same request in each. It moves its captures, and therefore runs once per call:
    // either on the shared record or on a new one.
    auto fill = [&](LoaderInfo& info) {
        info.loadCBQueue.push_back(std::move(cb));
        info.paramQueue.push_back(std::move(params));
        info.luaFunc.push_back(std::move(luaFunc));
    };
    if (IsKeyed(type)) {
        // While LoadedCB walks the keyed table, a new record goes to the side table, because
        // growing order there could move the element the walk refers to.
        KeyedTable& table = _iswhile ? m_lua_loadedInfo : m_loadedInfo;
        // A later request for the same path only joins the queues; the record keeps the asset
        // type, resource type and async flag of the first.
        if (LoaderInfo* shared = table.Find(path)) {
            fill(*shared);
            return;
        }
    }
    InfoPtr info = TakeInfo();
    info->path = std::string(path);
    fill(*info);
    info->loadStatus = LoadStatus::LS_Load;
    info->assetType = type;
    info->type = &t;
    info->isAsync = isAsync;
    info->resourceType = resourceType;
    if (IsKeyed(type)) {
        (_iswhile ? m_lua_loadedInfo : m_loadedInfo).Add(std::move(info));
    } else {
        (_isSwitch ? m_singleLoadedInfo2 : m_singleLoadedInfo1).push_back(std::move(info));
    }
}

// ---- the pump ----

void ResourcesManager::LoadedCB() {
    VOR_HOOK(&ResourcesManager::LoadedCB, this);
    if (m_currLoadCount < m_maxLoadCount) {
        _iswhile = true;
        bool isLimit = false;
        // Starting never changes the keyed table (finished records wait for the merge step).
        for (std::size_t i = 0; i < m_loadedInfo.order.size(); ++i) {
            if (isLimit) {
                return;
            }
            const InfoPtr& info = m_loadedInfo.order[i];
            if (info->loadStatus != LoadStatus::LS_Load) {
                continue;
            }
            ++m_currLoadCount;
            isLimit = m_currLoadCount >= m_maxLoadCount;
            onLoadOriginalObject(InfoPtr(info));
        }
        _iswhile = false;
        _isSwitch = true;
        for (std::size_t i = 0; i < m_singleLoadedInfo1.size();) {
            if (m_singleLoadedInfo1[i]->loadStatus == LoadStatus::LS_Load && m_currLoadCount + 1 <= m_maxLoadCount) {
                ++m_currLoadCount;
                // The record leaves the list before its load starts, and i stays put because the
                // erase moves the next record into this slot. From here the local pointer, or the
                // async callback's capture, keeps the record alive.
                InfoPtr info = std::move(m_singleLoadedInfo1[i]);
                m_singleLoadedInfo1.erase(m_singleLoadedInfo1.begin() + static_cast<std::ptrdiff_t>(i));
                onLoadOriginalObject(info);
            } else {
                ++i;
            }
        }
        _isSwitch = false;
    }
    CombinInfoList();
}

void ResourcesManager::onLoadOriginalObject(const InfoPtr& info) {
    VOR_HOOK(&ResourcesManager::onLoadOriginalObject, this, info);
    info->loadStatus = LoadStatus::LS_Loading;
    const std::string bundlePath = GetRealPath(info->assetType, info->path, true);
    const std::string packagedPath = GetRealPath(info->assetType, info->path, false);
    constexpr auto kRef = ResourceCacheType::rctRefAdd;
    if (info->isAsync) {
        // Shared by both loaders' callbacks, so the record finishes once. A second final report
        // would lower m_currLoadCount twice and touch a record that may already serve another
        // request.
        auto finished = std::make_shared<bool>(false);
        auto onProcess = [this, info, finished](float, bool done, engine::Object* obj) {
            if (done && !*finished) {
                *finished = true;
                Finish(info, obj);
            }
        };
        if (assetLoader->LoadObjectAsync(bundlePath, kRef, 1, typeid(engine::Object), onProcess)) {
            return;
        }
        if (!resLoader->LoadObjectAsync(packagedPath, kRef, 1, typeid(engine::Object), onProcess) && !*finished) {
            Finish(info, nullptr); // refused without a final report: the record ends here
        }
        return;
    }
    engine::Object* obj = assetLoader->LoadObject(bundlePath, kRef, typeid(engine::Object));
    if (!engine::Ref<engine::Object>(obj)) {
        obj = resLoader->LoadObject<engine::Object>(packagedPath, kRef);
    }
    Finish(info, obj);
}

void ResourcesManager::Finish(const InfoPtr& info, engine::Object* obj) {
    VOR_HOOK(&ResourcesManager::Finish, this, info, obj);
    if (!IsKeyed(info->assetType)) {
        resCallback(info, obj);
        return;
    }
    // The pool is made before the path is queued for delivery, because callbacks such as
    // SpawnModel's take their copy from it. A null or non-prefab result makes no pool but is still
    // delivered.
    if (auto* prefab = dynamic_cast<engine::Prefab*>(obj)) {
        PoolManager::Instance()->CreatePool(info->path, prefab, info->resourceType);
    }
    info->loadObj = obj;
    info->loadStatus = LoadStatus::LS_Loaded;
    m_removeInfo.push_back(info->path);
    --m_currLoadCount;
}

void ResourcesManager::resCallback(const InfoPtr& info, engine::Object* obj) {
    VOR_HOOK(&ResourcesManager::resCallback, this, info, obj);
    // Finish returns before its own decrement for single loads, so the count drops once per load;
    // doing it before Deliver means callbacks already see the free slot.
    --m_currLoadCount;
    info->loadStatus = LoadStatus::LS_Loaded;
    info->loadObj = obj;
    Deliver(*info);
    FreeInfo(info);
}

void ResourcesManager::Deliver(LoaderInfo& info) {
    VOR_HOOK(&ResourcesManager::Deliver, info);
    // The queues as they stand when delivery begins; requests made meanwhile join a new record.
    std::deque<LoadCB> callbacks = std::move(info.loadCBQueue);
    std::deque<LoadParams> params = std::move(info.paramQueue);
    std::deque<lua::Function> functions = std::move(info.luaFunc);
    info.loadCBQueue.clear();
    info.paramQueue.clear();
    info.luaFunc.clear();
    engine::Object* obj = info.loadObj.get();
    for (std::size_t i = 0; i < callbacks.size(); ++i) {
        // A callback gets the pair [path, its parameters]: a request for "a" with {7} receives
        // {"a", {7}}. Entries with an empty callback are skipped but still use up their index.
        LoadParams own = i < params.size() ? std::move(params[i]) : LoadParams{};
        if (callbacks[i]) {
            CallNative(callbacks[i], obj, LoadParams{info.path, std::move(own)}, info.path);
        }
    }
    for (const lua::Function& fn : functions) {
        if (fn) {
            fn.Call({LuaValue(obj)});
        }
    }
}

// Entries are added at the end, so earlier requests are answered first. The indexes still match
// because each record's three queues are equally long: 2 entries plus 1 make 3 in each.
void ResourcesManager::AppendQueues(LoaderInfo& to, LoaderInfo& from) {
    VOR_HOOK(&ResourcesManager::AppendQueues, to, from);
    for (auto& cb : from.loadCBQueue) {
        to.loadCBQueue.push_back(std::move(cb));
    }
    for (auto& p : from.paramQueue) {
        to.paramQueue.push_back(std::move(p));
    }
    for (auto& f : from.luaFunc) {
        to.luaFunc.push_back(std::move(f));
    }
}

void ResourcesManager::CombinInfoList() {
    VOR_HOOK(&ResourcesManager::CombinInfoList, this);
    for (InfoPtr& info : m_singleLoadedInfo2) {
        m_singleLoadedInfo1.push_back(std::move(info));
    }
    m_singleLoadedInfo2.clear();
    // The side records are held in a local while both tables change. A path already in the keyed
    // table passes on just its queues, so one path never gets a second record there.
    std::vector<InfoPtr> side = std::move(m_lua_loadedInfo.order);
    m_lua_loadedInfo.Clear();
    for (InfoPtr& info : side) {
        if (LoaderInfo* keyed = m_loadedInfo.Find(info->path)) {
            AppendQueues(*keyed, *info);
        } else {
            m_loadedInfo.Add(std::move(info));
        }
    }
    if (m_removeInfo.empty()) {
        return;
    }
    // Delivery may request again (into the keyed table, now not walked) and finish loads.
    std::vector<std::string> finished = std::move(m_removeInfo);
    m_removeInfo.clear();
    for (const std::string& path : finished) {
        // Taken out before delivery, so a callback that asks for the same path again does not join
        // a record about to be cleared. A path without a record is skipped.
        InfoPtr info = m_loadedInfo.Take(path);
        if (!info) {
            continue;
        }
        if (info->type == &typeid(engine::TextAsset)) {
            if (auto* text = dynamic_cast<engine::TextAsset*>(info->loadObj.get())) {
                m_textDataList.try_emplace(info->path, text);
            }
        }
        Deliver(*info);
        FreeInfo(std::move(info));
    }
}

// ---- paths ----

std::string ResourcesManager::GetRealPath(AssetType type, std::string_view path, bool isAB) {
    VOR_HOOK(&ResourcesManager::GetRealPath, type, path, isAB);
    struct Form {
        std::string_view packaged; // empty: the path unchanged
        std::string_view bundle;   // empty: the path unchanged, no prefix, case kept
    };
    static constexpr Form kForms[] = {
        {},                                          // AT_None
        {"Sound/UI/{0}", "Sound/UI/{0}.ogg"},        // AT_Audio
        {"", "{0}.prefab"},                          // AT_Model
        {"Prefabs/UI/{0}", "Prefabs/UI/{0}.prefab"}, // AT_Ui
        {"", "{0}.prefab"},                          // AT_Prefab
        {"", "{0}.shader"},                          // AT_Shader
        {"Sound/Bgm/{0}", "Sound/Bgm/{0}.ogg"},      // AT_Bg
        {"", "{0}.png"},                             // AT_Texture
        {"", "{0}.png"},                             // AT_Texture2D
        {"CameraData/{0}", "CameraData/{0}.bytes"},  // AT_Text
        {},                                          // AT_Scene
        {},                                          // AT_FBX
        {"", "{0}.mat"},                             // AT_Material
    };
    // The enum value is the row number, so the rows must follow the order of AssetType. Row 0 and
    // values past the last row, 12, return the path unchanged.
    const auto index = static_cast<int32_t>(type);
    if (index < 1 || index >= static_cast<int32_t>(std::size(kForms))) {
        return std::string(path);
    }
    const Form& form = kForms[index];
    if (!isAB) {
        return form.packaged.empty() ? std::string(path) : FormatPositional(form.packaged, path);
    }
    if (form.bundle.empty()) {
        return std::string(path);
    }
    // Example: AT_Ui with "Main/Bag" gives the prefix plus "prefabs/ui/main/bag.prefab". Prefix
    // and name are both lowered, so callers need not match case; the packaged form keeps it.
    std::string real = std::string(Utils::FilePathMgr::PreChildPath()) + FormatPositional(form.bundle, path);
    std::transform(real.begin(), real.end(), real.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return real;
}

} // namespace vor
