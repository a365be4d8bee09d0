/*
 * Unpacks an archive given as a path or as bytes in memory, and turns a thrown std::exception into
 * returned text, so callers test an optional instead of catching. Bytes take a detour through a
 * temporary file, which is removed after success and after an exception alike.
 */
#include "update/GUZipTool.h"

#include "core/files/ZipTool.h"
#include "platform/engine/core/Application.h"
#include "platform/hook/Hook.h"
#include "update/GUTool.h"

#include <atomic>
#include <exception>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace vor {
namespace fs = std::filesystem;

std::optional<std::string> GUZipTool::UnZipFile(const std::string& zipFilePath, const std::string& unZipDir) {
    VOR_HOOK(&GUZipTool::UnZipFile, zipFilePath, unZipDir);
    try {
        return ZipTool::UnZipFile(zipFilePath, unZipDir);
    } catch (const std::exception& e) {
        return "(" + std::string(e.what()) + "\nGUZipTool.UnZipFile " + zipFilePath + ")";
    }
}

std::optional<std::string> GUZipTool::UnZipFileByBytes(std::span<const uint8_t> bytes, const std::string& unZipDir,
                                                       bool isSafeSave) {
    VOR_HOOK(&GUZipTool::UnZipFileByBytes, bytes, unZipDir, isSafeSave);
    if (bytes.empty()) {
        return GUTool::Text("bytes为空");
    }
    // The wrapper reads archives from files: park the bytes in the temporary folder.
    static std::atomic<int> counter{0};
    // Process id plus a rising counter keep overlapping calls apart: process 812 writes
    // unzip-812-0.zip, then unzip-812-1.zip.
    const fs::path temp = fs::path(engine::Application::temporaryPath()) /
                          ("unzip-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".zip");
    try {
        fs::create_directories(temp.parent_path());
        {
            // The inner block ends the stream's life, which flushes and closes the file before
            // ZipTool opens it by name.
            std::ofstream out(temp, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                throw std::runtime_error("cannot write " + temp.string());
            }
        }
        std::error_code ec;
        // The error-code form doesn't throw, so ZipTool still runs and its outcome becomes the
        // result.
        fs::create_directories(unZipDir, ec);
        auto result = ZipTool::UnZipFile(temp.string(), unZipDir, isSafeSave);
        fs::remove(temp, ec);
        return result;
    } catch (const std::exception& e) {
        // Removal must not throw here, or it would replace the error being reported.
        std::error_code ec;
        fs::remove(temp, ec);
        return "(" + std::string(e.what()) + "\nGUZipTool.UnZipFileByBytes)";
    }
}

} // namespace vor
