/*
 * Queues text messages from other threads and hands them to receivers on the main thread. Post
 * only appends to a queue under a mutex; delivery takes the whole queue at once, then finds each
 * message's object by name and its receiver by object and method. The receiver table has no lock
 * of its own, so adding, removing and delivering have to stay on the main thread.
 */
#include "platform/engine/core/ObjectMessages.h"

#include "platform/engine/core/GameObject.h"
#include "platform/log/Log.h"

#include <mutex>
#include <vector>

namespace vor::engine {

namespace {
struct Posted {
    std::string object;
    std::string method;
    std::string text;
};
struct Bound {
    Ref<GameObject> target;
    std::string method;
    ObjectMessages::Receiver receiver;
};

std::mutex g_mutex;
std::vector<Posted> g_posted;   // under g_mutex
std::vector<Bound> g_receivers; // main thread

// Entries hold a Ref, so a destroyed object's receivers read as empty and are dropped here, on the
// next add or delivery rather than at the destruction itself.
void Prune() {
    std::erase_if(g_receivers, [](const Bound& b) { return !b.target; });
}
} // namespace

void ObjectMessages::AddReceiver(GameObject* target, std::string_view method, Receiver receiver) {
    if (target == nullptr || !receiver) {
        log::ErrorAt("ObjectMessages.AddReceiver", "target or receiver is null");
        return;
    }
    Prune();
    for (auto& b : g_receivers) {
        if (b.target.get() == target && b.method == method) {
            b.receiver = std::move(receiver);
            return;
        }
    }
    g_receivers.push_back({Ref<GameObject>(target), std::string(method), std::move(receiver)});
}

void ObjectMessages::RemoveReceiver(GameObject* target, std::string_view method) {
    std::erase_if(g_receivers,
                  [&](const Bound& b) { return !b.target || (b.target.get() == target && b.method == method); });
}

void ObjectMessages::Post(std::string_view objectName, std::string_view method, std::string text) {
    std::lock_guard lock(g_mutex);
    g_posted.push_back({std::string(objectName), std::string(method), std::move(text)});
}

std::size_t ObjectMessages::pendingCount() {
    std::lock_guard lock(g_mutex);
    return g_posted.size();
}

void detail::DeliverObjectMessages() {
    std::vector<Posted> batch;
    {
        std::lock_guard lock(g_mutex);
        if (g_posted.empty()) {
            return;
        }
        // Swapping under the lock leaves the receivers to run with it released, so one of them may
        // call Post without deadlocking. With A and B queued, a C posted by A's receiver waits for
        // the next delivery.
        batch.swap(g_posted);
    }
    Prune();
    for (auto& m : batch) {
        // Looked up for each message, since an earlier receiver in the batch may have created or
        // destroyed the object.
        GameObject* target = GameObject::Find(m.object);
        if (target == nullptr) {
            log::ErrorAt("ObjectMessages.Deliver", "no object '" + m.object + "' for '" + m.method + "', dropped");
            continue;
        }
        ObjectMessages::Receiver receiver;
        for (const auto& b : g_receivers) {
            if (b.target.get() == target && b.method == m.method) {
                receiver = b.receiver; // a copy: the receiver may replace itself
                break;
            }
        }
        if (!receiver) {
            log::ErrorAt("ObjectMessages.Deliver", "'" + m.object + "' has no receiver '" + m.method + "', dropped");
            continue;
        }
        receiver(m.text);
    }
}

void detail::ResetObjectMessages() {
    {
        std::lock_guard lock(g_mutex);
        g_posted.clear();
    }
    g_receivers.clear();
}

} // namespace vor::engine
