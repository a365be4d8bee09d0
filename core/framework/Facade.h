#pragma once
// The registry of the application's managers, by name, shared by every façade, and the
// forwarding of named commands and messages to the process-wide Controller. AppFacade (shell)
// derives from it.
//
// A constructor cannot reach a deriving class's override, so Facade's constructor runs only its
// own InitFramework step; a deriving façade calls its InitFramework override from its own
// constructor (the base step is idempotent). The registry is used on the main thread only.

#include "core/framework/Controller.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace vor {

class Facade {
public:
    Facade();
    virtual ~Facade() = default;
    Facade(const Facade&) = delete;
    Facade& operator=(const Facade&) = delete;

    // In slot order.
    virtual void InitFramework();
    virtual void RegisterCommand(const std::string& commandName, CommandType commandType);
    virtual void RemoveCommand(const std::string& commandName);
    virtual bool HasCommand(const std::string& commandName);

    void RegisterMultiCommand(const CommandType& commandType, const std::vector<std::string>& commandNames);
    void RemoveMultiCommand(const std::vector<std::string>& commandNames);
    void SendMessageCommand(const std::string& message, std::any body = {});

    // Registers an object when the name is free; otherwise nothing happens. A component is held
    // as a live reference (a destroyed one reads as absent); a plain object is kept alive here.
    void AddManager(const std::string& typeName, engine::Component* obj);
    template <class T> void AddManager(const std::string& typeName, std::shared_ptr<T> obj);

    // The manager under `typeName` as T; when none, a new T component on the "GameManager" scene
    // object, registered under the name. Null with an error line when the registered manager
    // is not a T (the cast error) or when there is no "GameManager" object.
    template <class T> T* AddManager(const std::string& typeName);
    // The manager under `typeName` as T, or null (with an error line when it is not a T).
    template <class T> T* GetManager(const std::string& typeName);
    // Destroys a behaviour manager, then frees the name; an unknown name does nothing.
    void RemoveManager(const std::string& typeName);

    bool HasManager(const std::string& typeName) const { return m_Managers.contains(typeName); }
    // "GameManager", found by name when first needed and again whenever the held one is gone.
    static engine::GameObject* GameManager();
    // Empties the registry without destroying anything (tests).
    static void ClearManagers() { m_Managers.clear(); }

protected:
    IController* m_controller = nullptr;

private:
    struct Entry {
        engine::Ref<engine::Component> component; // a scene component, or
        std::shared_ptr<void> object;             // a plain object
        const std::type_info* type = nullptr;     // of the plain object
    };
    static void CastError(const char* where, const std::string& typeName);

    static inline engine::Ref<engine::GameObject> m_GameManager;
    static inline std::unordered_map<std::string, Entry> m_Managers;
};

template <class T> void Facade::AddManager(const std::string& typeName, std::shared_ptr<T> obj) {
    VOR_HOOK_AS(void(Facade::*)(const std::string&, std::shared_ptr<T>), &Facade::AddManager<T>, this, typeName,
                std::move(obj));
    if (!obj || m_Managers.contains(typeName)) {
        return;
    }
    m_Managers.emplace(typeName, Entry{nullptr, std::move(obj), &typeid(T)});
}

template <class T> T* Facade::GetManager(const std::string& typeName) {
    VOR_HOOK(&Facade::GetManager<T>, this, typeName);
    auto it = m_Managers.find(typeName);
    if (it == m_Managers.end()) {
        return nullptr;
    }
    if constexpr (std::is_base_of_v<engine::Component, T>) {
        engine::Component* c = it->second.component.get();
        if (!c) {
            return nullptr; // destroyed behind the registry's back: reads as absent
        }
        if (T* typed = dynamic_cast<T*>(c)) {
            return typed;
        }
    } else if (it->second.type && *it->second.type == typeid(T)) {
        return static_cast<T*>(it->second.object.get());
    }
    CastError("Facade.GetManager", typeName);
    return nullptr;
}

template <class T> T* Facade::AddManager(const std::string& typeName) {
    VOR_HOOK_AS(T * (Facade::*)(const std::string&), &Facade::AddManager<T>, this, typeName);
    static_assert(std::is_base_of_v<engine::Component, T>, "a created manager is a component");
    if (auto it = m_Managers.find(typeName); it != m_Managers.end() && it->second.component) {
        if (T* typed = dynamic_cast<T*>(it->second.component.get())) {
            return typed;
        }
        CastError("Facade.AddManager", typeName);
        return nullptr;
    } else if (it != m_Managers.end() && it->second.object) {
        CastError("Facade.AddManager", typeName);
        return nullptr;
    }
    engine::GameObject* root = GameManager();
    VOR_FAIL_COND_V(!root, nullptr, "no \"GameManager\" scene object");
    T* created = root->AddComponent<T>();
    m_Managers.insert_or_assign(typeName, Entry{engine::Ref<engine::Component>(created), nullptr, nullptr});
    return created;
}

} // namespace vor
