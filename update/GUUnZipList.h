#pragma once
// One unpack job (an archive file or bytes in memory into a folder) and a list of them run one
// after another on the update worker, each retried twice, every unpacked archive recorded in
// the unpacked-names file (flushed) before it is deleted. Outcomes are written on the worker
// and read on the main thread through atomics.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vor {

class GUUnOneZip {
public:
    enum class State : int32_t { Error = 0, Success = 1 };
    using Finish = std::function<void()>;

    GUUnOneZip(std::string zipPath, std::string outPath, int32_t size);
    GUUnOneZip(std::vector<uint8_t> bytes, std::string outPath);

    void BeginUnOneZip(const Finish& finish);
    void BeginUnOneZipByBytes(const Finish& finish);
    // For a worker action that threw: the job failed.
    void MarkFailed(std::string why);

    const std::string& GetZipPath() const { return zipPath; }
    const std::string& GetFileName() const { return fileName; }
    int32_t GetSize() const { return size; }
    State state() const { return m_state.load(std::memory_order_acquire); }

    std::string zipPath;
    std::string fileName;
    std::vector<uint8_t> bytes;
    std::string outPath;
    int32_t size = 0;
    std::optional<std::string> result;
    float unZipTime = 0.0f; // seconds, measured only while the update log is on

private:
    void Outcome(const Finish& finish);
    std::atomic<State> m_state{State::Error};
};

class GUUnZipList {
public:
    enum class State : int32_t { None = 0, Success = 1, Error = 2 };
    static constexpr int ERROR_COUNT = 2;
    using Finish = std::function<void()>;

    GUUnZipList(std::vector<std::shared_ptr<GUUnOneZip>> jobs, std::optional<std::string> recordPath);

    // Queues the first unpack on the update worker; finish runs on the worker.
    void BeginUnZipList(Finish finish);
    void UpdateUnZipInfo();
    float GetProgress() const { return unZipProgress; }
    std::string GetUnZipCount() const;

    State state() const { return m_state.load(std::memory_order_acquire); }
    int32_t haveUnZipCount() const { return m_haveUnZipCount.load(std::memory_order_acquire); }
    int32_t haveUnZipSize() const { return m_haveUnZipSize.load(std::memory_order_acquire); }

    const int32_t count;
    const int32_t size;
    float unZipProgress = 0.0f; // main thread

private:
    void UnZipNext();
    void UnZipOneFinish();
    void Queue();

    // Worker side.
    std::vector<std::shared_ptr<GUUnOneZip>> unOneZipList;
    std::vector<std::shared_ptr<GUUnOneZip>> unOneZipListSucess;
    std::optional<std::string> recordPath;
    std::shared_ptr<GUUnOneZip> curOnezip;
    Finish finish;
    int unZipErrorCount = 0;
    std::atomic<State> m_state{State::None};
    std::atomic<int32_t> m_haveUnZipCount{0};
    std::atomic<int32_t> m_haveUnZipSize{0};
    std::weak_ptr<GUUnZipList> m_self;
    friend std::shared_ptr<GUUnZipList> MakeUnZipList(std::vector<std::shared_ptr<GUUnOneZip>>,
                                                      std::optional<std::string>);
};

// Lists live in a shared pointer so queued worker actions never outlive them.
std::shared_ptr<GUUnZipList> MakeUnZipList(std::vector<std::shared_ptr<GUUnOneZip>> jobs,
                                           std::optional<std::string> recordPath);

} // namespace vor
