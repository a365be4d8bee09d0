#pragma once
// WidgetLuaTools: helpers the scripts call to work on the scene without a binding per
// component type: children and components by type name, activation, the five standard
// cameras, camera settings copied or applied from a saved record, toggles, particles,
// simple tweens and files under the persistent data folder. Main thread.
//
// Type names map through two explicit tables and are matched exactly, case included.

#include "battle/core/BattleHost.h"
#include "messages/camera_property.rec.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/ui/EventDelegate.h"
#include "platform/ui/UIToggle.h"
#include "shell/LuaHelper.h"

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

    // Cameras.
    static engine::Camera* GetCamera(CameraType type);
    static void SetCamera(engine::Camera* newCamera, engine::Camera* oldCamera);
    static void SetCamera(const ::vor::CameraProperty* record, engine::Camera* camera);
    static void SaveCamera(::vor::CameraProperty* record, engine::Camera* camera);
    // Loads the record asset `name` (text asset under "CameraData/"), applies it, then runs the
    // action; without an asset nothing happens.
    static void SetCameraProperty(std::string_view name, engine::Camera* camera, std::function<void()> action);
    static engine::Vector3 Postion3DTo2D(float x, float y, float z, engine::Camera* worldCamera,
                                         engine::Camera* viewCamera);

    // Widgets, effects and events.
    static bool GetTypewriterEffectFinish(engine::GameObject* go);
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

    // Forgets the cached cameras (tests).
    static void Reset();

private:
    static inline engine::Ref<engine::Camera> m_mainCamera, m_uiCamera, m_bgCamera, m_guideCamera, m_ui3DCamera;
    static inline std::vector<engine::Ref<ui::UIToggle>> mToggleDelegateCall;
};

} // namespace vor
