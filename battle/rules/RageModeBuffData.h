#pragma once
// A battle's rage schedule: stages that start at fixed seconds of playing time, each with the
// buffs its target sides get. Lua builds it before the battle starts.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vor {

class BufferData;

// One buff of a stage and the side codes that get it.
class RageBuffData {
public:
    // No sides for an empty text or "-1"; otherwise the codes between "_".
    RageBuffData(std::shared_ptr<BufferData> data, const std::string& strTarget);
    const BufferData* Buff() const { return m_buff.get(); }
    bool IsTarget(const std::string& camp) const;

private:
    std::shared_ptr<BufferData> m_buff;
    std::vector<std::string> m_targets;
};

class RageModeBuffDetailData : public std::enable_shared_from_this<RageModeBuffDetailData> {
public:
    RageModeBuffDetailData(std::int32_t modeId, std::int32_t stage) : ModeId(modeId), Stage(stage) {}
    void SetBuffData(std::shared_ptr<BufferData> data, const std::string& targets);
    const std::vector<RageBuffData>& GetBufferData() const { return m_bufferDatas; }

    std::int32_t ModeId;
    std::int32_t Stage;
    std::int32_t StartTime = 0;
    std::string BuffDescribe;

private:
    std::vector<RageBuffData> m_bufferDatas;
};

class RageModeBuffData : public std::enable_shared_from_this<RageModeBuffData> {
public:
    explicit RageModeBuffData(std::int32_t modeId = 0) : ModeId(modeId) {}
    // A null stage or a number already present is ignored: the first stays.
    void SetRageModeBuffDetailData(std::shared_ptr<RageModeBuffDetailData> data);
    RageModeBuffDetailData* GetRageModeBuffDetailData(std::int32_t stage) const;
    // The last stage, in insertion order, that has started by then; the walk stops at the
    // first stage that has not, so stages must be added in rising start order.
    RageModeBuffDetailData* GetRageModeBuffDetailDataByTime(std::int32_t time) const;
    const std::vector<std::pair<std::int32_t, std::shared_ptr<RageModeBuffDetailData>>>& Stages() const {
        return dicRageBuff;
    }

    std::int32_t ModeId;

private:
    std::vector<std::pair<std::int32_t, std::shared_ptr<RageModeBuffDetailData>>> dicRageBuff;
};

} // namespace vor
