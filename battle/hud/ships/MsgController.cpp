/*
 * Paces three kinds of ship text through bounded queues. Push and Command fill queues that Refresh
 * empties on frame-time timers into the strings PushWarning and CommandMsg return, while bubbles
 * bypass Refresh and are taken directly by QueueWarning.
 */
#include "battle/hud/ships/MsgController.h"

#include <utility>

#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"

namespace vor::Logic::Fight {

namespace {
float Now() {
    return engine::Time::realtimeSinceStartup();
}
} // namespace

void MsgController::Ring::PushBack(const std::string& text) {
    VOR_HOOK(&MsgController::Ring::PushBack, this, text);
    // Dropping the oldest frees the very slot written next: with 3 slots, head 0 and count 3, head
    // becomes 1, count 2, and the text goes to slot 0.
    if (m_count == m_slots.size()) {
        m_head = (m_head + 1) % m_slots.size();
        --m_count;
    }
    m_slots[(m_head + m_count) % m_slots.size()].assign(text);
    ++m_count;
}

// The queue must not be empty, or the unsigned count would wrap; callers test empty() first.
void MsgController::Ring::PopFront(std::string& out) {
    VOR_HOOK(&MsgController::Ring::PopFront, this, out);
    std::swap(out, m_slots[m_head]);
    m_slots[m_head].clear();
    m_head = (m_head + 1) % m_slots.size();
    --m_count;
}

std::size_t& MsgController::QueueCapacity() {
    VOR_HOOK(&MsgController::QueueCapacity);
    // A change reaches only controllers built afterwards, since rings are sized at construction.
    static std::size_t capacity = 8;
    return capacity;
}

MsgController::MsgController()
    : m_textQueue(QueueCapacity()), m_bubbleQueue(QueueCapacity()), m_msgQueue(QueueCapacity()) {}

void MsgController::Push(const std::string& str) {
    VOR_HOOK(&MsgController::Push, this, str);
    if (str.empty()) {
        return;
    }
    const float now = Now();
    // The same text accepted at 10 s is dropped at 12 s and accepted again at 13.5 s.
    if (now - m_pushTime > PUSHTIME || str != m_pushLastStr) {
        m_textQueue.PushBack(str);
        m_pushLastStr.assign(str);
        m_pushTime = now;
    }
}

void MsgController::Queue(const std::string& str) {
    VOR_HOOK(&MsgController::Queue, this, str);
    if (str.empty()) {
        return;
    }
    // The time compared is when QueueWarning last handed out a bubble, not when one was queued.
    if (str == m_queueLastStr && Now() - m_queueTime <= QUEUETIME) {
        return;
    }
    m_bubbleQueue.PushBack(str);
    m_queueLastStr.assign(str);
}

std::string MsgController::QueueWarning() {
    VOR_HOOK(&MsgController::QueueWarning, this);
    const float now = Now();
    if (m_bubbleQueue.empty() || now - m_queueTime <= QUEUETIME) {
        return {};
    }
    // Reading consumes the bubble, so a second call in the same frame gets an empty string.
    m_queueTime = now;
    std::string text;
    m_bubbleQueue.PopFront(text);
    return text;
}

void MsgController::Command(const std::string& str) {
    VOR_HOOK(&MsgController::Command, this, str);
    if (str.empty() || str == m_commandLastStr) {
        return;
    }
    m_msgQueue.PushBack(str);
    m_commandLastStr.assign(str);
}

void MsgController::Refresh() {
    VOR_HOOK(&MsgController::Refresh, this);
    const float dt = engine::Time::deltaTime();
    m_pushTimer -= dt;
    if (m_pushTimer <= 0.0f) {
        if (m_textQueue.empty()) {
            m_pushWarning.clear();
            m_pushTimer = WAITTIME;
        } else {
            m_textQueue.PopFront(m_pushWarning);
            m_pushTimer = PUSHTIME;
        }
    }
    m_commandTimer -= dt;
    if (m_commandTimer <= 0.0f) {
        if (m_msgQueue.empty()) {
            m_commandMsg.clear();
            // Forgetting the last command once the queue runs dry lets the same command be given
            // again.
            m_commandLastStr.clear();
            m_commandTimer = WAITTIME;
        } else {
            m_msgQueue.PopFront(m_commandMsg);
            m_commandTimer = COMMANDTIME;
        }
    }
}

std::unique_ptr<::vor::MsgController> ScreenShipPieces::CreateMsg(Core* core) {
    VOR_HOOK(&ScreenShipPieces::CreateMsg, this, core);
    return std::make_unique<MsgController>();
}

} // namespace vor::Logic::Fight
