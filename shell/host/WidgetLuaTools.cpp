/*
 * Static helpers over the engine and its UI toolkit, several of them taking or returning Lua
 * values: they find and add components by name, cast rays, set up cameras, wire widget events,
 * start tweens and handle files. Component names are resolved through two fixed tables, one for
 * lookup and one for adding. Camera and skybox references are found on first use and then kept in
 * static members, together with the list of toggles whose action is running, until Reset empties
 * them. The file helpers that take a path resolve it through PersistentPath first and give up when
 * it returns nothing.
 */
#include "shell/host/WidgetLuaTools.h"

#include "battle/units/ships/Core.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/PreviewManager.h"
#include "core/util/HelpTools.h"
#include "maps/ExploreMapViewController.h"
#include "maps/GalaxyBigMapRotaion.h"
#include "maps/J5BillBoard.h"
#include "maps/UI3DModelRotation.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/AnimationComponent.h"
#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/tween/DOVirtual.h"
#include "platform/ui/ToolkitHelpers.h"
#include "platform/ui/ToolkitTweens.h"
#include "platform/ui/TypewriterEffect.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UITable.h"
#include "platform/ui/UITextureWidgets.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"
#include "resources/facade/ResourcesManager.h"
#include "shell/host/AppFacade.h"
#include "shell/host/LuaBehaviour.h"
#include "shell/host/LuaManager.h"
#include "shell/host/ManagerName.h"
#include "shell/host/Util.h"
#include "ui/anchor/ScreenAnchors.h"
#include "ui/anim/UIAnimationGroup.h"
#include "ui/grid/UISuperGrid.h"
#include "ui/grid/UIWrapGrid.h"
#include "ui/grid/UIWrapTable.h"
#include "ui/layout/PanelClipForCustom.h"
#include "ui/motion/CustomTweens.h"
#include "ui/stick/UIAnalogStick.h"
#include "ui/text/UISuperLabel.h"
#include "ui/wheel/DrawRotation.h"
#include "ui/widgets/GrayWidgets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace vor {

namespace {
using Getter = engine::Component* (*)(engine::GameObject*);
using Adder = engine::Component* (*)(engine::GameObject*);

// Instantiating this per class gives the lookups one common signature, so a table can hold them as
// plain function pointers. The object must not be null; callers check that first.
template <class T> engine::Component* Get(engine::GameObject* go) {
    return go->GetComponent<T>();
}
// Asking twice for the same class returns the component already there, so repeated calls do not
// stack duplicates on the object.
template <class T> engine::Component* GetOrAdd(engine::GameObject* go) {
    if (T* existing = go->GetComponent<T>()) {
        return existing;
    }
    return go->AddComponent<T>();
}

// The name is a view of a string literal, which lives as long as the program, so entries can be
// copied and kept freely.
struct ChildEntry {
    std::string_view name;
    Getter get; // null: the class is not part of this client yet
};

// In the table's own order; the index is the table's numbering.
const std::vector<ChildEntry>& ChildTable() {
    // Built on the first call and constant afterwards, so references and views into it stay valid.
    // Inserting or moving a row shifts the numbering of those behind it.
    static const std::vector<ChildEntry> table{
        {"UISprite", &Get<ui::UISprite>},
        {"UIAnimationGroup", &Get<UIAnimationGroup>},
        {"UIGrid", &Get<ui::UIGrid>},
        {"UISuperGrid", &Get<UISuperGrid>},
        {"UIScrollView", &Get<ui::UIScrollView>},
        {"UIDragScrollView", &Get<ui::UIDragScrollView>},
        {"UILabel", &Get<ui::UILabel>},
        {"UITable", &Get<ui::UITable>},
        {"UISlider", &Get<ui::UISlider>},
        {"UIWidget", &Get<ui::UIWidget>},
        {"UIScrollBar", &Get<ui::UIScrollBar>},
        {"UIToggle", &Get<ui::UIToggle>},
        {"UIPanel", &Get<ui::UIPanel>},
        {"TextMesh", &Get<engine::TextMesh>},
        {"Animator", &Get<engine::Animator>},
        {"UITexture", &Get<ui::UITexture>},
        {"Animation", &Get<engine::Animation>},
        {"UITweener", &Get<ui::UITweener>},
        {"TypewriterEffect", &Get<ui::TypewriterEffect>},
        {"UIFixedPosition", &Get<UIFixedPosition>},
        {"TweenRotation", &Get<ui::TweenRotation>},
        {"BoxCollider", &Get<engine::BoxCollider>},
        {"TweenWidth", &Get<ui::TweenWidth>},
        {"UIPlaySound", &Get<ui::UIPlaySound>},
        {"UIMoveTween", &Get<UIMoveTween>},
        {"UIAnalogStick", &Get<UIAnalogStick>},
        {"UIButtonScale", &Get<ui::UIButtonScale>},
        {"DrawRotation", &Get<DrawRotation>},
        {"LuaBehaviour", &Get<LuaFramework::LuaBehaviour>},
        {"UI3DModelRotation", &Get<UI3DModelRotation>},
        {"UISuperSprite", &Get<UISuperSprite>},
        {"UISuperTexture", &Get<UISuperTexture>},
        {"UIInput", &Get<ui::UIInput>},
        {"UICenterOnChild", &Get<ui::UICenterOnChild>},
        {"TweenAlpha", &Get<ui::TweenAlpha>},
        {"TweenScale", &Get<ui::TweenScale>},
        {"PanelClipForCustom", &Get<PanelClipForCustom>},
        {"PreviewManager", &Get<PreviewManager>},
        {"UIWrapGrid", &Get<UIWrapGrid>},
        {"UIWrapTable", &Get<UIWrapTable>},
        {"UIPlayTween", &Get<ui::UIPlayTween>},
        {"UIFollowedPanel", &Get<UIFollowedPanel>},
        {"ExploreMapViewController", &Get<ExploreMapViewController>},
        {"UISuperLabel", &Get<UISuperLabel>},
    };
    return table;
}

// Same shape as ChildEntry, but the function may create the component.
struct AddEntry {
    std::string_view name;
    Adder add;
};

// Much shorter than the lookup table, so a name that can be looked up is not necessarily one that
// can be added: "Animator" is found in ChildTable but not here. GalaxyBigMapRotaion is the reverse
// case, as it can be added but not looked up by name.
const std::vector<AddEntry>& AddTable() {
    static const std::vector<AddEntry> table{
        {"UISprite", &GetOrAdd<ui::UISprite>}, {"UIAnimationGroup", &GetOrAdd<UIAnimationGroup>},
        {"UIGrid", &GetOrAdd<ui::UIGrid>},     {"UILabel", &GetOrAdd<ui::UILabel>},
        {"UITable", &GetOrAdd<ui::UITable>},   {"UISlider", &GetOrAdd<ui::UISlider>},
        {"UIWidget", &GetOrAdd<ui::UIWidget>}, {"UIPanel", &GetOrAdd<ui::UIPanel>},
        {"UIFollowedPanel", &GetOrAdd<UIFollowedPanel>}, {"GalaxyBigMapRotaion", &GetOrAdd<GalaxyBigMapRotaion>},
    };
    return table;
}

// Null covers both cases, no object at that path and an object without a camera.
engine::Camera* FindCamera(std::string_view path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go ? go->GetComponent<engine::Camera>() : nullptr;
}

// Joins the relative path to the persistent data folder and hands it to Util::ConfinedPath, with
// the operation naming the calling helper. An empty result means there is no usable path, and
// callers must stop before touching the disk.
std::optional<std::string> PersistentPath(std::string_view relative, const char* operation) {
    return Util::ConfinedPath(engine::Application::persistentDataPath() + "/" + std::string(relative), true,
                              operation);
}
} // namespace

const std::vector<std::string_view>& WidgetLuaTools::ChildComponentNames() {
    VOR_HOOK(&WidgetLuaTools::ChildComponentNames);
    // The list is collected once, in table order, so a position here equals the row's index in
    // ChildTable. It holds views of the table's literals and not copies.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> n;
        for (const ChildEntry& e : ChildTable()) {
            n.push_back(e.name);
        }
        return n;
    }();
    return names;
}

const std::vector<std::string_view>& WidgetLuaTools::AddComponentNames() {
    VOR_HOOK(&WidgetLuaTools::AddComponentNames);
    // Built once from AddTable in the same way, so a new row there appears here without further
    // work.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> n;
        for (const AddEntry& e : AddTable()) {
            n.push_back(e.name);
        }
        return n;
    }();
    return names;
}

// --- components and children ---------------------------------------------------------------

engine::GameObject* WidgetLuaTools::FindChildGameObject(engine::GameObject* go, std::string_view path) {
    // The overloads differ in their first parameter, so the hook macro needs the exact function
    // type to pick one.
    VOR_HOOK_AS(engine::GameObject * (*)(engine::GameObject*, std::string_view), &WidgetLuaTools::FindChildGameObject,
                go, path);
    if (go == nullptr) {
        return nullptr;
    }
    // An empty path means the object itself, which lets GetChildComponent read a component from
    // the starting object.
    if (path.empty()) {
        return go;
    }
    engine::Transform* t = go->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

engine::GameObject* WidgetLuaTools::FindChildGameObject(engine::Transform* t, std::string_view path) {
    VOR_HOOK_AS(engine::GameObject * (*)(engine::Transform*, std::string_view), &WidgetLuaTools::FindChildGameObject,
                t, path);
    if (t == nullptr) {
        return nullptr;
    }
    // There is no shortcut for an empty path here, unlike in the GameObject overload, so what it
    // finds is up to Transform::Find.
    engine::Transform* found = t->Find(path);
    return found ? found->gameObject() : nullptr;
}

engine::Transform* WidgetLuaTools::FindChildTransform(engine::GameObject* go, std::string_view path) {
    VOR_HOOK(&WidgetLuaTools::FindChildTransform, go, path);
    // Passes the path straight to Find, without the empty-path rule of FindChildGameObject.
    return go ? go->transform()->Find(path) : nullptr;
}

// The type name is resolved before the hierarchy is searched, so an unknown name costs no search.
// A null object needs no check here because FindChildGameObject answers it with null.
engine::Component* WidgetLuaTools::GetChildComponent(engine::GameObject* go, std::string_view path,
                                                     const char* typeName) {
    VOR_HOOK_AS(engine::Component * (*)(engine::GameObject*, std::string_view, const char*),
                &WidgetLuaTools::GetChildComponent, go, path, typeName);
    if (typeName == nullptr) {
        return nullptr;
    }
    const auto& table = ChildTable();
    // Compares the text and not the pointers, and upper and lower case must match the table
    // exactly.
    const auto it = std::find_if(table.begin(), table.end(), [&](const ChildEntry& e) { return e.name == typeName; });
    if (it == table.end() || it->get == nullptr) {
        return nullptr;
    }
    engine::GameObject* child = FindChildGameObject(go, path);
    return child ? it->get(child) : nullptr;
}

engine::Component* WidgetLuaTools::GetChildComponent(engine::Transform* t, std::string_view path,
                                                     const char* typeName) {
    VOR_HOOK_AS(engine::Component * (*)(engine::Transform*, std::string_view, const char*),
                &WidgetLuaTools::GetChildComponent, t, path, typeName);
    // Going through the GameObject overload keeps the rule that an empty path means the
    // transform's own object.
    return t ? GetChildComponent(t->gameObject(), path, typeName) : nullptr;
}

// Returns the existing component when the object already has one, since the table's functions are
// GetOrAdd. Null means a null argument or a name that AddTable does not list.
engine::Component* WidgetLuaTools::AddComponent(engine::GameObject* go, const char* typeName) {
    VOR_HOOK_AS(engine::Component * (*)(engine::GameObject*, const char*), &WidgetLuaTools::AddComponent, go,
                typeName);
    if (go == nullptr || typeName == nullptr) {
        return nullptr;
    }
    const auto& table = AddTable();
    const auto it = std::find_if(table.begin(), table.end(), [&](const AddEntry& e) { return e.name == typeName; });
    return it == table.end() || it->add == nullptr ? nullptr : it->add(go);
}

engine::Component* WidgetLuaTools::AddComponent(engine::Transform* t, const char* typeName) {
    VOR_HOOK_AS(engine::Component * (*)(engine::Transform*, const char*), &WidgetLuaTools::AddComponent, t, typeName);
    return t ? AddComponent(t->gameObject(), typeName) : nullptr;
}

void WidgetLuaTools::RemoveComponent(engine::Component* c) {
    VOR_HOOK(&WidgetLuaTools::RemoveComponent, c);
    if (c != nullptr) {
        engine::Object::Destroy(c);
    }
}

// Names are resolved by the engine's ComponentRegistry and not by the two tables above, so the
// accepted names differ from those of GetChildComponent.
void WidgetLuaTools::SetComponentEnable(engine::GameObject* go, std::string_view typeName, bool flag) {
    VOR_HOOK(&WidgetLuaTools::SetComponentEnable, go, typeName, flag);
    const engine::ComponentRegistry::Kind* kind = engine::ComponentRegistry::Find(typeName);
    if (go == nullptr || kind == nullptr) {
        return;
    }
    for (engine::Component* c : go->GetComponents<engine::Component>()) {
        if (kind->test(c)) {
            // Enabling exists on Behaviour, so a matching component of another kind is left as it
            // is.
            if (auto* behaviour = dynamic_cast<engine::Behaviour*>(c)) {
                behaviour->SetEnabled(flag);
            }
            // Stops at the first match, whether or not it could be switched; further components of
            // the same kind keep their state.
            return;
        }
    }
}

void WidgetLuaTools::SetActive(engine::GameObject* go, bool flag) {
    VOR_HOOK_AS(void (*)(engine::GameObject*, bool), &WidgetLuaTools::SetActive, go, flag);
    // Compares the object's own flag, not the state inherited from its parents, and skips the
    // engine call when nothing would change.
    if (go != nullptr && go->activeSelf() != flag) {
        go->SetActive(flag);
    }
}

void WidgetLuaTools::SetActive(engine::Transform* t, bool flag) {
    VOR_HOOK_AS(void (*)(engine::Transform*, bool), &WidgetLuaTools::SetActive, t, flag);
    if (t != nullptr) {
        SetActive(t->gameObject(), flag);
    }
}

engine::GameObject* WidgetLuaTools::CreateObject(std::string_view name) {
    VOR_HOOK(&WidgetLuaTools::CreateObject, name);
    return name.empty() ? nullptr : engine::GameObject::Create(name);
}

void WidgetLuaTools::DestroyObject(engine::GameObject* go) {
    VOR_HOOK(&WidgetLuaTools::DestroyObject, go);
    if (go != nullptr) {
        engine::Object::Destroy(go);
    }
}

// The direct children are changed in either mode; the flag decides about deeper levels. With A
// holding B and B holding C, false changes A and B, and true changes C as well.
void WidgetLuaTools::SetGameObjectLayer(engine::Transform* t, int layer, bool recursive) {
    VOR_HOOK(&WidgetLuaTools::SetGameObjectLayer, t, layer, recursive);
    if (t == nullptr) {
        return;
    }
    t->gameObject()->SetLayer(layer);
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        // A child without children of its own is set directly, which gives the same result as
        // recursing into it.
        if (recursive && child->childCount() > 0) {
            SetGameObjectLayer(child, layer, true);
        } else {
            child->gameObject()->SetLayer(layer);
        }
    }
}

// --- ray casts and hit tests ---------------------------------------------------------------

std::vector<engine::RaycastHit> WidgetLuaTools::RaycastAllReturn(float x, float y, float z, float dx, float dy,
                                                                 float dz) {
    VOR_HOOK(&WidgetLuaTools::RaycastAllReturn, x, y, z, dx, dy, dz);
    return engine::Physics::RaycastAll(engine::Ray({x, y, z}, {dx, dy, dz}));
}

// Calls the function once with a table of the hits and their count. No hits still means a call,
// with an empty table and 0, so the script can rely on an answer as long as a Lua state is
// registered.
void WidgetLuaTools::RaycastAll(float x, float y, float z, float dx, float dy, float dz, const lua::Function& func) {
    VOR_HOOK(&WidgetLuaTools::RaycastAll, x, y, z, dx, dy, dz, func);
    std::vector<engine::RaycastHit> hits = RaycastAllReturn(x, y, z, dx, dy, dz);
    // The state is needed to wrap the hits and build the table, so without a registered manager
    // the function is not called.
    LuaFramework::LuaManager* host = LuaFramework::LuaManager::Registered();
    lua::State* lua = host != nullptr ? host->lua() : nullptr;
    if (!func || lua == nullptr) {
        return;
    }
    lua::Values items;
    items.reserve(hits.size());
    for (engine::RaycastHit& hit : hits) {
        // The hit is moved into its Lua value, so the vector's elements must not be read after
        // this loop.
        items.push_back(lua->Wrap(std::move(hit)));
    }
    const auto count = static_cast<int64_t>(items.size());
    func.Call({lua->ToTable(items), lua::Value(count)});
}

bool WidgetLuaTools::IsOverUI() {
    VOR_HOOK(&WidgetLuaTools::IsOverUI);
    return Common::HelpTools::IsOverUI();
}

bool WidgetLuaTools::IsOverUIByRay(float x, float y) {
    VOR_HOOK(&WidgetLuaTools::IsOverUIByRay, x, y);
    // GetCamera returns null until all five cameras have been found, so during that time this
    // reports false.
    engine::Camera* camera = GetCamera(CameraType::CT_UiCamera);
    if (camera == nullptr) {
        return false;
    }
    engine::RaycastHit hit;
    // The ray has no length limit and tests the two named layers. The hit is required by the call
    // but its contents are not used.
    return engine::Physics::Raycast(camera->ScreenPointToRay({x, y, 0.0f}), hit,
                                    std::numeric_limits<float>::infinity(),
                                    engine::LayerMask::GetMask({"UI", "Guild"}));
}

// --- cameras ------------------------------------------------------------------------------

engine::Camera* WidgetLuaTools::GetCamera(CameraType type) {
    VOR_HOOK(&WidgetLuaTools::GetCamera, type);
    // Points at the static reference itself, so the loop below can both test the cache and fill
    // it.
    struct Slot {
        engine::Ref<engine::Camera>* cache;
        std::string_view path;
    };
    // The lookup order: main, UI, background, UI 3D, guide.
    const Slot slots[] = {{&m_mainCamera, "CameraRoot/Main Camera"},
                          {&m_uiCamera, "CameraRoot/UI Root/Camera"},
                          {&m_bgCamera, "CameraRoot/UI Root/ClearCamera"},
                          {&m_ui3DCamera, "CameraRoot/UI3DCamera"},
                          {&m_guideCamera, "CameraRoot/UI Root/Guild"}};
    // One missing camera makes the whole request fail, even when the requested one is already
    // cached. Callers must be ready for null while the scene is still being built.
    bool complete = true;
    for (const Slot& s : slots) {
        if (*s.cache) {
            continue;
        }
        engine::Camera* found = FindCamera(s.path);
        if (found == nullptr) {
            complete = false;
            // The loop goes on after a miss, so the cameras that do exist are cached now and need
            // no search on the next call.
            continue;
        }
        *s.cache = found;
        // The UI 3D camera's object is switched off once, at the moment it is cached. Later calls
        // skip the filled slot, so code that switches it on is not undone until Reset empties the
        // cache.
        if (s.cache == &m_ui3DCamera) {
            found->gameObject()->SetActive(false);
        }
    }
    if (!complete) {
        return nullptr;
    }
    switch (type) {
    case CameraType::CT_MainCamera:
        return m_mainCamera.get();
    case CameraType::CT_UiCamera:
        return m_uiCamera.get();
    case CameraType::CT_BgCamera:
        return m_bgCamera.get();
    case CameraType::CT_GuideCamera:
        return m_guideCamera.get();
    case CameraType::CT_UI3DCamera:
        return m_ui3DCamera.get();
    default:
        return nullptr;
    }
}

// Makes the new camera show the same view as the old one. Its depth is not copied, so it keeps its
// own place in the drawing order.
void WidgetLuaTools::SetCamera(engine::Camera* newCamera, engine::Camera* oldCamera) {
    VOR_HOOK_AS(void (*)(engine::Camera*, engine::Camera*), &WidgetLuaTools::SetCamera, newCamera, oldCamera);
    if (newCamera == nullptr || oldCamera == nullptr) {
        return;
    }
    newCamera->clearFlags = oldCamera->clearFlags;
    newCamera->transform()->SetPosition(oldCamera->transform()->position());
    newCamera->transform()->SetRotation(oldCamera->transform()->rotation());
    newCamera->cullingMask = oldCamera->cullingMask;
    newCamera->nearClipPlane = oldCamera->nearClipPlane;
    newCamera->farClipPlane = oldCamera->farClipPlane;
    newCamera->orthographic = oldCamera->orthographic;
    // Just the size that fits the projection is copied; the other one keeps the value the new
    // camera had.
    if (newCamera->orthographic) {
        newCamera->orthographicSize = oldCamera->orthographicSize;
    } else {
        newCamera->fieldOfView = oldCamera->fieldOfView;
    }
}

// Applies a stored record to a camera. Position and rotation are set in world space, while the
// scale is local.
void WidgetLuaTools::SetCamera(const ::vor::CameraProperty* record, engine::Camera* camera) {
    VOR_HOOK_AS(void (*)(const ::vor::CameraProperty*, engine::Camera*), &WidgetLuaTools::SetCamera, record, camera);
    if (record == nullptr || camera == nullptr) {
        return;
    }
    // The camera works in single precision, so the record's components are narrowed here.
    auto v3 = [](const ::vor::pVector3& p) {
        return engine::Vector3{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
    };
    camera->clearFlags = static_cast<engine::CameraClearFlags>(record->clearFlags);
    camera->cullingMask = record->culliingMask;
    // The field fovOrSize has two meanings, chosen by projection. With projection 1 and a value of
    // 5 the orthographic size becomes 5; with projection 0 and a value of 60 the field of view
    // becomes 60.
    if (record->projection != 0) {
        camera->orthographic = true;
        camera->orthographicSize = static_cast<float>(record->fovOrSize);
    } else {
        camera->orthographic = false;
        camera->fieldOfView = static_cast<float>(record->fovOrSize);
    }
    camera->nearClipPlane = static_cast<float>(record->nearClipPlane);
    camera->farClipPlane = static_cast<float>(record->farClipPlane);
    camera->depth = static_cast<float>(record->depth);
    // Records without a placement leave the camera where it is.
    if (record->positon) {
        camera->transform()->SetPosition(v3(*record->positon));
    }
    if (record->rotation) {
        const engine::Vector3 e = v3(*record->rotation);
        // The record stores angles per axis, matching the eulerAngles that SaveCamera writes, so
        // they are turned into a quaternion here.
        camera->transform()->SetRotation(engine::Quaternion::Euler(e.x, e.y, e.z));
    }
    if (record->scale) {
        camera->transform()->SetLocalScale(v3(*record->scale));
    }
}

// Writes the record in the form SetCamera reads, with the same double use of fovOrSize.
void WidgetLuaTools::SaveCamera(::vor::CameraProperty* record, engine::Camera* camera) {
    VOR_HOOK(&WidgetLuaTools::SaveCamera, record, camera);
    if (record == nullptr || camera == nullptr) {
        return;
    }
    auto put = [](::vor::pVector3& p, engine::Vector3 v) {
        p.x = v.x;
        p.y = v.y;
        p.z = v.z;
    };
    record->clearFlags = static_cast<int32_t>(camera->clearFlags);
    // Calling emplace creates the optional part or replaces an old one, so a saved record has
    // position, rotation and scale, and SetCamera will apply all three.
    put(record->positon.emplace(), camera->transform()->position());
    put(record->rotation.emplace(), camera->transform()->eulerAngles());
    put(record->scale.emplace(), camera->transform()->localScale());
    record->culliingMask = camera->cullingMask;
    record->nearClipPlane = camera->nearClipPlane;
    record->farClipPlane = camera->farClipPlane;
    if (camera->orthographic) {
        record->projection = 1;
        record->fovOrSize = camera->orthographicSize;
    } else {
        record->projection = 0;
        record->fovOrSize = camera->fieldOfView;
    }
}

void WidgetLuaTools::SetSkyBox(engine::Material* material) {
    VOR_HOOK(&WidgetLuaTools::SetSkyBox, material);
    // Looks the main camera up by its path and not through GetCamera, so the skybox can be set
    // while other cameras are still missing. If nothing is found the reference stays empty and the
    // next call searches again.
    if (!m_skyBox) {
        engine::Camera* camera = FindCamera("CameraRoot/Main Camera");
        m_skyBox = camera != nullptr ? camera->gameObject()->GetComponent<engine::Skybox>() : nullptr;
    }
    if (engine::Skybox* sky = m_skyBox.get()) {
        sky->SetMaterial(material);
    }
}

// Converts a screen point into the space of the transform's parent, where it can be used as the
// transform's local position. Without a transform or a drawing camera the screen point comes back
// unchanged.
engine::Vector3 WidgetLuaTools::ScreenToParentPixels(float x, float y, engine::Transform* t) {
    VOR_HOOK(&WidgetLuaTools::ScreenToParentPixels, x, y, t);
    const engine::Vector3 screen{x, y, 0.0f};
    if (t == nullptr) {
        return screen;
    }
    // The camera drawing the transform's layer, as the toolkit finds it.
    const int bit = 1 << t->gameObject()->layer();
    engine::Camera* drawing = nullptr;
    // The first active camera that draws the layer wins. When several do, the order of
    // FindObjectsOfType decides.
    for (engine::Camera* camera : engine::Object::FindObjectsOfType<engine::Camera>()) {
        if (camera->isActiveAndEnabled() && (camera->cullingMask & bit) != 0) {
            drawing = camera;
            break;
        }
    }
    if (drawing == nullptr) {
        return screen;
    }
    const engine::Vector3 world = drawing->ScreenToWorldPoint(screen);
    engine::Transform* parent = t->parent();
    // Without a parent, local and world space are the same, so the world point is already the
    // answer.
    return parent != nullptr ? parent->InverseTransformPoint(world) : world;
}

// Loads the named text asset, decodes it as a camera record and applies it. The action runs after
// the record was applied; a missing asset or a failed decode ends the callback without it.
void WidgetLuaTools::SetCameraProperty(std::string_view name, engine::Camera* camera, std::function<void()> action) {
    VOR_HOOK(&WidgetLuaTools::SetCameraProperty, name, camera, action);
    // The camera is held by reference object and not by raw pointer, because the callback may run
    // later than this call.
    engine::Ref<engine::Camera> target(camera);
    ResourcesManager::Instance().LoadOriginal<engine::TextAsset>(
        AssetType::AT_Text, name,
        [target, action = std::move(action)](engine::Object* obj, const LoadParams&) {
            auto* asset = dynamic_cast<engine::TextAsset*>(obj);
            if (asset == nullptr) {
                return;
            }
            ::vor::CameraProperty record;
            if (!Deserialize(asset->bytes(), record)) {
                log::Error("WidgetLuaTools.SetCameraProperty : the camera record does not decode");
                return;
            }
            // If the reference is empty by now, SetCamera returns at its null check, and the
            // action below still runs.
            SetCamera(&record, target.get());
            if (action) {
                action();
            }
        },
        lua::Function(), eResourceType::Global, false, LoadParams{});
}

// Maps a point of one camera's world to the place in the other camera's world that appears at the
// same spot on screen. Either camera being null gives the zero vector.
engine::Vector3 WidgetLuaTools::Postion3DTo2D(float x, float y, float z, engine::Camera* worldCamera,
                                              engine::Camera* viewCamera) {
    VOR_HOOK(&WidgetLuaTools::Postion3DTo2D, x, y, z, worldCamera, viewCamera);
    if (worldCamera == nullptr || viewCamera == nullptr) {
        return {};
    }
    // Viewport coordinates are relative to the view and not to a camera's position or lens, so
    // they can be handed from one camera to the other.
    engine::Vector3 p = viewCamera->ViewportToWorldPoint(worldCamera->WorldToViewportPoint({x, y, z}));
    // The depth carried over belongs to the first camera, so it is dropped and the point lies in
    // the plane z = 0.
    p.z = 0.0f;
    return p;
}

// --- widgets, effects and events ----------------------------------------------------------

bool WidgetLuaTools::GetTypewriterEffectFinish(engine::GameObject* go) {
    VOR_HOOK(&WidgetLuaTools::GetTypewriterEffectFinish, go);
    auto* effect = go ? go->GetComponent<ui::TypewriterEffect>() : nullptr;
    // Reports the effect's isActive() value; a null object or one without the effect gives false.
    return effect != nullptr && effect->isActive();
}

// Adds to the effect's listeners and does not replace them, so calling it twice makes the function
// run twice. An empty function may be passed, as it is skipped when the effect finishes.
void WidgetLuaTools::AddTypewriterEffectFinishEvent(ui::TypewriterEffect* effect, lua::Function func) {
    VOR_HOOK(&WidgetLuaTools::AddTypewriterEffectFinishEvent, effect, func);
    if (effect == nullptr) {
        return;
    }
    effect->onFinished.emplace_back([f = std::move(func)] {
        if (f) {
            f.Call();
        }
    });
}

void WidgetLuaTools::SetUITextureShader(ui::UITexture* texture, std::string_view shaderName) {
    VOR_HOOK(&WidgetLuaTools::SetUITextureShader, texture, shaderName);
    if (texture != nullptr) {
        // Shader::Find hands out a const pointer while SetShader takes a mutable one, hence the
        // cast.
        texture->SetShader(const_cast<engine::Shader*>(engine::Shader::Find(shaderName)));
    }
}

void WidgetLuaTools::SetBillBoard(engine::GameObject* go, std::string_view cameraName) {
    VOR_HOOK_AS(void (*)(engine::GameObject*, std::string_view), &WidgetLuaTools::SetBillBoard, go, cameraName);
    // Changes an existing billboard and does not add one, so an object without it is left alone.
    if (auto* board = go != nullptr ? go->GetComponent<J5BillBoard>() : nullptr) {
        board->strCameraName = std::string(cameraName);
    }
}

void WidgetLuaTools::SetBillBoard(engine::Transform* t, std::string_view cameraName) {
    VOR_HOOK_AS(void (*)(engine::Transform*, std::string_view), &WidgetLuaTools::SetBillBoard, t, cameraName);
    if (t != nullptr) {
        SetBillBoard(t->gameObject(), cameraName);
    }
}

void WidgetLuaTools::PlayParticleSystem(engine::GameObject* go, float scale) {
    VOR_HOOK(&WidgetLuaTools::PlayParticleSystem, go, scale);
    if (go == nullptr) {
        return;
    }
    // Each system once, the object's own included.
    for (engine::ParticleSystem* system : go->GetComponentsInChildren<engine::ParticleSystem>(false)) {
        // The factor multiplies the current start size, so it builds up: two calls with 2 give
        // four times the size. Zero, negative values and 1 leave the size alone, and the system is
        // played in any case.
        if (scale > 0.0f && scale != 1.0f) {
            system->main().startSize *= scale;
        }
        system->Play();
    }
}

// Mode 0 replaces the listeners in the list, and other values append to them. The handler must not
// be empty, because it is called without a check; SetOnToggle sorts that case out beforehand.
void WidgetLuaTools::SetEventDelegate(std::vector<ui::EventDelegate>& list, std::function<void()> handler, int mode) {
    VOR_HOOK(&WidgetLuaTools::SetEventDelegate, list, handler, mode);
    if (mode == 0) {
        list.clear();
    }
    list.emplace_back([handler = std::move(handler)] {
        // The toolkit's reference to the toggle being changed is cleared while the handler runs.
        const engine::Ref<ui::UIToggle> changing = ui::UIToggle::current;
        ui::UIToggle::current = nullptr;
        handler();
        // Restored after the handler, so code that runs after this listener sees the same current
        // toggle as before.
        ui::UIToggle::current = changing;
    });
}

// Runs the action when the toggle is switched on. An empty action removes the toggle's listeners,
// including those added elsewhere and whatever the mode.
void WidgetLuaTools::SetOnToggle(ui::UIToggle* toggle, std::function<void()> action, int mode) {
    VOR_HOOK(&WidgetLuaTools::SetOnToggle, toggle, action, mode);
    if (toggle == nullptr) {
        return;
    }
    if (!action) {
        toggle->onChange.clear();
        return;
    }
    // The listener is stored in the toggle's own list, so it holds a reference object and checks
    // it before use.
    engine::Ref<ui::UIToggle> ref(toggle);
    SetEventDelegate(
        toggle->onChange,
        [ref, action = std::move(action)] {
            ui::UIToggle* t = ref.get();
            if (t == nullptr) {
                return;
            }
            // This shared list holds the toggles whose action is running. If the action for toggle
            // A switches A off and on again, the nested change finds A here and returns, which
            // prevents endless recursion. A different toggle is not in the list and runs its own
            // action normally.
            auto& running = mToggleDelegateCall;
            if (std::any_of(running.begin(), running.end(), [t](const auto& r) { return r.get() == t; })) {
                return; // a change made by the action itself
            }
            running.emplace_back(t);
            // Switching off also triggers onChange, but it passes through without running the
            // action.
            if (t->value()) {
                action();
            }
            // Must come after the action, or the nested change would not be recognised. It
            // compares pointers without using the toggle, and also drops entries whose toggle is
            // gone.
            std::erase_if(running, [t](const auto& r) { return !r || r.get() == t; });
        },
        mode);
}

namespace {
// Shared body of the three methods below. The setter and the tween function must work in the same
// space, or the start and end points would not belong together.
void Sarvel(engine::Transform* t, engine::Vector3 from, engine::Vector3 to, float duration,
            tween::Tween (*move)(engine::Transform*, engine::Vector3, float), void (engine::Transform::*set)(engine::Vector3)) {
    if (t == nullptr) {
        return;
    }
    (t->*set)(from);
    // The start value is set first because the tween is given just the target and the duration,
    // and it begins at the transform's current value.
    move(t, to, duration);
}
// These wrappers have the exact three-argument signature that Sarvel's function pointer expects.
tween::Tween World(engine::Transform* t, engine::Vector3 to, float d) {
    return tween::DOMove(t, to, d);
}
tween::Tween Local(engine::Transform* t, engine::Vector3 to, float d) {
    return tween::DOLocalMove(t, to, d);
}
tween::Tween Scale(engine::Transform* t, engine::Vector3 to, float d) {
    return tween::DOScale(t, to, d);
}
} // namespace

// Both points are world positions, so the parent's own placement does not shift the path.
void WidgetLuaTools::SarvelPosition(engine::Transform* t, engine::Vector3 from, engine::Vector3 to, float duration) {
    VOR_HOOK(&WidgetLuaTools::SarvelPosition, t, from, to, duration);
    Sarvel(t, from, to, duration, &World, &engine::Transform::SetPosition);
}

// Both points are relative to the parent, so the movement follows the parent if that moves too.
void WidgetLuaTools::SarvelLocalPosition(engine::Transform* t, engine::Vector3 from, engine::Vector3 to,
                                         float duration) {
    VOR_HOOK(&WidgetLuaTools::SarvelLocalPosition, t, from, to, duration);
    Sarvel(t, from, to, duration, &Local, &engine::Transform::SetLocalPosition);
}

void WidgetLuaTools::SarvelLocalScale(engine::Transform* t, engine::Vector3 from, engine::Vector3 to, float duration) {
    VOR_HOOK(&WidgetLuaTools::SarvelLocalScale, t, from, to, duration);
    Sarvel(t, from, to, duration, &Scale, &engine::Transform::SetLocalScale);
}

void WidgetLuaTools::SetMazeBorderSize(engine::GameObject* go, float width, float height) {
    VOR_HOOK(&WidgetLuaTools::SetMazeBorderSize, go, width, height);
    if (go != nullptr) {
        // The height goes to the z axis and y stays 1, so the border is sized in the ground plane.
        go->transform()->SetLocalScale({width, 1.0f, height});
    }
}

// --- files -----------------------------------------------------------------------------------

void WidgetLuaTools::SaveFile(std::string_view path, const LuaFramework::ByteBuffer* buffer) {
    VOR_HOOK(&WidgetLuaTools::SaveFile, path, buffer);
    VOR_FAIL_NULL(buffer);
    const std::optional<std::string> full = PersistentPath(path, "WidgetLuaTools.SaveFile");
    if (!full) {
        return;
    }
    std::error_code ec;
    // Creates missing parent folders, since opening a file does not. Its error code is not
    // examined because a folder that could not be made shows up as a failed stream below.
    std::filesystem::create_directories(std::filesystem::path(*full).parent_path(), ec);
    // An existing file is emptied and rewritten, and binary mode keeps line-end bytes unchanged.
    std::ofstream out(*full, std::ios::binary | std::ios::trunc);
    const auto& bytes = buffer->ReadBytes();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One test covers both cases, as a stream that failed to open also fails the write.
    VOR_FAIL_COND(!out, "cannot write \"" + *full + "\"");
}

// An empty optional means that the path was refused or the file could not be opened. An existing
// file of zero length gives a buffer without bytes instead.
std::optional<LuaFramework::ByteBuffer> WidgetLuaTools::ReadFile(std::string_view path) {
    VOR_HOOK(&WidgetLuaTools::ReadFile, path);
    const std::optional<std::string> full = PersistentPath(path, "WidgetLuaTools.ReadFile");
    if (!full) {
        return std::nullopt;
    }
    std::ifstream in(*full, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // Stream buffer iterators copy the raw bytes and do not skip whitespace as formatted reading
    // would.
    return LuaFramework::ByteBuffer(
        lua::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// Deletes the direct subfolders whose name does not contain the player id; plain files and
// symbolic links stay. An empty id is contained in every name, so nothing is deleted then.
bool WidgetLuaTools::ClearOtherPlayerData(std::string_view path, std::string_view playerId) {
    VOR_HOOK(&WidgetLuaTools::ClearOtherPlayerData, path, playerId);
    const std::optional<std::string> full = PersistentPath(path, "WidgetLuaTools.ClearOtherPlayerData");
    if (!full) {
        return false;
    }
    std::error_code ec;
    VOR_FAIL_COND_V(!std::filesystem::is_directory(*full, ec), false, "no folder \"" + *full + "\"");
    // The folders are collected first and removed afterwards, because it is unspecified whether a
    // directory iterator notices changes made while it runs.
    std::vector<std::filesystem::path> doomed;
    for (const auto& entry : std::filesystem::directory_iterator(*full, ec)) {
        // The folder's own name, not its full path: the persistent path may hold the digits.
        if (entry.is_directory(ec) && !entry.is_symlink(ec) &&
            entry.path().filename().string().find(playerId) == std::string::npos) {
            doomed.push_back(entry.path());
        }
    }
    for (const auto& p : doomed) {
        std::filesystem::remove_all(p, ec);
    }
    // True means the folder was processed; errors from single removals are not reported.
    return true;
}

namespace {
// The search continues behind the inserted text, so a replacement that contains the searched text
// cannot loop forever. An empty search text would match at every position and is refused.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    if (what.empty()) {
        return;
    }
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

// Lists the .lua files directly in the Lua data folder as a Lua table of names. A file
// ItemData.lua first loses the folder, then the extension and the leading slash, giving
// "ItemData"; the reduced form turns that into "Item_".
lua::Value LuaDataFiles(bool reduced) {
    if (AppFacade::Instance().GetManager<LuaFramework::LuaManager>(std::string(LuaFramework::ManagerName::Lua)) ==
        nullptr) {
        return {};
    }
    const std::string folder = Util::LuaDataPath();
    std::vector<std::string> paths;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".lua") {
            paths.push_back(entry.path().string());
        }
    }
    // Directory order is unspecified, so sorting gives scripts the same order on each call.
    std::sort(paths.begin(), paths.end());
    lua::Values names;
    names.reserve(paths.size());
    for (std::string& name : paths) {
        ReplaceAll(name, folder, "");
        // Removes the text wherever it occurs in the name, not just at the end.
        ReplaceAll(name, ".lua", "");
        // The directory listing's own separator after the folder.
        if (!name.empty() && name.front() == '/') {
            name.erase(0, 1);
        }
        if (reduced) {
            ReplaceAll(name, "\\", "");
            ReplaceAll(name, "Data", "_");
        }
        names.emplace_back(name);
    }
    lua::Table table = Util::ToLuaTable(names);
    // A table that could not be made is passed on as nil.
    return table ? lua::Value(table) : lua::Value();
}
} // namespace

lua::Value WidgetLuaTools::GetAllLuaDataFile() {
    VOR_HOOK(&WidgetLuaTools::GetAllLuaDataFile);
    // Names keep their "Data" part, so they still correspond to the files on disk.
    return LuaDataFiles(false);
}

lua::Value WidgetLuaTools::GetAllLuaDataFileName() {
    VOR_HOOK(&WidgetLuaTools::GetAllLuaDataFileName);
    // The reduced names are no longer file names, and two files may end up with the same one.
    return LuaDataFiles(true);
}

// Empties the cached references, so the next GetCamera and SetSkyBox calls search the scene again;
// the first of them then switches the UI 3D camera off anew. Clearing the toggle list also lifts
// the guard against nested changes for an action that is still running.
void WidgetLuaTools::Reset() {
    VOR_HOOK(&WidgetLuaTools::Reset);
    m_skyBox.reset();
    m_mainCamera.reset();
    m_uiCamera.reset();
    m_bgCamera.reset();
    m_guideCamera.reset();
    m_ui3DCamera.reset();
    mToggleDelegateCall.clear();
}

} // namespace vor
