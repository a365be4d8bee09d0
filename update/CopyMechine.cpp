#include "update/CopyMechine.h"

#include "core/crypto/EncryptTool.h"
#include "core/files/AtomicFile.h"
#include "platform/engine/core/Application.h"
#include "platform/log/Log.h"
#include "shell/host/AppConst.h"
#include "shell/host/Util.h"
#include "update/GUTool.h"
#include "update/GameUpdateCtrl.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vor::Login {
namespace fs = std::filesystem;

namespace {
std::string ContentFolder() {
    return engine::Application::streamingAssetsPath() + "/";
}

bool WriteWhole(const std::string& path, std::string_view text, std::string& error) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    return detail::ReplaceFileAtomically(path, std::span<const uint8_t>(data, text.size()), error);
}
} // namespace

void CopyMechine::Enter() {
    VOR_HOOK(&CopyMechine::Enter, this);
    m_curStatus = CopyStatus::Check;
}

bool CopyMechine::Excute() {
    VOR_HOOK(&CopyMechine::Excute, this);
    if (AppConst::UpdateMode()) {
        return true;
    }
    switch (m_curStatus) {
    case CopyStatus::Check:
        m_curStatus = CopyStatus::Checking;
        m_controller->ActionCopyCheck();
        CheckExtractResource();
        return false;
    case CopyStatus::Copy:
        m_curStatus = CopyStatus::Copying;
        OnExtractResourceBegin();
        return false;
    case CopyStatus::Copying:
        if (OnExtractResourceStep()) {
            OnExtractResourceEnd();
        }
        return false;
    case CopyStatus::Finish:
        m_controller->SetProgress(false, "", 1.0f);
        return true;
    default:
        return false;
    }
}

void CopyMechine::Exit() {
    VOR_HOOK(&CopyMechine::Exit, this);
    isNeedCopy = false;
}

void CopyMechine::CheckExtractResource() {
    VOR_HOOK(&CopyMechine::CheckExtractResource, this);
    const std::string versionPath = Util::DownloadPath() + "Version.txt";
    std::error_code ec;
    if (fs::exists(versionPath, ec)) {
        const std::string text = GUTool::ReadTxt(versionPath).value_or("");
        int64_t recorded = 0;
        auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), recorded);
        // A text that is not a whole number counts as older: copy again.
        const bool number = err == std::errc() && end == text.data() + text.size() && !text.empty();
        if (number && recorded >= AppConst::GameVersion()) {
            m_curStatus = CopyStatus::Finish;
            return;
        }
        fs::remove(versionPath, ec);
        fs::remove(Util::WritePath() + "files.txt", ec);
    }
    CheckNeedCopyLuaFiles();
}

void CopyMechine::CheckNeedCopyLuaFiles() {
    VOR_HOOK(&CopyMechine::CheckNeedCopyLuaFiles, this);
    m_needCopyFiles.clear();
    std::ifstream in(ContentFolder() + "files.txt", std::ios::binary);
    std::vector<uint8_t> bytes;
    if (in) {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            bytes.clear();
        }
    }
    if (AppConst::Encry() && !bytes.empty()) {
        bytes = DataEncrypt::EncryptTool::Decrypt(std::move(bytes), ContentFolder() + "files.txt");
    }
    const std::string text(bytes.begin(), bytes.end());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        m_needCopyFiles.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    m_curStatus = CopyStatus::Copy;
    isNeedCopy = !m_needCopyFiles.empty();
}

void CopyMechine::OnExtractResourceBegin() {
    VOR_HOOK(&CopyMechine::OnExtractResourceBegin, this);
    m_controller->ActionCopying("", 0.0f);
    std::error_code ec;
    fs::create_directories(Util::WritePath(), ec);
    m_filesWrite.clear();
    m_next = 0;
    m_counter = 1;
}

bool CopyMechine::OnExtractResourceStep() {
    VOR_HOOK(&CopyMechine::OnExtractResourceStep, this);
    while (m_next < m_needCopyFiles.size() && m_needCopyFiles[m_next].size() <= 2) {
        ++m_next; // short lines (an empty last line) do not count
    }
    if (m_next >= m_needCopyFiles.size()) {
        return true;
    }
    const std::string& line = m_needCopyFiles[m_next++];
    const std::string total = std::to_string(m_needCopyFiles.size());
    m_controller->ActionCopying("(" + std::to_string(m_counter) + "/" + total + ")",
                                static_cast<float>(m_counter) / static_cast<float>(m_needCopyFiles.size()));
    std::string relative = line.substr(0, line.find('|'));
    if (!relative.empty() && relative.back() == '\r') {
        relative.pop_back();
    }
    if (auto safe = GUTool::SafeRelativePath(relative)) {
        const std::string target = Util::WritePath() + *safe;
        std::error_code ec;
        fs::remove(target, ec);
        std::ifstream in(ContentFolder() + *safe, std::ios::binary);
        if (in) {
            std::ostringstream body;
            body << in.rdbuf();
            std::string error;
            if (!WriteWhole(target, body.str(), error)) {
                VOR_ERROR(target + ": " + error);
                m_controller->ActionIOFail();
                m_curStatus = CopyStatus::None;
                return false;
            }
        }
    } else {
        VOR_ERROR("files.txt names a path outside the content: " + relative);
    }
    m_filesWrite += line;
    m_filesWrite += '\n';
    ++m_counter;
    return false;
}

void CopyMechine::OnExtractResourceEnd() {
    VOR_HOOK(&CopyMechine::OnExtractResourceEnd, this);
    std::string error;
    if (!WriteWhole(Util::WritePath() + "files.txt", m_filesWrite, error)) {
        VOR_ERROR("files.txt: " + error);
        m_controller->ActionIOFail();
        m_curStatus = CopyStatus::None;
        return;
    }
    if (!WriteWhole(Util::DownloadPath() + "Version.txt", std::to_string(AppConst::GameVersion()), error)) {
        VOR_ERROR("Version.txt: " + error);
        m_controller->ActionIOFail();
        m_curStatus = CopyStatus::None;
        return;
    }
    m_curStatus = CopyStatus::Finish;
}

} // namespace vor::Login
