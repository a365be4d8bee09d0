#pragma once
// The download client the worker-thread service fetches files with ("UpdateDownload"). The
// shell cannot reach the update layer above it, so the client comes through this seam: the
// update layer installs a maker of its MyDownloadClient at its install step. Until then no
// client is made and a download finishes at once with an error.

#include <functional>
#include <memory>
#include <string>

namespace vor {

// An asynchronous file download with progress and completion events, as the platform's web
// client offers it. Handlers run on the client's own thread.
class IDownloadClient {
public:
    virtual ~IDownloadClient() = default;

    // The local path of the download; set before it starts, read in the completion handler.
    virtual const std::string& FileName() const = 0;
    virtual void SetFileName(std::string value) = 0;
    // Starts fetching `address` into `fileName` and returns at once.
    virtual void DownloadFileAsync(const std::string& address, const std::string& fileName) = 0;

    // Progress in percent, 0 to 100.
    std::function<void(int progressPercentage)> DownloadProgressChanged;
    // Empty `error` on success.
    std::function<void(const std::string& error)> DownloadFileCompleted;
};

class DownloadClientFactory {
public:
    using Maker = std::function<std::unique_ptr<IDownloadClient>()>;
    static void Install(Maker maker) { Slot() = std::move(maker); }
    static void Reset() { Slot() = nullptr; }
    // A new client, or null when no maker is installed.
    static std::unique_ptr<IDownloadClient> Create() { return Slot() ? Slot()() : nullptr; }

private:
    static Maker& Slot() {
        static Maker maker;
        return maker;
    }
};

} // namespace vor
