#pragma once
// The fourth update state: when the list says a new client package exists, fetches the
// version-notice archive once, unpacks it and has the panel show the notice; the player opens
// the new package's address, or (optional update) goes on with the old client.

#include "update/GUBaseState.h"
#include "update/GUDownList.h"
#include "update/GUUnZipList.h"

#include <atomic>
#include <memory>
#include <string>

namespace vor {

class GUManager;
struct Notice;

class GUNewAppDownState : public GUBaseState {
public:
    enum class State : int32_t {
        None = 0,
        CheckNewVersion = 1,
        Download = 2,
        Downloading = 3,
        DownFinish = 4,
        UnZips = 5,
        UnZipsing = 6,
        UnZipsFinish = 7,
        ShowVersion = 8,
        Finish = 9,
    };
    // Bounds of the notice.
    static inline uint64_t maxNoticeBytes = 1u << 20;
    static inline std::size_t maxPages = 64;

    GUNewAppDownState();
    void Enter() override;
    bool Excute() override;
    void ForceFinish() override { SetState(State::Finish); }
    void HandlerMessage() override { SetState(State::Finish); }
    using GUBaseState::HandlerMessage;

    State state() const { return m_state->load(std::memory_order_acquire); }
    std::string UrlPath;
    std::string SavePath;

    // The notice file of the unpacked notice folder, bounded; none with its line and node.
    static std::optional<Notice> ReadNotice(const std::string& unZipRootPath);

private:
    void SetState(State s) { m_state->store(s, std::memory_order_release); }
    void DownFinishStep();
    void UnZipsFinish();

    GUManager& m_manager;
    std::shared_ptr<std::atomic<State>> m_state = std::make_shared<std::atomic<State>>(State::None);
    std::unique_ptr<GUDownList> downList;
    std::shared_ptr<GUUnZipList> unZipList;
};

} // namespace vor
