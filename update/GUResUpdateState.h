#pragma once
// The last update state: when the list offers another resource version (or a non-zero size),
// downloads the archives to download (asking first before a large download over mobile data),
// unpacks the archives to unpack on the worker, and records the offered version once every
// unpack succeeded. Runs only while the resource update is on.

#include "update/GUBaseState.h"
#include "update/GUDownList.h"
#include "update/GUUnZipList.h"

#include <atomic>
#include <memory>

namespace vor {

class GUManager;

class GUResUpdateState : public GUBaseState {
public:
    enum class State : int32_t {
        None = 0,
        Check = 1,
        AskForDown = 2,
        DownContinue = 3,
        DownZips = 4,
        DownLoading = 5,
        DownFinish = 6,
        UnZips = 7,
        UnZipsing = 8,
        UnZipFinish = 9,
        Finish = 10,
    };

    GUResUpdateState();
    void Enter() override;
    bool Excute() override;
    void HandlerMessage() override;
    using GUBaseState::HandlerMessage;

    State state() const { return m_state->load(std::memory_order_acquire); }
    const GUDownList* DownList() const { return downList.get(); }

private:
    void SetState(State s) { m_state->store(s, std::memory_order_release); }
    void DownListStart();
    void ShowAskPanel();
    void showDownInfo();
    void DownsFinish();
    void UnZipListStart();
    void UnZipsFinish();

    GUManager& m_manager;
    // Shared with the worker's completion, so a late report never lands in a destroyed state.
    std::shared_ptr<std::atomic<State>> m_state = std::make_shared<std::atomic<State>>(State::None);
    std::unique_ptr<GUDownList> downList;
    std::shared_ptr<GUUnZipList> unZipList;
};

} // namespace vor
