/*
 * Downloads one URL to disk on a worker thread and reports through the inherited callbacks.
 * Starting a download first cancels and joins the previous worker, so one thread at a time uses
 * the members. Each failure in the worker becomes an error text, and the single exit path cleans
 * up and reports it.
 */
#include "update/MyDownloadClient.h"

#include "platform/hook/Hook.h"
#include "platform/web/Http.h"
#include "update/AutoUpdateText.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace vor {
namespace fs = std::filesystem;

MyDownloadClient::~MyDownloadClient() {
    m_Cancel = true;
    if (m_Thread.joinable()) {
        m_Thread.join();
    }
}

void MyDownloadClient::Register() {
    VOR_HOOK(&MyDownloadClient::Register);
    DownloadClientFactory::Install([] { return std::make_unique<MyDownloadClient>(); });
}

// Set the callbacks beforehand, since the worker reads them without a lock, and don't call this
// from one of them: the worker cannot join itself.
void MyDownloadClient::DownloadFileAsync(const std::string& url, const std::string& fileName) {
    VOR_HOOK(&MyDownloadClient::DownloadFileAsync, this, url, fileName);
    if (m_Thread.joinable()) {
        m_Cancel = true;
        m_Thread.join();
    }
    // Cleared only after the join; earlier, the old worker could miss its cancellation.
    m_Cancel = false;
    m_FileName = fileName;
    m_Thread = std::thread(&MyDownloadClient::Run, this, url, fileName);
}

void MyDownloadClient::Run(std::string url, std::string fileName) {
    VOR_HOOK(&MyDownloadClient::Run, this, url, fileName);
    const std::string temp = fileName + ".tmp";
    std::error_code ec;
    // The error code is not checked: a missing folder shows up as the failed open below.
    fs::create_directories(fs::path(fileName).parent_path(), ec);
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    std::string error = out == nullptr ? "cannot write " + temp : "";
    int64_t length = -1;
    uint64_t received = 0;
    int lastPercent = -1;
    if (out != nullptr) {
        web::HttpRequest request;
        request.url = url;
        request.cancel = &m_Cancel;
        request.timeoutMs = 0;
        request.stallTimeoutMs = 15000;
        request.onHead = [&](long status, std::string_view headers) {
            if (status >= 400) {
                return false;
            }
            constexpr std::string_view key = "content-length:";
            for (std::string_view line : AutoUpdate::Split(headers, '\n')) {
                if (AutoUpdate::StartsWithIgnoreCase(line, key)) {
                    // -1 means unknown length, which turns off the percentage and the final size
                    // check.
                    length = AutoUpdate::ParseLong(line.substr(key.size())).value_or(-1);
                }
            }
            return true;
        };
        request.onData = [&](std::span<const uint8_t> bytes) {
            received += bytes.size();
            // The size is checked before writing, so the block that crosses the limit never
            // reaches the file.
            if (received > s_MaxBytes || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) {
                return false;
            }
            // 50 of 200 bytes gives 25; with no known length it stays 0 and is reported once.
            const int percent = length > 0 ? static_cast<int>(received * 100 / static_cast<uint64_t>(length)) : 0;
            if (percent != lastPercent && DownloadProgressChanged) {
                lastPercent = percent;
                DownloadProgressChanged(percent);
            }
            return true;
        };
        const web::HttpResponse response = web::Http::Perform(request);
        // fclose comes first in the condition so the file is closed on every path before the
        // rename or removal; it can also fail while flushing buffered data.
        if (std::fclose(out) != 0 && response.ok) {
            error = "cannot write " + temp;
        } else if (!response.ok) {
            error = response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
        } else if (length >= 0 && received != static_cast<uint64_t>(length)) {
            error = "cut short";
        }
    }
    if (error.empty() && !AutoUpdate::RenameOver(temp, fileName)) {
        error = "cannot move " + temp;
    }
    if (!error.empty()) {
        fs::remove(temp, ec);
    }
    // Runs on failure too; an empty string means success.
    if (DownloadFileCompleted) {
        DownloadFileCompleted(error);
    }
}

} // namespace vor
