/*
 * Routes a message by name to a command or to views, and prints messages as text. Registration
 * fills two tables under the instance lock; ExecuteCommand copies what matches from them, releases
 * the lock and then runs it. Instance creates the shared object on first use, guarded by a
 * separate static mutex.
 */
#include "core/framework/Controller.h"

#include "platform/hook/Hook.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cxxabi.h>

namespace vor {
namespace {

// Stays null until Instance has finished building the controller, then keeps that address.
std::atomic<Controller*> g_instance{nullptr};

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates its result with malloc, so it is freed here after the copy; on
    // failure the pointer is null, which free accepts.
    std::free(demangled);
    return name;
}

// Texts and numbers print as themselves.
bool PrintBody(const std::any& body, std::string& out) {
    // Types must match exactly: a string literal is held as const char* and prints as text, but a
    // short or an unsigned matches nothing and returns false, so the caller prints the type name.
    const std::type_info& t = body.type();
    if (t == typeid(std::string)) {
        out = std::any_cast<const std::string&>(body);
    } else if (t == typeid(const char*)) {
        out = std::any_cast<const char*>(body);
    } else if (t == typeid(std::string_view)) {
        out = std::string(std::any_cast<std::string_view>(body));
    } else if (t == typeid(bool)) {
        out = std::any_cast<bool>(body) ? "True" : "False";
    } else if (t == typeid(int)) {
        out = std::to_string(std::any_cast<int>(body));
    } else if (t == typeid(int64_t)) {
        out = std::to_string(std::any_cast<int64_t>(body));
    } else if (t == typeid(float)) {
        out = std::to_string(std::any_cast<float>(body));
    } else if (t == typeid(double)) {
        out = std::to_string(std::any_cast<double>(body));
    } else {
        return false;
    }
    return true;
}

} // namespace

std::mutex Controller::m_staticSyncRoot;

std::string Message::ToString() const {
    VOR_HOOK(&Message::ToString, this);
    // Stays "null" for an empty body. Name "Login" with body 5 and no type prints the lines
    // "Notification Name: Login", "Body:5" and "Type:null".
    std::string body = "null";
    if (m_body.has_value() && !PrintBody(m_body, body)) {
        body = TypeName(m_body.type());
    }
    return "Notification Name: " + m_name + "\nBody:" + body + "\nType:" + m_type.value_or("null");
}

Controller& Controller::Instance() {
    VOR_HOOK(&Controller::Instance);
    // The usual path takes no lock: this acquire pairs with the release store below, so a non-null
    // pointer leads to a fully built object. The second load, under the lock, catches a thread
    // that built it in between.
    Controller* instance = g_instance.load(std::memory_order_acquire);
    if (!instance) {
        std::lock_guard lock(m_staticSyncRoot);
        instance = g_instance.load(std::memory_order_relaxed);
        if (!instance) {
            static Controller created;
            instance = &created;
            g_instance.store(instance, std::memory_order_release);
        }
    }
    return *instance;
}

Controller::Controller() {
    // A virtual call from a constructor runs this class's version, not an override in a derived
    // class.
    InitializeController();
}

void Controller::InitializeController() {
    VOR_HOOK(&Controller::InitializeController, this);
    m_commandMap.clear();
    m_viewCmdMap.clear();
}

void Controller::RegisterCommand(const std::string& messageName, CommandType commandType) {
    VOR_HOOK(&Controller::RegisterCommand, this, messageName, std::move(commandType));
    std::lock_guard lock(m_syncRoot);
    // A second registration under the same name replaces the first.
    m_commandMap.insert_or_assign(messageName, std::move(commandType));
}

void Controller::RemoveCommand(const std::string& messageName) {
    VOR_HOOK(&Controller::RemoveCommand, this, messageName);
    std::lock_guard lock(m_syncRoot);
    m_commandMap.erase(messageName);
}

bool Controller::HasCommand(const std::string& messageName) {
    VOR_HOOK(&Controller::HasCommand, this, messageName);
    std::lock_guard lock(m_syncRoot);
    return m_commandMap.contains(messageName);
}

// Registering a view again adds just the names it lacks and keeps its place in the order, so no
// view gets one message twice. A null view is ignored.
void Controller::RegisterViewCommand(IView* view, const std::vector<std::string>& commandNames) {
    VOR_HOOK(&Controller::RegisterViewCommand, this, view, commandNames);
    if (!view) {
        return;
    }
    std::lock_guard lock(m_syncRoot);
    auto it = std::find_if(m_viewCmdMap.begin(), m_viewCmdMap.end(), [view](const auto& e) { return e.first == view; });
    if (it == m_viewCmdMap.end()) {
        m_viewCmdMap.emplace_back(view, std::vector<std::string>{});
        it = std::prev(m_viewCmdMap.end());
    }
    for (const auto& name : commandNames) {
        if (std::find(it->second.begin(), it->second.end(), name) == it->second.end()) {
            it->second.push_back(name);
        }
    }
}

// Names that were not registered are ignored. The view's entry stays even with no names left, so a
// later registration keeps the old place.
void Controller::RemoveViewCommand(IView* view, const std::vector<std::string>& commandNames) {
    VOR_HOOK(&Controller::RemoveViewCommand, this, view, commandNames);
    std::lock_guard lock(m_syncRoot);
    auto it = std::find_if(m_viewCmdMap.begin(), m_viewCmdMap.end(), [view](const auto& e) { return e.first == view; });
    if (it == m_viewCmdMap.end()) {
        return;
    }
    for (const auto& name : commandNames) {
        std::erase(it->second, name);
    }
}

// Works on copies taken under the lock, so commands and views may register, remove or send from
// inside their call without a deadlock. A view must stay alive until sends that have already
// copied its address are done.
void Controller::ExecuteCommand(IMessage& message) {
    VOR_HOOK(&Controller::ExecuteCommand, this, message);
    CommandType command;
    std::vector<IView*> views;
    {
        std::lock_guard lock(m_syncRoot);
        if (auto it = m_commandMap.find(message.Name()); it != m_commandMap.end()) {
            // A command hides the views: while one is registered for the name, views with the same
            // name get nothing.
            command = it->second;
        } else {
            for (const auto& [view, names] : m_viewCmdMap) {
                if (std::find(names.begin(), names.end(), message.Name()) != names.end()) {
                    views.push_back(view);
                }
            }
        }
    }
    if (command) {
        // create returns null when the class is not an ICommand. Otherwise the object lives just
        // for this one call.
        if (std::unique_ptr<ICommand> made = command.create()) {
            made->Execute(message);
        }
    }
    // Views run in registration order on the same message object, so a body changed by one is seen
    // by the next.
    for (IView* view : views) {
        view->OnMessage(message);
    }
}

// A send that has already made its copies still finishes.
void Controller::Clear() {
    VOR_HOOK(&Controller::Clear, this);
    std::lock_guard lock(m_syncRoot);
    m_commandMap.clear();
    m_viewCmdMap.clear();
}

} // namespace vor
