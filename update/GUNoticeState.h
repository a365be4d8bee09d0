#pragma once
// The second update state: over the controller's own connection it connects to the platform
// server, sends the server check (10003) and waits for the reply, which names the resource
// list service and the download server and may carry announcements. Runs also with the
// resource update off. Connection statuses arrive on the I/O thread and are only stored; the
// main thread acts on them at its next poll. An empty platform address is never connected to.

#include "update/GUBaseState.h"

#include <atomic>
#include <memory>

namespace vor {

class GUManager;
struct S2CLoginServerCheck;

class GUNoticeState : public GUBaseState {
public:
    enum class NoticeStatus : int32_t {
        Check = 0,
        Connect = 1,
        Connecting = 2,
        RequestNotice = 3,
        Requesting = 4,
        ShowAnnouncement = 5,
        Showing = 6,
        Finish = 7,
        Failed = 8,
    };

    GUNoticeState();
    ~GUNoticeState() override;
    void Enter() override;
    bool Excute() override;
    void Exit() override;
    void ForceFinish() override;
    void HandlerMessage(bool hasNotice) override;
    using GUBaseState::HandlerMessage;

    NoticeStatus Status() const { return m_curStatus; }
    int TryCount() const { return m_tryCount; }

private:
    void CheckNetwork();
    void ConnectServer();
    void RequestNotice();
    void ShowAnnounce();
    void ApplyPendingStatus();
    void JumpCallback(std::shared_ptr<const S2CLoginServerCheck> reply);
    void Unsubscribe();

    GUManager& m_manager;
    NoticeStatus m_curStatus = NoticeStatus::Check;
    int m_tryCount = 0;
    float m_progress = 0.0f;
    // The last status the connection reported (-1: none), shared with its listener.
    std::shared_ptr<std::atomic<int32_t>> m_pending = std::make_shared<std::atomic<int32_t>>(-1);
    int m_listener = 0;
    bool m_subscribed = false;
};

} // namespace vor
