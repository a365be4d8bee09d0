#include "shell/host/LuaBehaviour.h"

#include "net/NetworkHost.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/physics/Physics.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIEventListener.h"
#include "shell/host/LuaManager.h"
#include "shell/host/Util.h"

namespace vor::LuaFramework {

namespace {

using ui::UIEventListener;

// No scene or window load in progress (the navigator's busy flag, through its seam).
bool Idle() {
    const auto& loading = Network::NetworkHost::Host().IsLoading;
    return !loading || !loading();
}

void Release(LuaBehaviour::Slot& slot) {
    if (slot) {
        slot->Reset();
    }
}

std::string WithoutClone(std::string name) {
    static constexpr std::string_view kClone = "(Clone)";
    for (auto at = name.find(kClone); at != std::string::npos; at = name.find(kClone, at)) {
        name.erase(at, kClone.size());
    }
    return name;
}

// The object under the toolkit's pointer on the layers "UI" and "Guild", or nullptr.
engine::GameObject* PointedObject() {
    engine::Camera* camera = ui::UICamera::currentCamera();
    if (camera == nullptr) {
        return nullptr;
    }
    const auto& touches = ui::UICamera::activeTouches();
    const engine::Vector3 pointer =
        touches.empty() ? engine::Input::mousePosition() : engine::Vector3{touches[0].pos.x, touches[0].pos.y, 0.0f};
    engine::RaycastHit hit;
    const int mask = engine::LayerMask::GetMask({"UI", "Guild"});
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(pointer), hit, 2147483648.0f, mask)) {
        return nullptr;
    }
    engine::Collider* collider = hit.collider.get();
    return collider != nullptr ? collider->gameObject() : nullptr;
}

// A hook callback that calls the slot's function with the object when input is not held back.
UIEventListener::VoidDelegate ObjectCallback(LuaBehaviour::Slot slot, engine::GameObject* go) {
    return [slot = std::move(slot), target = engine::Ref<engine::GameObject>(go)](engine::GameObject*) {
        if (*slot && Idle()) {
            slot->Call({LuaBehaviour::ToLua(target.get())});
        }
    };
}

} // namespace

bool LuaBehaviour::callbackState() const {
    VOR_HOOK(&LuaBehaviour::callbackState, this);
    return Idle();
}

lua::Value LuaBehaviour::ToLua(engine::GameObject* go) {
    VOR_HOOK(&LuaBehaviour::ToLua, go);
    LuaFramework::LuaManager* host = LuaFramework::LuaManager::Registered();
    if (go == nullptr || host == nullptr || host->lua() == nullptr) {
        return {};
    }
    return host->lua()->Wrap(go);
}

void LuaBehaviour::Forward(std::string_view function, engine::GameObject* arg) {
    VOR_HOOK(&LuaBehaviour::Forward, this, function, arg);
    if (!Util::isLuaInit) {
        return;
    }
    if (arg == nullptr) {
        Util::CallMethod(m_name, function);
        return;
    }
    const lua::Value args[] = {ToLua(arg)};
    Util::CallMethod(m_name, function, args);
}

void LuaBehaviour::Awake() {
    VOR_HOOK(&LuaBehaviour::Awake, this);
    m_name = WithoutClone(gameObject()->name());
    gameObject()->SetName(m_name);
    Forward("Awake", gameObject());
}

void LuaBehaviour::Start() {
    VOR_HOOK(&LuaBehaviour::Start, this);
    Forward("Start");
}

void LuaBehaviour::OnEnable() {
    VOR_HOOK(&LuaBehaviour::OnEnable, this);
    Forward("OnEnable", gameObject());
}

void LuaBehaviour::OnDisable() {
    VOR_HOOK(&LuaBehaviour::OnDisable, this);
    Forward("OnDisable", gameObject());
}

void LuaBehaviour::OnDestroy() {
    VOR_HOOK(&LuaBehaviour::OnDestroy, this);
    ClearClick();
    Forward("OnDestroy", gameObject());
    const lua::Value name[] = {lua::Value(m_name)};
    Util::CallMethod("GlobalGameManager", "OnDestroy", name);
}

void LuaBehaviour::OnClick() {
    VOR_HOOK(&LuaBehaviour::OnClick, this);
    Forward("OnClick");
}

void LuaBehaviour::OnClickEvent(engine::GameObject* go) {
    VOR_HOOK(&LuaBehaviour::OnClickEvent, this, go);
    Forward("OnClick", go);
}

void LuaBehaviour::Close() {
    VOR_HOOK(&LuaBehaviour::Close, this);
    gameObject()->SetActive(false);
    Forward("Close");
}

void LuaBehaviour::CloseWindows() {
    VOR_HOOK(&LuaBehaviour::CloseWindows, this);
    Forward("OnCloseWindows");
}

LuaBehaviour::Slot LuaBehaviour::Register(engine::GameObject* go, lua::Function luafunc) {
    VOR_HOOK(&LuaBehaviour::Register, this, go, luafunc);
    if (go == nullptr || !luafunc) {
        return nullptr;
    }
    Slot& slot = buttons[go->GetInstanceID()];
    Release(slot);
    slot = std::make_shared<lua::Function>(std::move(luafunc));
    return slot;
}

void LuaBehaviour::AddClick(engine::GameObject* go, lua::Function luafunc) {
    VOR_HOOK(&LuaBehaviour::AddClick, this, go, luafunc);
    if (Slot slot = Register(go, std::move(luafunc))) {
        UIEventListener::Get(go)->onClick = ObjectCallback(std::move(slot), go);
    }
}

void LuaBehaviour::AddDoubleClick(engine::GameObject* go, lua::Function luafunc) {
    VOR_HOOK(&LuaBehaviour::AddDoubleClick, this, go, luafunc);
    if (Slot slot = Register(go, std::move(luafunc))) {
        UIEventListener::Get(go)->onDoubleClick = ObjectCallback(std::move(slot), go);
    }
}

void LuaBehaviour::AddDragStart(engine::GameObject* go, lua::Function luafunc) {
    VOR_HOOK(&LuaBehaviour::AddDragStart, this, go, luafunc);
    if (Slot slot = Register(go, std::move(luafunc))) {
        UIEventListener::Get(go)->onDragStart = ObjectCallback(std::move(slot), go);
    }
}

void LuaBehaviour::AddPress(engine::GameObject* go, lua::Function luafunc) {
    VOR_HOOK(&LuaBehaviour::AddPress, this, go, luafunc);
    if (Slot slot = Register(go, std::move(luafunc))) {
        UIEventListener::Get(go)->onPress = [slot, target = engine::Ref<engine::GameObject>(go)](engine::GameObject*,
                                                                                                 bool pressed) {
            if (*slot && Idle()) {
                slot->Call({ToLua(target.get()), pressed});
            }
        };
    }
}

void LuaBehaviour::AdditionEvent(engine::GameObject* go, lua::Function luafunc) {
    VOR_HOOK(&LuaBehaviour::AdditionEvent, this, go, luafunc);
    if (go == nullptr || !luafunc) {
        return;
    }
    auto slot = std::make_shared<lua::Function>(std::move(luafunc));
    UIEventListener::Combine(UIEventListener::Get(go)->onPress,
                             [slot, target = engine::Ref<engine::GameObject>(go)](engine::GameObject*, bool pressed) {
                                 if (!*slot || !Idle()) {
                                     return;
                                 }
                                 engine::GameObject* subject = target.get();
                                 if (!pressed) {
                                     if (engine::GameObject* pointed = PointedObject()) {
                                         subject = pointed;
                                     }
                                 }
                                 const lua::Results answer = slot->Call({ToLua(subject), pressed});
                                 if (answer.size() >= 1 && answer[0].AsBool()) {
                                     slot->Reset(); // the script ended this one-shot handler
                                 }
                             });
}

void LuaBehaviour::AddEvent(std::vector<ui::EventDelegate>& list, lua::Function luafunc) {
    VOR_HOOK_AS(void(LuaBehaviour::*)(std::vector<ui::EventDelegate>&, lua::Function), &LuaBehaviour::AddEvent, this,
                list, luafunc);
    if (!luafunc) {
        return;
    }
    list.emplace_back([f = std::move(luafunc)] {
        if (f && Idle()) {
            f.Call();
        }
    });
}

void LuaBehaviour::AddEvent(std::vector<ui::EventDelegate>& list, lua::Value obj, lua::Function luafunc) {
    VOR_HOOK_AS(void(LuaBehaviour::*)(std::vector<ui::EventDelegate>&, lua::Value, lua::Function),
                &LuaBehaviour::AddEvent, this, list, obj, luafunc);
    if (!luafunc) {
        return;
    }
    list.emplace_back([f = std::move(luafunc), obj = std::move(obj)] {
        if (f && Idle()) {
            f.Call({obj});
        }
    });
}

void LuaBehaviour::ClearEvent(std::vector<ui::EventDelegate>& list) {
    VOR_HOOK(&LuaBehaviour::ClearEvent, this, list);
    list.clear();
}

void LuaBehaviour::RemoveClick(engine::GameObject* go) {
    VOR_HOOK(&LuaBehaviour::RemoveClick, this, go);
    if (go == nullptr) {
        return;
    }
    if (auto it = buttons.find(go->GetInstanceID()); it != buttons.end()) {
        Release(it->second);
        buttons.erase(it);
    }
}

void LuaBehaviour::ClearClick() {
    VOR_HOOK(&LuaBehaviour::ClearClick, this);
    for (auto& [id, slot] : buttons) {
        Release(slot);
    }
    buttons.clear();
    incre = 0;
}

engine::GameObject* LuaBehaviour::Find(std::string_view name) {
    VOR_HOOK(&LuaBehaviour::Find, this, name);
    return engine::GameObject::Find(name);
}

void LuaBehaviour::PlayEffect(engine::GameObject* go) {
    VOR_HOOK(&LuaBehaviour::PlayEffect, this, go);
    if (go == nullptr) {
        return;
    }
    for (engine::Animator* animator : go->GetComponentsInChildren<engine::Animator>(false)) {
        animator->Play("UI_zlxx_effect");
    }
}

void LuaBehaviour::OnInit(engine::AssetBundle* bundle, std::string_view text) {
    VOR_HOOK(&LuaBehaviour::OnInit, this, bundle, text);
    data.assign(text);
}

engine::GameObject* LuaBehaviour::LoadAsset(std::string_view name) {
    VOR_HOOK(&LuaBehaviour::LoadAsset, this, name);
    return nullptr;
}

void LuaBehaviour::SetCallbackState(bool state) {
    VOR_HOOK(&LuaBehaviour::SetCallbackState, this, state);
    // The loading state is read from the root scene manager instead.
}

} // namespace vor::LuaFramework
