#pragma once
// One download job (an address into a file, with a stall watch, a length and MD5 check and an
// atomic rename into place) and a list of them run one after another, each retried twice,
// asking once before a large download over mobile data, with the figures the panel shows.
// The body streams into "<file>.part" on a transfer thread, hashed as it arrives; a ".part"
// left behind resumes, unless it already holds the stated length (then it is fetched again).
// Jobs and lists run as routines of the main thread.

#include "core/time/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vor {

class GUDownOneFile : public std::enable_shared_from_this<GUDownOneFile> {
public:
    enum class State : int32_t { Success = 0, Error = 1, MD5Error = 2, IOError = 3 };
    static constexpr float kStallSeconds = 20.0f;
    using Finish = std::function<void()>;

    GUDownOneFile(std::string urlPath, std::string savePath, int32_t size, std::string md5);

    void BeginDown(Finish downFinish);

    int32_t GetSize() const { return size; }
    float GetProgress() const { return progress; }
    int32_t GetDownSize() const { return static_cast<int32_t>(progress * static_cast<float>(size)); }
    const std::string& GetSavePath() const { return savePath; }
    const std::string& GetFileName() const { return fileName; }

    std::string urlPath;
    std::string savePath;
    std::string savePathRoot;
    std::string fileName;
    int32_t size = 0;
    std::string md5;
    float progress = 0.0f;
    State state = State::Error;
    float break_time = 0.0f;
    float break_progress = 0.0f;
    bool _fail = false;
    // The largest body taken when no length is given.
    static inline uint64_t maxUnsizedBytes = 64ull << 20;

private:
    static Routine DownRoutine(std::shared_ptr<GUDownOneFile> self);
    void Verify(const std::string& part, const std::optional<std::string>& actualMd5);
    Finish downFinish;
};

class GUDownList {
public:
    enum class State : int32_t { None = 0, Success = 1, Error = 2, MD5Error = 3, IOError = 4, Ask = 5 };
    static constexpr int ERROR_COUNT = 2;
    static constexpr float CHECK_PER_TIMES = 2.0f;
    using Finish = std::function<void()>;

    explicit GUDownList(std::vector<std::shared_ptr<GUDownOneFile>> jobs);

    void BeginDownList(Finish finish);
    void DownNextZip();
    void ContinueDown() { DownNextZip(); }
    void UpdateDownInfo(float deltaTime);
    std::string GetDownCount() const;
    std::string GetDownSize() const;
    std::string NeedDownTime() const;
    std::string GetSpeed() const;
    std::string GetDownInfo() const;
    float GetProgress() const { return downProgress; }
    // "#0.0" and the unit, as the size texts show a byte count.
    static std::string SizeText(int64_t bytes);
    static std::string TimeText(float seconds);
    static std::string SpeedText(float bytesPerSecond);

    std::vector<std::shared_ptr<GUDownOneFile>> downOneList;
    std::vector<std::shared_ptr<GUDownOneFile>> downOneListSuccess;
    const int32_t count;
    const int64_t size;
    std::shared_ptr<GUDownOneFile> curDownOne;
    State state = State::None;
    int downErrorCount = 0;
    int64_t haveDownSize = 0;
    int32_t haveDownCount = 0;
    int64_t downFinishSize = 0;
    int64_t oldDownSize = 0;
    float downProgress = 0.0f;
    float downSpeed = 0.0f;
    float needDownTime = 0.0f;
    float accCheckTime = 0.0f;
    bool isAsk = false;
    float needDownSize = 0.0f;

private:
    void DownOneZipFinish();
    Finish finish;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vor
