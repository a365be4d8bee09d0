#pragma once
// The battle objectives: the base every mission kind derives from, the sequence and parallel
// collections, and the builder that turns a battle description's mission entries into them.
// Missions read the battle only through IDynamicManager.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math/Vector.h"

namespace vor {

class Core;
class IDynamicManager;
class MissionDef;

class FightMission {
public:
    using StopHandler = std::function<void(std::int32_t missionId)>;

    explicit FightMission(std::int32_t missionId) : m_missionId(missionId) {}
    virtual ~FightMission() = default;

    virtual std::string ToString() const { return m_describe; }
    virtual bool IsCompleted() const { return m_isSuccess || m_isFailure; }
    virtual float Progress() const = 0;
    virtual void Initialize(IDynamicManager* getter) { m_getter = getter; }
    virtual void Start() {}
    virtual void Update() {}
    virtual void Stop() { onCallStopEvent(); }
    // The end camera's target: false without an end animation, else the last destroyed ship.
    virtual bool EndPoint(engine::Vector3& point, float& radius) const;
    virtual void Check(Core* core) { (void)core; }
    virtual void Render() {}
    virtual void UnRender() {}

    std::int32_t MissionId() const { return m_missionId; }
    void SetMissionId(std::int32_t id) { m_missionId = id; }
    const std::string& Describe() const { return m_describe; }
    void SetDescribe(std::string text) { m_describe = std::move(text); }
    bool Essential() const { return m_essential; }
    bool IsSuccess() const { return m_isSuccess; }
    void SetIsSuccess(bool value) { m_isSuccess = value; }
    bool IsFailure() const { return m_isFailure; }
    void SetIsFailure(bool value) { m_isFailure = value; }
    bool IsNeedEndAnimator() const { return m_isNeedEndAnimator; }
    // The Stoped event: any number of handlers, each told the stopped mission's kind.
    void AddStoped(StopHandler handler) { m_stoped.push_back(std::move(handler)); }

protected:
    void SetEssential(bool value) { m_essential = value; }
    void onCallStopEvent() { onCallStopEvent(m_missionId); }
    void onCallStopEvent(std::int32_t missionId);
    // The end animation is wanted unless the last destroyed ship was retreating.
    void EndAnimationUnlessRetreating();

    std::int32_t m_missionId;
    std::string m_describe;
    bool m_essential = false;
    bool m_isNeedEndAnimator = false;
    IDynamicManager* m_getter = nullptr; // the scene root, which owns the mission system
    bool m_isSuccess = false;
    bool m_isFailure = false;

private:
    std::vector<StopHandler> m_stoped;
};

class FM_Collection : public FightMission {
public:
    FM_Collection(std::vector<std::unique_ptr<FightMission>> missions)
        : FightMission(0), missions(std::move(missions)) {}
    const std::vector<std::unique_ptr<FightMission>>& Missions() const { return missions; }
    std::int32_t Count() const { return static_cast<std::int32_t>(missions.size()); }
    std::int32_t SuccessCount() const { return successCount; }
    std::int32_t FailureCount() const { return failureCount; }
    std::int32_t CompletedCount() const { return completedCount; }

protected:
    void Tally(const FightMission& child);

    std::vector<std::unique_ptr<FightMission>> missions;
    std::int32_t successCount = 0;
    std::int32_t failureCount = 0;
    std::int32_t completedCount = 0;
};

// The children one after the other; a failed child ends the whole sequence.
class FM_Sequence : public FM_Collection {
public:
    using FM_Collection::FM_Collection;

    std::string ToString() const override;
    bool IsCompleted() const override { return isCompleted || m_isSuccess || m_isFailure; }
    float Progress() const override { return progress; }
    void Initialize(IDynamicManager* getter) override;
    void Start() override;
    void Update() override;
    void Stop() override;
    bool EndPoint(engine::Vector3& point, float& radius) const override;
    void Check(Core* core) override;
    void Render() override;
    std::int32_t MissionIndex() const { return missionIndex; }

private:
    std::int32_t missionIndex = 0;
    float missProgress = 0.0f;
    float passProgress = 0.0f;
    float progress = 0.0f;
    bool isCompleted = false;
};

// The children side by side; it never sets its own outcome.
class FM_Parallel : public FM_Collection {
public:
    using FM_Collection::FM_Collection;

    bool IsCompleted() const override { return isCompleted || m_isSuccess || m_isFailure; }
    float Progress() const override { return progress; }
    void Initialize(IDynamicManager* getter) override;
    void Start() override;
    void Update() override;
    void Stop() override;
    void Check(Core* core) override;

private:
    std::vector<bool> completed;
    float progress = 0.0f;
    bool isCompleted = false;
};

class FightMissionGen {
public:
    // One mission per entry in a sequence; the default destroy-all mission without entries.
    // Kind 0 entries are read back as kind 1; unknown kinds are skipped.
    static std::unique_ptr<FightMission> Convert(MissionDef* def);
};

} // namespace vor
