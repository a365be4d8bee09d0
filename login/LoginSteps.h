/*
 * Declares steps that share the contract of LoginMechineLmp: Enter prepares, Excute is polled
 * until it returns true, and Exit resets what the next run needs. Each step holds a plain pointer
 * to its owner and never deletes it, so the owner has to outlive any use the step makes of it.
 */
#pragma once
// The small steps of the login driver: Open (1), SDK (2), the logo animation (3), the
// login-server notice check that no table holds, and the tips step that only keeps its owner.

#include "login/LoginMechineLmp.h"
#include "net/NetworkStatus.h"

namespace vor::engine {
class Component;
}

namespace vor::Login {

class GameLoginCtrl;

// Finishes on the first Excute after Enter; Exit clears the flag, so the step has to be entered
// again to finish again.
class OpenMechine : public LoginMechineLmp {
public:
    explicit OpenMechine(GameLoginCtrl* owner) : m_owner(owner) {}
    bool Excute() override { return m_isFinish; }
    void Enter() override { m_isFinish = true; }
    void ForceFinish() override { m_isFinish = true; }
    void Exit() override { m_isFinish = false; }

private:
    GameLoginCtrl* m_owner;
    bool m_isFinish = false;
};

// Keeps no progress of its own and lets the driver pass at the first poll.
class SDKMechine : public LoginMechineLmp {
public:
    explicit SDKMechine(GameLoginCtrl* owner) : m_owner(owner) {}
    bool Excute() override { return true; }

private:
    GameLoginCtrl* m_owner;
};

class AnimationMechine : public LoginMechineLmp {
public:
    static constexpr float kSeconds = 3.2f;
    explicit AnimationMechine(GameLoginCtrl* owner) : m_owner(owner) {}
    bool Excute() override;
    void Enter() override;
    void ForceFinish() override { m_isFinish = true; }
    void Exit() override { m_isFinish = false; }

private:
    GameLoginCtrl* m_owner;
    float m_timer = 0.0f;
    bool m_isFinish = false;
};

class NoticeMechine : public LoginMechineLmp {
public:
    // Excute acts once on Check, Connect, RequestNotice and ShowAnnouncement and leaves them in
    // the same call. Connecting, Requesting, Showing and Failed wait for a call from outside, and
    // only Finish makes Excute return true.
    enum class NoticeStatus : int32_t {
        Check = 0,
        Connect = 1,
        Connecting = 2,
        RequestNotice = 3,
        Requesting = 4,
        ShowAnnouncement = 5,
        Showing = 6,
        Finish = 7,
        Failed = 8
    };
    static constexpr int kTryLimit = 3;
    explicit NoticeMechine(GameLoginCtrl* owner) : m_owner(owner) {}
    bool Excute() override;
    void Enter() override;
    void ForceFinish() override;
    void Exit() override;
    void HandlerMessage(const MechineArg& value) override;
    using LoginMechineLmp::HandlerMessage;
    void IndependentHandle(NetworkStatus status);
    NoticeStatus status() const { return m_curStatus; }
    int tryCount() const { return m_tryCount; }

private:
    GameLoginCtrl* m_owner;
    NoticeStatus m_curStatus = NoticeStatus::Check;
    int m_tryCount = 0;
};

// Inherits Excute from the base, so it counts as finished whenever it is polled.
class TipsMechine : public LoginMechineLmp {
public:
    explicit TipsMechine(engine::Component* owner) : m_owner(owner) {}

private:
    engine::Component* m_owner;
};

} // namespace vor::Login
