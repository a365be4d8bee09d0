#pragma once
// ObjectMessages: text messages to a named scene object's receiver, as native plug-ins send
// them ("Main", "RavikSDKtoGameMessage", text). Post may be called from any thread; Engine::Step
// delivers what was posted before the frame began, in posting order, on the main thread. A
// message whose object (found by name, as GameObject::Find) or receiver is missing is dropped
// with one error line.

#include <functional>
#include <string>
#include <string_view>

namespace vor::engine {

class GameObject;

class ObjectMessages {
public:
    using Receiver = std::function<void(const std::string& text)>;

    // Main thread. One receiver per object and method; a second replaces the first. The
    // receiver goes when its object is destroyed.
    static void AddReceiver(GameObject* target, std::string_view method, Receiver receiver);
    static void RemoveReceiver(GameObject* target, std::string_view method);

    static void Post(std::string_view objectName, std::string_view method, std::string text);
    // Number of messages waiting for the next frame.
    static std::size_t pendingCount();
};

namespace detail {
void DeliverObjectMessages();
void ResetObjectMessages();
} // namespace detail

} // namespace vor::engine
