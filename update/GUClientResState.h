#pragma once
// The first update state: on a new application version, wipes the downloaded resources and
// unpacks the archive packaged with the application into "http_res", then records the
// versions. Runs only while the resource update is on.

#include "update/GUBaseState.h"
#include "update/GUUnZipList.h"

#include <atomic>
#include <memory>
#include <string>

namespace vor {

class GUManager;

class GUClientResState : public GUBaseState {
public:
    enum class State : int32_t {
        None = 0,
        RemoveClientRes = 1,
        Check = 2,
        HandlRes = 3,
        HanelResing = 4,
        HandleFinish = 5,
        NoDataZip = 6,
        Finish = 7,
    };
    static constexpr int UN_ZIP_RETRY = 2;

    GUClientResState();
    void Enter() override;
    bool Excute() override;

    State state() const { return m_state->load(std::memory_order_acquire); }
    float curProgress = 0.0f;
    std::string AndroidFloder = "Data";
    std::string AndroidFileName;
    std::string StreamAssetZipFilePath() const;

private:
    struct Job; // shared with the worker, so a queued unpack outlives a restart
    void Check();
    void HandlRes();
    void HandleFinish();
    void NoDataZip();
    void SetState(State s) { m_state->store(s, std::memory_order_release); }

    GUManager& m_manager;
    // Shared with the worker's job, so a late report never lands in a destroyed state.
    std::shared_ptr<std::atomic<State>> m_state = std::make_shared<std::atomic<State>>(State::None);
    std::shared_ptr<Job> m_job;
};

} // namespace vor
