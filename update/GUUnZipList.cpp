/*
 * Unpacks archives one at a time by queueing one worker action per attempt. UnZipNext starts the
 * front job, whose outcome calls UnZipOneFinish on the same thread; that either drops the job,
 * leaves it in front for a retry or ends the list, and queues the next action unless the list has
 * failed. The list's finish callback runs after the final state is stored. The main thread reads
 * only the atomics and the constant totals.
 */
#include "update/GUUnZipList.h"

#include "platform/log/Log.h"
#include "update/GUManager.h"
#include "update/GUThreadManager.h"
#include "update/GUTool.h"
#include "update/GUZipTool.h"

#include <chrono>
#include <ctime>
#include <filesystem>

namespace vor {
namespace fs = std::filesystem;

namespace {
// The wall clock as the update log shows it: "2026-12-30 05:11:14".
std::string LocalTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // strftime returns the length written, 19 characters for this format, which sets the string's
    // size.
    return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local));
}
} // namespace

GUUnOneZip::GUUnOneZip(std::string zipPath_, std::string outPath_, int32_t size_)
    : zipPath(std::move(zipPath_)), fileName(fs::path(zipPath).filename().string()), outPath(std::move(outPath_)),
      size(size_) {}

GUUnOneZip::GUUnOneZip(std::vector<uint8_t> bytes_, std::string outPath_)
    : bytes(std::move(bytes_)), outPath(std::move(outPath_)) {}

void GUUnOneZip::BeginUnOneZip(const Finish& finish) {
    VOR_HOOK(&GUUnOneZip::BeginUnOneZip, this, finish);
    const auto start = std::chrono::steady_clock::now();
    result = GUZipTool::UnZipFile(zipPath, outPath);
    // A result that is absent or empty means success; other text is the error.
    if (GUManager::isLog && (!result || result->empty())) {
        unZipTime = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
        GUTool::Log("解压成功 " + fileName + " 解压时间 " + std::to_string(unZipTime) + "s 解压时的系统时间 " +
                    LocalTimeText());
    }
    Outcome(finish);
}

void GUUnOneZip::BeginUnOneZipByBytes(const Finish& finish) {
    VOR_HOOK(&GUUnOneZip::BeginUnOneZipByBytes, this, finish);
    result = GUZipTool::UnZipFileByBytes(bytes, outPath, false);
    Outcome(finish);
}

// Does not call finish; the failure handler in Queue goes on to UnZipOneFinish itself.
void GUUnOneZip::MarkFailed(std::string why) {
    VOR_HOOK(&GUUnOneZip::MarkFailed, this, why);
    result = std::move(why);
    m_state.store(State::Error, std::memory_order_release);
}

void GUUnOneZip::Outcome(const Finish& finish) {
    VOR_HOOK(&GUUnOneZip::Outcome, this, finish);
    if (!result || result->empty()) {
        // The state must be stored before finish runs, because UnZipOneFinish reads it to choose
        // between the next job and a retry.
        m_state.store(State::Success, std::memory_order_release);
    } else {
        m_state.store(State::Error, std::memory_order_release);
        log::Error("!!!!!!!!!!解压出错 name " + fileName + " result " + *result);
    }
    if (finish) {
        finish();
    }
}

namespace {
int32_t SumSizes(const std::vector<std::shared_ptr<GUUnOneZip>>& jobs) {
    int64_t sum = 0;
    for (const auto& job : jobs) {
        sum += job->size;
    }
    // Summed in 64 bits and capped: two jobs of 1500000000 would overflow 32 bits, so the total
    // becomes 2147483647.
    return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}
} // namespace

GUUnZipList::GUUnZipList(std::vector<std::shared_ptr<GUUnOneZip>> jobs, std::optional<std::string> recordPath_)
    : count(static_cast<int32_t>(jobs.size())), size(SumSizes(jobs)), unOneZipList(std::move(jobs)),
      recordPath(std::move(recordPath_)) {}

std::shared_ptr<GUUnZipList> MakeUnZipList(std::vector<std::shared_ptr<GUUnOneZip>> jobs,
                                           std::optional<std::string> recordPath) {
    auto list = std::make_shared<GUUnZipList>(std::move(jobs), std::move(recordPath));
    // Queue needs this weak pointer, so a list has to be made here and not with a plain
    // constructor call. Being weak, it does not keep the list alive by itself.
    list->m_self = list;
    return list;
}

void GUUnZipList::BeginUnZipList(Finish finish_) {
    VOR_HOOK(&GUUnZipList::BeginUnZipList, this, finish_);
    // Stored before Queue, since the worker may call it as soon as the action is added.
    finish = std::move(finish_);
    unZipErrorCount = 0;
    Queue();
}

void GUUnZipList::Queue() {
    VOR_HOOK(&GUUnZipList::Queue, this);
    // Both lambdas hold a strong pointer, which keeps the list alive until the worker has dropped
    // the event. That is also why UnZipNext can pass a plain this to its job.
    auto self = m_self.lock();
    GUThreadManager::Instance().AddEvent([self] { self->UnZipNext(); },
                                         [self] {
                                             if (self->curOnezip) {
                                                 self->curOnezip->MarkFailed("(worker action threw)");
                                             }
                                             self->UnZipOneFinish();
                                         });
}

void GUUnZipList::UnZipNext() {
    VOR_HOOK(&GUUnZipList::UnZipNext, this);
    if (unOneZipList.empty()) {
        // With no current job, an exception from finish below leads the failure handler to the
        // Error branch of UnZipOneFinish and not to a retry of the last archive.
        curOnezip.reset();
        m_state.store(State::Success, std::memory_order_release);
        if (finish) {
            finish();
        }
        return;
    }
    curOnezip = unOneZipList.front();
    curOnezip->BeginUnOneZip([this] { UnZipOneFinish(); });
}

void GUUnZipList::UnZipOneFinish() {
    VOR_HOOK(&GUUnZipList::UnZipOneFinish, this);
    if (!curOnezip) {
        m_state.store(State::Error, std::memory_order_release);
        if (finish) {
            finish();
        }
        return;
    }
    if (curOnezip->state() == GUUnOneZip::State::Success) {
        unZipErrorCount = 0;
        unOneZipListSucess.push_back(curOnezip);
        unOneZipList.erase(unOneZipList.begin());
        m_haveUnZipCount.fetch_add(1, std::memory_order_acq_rel);
        m_haveUnZipSize.fetch_add(curOnezip->size, std::memory_order_acq_rel);
        // The name is recorded before the archive is deleted, so an interruption between the two
        // leaves an extra file and not an unrecorded unpack. If recording fails, the archive
        // stays.
        if (recordPath && GUTool::WriteTxtLine(*recordPath, curOnezip->fileName)) {
            std::error_code ec;
            if (fs::exists(curOnezip->zipPath, ec)) {
                fs::remove(curOnezip->zipPath, ec);
            }
        }
        Queue();
    } else if (unZipErrorCount > 1) {
        m_state.store(State::Error, std::memory_order_release);
        if (finish) {
            finish();
        }
    } else {
        ++unZipErrorCount;
        Queue();
    }
}

// Weighs progress by size, unlike the archive count: 30 of 120 gives 0.25.
void GUUnZipList::UpdateUnZipInfo() {
    VOR_HOOK(&GUUnZipList::UpdateUnZipInfo, this);
    // A list with nothing to weigh is done.
    unZipProgress = size > 0 ? static_cast<float>(haveUnZipSize()) / static_cast<float>(size) : 1.0f;
}

std::string GUUnZipList::GetUnZipCount() const {
    VOR_HOOK(&GUUnZipList::GetUnZipCount, this);
    return std::to_string(haveUnZipCount()) + "/" + std::to_string(count);
}

} // namespace vor
