/*
 * Runs finish-list entries: a stored callable wins, otherwise the method name goes to the target
 * as a message.
 */
#include "platform/ui/EventDelegate.h"

namespace vor::ui {

EventDelegate::EventDelegate(engine::Component* target, std::string_view methodName)
    : m_target(target), m_methodName(methodName) {}

bool EventDelegate::isValid() const {
    return static_cast<bool>(m_callback) || (m_target && !m_methodName.empty());
}

bool EventDelegate::Execute() const {
    if (m_callback) {
        m_callback();
        return true;
    }
    // The cast gives null for a destroyed target as well as for a component that takes no
    // messages, so both return false.
    if (auto* receiver = dynamic_cast<MessageTarget*>(m_target.get())) {
        return receiver->OnMessage(m_methodName);
    }
    return false;
}

void EventDelegate::Execute(const std::vector<EventDelegate>& list) {
    // A copy: a finish entry may replace the list it sits in.
    const std::vector<EventDelegate> entries = list;
    for (const EventDelegate& entry : entries) {
        entry.Execute();
    }
}

void AppendHandler(std::function<void()>& slot, std::function<void()> handler) {
    if (!slot) {
        slot = std::move(handler);
        return;
    }
    // The captures are built before the assignment, so the old chain moves inside the new closure:
    // A, B, C run as ((A, B), C).
    slot = [earlier = std::move(slot), handler = std::move(handler)] {
        earlier();
        handler();
    };
}

} // namespace vor::ui
