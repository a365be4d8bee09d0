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
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/lua/Value.h"
#include "platform/ui/EventDelegate.h"
#include "shell/host/Base.h"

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

    // The toolkit's grid, scroll-view and typewriter hooks, for whichever toolkit class carries
    // them (a recycling grid's onInitializeItem and onInitFinish, a grid's onReposition, a
    // scroll view's onDragFinished, a typewriter effect's onFinished list). Not held back
    // while loading; each replaces the hook it sets.
    template <class Grid> void AddInitializeItem(Grid* grid, lua::Function luafunc);
    template <class Grid> void RemoveInitializeItem(Grid* grid);
    template <class Grid> void AddInitFinish(Grid* grid, lua::Function luafunc);
    template <class Grid> void AddOnReposition(Grid* grid, lua::Function luafunc);
    template <class ScrollView> void AddOnStoppedMoving(ScrollView* scrollView, lua::Function luafunc);
    template <class Effect> void AddTypewriterEffectDel(engine::Component* label, lua::Function luafunc);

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

template <class Grid> void LuaBehaviour::AddInitializeItem(Grid* grid, lua::Function luafunc) {
    if (grid == nullptr || !luafunc) {
        return;
    }
    grid->onInitializeItem = [f = std::move(luafunc)](engine::GameObject* item, int wrapIndex, int realIndex) {
        if (f) {
            f.Call({ToLua(item), wrapIndex, realIndex});
        }
    };
}

template <class Grid> void LuaBehaviour::RemoveInitializeItem(Grid* grid) {
    if (grid != nullptr) {
        grid->onInitializeItem = nullptr;
    }
}

namespace detail {
// A hook callback calling `f` with no arguments.
inline std::function<void()> Plain(lua::Function f) {
    return [f = std::move(f)] {
        if (f) {
            f.Call();
        }
    };
}
} // namespace detail

template <class Grid> void LuaBehaviour::AddInitFinish(Grid* grid, lua::Function luafunc) {
    if (grid != nullptr && luafunc) {
        grid->onInitFinish = detail::Plain(std::move(luafunc));
    }
}

template <class Grid> void LuaBehaviour::AddOnReposition(Grid* grid, lua::Function luafunc) {
    if (grid != nullptr && luafunc) {
        grid->onReposition = detail::Plain(std::move(luafunc));
    }
}

template <class ScrollView> void LuaBehaviour::AddOnStoppedMoving(ScrollView* scrollView, lua::Function luafunc) {
    if (scrollView != nullptr && luafunc) {
        scrollView->onDragFinished = detail::Plain(std::move(luafunc));
    }
}

template <class Effect> void LuaBehaviour::AddTypewriterEffectDel(engine::Component* label, lua::Function luafunc) {
    Effect* effect = label != nullptr ? label->GetComponent<Effect>() : nullptr;
    if (effect == nullptr || !luafunc) {
        return;
    }
    effect->onFinished.clear();
    effect->onFinished.emplace_back(detail::Plain(std::move(luafunc)));
}

} // namespace vor::LuaFramework
