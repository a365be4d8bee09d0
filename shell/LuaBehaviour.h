#pragma once
// LuaFramework.LuaBehaviour: ties a scene object to the Lua table of the same name. The
// object's lifecycle is forwarded to functions of that table through the gate, and scripts
// bind Lua functions to the toolkit's input hooks and event lists. Input that arrives while
// a scene or window is loading is dropped.
//
// The name is the object's own with every "(Clone)" removed, once, when the component wakes.
// The input registry holds one function per bound object; a function released from it (a
// rebind, RemoveClick, ClearClick, destruction) is never called again, even by a hook that
// is still in place.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/lua/Value.h"
#include "platform/ui/EventDelegate.h"
#include "shell/Base.h"

namespace vor::engine {
class AssetBundle;
}

namespace vor::LuaFramework {

class LuaBehaviour : public Base {
public:
    using Slot = std::shared_ptr<lua::Function>;

    std::string data;
    int incre = 0;

    const std::unordered_map<int32_t, Slot>& btnBehaviour() const { return buttons; }
    // No scene or window load in progress.
    bool callbackState() const;
    // The Lua table this behaviour forwards to.
    const std::string& tableName() const { return m_name; }

    void OnClick();
    void OnClickEvent(engine::GameObject* go);
    void Close();
    void CloseWindows();

    void AddClick(engine::GameObject* go, lua::Function luafunc);
    void AddDoubleClick(engine::GameObject* go, lua::Function luafunc);
    void AddPress(engine::GameObject* go, lua::Function luafunc);
    void AddDragStart(engine::GameObject* go, lua::Function luafunc);
    void AdditionEvent(engine::GameObject* go, lua::Function luafunc);
    void AddEvent(std::vector<ui::EventDelegate>& list, lua::Function luafunc);
    void AddEvent(std::vector<ui::EventDelegate>& list, lua::Value obj, lua::Function luafunc);
    void ClearEvent(std::vector<ui::EventDelegate>& list);
    void RemoveClick(engine::GameObject* go);
    void ClearClick();

    engine::GameObject* Find(std::string_view name);
    void PlayEffect(engine::GameObject* go);
    void OnInit(engine::AssetBundle* bundle, std::string_view text);
    engine::GameObject* LoadAsset(std::string_view name);
    void SetCallbackState(bool state);

    // The scene object as a script value (nil without a Lua state).
    static lua::Value ToLua(engine::GameObject* go);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Forwards `function` to the table named like the object.
    void Forward(std::string_view function, engine::GameObject* arg = nullptr);

    std::unordered_map<int32_t, Slot> buttons;

private:
    // Stores `luafunc` for `go`, releasing the function held before; nullptr when either is
    // missing.
    Slot Register(engine::GameObject* go, lua::Function luafunc);

    std::string m_name;
};

} // namespace vor::LuaFramework
