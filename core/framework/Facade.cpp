/*
 * Passes named commands and messages on to the Controller singleton, and looks managers up in a
 * table that is static, so every instance sees the same entries. InitFramework fetches the
 * controller pointer that the command methods rely on, which is why the constructor runs it first.
 * The manager methods touch only static members and do not involve the controller.
 */
#include "core/framework/Facade.h"

namespace vor {

Facade::Facade() {
    Facade::InitFramework();
}

void Facade::InitFramework() {
    VOR_HOOK(&Facade::InitFramework, this);
    if (!m_controller) {
        m_controller = &Controller::Instance();
    }
}

void Facade::RegisterCommand(const std::string& commandName, CommandType commandType) {
    VOR_HOOK(&Facade::RegisterCommand, this, commandName, std::move(commandType));
    m_controller->RegisterCommand(commandName, std::move(commandType));
}

void Facade::RemoveCommand(const std::string& commandName) {
    VOR_HOOK(&Facade::RemoveCommand, this, commandName);
    m_controller->RemoveCommand(commandName);
}

bool Facade::HasCommand(const std::string& commandName) {
    VOR_HOOK(&Facade::HasCommand, this, commandName);
    return m_controller->HasCommand(commandName);
}

void Facade::RegisterMultiCommand(const CommandType& commandType, const std::vector<std::string>& commandNames) {
    VOR_HOOK(&Facade::RegisterMultiCommand, this, commandType, commandNames);
    for (const auto& name : commandNames) {
        // Goes through the virtual RegisterCommand, so an override in a deriving class sees every
        // name. The command type is passed by value, so each registration gets its own copy.
        RegisterCommand(name, commandType);
    }
}

void Facade::RemoveMultiCommand(const std::vector<std::string>& commandNames) {
    VOR_HOOK(&Facade::RemoveMultiCommand, this, commandNames);
    for (const auto& name : commandNames) {
        RemoveCommand(name);
    }
}

void Facade::SendMessageCommand(const std::string& message, std::any body) {
    VOR_HOOK(&Facade::SendMessageCommand, this, message, std::move(body));
    Message m(message, std::move(body));
    m_controller->ExecuteCommand(m);
}

void Facade::AddManager(const std::string& typeName, engine::Component* obj) {
    VOR_HOOK_AS(void(Facade::*)(const std::string&, engine::Component*), &Facade::AddManager, this, typeName, obj);
    if (!obj || m_Managers.contains(typeName)) {
        return;
    }
    m_Managers.emplace(typeName, Entry{engine::Ref<engine::Component>(obj), nullptr, nullptr});
}

void Facade::RemoveManager(const std::string& typeName) {
    VOR_HOOK(&Facade::RemoveManager, this, typeName);
    auto it = m_Managers.find(typeName);
    if (it == m_Managers.end()) {
        return;
    }
    // The cast gives null for a plain object, a component already gone or one that is not a
    // behaviour; those merely lose their entry. Only the behaviour is passed to Destroy, not the
    // object it sits on.
    if (auto* behaviour = dynamic_cast<engine::Behaviour*>(it->second.component.get())) {
        engine::Object::Destroy(behaviour);
    }
    m_Managers.erase(it);
}

engine::GameObject* Facade::GameManager() {
    VOR_HOOK(&Facade::GameManager);
    // A failed search leaves the reference empty, so the next call searches again.
    if (!m_GameManager) {
        m_GameManager = engine::Ref<engine::GameObject>(engine::GameObject::Find("GameManager"));
    }
    return m_GameManager.get();
}

void Facade::CastError(const char* where, const std::string& typeName) {
    VOR_HOOK(&Facade::CastError, where, typeName);
    log::ErrorAt(where, "the manager \"" + typeName + "\" is of another class");
}

} // namespace vor
