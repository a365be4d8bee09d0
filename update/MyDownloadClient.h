#pragma once
// The download client of the shell's worker-thread service: one GET into a file on a thread of
// its own through the platform's libcurl wrapper, written to "<file>.tmp" and renamed into
// place on success, with percent progress and an end report on that thread. The destructor
// cancels and joins.

#include "shell/services/DownloadClientFactory.h"

#include <atomic>
#include <string>
#include <thread>

namespace vor {

class MyDownloadClient final : public IDownloadClient {
public:
    // A body above this many bytes fails (a setting).
    static inline uint64_t s_MaxBytes = 1ull << 30;

    MyDownloadClient() = default;
    ~MyDownloadClient() override;
    MyDownloadClient(const MyDownloadClient&) = delete;
    MyDownloadClient& operator=(const MyDownloadClient&) = delete;

    // Starts the download; a client runs one download at a time.
    const std::string& FileName() const override { return m_FileName; }
    void SetFileName(std::string value) override { m_FileName = std::move(value); }
    void DownloadFileAsync(const std::string& url, const std::string& fileName) override;
    void CancelAsync() { m_Cancel = true; }

    // Fills the shell's factory with this client.
    static void Register();

private:
    void Run(std::string url, std::string fileName);

    std::string m_FileName;
    std::thread m_Thread;
    std::atomic<bool> m_Cancel{false};
};

} // namespace vor
