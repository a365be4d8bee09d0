/*
 * Queues messages in an intrusive list that a frame timer empties one at a time. m_Lock guards the
 * links and the count; messages run outside it.
 */
#include "net/http/ThreadMsgList.h"

#include "core/time/TimerMgr.h"

namespace vor::NsHttpClient {

ThreadMsgList::ThreadMsgList() {
    m_Timer = TimerMgr::Instance().CreateTimer(0.0f, true, true);
    m_Timer.AddListener([this](const TimerHandle&, float) { Drain(); });
    m_Timer.Start();
}

ThreadMsgList::~ThreadMsgList() { ReleaseOnReclaim(); }

// The caller holds m_Lock.
void ThreadMsgList::Append(IThreadMsg* msg) {
    VOR_HOOK_AS(void(ThreadMsgList::*)(IThreadMsg*), &ThreadMsgList::Append, this, msg);
    msg->GetListNode().next = nullptr;
    if (m_Tail != nullptr) {
        m_Tail->GetListNode().next = msg;
    } else {
        m_Head = msg;
    }
    m_Tail = msg;
    ++m_Count;
}

void ThreadMsgList::Drain() {
    VOR_HOOK(&ThreadMsgList::Drain, this);
    IThreadMsg* msg = nullptr;
    {
        std::lock_guard lock(m_Lock);
        if (m_Head == nullptr) {
            return;
        }
        msg = m_Head;
        m_Head = msg->GetListNode().next;
        if (m_Head == nullptr) {
            m_Tail = nullptr;
        }
        --m_Count;
    }
    // Run without m_Lock, so the callback may queue another message; std::mutex is not recursive.
    msg->DoCallMsg();
    msg->Release();
}

int ThreadMsgList::Count() const {
    VOR_HOOK(&ThreadMsgList::Count, this);
    std::lock_guard lock(m_Lock);
    return m_Count;
}

void ThreadMsgList::OnFree(bool disposing) {
    VOR_HOOK(&ThreadMsgList::OnFree, this, disposing);
    // The timer goes first, since its listener captures this.
    m_Timer.Dispose();
    m_Timer = {};
    std::lock_guard lock(m_Lock);
    while (m_Head != nullptr) {
        IThreadMsg* msg = m_Head;
        m_Head = msg->GetListNode().next;
        // Messages still waiting are released without being delivered; the next link was read
        // before, because Release clears the node.
        msg->Release();
    }
    m_Tail = nullptr;
    m_Count = 0;
}

} // namespace vor::NsHttpClient
