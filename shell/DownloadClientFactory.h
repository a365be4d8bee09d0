#pragma once
// The seam through which the shell's worker-thread service makes its download clients: the
// shell cannot link the update layer, which registers its client here. Main thread only for
// Set; Create from any thread once set.

#include <functional>
#include <memory>
#include <string>

namespace vor::LuaFramework {

class IDownloadClient {
public:
    virtual ~IDownloadClient() = default;
    // The local path of the download (set before it starts, read at its end).
    std::string FileName;
    // On the client's thread: progress in percent, then the end (an empty text on success).
    std::function<void(int percent)> DownloadProgressChanged;
    std::function<void(const std::string& error)> DownloadFileCompleted;
    virtual void DownloadFileAsync(const std::string& url, const std::string& fileName) = 0;
    virtual void CancelAsync() = 0;
};

class DownloadClientFactory {
public:
    using Maker = std::function<std::unique_ptr<IDownloadClient>()>;
    static void Set(Maker maker) { Slot() = std::move(maker); }
    // None until a client kind was registered.
    static std::unique_ptr<IDownloadClient> Create() { return Slot() ? Slot()() : nullptr; }

private:
    static Maker& Slot() {
        static Maker maker;
        return maker;
    }
};

} // namespace vor::LuaFramework
