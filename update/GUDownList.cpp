/*
 * Downloads files one at a time into ".part" files, checks them and renames them into place.
 * GUDownList starts the front job of its queue; the job's DownRoutine polls a background transfer
 * once a frame while a second thread hashes the blocks, and Verify sets the outcome. The job's
 * callback then leads back into the list, which retries, moves on or stops. The progress figures
 * are separate: they change only when UpdateDownInfo is called, and the question about mobile data
 * also reads them.
 */
#include "update/GUDownList.h"

#include "core/time/HostCoroutineManager.h"
#include "net/NetworkHost.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Time.h"
#include "platform/log/Log.h"
#include "platform/web/BackgroundTransfer.h"
#include "update/GUTool.h"

#include <charconv>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <openssl/evp.h>
#include <thread>

namespace vor {
namespace fs = std::filesystem;

namespace {
// The MD5 of a body as it arrives (on the transfer thread); read once the transfer is done.
class Md5Stream {
public:
    Md5Stream() : m_ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free) {}
    // Must run before Update, which does nothing while m_ok is false. One failed step therefore
    // sticks, and Final then gives no digest instead of one over part of the data.
    bool Reset() { return m_ok = m_ctx && EVP_DigestInit_ex(m_ctx.get(), EVP_md5(), nullptr) == 1; }
    void Update(std::span<const uint8_t> bytes) {
        m_ok = m_ok && EVP_DigestUpdate(m_ctx.get(), bytes.data(), bytes.size()) == 1;
    }
    // The first `length` bytes of a resumed file.
    bool UpdateFromFile(const std::string& path, uint64_t length) {
        // Reads in pieces of 1 MiB, so a large resumed file is never held in memory whole. A file
        // shorter than `length` leaves a remainder and gives false: the digest would otherwise
        // lack bytes that the resumed body counts on.
        std::ifstream in(path, std::ios::binary);
        std::vector<char> buffer(1 << 20);
        while (m_ok && length > 0 && in) {
            in.read(buffer.data(), static_cast<std::streamsize>(std::min<uint64_t>(length, buffer.size())));
            const auto n = static_cast<std::size_t>(in.gcount());
            Update(std::span(reinterpret_cast<const uint8_t*>(buffer.data()), n));
            length -= n;
            if (n == 0) {
                break;
            }
        }
        return m_ok = m_ok && length == 0;
    }
    std::optional<std::string> Final() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        if (!m_ok || EVP_DigestFinal_ex(m_ctx.get(), digest, &n) != 1) {
            return std::nullopt;
        }
        return GUTool::HexDigest(std::span<const unsigned char>(digest, n));
    }

private:
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> m_ctx;
    bool m_ok = false;
};

// The MD5 of a body taken on a thread of its own while the transfer thread writes the body,
// so hashing and writing overlap. The transfer hands over each written block and gets back an
// empty one of a few reused buffers, so nothing is copied; it waits only while every buffer
// waits to be hashed.
class Md5Behind {
public:
    Md5Behind() = default;
    Md5Behind(const Md5Behind&) = delete;
    Md5Behind& operator=(const Md5Behind&) = delete;
    // Destroying a std::thread that is still joinable ends the process, so the worker is joined
    // here even when Final was never reached, as after a stall.
    ~Md5Behind() { Join(); }

    // On the transfer thread, once the body's start is known: a resumed prefix is hashed here.
    bool Start(const std::string& part, uint64_t offset) {
        // A worker from an earlier start is ended first, because Reset and UpdateFromFile use
        // m_hash without the lock. The new thread starts only after both are done with it.
        Join();
        if (!m_hash.Reset() || (offset > 0 && !m_hash.UpdateFromFile(part, offset))) {
            return false;
        }
        m_thread = std::thread([this] { Run(); });
        return true;
    }
    // On the transfer thread, for each block of the body: takes it, leaves an empty buffer.
    void Feed(std::vector<uint8_t>& block) {
        if (block.empty()) {
            return;
        }
        std::vector<uint8_t> next;
        {
            std::unique_lock lock(m_mutex);
            // With kBuffers at 8, eight blocks can be queued or in hashing at once. A ninth Feed
            // waits here until Run hands a buffer back, which bounds memory when hashing is slower
            // than the network.
            m_changed.wait(lock, [&] { return !m_free.empty() || m_allocated < kBuffers; });
            if (!m_free.empty()) {
                next = std::move(m_free.back());
                m_free.pop_back();
            } else {
                ++m_allocated;
            }
            m_pieces.push_back(std::move(block));
        }
        m_changed.notify_all();
        // clear() keeps the capacity, so a reused buffer can be filled again without a new
        // allocation.
        next.clear();
        block = std::move(next);
    }
    // Once the transfer is done (its thread feeds no more): the digest of all that was fed.
    std::optional<std::string> Final() {
        // No thread means that Start never ran or failed, or that the digest was already taken.
        // The caller gets nullopt, which Verify reports as an IOError and not as a mismatch.
        if (!m_thread.joinable()) {
            return std::nullopt;
        }
        Join();
        return m_hash.Final();
    }

private:
    static constexpr int kBuffers = 8;

    void Run() {
        std::unique_lock lock(m_mutex);
        while (true) {
            // The stop flag ends the loop only once the queue is empty, so blocks fed before Join
            // are still part of the digest.
            m_changed.wait(lock, [&] { return !m_pieces.empty() || m_stop; });
            if (m_pieces.empty()) {
                return; // stopped, and every piece hashed
            }
            std::vector<uint8_t> piece = std::move(m_pieces.front());
            m_pieces.pop_front();
            // Hashing runs without the lock, so Feed can queue further blocks meanwhile. The piece
            // was moved out of the queue first and belongs to this thread alone until it goes to
            // m_free.
            lock.unlock();
            m_hash.Update(piece);
            lock.lock();
            m_free.push_back(std::move(piece));
            m_changed.notify_all();
        }
    }
    void Join() {
        if (!m_thread.joinable()) {
            return;
        }
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
        std::lock_guard lock(m_mutex);
        // Cleared so that the next Start gets a worker that waits for blocks instead of returning
        // at once.
        m_stop = false;
        for (auto& piece : m_pieces) {
            m_free.push_back(std::move(piece));
        }
        m_pieces.clear();
    }

    Md5Stream m_hash; // the worker's while it runs
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::vector<uint8_t>> m_pieces;
    std::vector<std::vector<uint8_t>> m_free;
    int m_allocated = 0;
    bool m_stop = false;
    std::thread m_thread;
};

std::string Lower(std::string s) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
} // namespace

// The MD5 is lower-cased because Verify compares it as exact text. Backslashes are turned round in
// the address only; savePath stays as given and is split into its folder and file name.
GUDownOneFile::GUDownOneFile(std::string urlPath_, std::string savePath_, int32_t size_, std::string md5_)
    : urlPath(std::move(urlPath_)), savePath(std::move(savePath_)), size(size_), md5(Lower(std::move(md5_))) {
    std::replace(urlPath.begin(), urlPath.end(), '\\', '/');
    const fs::path p(savePath);
    savePathRoot = p.parent_path().string();
    fileName = p.filename().string();
}

// Can be called again on the same job for a retry: progress and the stall flag start afresh, while
// `state` keeps the last outcome until the routine ends. The job must already be owned by a
// shared_ptr, or shared_from_this throws.
void GUDownOneFile::BeginDown(Finish finish) {
    VOR_HOOK(&GUDownOneFile::BeginDown, this, finish);
    downFinish = std::move(finish);
    progress = 0.0f;
    _fail = false;
    // On the engine's runner, so the transfer stops with the scene instead of outliving it.
    HostCoroutineManager::Instance()->DoStartCoroutine(DownRoutine(shared_from_this()));
}

// Static, with the job passed as a shared_ptr by value: the coroutine's frame holds that
// reference, so the job lives until the routine ends even if the list drops it.
Routine GUDownOneFile::DownRoutine(std::shared_ptr<GUDownOneFile> self) {
    const std::string part = self->savePath + ".part";
    std::error_code ec;
    fs::create_directories(self->savePathRoot, ec);
    web::BackgroundTransfer::Options options;
    options.url = self->urlPath;
    options.filePath = part;
    // The stated length bounds the body: a server that sends more is refused as it passes it,
    // and nothing of it is kept to resume. Without a stated length the cap does the same.
    options.maxBytes = self->size > 0 ? static_cast<uint64_t>(self->size) : maxUnsizedBytes;
    // Hashed as it arrives; declared before the transfer, whose thread uses it, so it outlives it.
    Md5Behind hash;
    // Without an expected MD5 no callbacks are set, the hashing thread never starts, and Verify
    // goes by the length instead.
    if (!self->md5.empty()) {
        options.onStart = [&hash, part](uint64_t offset) { return hash.Start(part, offset); };
        options.onBody = [&hash](std::vector<uint8_t>& block) { hash.Feed(block); };
    }
    auto transfer = web::BackgroundTransfer::Start(options);
    self->break_time = 0.0f;
    self->break_progress = 0.0f;
    auto progressNow = [&] {
        if (self->size > 0) {
            return std::min(1.0f, static_cast<float>(static_cast<double>(transfer->received()) / self->size));
        }
        return transfer->progress();
    };
    // The window counts frames from the one after the start, so a retry begun at the end of
    // a frame still gets its full 20 s.
    while (!transfer->isDone()) {
        co_yield nullptr;
        if (transfer->isDone()) {
            break;
        }
        self->progress = progressNow();
        self->break_time += engine::Time::deltaTime();
        // Progress is compared once per window, with its value at the window before. If it is 0.30
        // at 20 s and stops at 0.31 at 21 s, the check at 40 s still sees growth and only the one
        // at 60 s fails, so a stall can last nearly 40 s before it is caught.
        if (self->break_time >= kStallSeconds) {
            if (self->break_progress >= self->progress) {
                self->_fail = true;
                transfer->Cancel();
                break;
            }
            self->break_progress = self->progress;
            self->break_time = 0.0f;
        }
    }
    if (self->_fail || !transfer->ok()) {
        self->state = State::Error;
        if (self->_fail) {
            log::Error("下载失败 进度没变化");
        } else {
            log::Error("下载失败 " + transfer->error());
        }
    } else {
        self->progress = 1.0f;
        // Final waits for the blocks still queued for hashing. Verify sets `state` on each of its
        // paths, so the callback below finds this attempt's result.
        self->Verify(part, self->md5.empty() ? std::nullopt : hash.Final());
    }
    // Let go before the callback, because the callback can start a retry of this job at once, and
    // that retry works on the same ".part" file.
    transfer.reset();
    if (self->downFinish) {
        self->downFinish();
    }
}

void GUDownOneFile::Verify(const std::string& part, const std::optional<std::string>& actualMd5) {
    VOR_HOOK(&GUDownOneFile::Verify, this, part, actualMd5);
    std::error_code ec;
    const uint64_t length = fs::file_size(part, ec);
    if (ec) {
        state = State::IOError;
        log::Error("写入失败 " + ec.message());
        return;
    }
    // The length is compared only when there is no MD5, since a matching digest already covers it.
    if (md5.empty() && size > 0 && length != static_cast<uint64_t>(size)) {
        state = State::MD5Error;
        log::Error("!!!!!!!!!!!" + fileName + " 长度校验失败 文件长度:" + std::to_string(size) +
                   " 下载长度:" + std::to_string(length));
        fs::remove(part, ec);
        return;
    }
    if (!md5.empty()) {
        const std::string actual = actualMd5.value_or("");
        if (!actualMd5) {
            state = State::IOError;
            log::Error("写入失败 md5file() fail, error:cannot read " + part);
            return;
        }
        if (actual != md5) {
            state = State::MD5Error;
            log::Error("!!!!!!!!!!!" + fileName + " md5校验失败 文件MD5:" + md5 + " 下载文件MD5:" + actual);
            // A body with the wrong digest is deleted so that the retry starts from zero; resuming
            // it would keep the bad bytes and fail again. The IOError paths leave the ".part"
            // where it is.
            fs::remove(part, ec);
            return;
        }
    }
    // Comes last, so savePath never holds a body that failed a check. The ".part" lies in the same
    // folder, which keeps the rename within one file system.
    fs::rename(part, savePath, ec);
    if (ec) {
        state = State::IOError;
        log::Error("写入失败 " + ec.message());
        return;
    }
    state = State::Success;
}

// --- the list ---

namespace {
int64_t Sum(const std::vector<std::shared_ptr<GUDownOneFile>>& jobs) {
    // Added up in 64 bits because the int32 sizes can pass that range together: three files of
    // 1,000,000,000 bytes make 3,000,000,000, above 2,147,483,647.
    int64_t sum = 0;
    for (const auto& job : jobs) {
        sum += job->size;
    }
    return sum;
}
} // namespace

// `count` and `size` are read from downOneList, as `jobs` has been moved from by then. This relies
// on downOneList being declared before them in the class, since members are initialised in that
// order.
GUDownList::GUDownList(std::vector<std::shared_ptr<GUDownOneFile>> jobs)
    : downOneList(std::move(jobs)), count(static_cast<int32_t>(downOneList.size())), size(Sum(downOneList)) {}

void GUDownList::BeginDownList(Finish finish_) {
    VOR_HOOK(&GUDownList::BeginDownList, this, finish_);
    haveDownSize = 0;
    haveDownCount = 0;
    downFinishSize = 0;
    oldDownSize = 0;
    accCheckTime = 0.0f;
    downErrorCount = 0;
    finish = std::move(finish_);
    DownNextZip();
}

void GUDownList::DownNextZip() {
    VOR_HOOK(&GUDownList::DownNextZip, this);
    if (!isAsk) {
        // The rest in MiB: 5,242,880 bytes in all with 1,048,576 done gives 4.0, which asks on
        // mobile data. Until the question has been put, this runs before each file and each retry,
        // so a change to mobile data midway is noticed too.
        needDownSize = static_cast<float>(static_cast<double>(size - haveDownSize) / 1048576.0);
        if (needDownSize > 1.0f && engine::Application::internetReachability() ==
                                       engine::NetworkReachability::ReachableViaCarrierDataNetwork) {
            // Set before finish runs, so ContinueDown, which comes back through this method, gets
            // past the question. `finish` is thus called once for Ask and again for the final
            // result.
            isAsk = true;
            state = State::Ask;
            if (finish) {
                finish();
            }
            return;
        }
    }
    if (!downOneList.empty()) {
        curDownOne = downOneList.front();
        // The job's routine can outlive this list, and the callback holds a bare `this`. m_alive
        // goes with the list, so an expired pointer tells the callback to leave it alone.
        std::weak_ptr<bool> alive = m_alive;
        curDownOne->BeginDown([this, alive] {
            if (!alive.expired()) {
                DownOneZipFinish();
            }
        });
        return;
    }
    // Also reached at once for an empty list: BeginDownList then reports Success through `finish`
    // before it returns.
    curDownOne.reset();
    state = State::Success;
    if (finish) {
        finish();
    }
}

void GUDownList::DownOneZipFinish() {
    VOR_HOOK(&GUDownList::DownOneZipFinish, this);
    if (!curDownOne) {
        return;
    }
    if (curDownOne->state != GUDownOneFile::State::Success) {
        // The count is 0 at the first failure and 1 at the second, and both retry; at the third it
        // is 2 and the list stops. The job stays at the front of downOneList until it succeeds, so
        // DownNextZip picks the same one again.
        if (downErrorCount > 1) {
            // Mapped case by case because the two enums number their values differently: MD5Error
            // is 2 for a job and 3 for the list.
            state = curDownOne->state == GUDownOneFile::State::MD5Error  ? State::MD5Error
                    : curDownOne->state == GUDownOneFile::State::IOError ? State::IOError
                                                                         : State::Error;
            if (finish) {
                finish();
            }
            return;
        }
        ++downErrorCount;
        DownNextZip();
        return;
    }
    // Each file gets its own two retries.
    downErrorCount = 0;
    downOneListSuccess.push_back(curDownOne);
    downOneList.erase(downOneList.begin());
    downFinishSize += curDownOne->size;
    ++haveDownCount;
    // Dropped once its size is in downFinishSize. If DownNextZip stops to ask, UpdateDownInfo
    // would otherwise count the finished file twice.
    curDownOne.reset();
    DownNextZip();
}

// Call it regularly with the time since the last call. With 3,000,000 bytes finished and a file of
// 1,000,000 at 0.5, haveDownSize is 3,500,000; out of 7,000,000 that is a progress of 0.5.
void GUDownList::UpdateDownInfo(float deltaTime) {
    VOR_HOOK(&GUDownList::UpdateDownInfo, this, deltaTime);
    haveDownSize = downFinishSize;
    if (curDownOne) {
        haveDownSize += static_cast<int64_t>(curDownOne->progress * static_cast<float>(curDownOne->size));
    }
    // A list with nothing to weigh is done.
    downProgress = size > 0 ? static_cast<float>(static_cast<double>(haveDownSize) / static_cast<double>(size)) : 1.0f;
    accCheckTime += deltaTime;
    if (accCheckTime >= CHECK_PER_TIMES) {
        // The factor 0.5 stands for the 2 s window, so it must change along with CHECK_PER_TIMES.
        // 4,194,304 bytes in a window give 2,097,152 per second, and 20,971,520 left then take 10
        // s. A retry sets the file's progress back to 0 and can make the speed negative; the time
        // left is then shown as 0.
        downSpeed = static_cast<float>(haveDownSize - oldDownSize) * 0.5f;
        needDownTime = downSpeed > 0.0f ? static_cast<float>(size - haveDownSize) / downSpeed : 0.0f;
        oldDownSize = haveDownSize;
        accCheckTime = 0.0f;
    }
}

std::string GUDownList::SizeText(int64_t bytes) {
    VOR_HOOK(&GUDownList::SizeText, bytes);
    const auto fixed1 = &GUTool::Fixed1;
    // The limits are exclusive: 1,572,864 gives "1.5M", but exactly 1,048,576 still gives
    // "1024.0KB" and exactly 1024 gives "1024B".
    if (bytes > 1048576) {
        return fixed1(static_cast<double>(bytes) / 1048576.0) + "M";
    }
    if (bytes > 1024) {
        return fixed1(static_cast<double>(bytes) / 1024.0) + "KB";
    }
    return std::to_string(bytes) + "B";
}

std::string GUDownList::TimeText(float seconds) {
    VOR_HOOK(&GUDownList::TimeText, seconds);
    // Fractions of a second are cut off: 125.7 becomes 2 minutes and 5 seconds. Exactly 60 still
    // takes the form with seconds only.
    if (seconds > 60.0f) {
        const int whole = static_cast<int>(seconds);
        const std::string parts[] = {std::to_string(whole / 60), std::to_string(whole % 60)};
        return Network::FormatPositional(GUTool::Text("{0}分{1}秒"), parts);
    }
    const std::string parts[] = {std::to_string(static_cast<int>(seconds))};
    return Network::FormatPositional(GUTool::Text("{0}秒"), parts);
}

std::string GUDownList::SpeedText(float bytesPerSecond) {
    VOR_HOOK(&GUDownList::SpeedText, bytesPerSecond);
    // Round half to even, as the system's number formatting does.
    const double kb = std::nearbyint(static_cast<double>(bytesPerSecond) / 1024.0);
    // 2560 bytes per second is 2.5 and shows as "2KB/s", while 3584 is 3.5 and shows as "4KB/s".
    // At 512 and below it reads "0KB/s".
    return std::to_string(static_cast<long long>(kb)) + "KB/s";
}

std::string GUDownList::GetDownCount() const {
    VOR_HOOK(&GUDownList::GetDownCount, this);
    return std::to_string(haveDownCount) + "/" + std::to_string(count);
}

std::string GUDownList::GetDownSize() const {
    // Each half picks its own unit, so 524,288 of 3,145,728 bytes reads "512.0KB/3.0M".
    VOR_HOOK(&GUDownList::GetDownSize, this);
    return SizeText(haveDownSize) + "/" + SizeText(size);
}
std::string GUDownList::NeedDownTime() const {
    VOR_HOOK(&GUDownList::NeedDownTime, this);
    return TimeText(needDownTime);
}
std::string GUDownList::GetSpeed() const {
    VOR_HOOK(&GUDownList::GetSpeed, this);
    return SpeedText(downSpeed);
}

std::string GUDownList::GetDownInfo() const {
    // The count moves as soon as a file finishes, while size, time and speed are as of the last
    // UpdateDownInfo, so the parts can be slightly out of step.
    VOR_HOOK(&GUDownList::GetDownInfo, this);
    return GetDownCount() + " " + GetDownSize() + " " + NeedDownTime() + " " + GetSpeed();
}

} // namespace vor
