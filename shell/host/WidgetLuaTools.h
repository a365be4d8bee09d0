#pragma once
// WidgetLuaTools: helpers the scripts call to work on the scene without a binding per
// component type: children and components by type name, activation, the five standard
// cameras, camera settings copied or applied from a saved record, toggles, particles,
// simple tweens and files under the persistent data folder. Main thread.
//
// Type names map through two explicit tables and are matched exactly, case included.

#include "battle/rules/BattleHost.h"
#include "messages/camera_property.rec.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Skybox.h"
#include "platform/lua/Value.h"
#include "platform/ui/EventDelegate.h"
#include "platform/ui/TypewriterEffect.h"
#include "platform/ui/UITextureWidgets.h"
#include "platform/ui/UIToggle.h"
#include "shell/host/LuaHelper.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vor {

class WidgetLuaTools {
public:
    // Components and children.
    static engine::Component* GetChildComponent(engine::GameObject* go, std::string_view path,
                                                const char* typeName);
    static engine::Component* GetChildComponent(engine::Transform* t, std::string_view path, const char* typeName);
    template <class T> static T* GetChildComponent(engine::GameObject* go, std::string_view path) {
        engine::GameObject* child = FindChildGameObject(go, path);
        return child ? child->GetComponent<T>() : nullptr;
    }
    static engine::Component* AddComponent(engine::GameObject* go, const char* typeName);
    static engine::Component* AddComponent(engine::Transform* t, const char* typeName);
    static void RemoveComponent(engine::Component* c);
    // The enabled flag of the object's component of that registered kind; nothing for a kind
    // that is not a behaviour or a component the object lacks.
    static void SetComponentEnable(engine::GameObject* go, std::string_view typeName, bool flag);
    static engine::GameObject* FindChildGameObject(engine::GameObject* go, std::string_view path);
    static engine::GameObject* FindChildGameObject(engine::Transform* t, std::string_view path);
    static engine::Transform* FindChildTransform(engine::GameObject* go, std::string_view path);
    static void SetActive(engine::GameObject* go, bool flag);
    static void SetActive(engine::Transform* t, bool flag);
    static engine::GameObject* CreateObject(std::string_view name);
    static void DestroyObject(engine::GameObject* go);
    static void SetGameObjectLayer(engine::Transform* t, int layer, bool recursive);

    // The table names (tests and bindings).
    static const std::vector<std::string_view>& ChildComponentNames();
    static const std::vector<std::string_view>& AddComponentNames();

    // Ray casts and hit tests. Every hit of the ray through the whole scene on the default
    // ray-cast layers, nearest first; the Lua form is called with the hits and their count.
    static std::vector<engine::RaycastHit> RaycastAllReturn(float x, float y, float z, float dx, float dy, float dz);
    static void RaycastAll(float x, float y, float z, float dx, float dy, float dz, const lua::Function& func);
    static bool IsOverUI();
    // Whether the UI camera's ray through the screen point hits anything on the "UI" or
    // "Guild" layers; false without a UI camera.
    static bool IsOverUIByRay(float x, float y);

    // Cameras.
    static engine::Camera* GetCamera(CameraType type);
    static void SetCamera(engine::Camera* newCamera, engine::Camera* oldCamera);
    static void SetCamera(const ::vor::CameraProperty* record, engine::Camera* camera);
    static void SaveCamera(::vor::CameraProperty* record, engine::Camera* camera);
    // The sky material of "CameraRoot/Main Camera" (its sky-box component found once); null
    // clears it. Nothing while there is no such component.
    static void SetSkyBox(engine::Material* material);
    // The toolkit's screen position to pixels relative to the transform's parent: through the
    // camera that draws the transform's layer; the position unchanged without one.
    static engine::Vector3 ScreenToParentPixels(float x, float y, engine::Transform* t);
    // Loads the record asset `name` (text asset under "CameraData/"), applies it, then runs the
    // action; without an asset nothing happens.
    static void SetCameraProperty(std::string_view name, engine::Camera* camera, std::function<void()> action);
    static engine::Vector3 Postion3DTo2D(float x, float y, float z, engine::Camera* worldCamera,
                                         engine::Camera* viewCamera);

    // Widgets, effects and events.
    static bool GetTypewriterEffectFinish(engine::GameObject* go);
    // One more entry on the effect's finished list, calling `func` with no arguments.
    static void AddTypewriterEffectFinishEvent(ui::TypewriterEffect* effect, lua::Function func);
    // The engine's shader of that name on the texture widget (none when not found).
    static void SetUITextureShader(ui::UITexture* texture, std::string_view shaderName);
    // The camera name of the object's billboard, when it has one.
    static void SetBillBoard(engine::GameObject* go, std::string_view cameraName);
    static void SetBillBoard(engine::Transform* t, std::string_view cameraName);
    static void PlayParticleSystem(engine::GameObject* go, float scale);
    static void SetOnToggle(ui::UIToggle* toggle, std::function<void()> action, int mode);
    static void SetEventDelegate(std::vector<ui::EventDelegate>& list, std::function<void()> handler, int mode);
    static void SarvelPosition(engine::Transform* t, engine::Vector3 from, engine::Vector3 to, float duration);
    static void SarvelLocalPosition(engine::Transform* t, engine::Vector3 from, engine::Vector3 to, float duration);
    static void SarvelLocalScale(engine::Transform* t, engine::Vector3 from, engine::Vector3 to, float duration);
    static void SetMazeBorderSize(engine::GameObject* go, float width, float height);
    static void SetMazeVisitorSize(engine::Transform*, float) {}

    // Files under the persistent data folder; paths that leave it are refused.
    static void SaveFile(std::string_view path, const LuaFramework::ByteBuffer* buffer);
    static std::optional<LuaFramework::ByteBuffer> ReadFile(std::string_view path);
    // Deletes each direct subfolder whose own name does not contain `playerId`; false (with
    // an error line) for a missing folder.
    static bool ClearOtherPlayerData(std::string_view path, std::string_view playerId);

    // The names of the "*.lua" files directly in the Lua data folder, without the folder and
    // ".lua", as a Lua table (keys 1 to n); nil without the Lua host or before its game has
    // started. The second form also drops backslashes and turns each "Data" into "_".
    static lua::Value GetAllLuaDataFile();
    static lua::Value GetAllLuaDataFileName();

    // Forgets the cached cameras and sky box (tests).
    static void Reset();

private:
    static inline engine::Ref<engine::Camera> m_mainCamera, m_uiCamera, m_bgCamera, m_guideCamera, m_ui3DCamera;
    static inline std::vector<engine::Ref<ui::UIToggle>> mToggleDelegateCall;
    static inline engine::Ref<engine::Skybox> m_skyBox;
};

} // namespace vor
