#pragma once
// EventDelegate: one entry of a toolkit finish list. It either runs a callable or names a
// method on a component ("DestroyCommonHint" on the notice centre); the named form reaches
// components that implement MessageTarget, the headless stand-in for calling a method by name.
// A target that has been destroyed makes the entry do nothing.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/events/Delegate.h"

namespace vor::ui {

// A component that answers methods called by name (finish lists, broadcasts).
class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    // Runs the method `method`; false when the component has no such method.
    virtual bool OnMessage(std::string_view method) = 0;
};

class EventDelegate {
public:
    // A value bound by name: the target object, its member's name, and the member found for
    // it (cached by whoever binds: a property or a field of the registry of component kinds).
    class Parameter {
    public:
        engine::Ref<engine::Object> obj;
        std::string field;
        const void* propInfo = nullptr;
        const void* fieldInfo = nullptr;
    };

    EventDelegate() = default;
    explicit EventDelegate(std::function<void()> callback) : m_callback(std::move(callback)) {}
    // A listener with an identity: equal entries are the same listener (see Is).
    static EventDelegate Listener(const events::Delegate<>& listener) {
        EventDelegate e([listener] { listener(); });
        e.m_key = listener.Key();
        e.m_hasKey = true;
        return e;
    }
    EventDelegate(engine::Component* target, std::string_view methodName);

    engine::Component* target() const { return m_target.get(); }
    const std::string& methodName() const { return m_methodName; }
    bool isValid() const;
    // The entry was made from `listener` (or a listener equal to it).
    bool Is(const events::Delegate<>& listener) const { return m_hasKey && m_key == listener.Key(); }
    // Runs the entry; false when it did nothing.
    bool Execute() const;

    // Runs every entry of a list, in order. Entries may change the list while it runs.
    static void Execute(const std::vector<EventDelegate>& list);

private:
    std::function<void()> m_callback;
    engine::Ref<engine::Component> m_target;
    std::string m_methodName;
    events::DelegateKey m_key;
    bool m_hasKey = false;
};

// Adds `handler` to run after whatever `slot` runs already (a notification that keeps the
// handlers set before).
void AppendHandler(std::function<void()>& slot, std::function<void()> handler);

} // namespace vor::ui
