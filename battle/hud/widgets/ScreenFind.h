#pragma once
// The battle screen's look-up and switch helpers: widgets by name (direct children first,
// then deeper), panels added where absent, and switches that touch an object only on change.

#include <string_view>

#include "battle/rules/FightData.h"
#include "battle/rules/GameObjectExtensions.h"
#include "core/util/GameObjectExtensions.h"
#include "platform/engine/core/GameObject.h"

namespace vor::hud {

inline engine::GameObject* Child(engine::GameObject* parent, std::string_view name) {
    return parent != nullptr ? Common::GameObjectExtensions::FindChild(parent, name, true) : nullptr;
}

template <class T> T* ChildOf(engine::GameObject* parent, std::string_view name) {
    engine::GameObject* go = Child(parent, name);
    return go != nullptr ? go->GetComponent<T>() : nullptr;
}

template <class T> T* AddIfAbsent(engine::GameObject* go) {
    if (go == nullptr) {
        return nullptr;
    }
    T* c = go->GetComponent<T>();
    return c != nullptr ? c : go->AddComponent<T>();
}

inline void Switch(engine::GameObject* go, bool state) {
    Logic::Fight::GameObjectExtensions::SetActiveSelf(go, state);
}

// The object a component sits on, switched.
template <class T> void SwitchOf(T* component, bool state) {
    if (component != nullptr) {
        Switch(component->gameObject(), state);
    }
}

// The mode's name as the screen lines print it.
std::string_view BattleStateText(BattleState state);

} // namespace vor::hud
