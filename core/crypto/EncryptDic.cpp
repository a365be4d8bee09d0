/*
 * Keeps a table of text pairs in memory and mirrors it to one scrambled file. A vector holds the
 * pairs in file order and a map gives each key's position in it; pairs are appended or overwritten
 * in place, so positions hold until both containers are cleared together. ReadDic and SaveDic load
 * the file through Init on first use, and each successful SaveDic rewrites it whole.
 */
#include "core/crypto/EncryptDic.h"

#include "core/crypto/EncryptTool.h"
#include "core/files/AtomicFile.h"
#include "platform/engine/core/Application.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <fstream>
#include <iterator>

namespace vor::DataEncrypt {

std::string EncryptDic::dicPath() {
    VOR_HOOK(&EncryptDic::dicPath);
    return engine::Application::persistentDataPath() + "/DadaDic.txt";
}

void EncryptDic::Reset() {
    VOR_HOOK(&EncryptDic::Reset);
    m_entries.clear();
    m_index.clear();
    m_isInit = false;
}

void EncryptDic::Init() {
    VOR_HOOK(&EncryptDic::Init);
    if (m_isInit) {
        return;
    }
    // Set before the file is opened, so a missing file is not looked for again until Reset.
    m_isInit = true;
    m_entries.clear();
    m_index.clear();
    std::ifstream in(dicPath(), std::ios::binary);
    if (!in) {
        return;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes = EncryptTool::Decrypt(std::move(bytes), dicPath());
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    while (true) {
        std::size_t end = text.find('\n');
        // Without a further line feed `end` is npos and substr takes the rest, so an unterminated
        // last line is still parsed.
        std::string_view line = text.substr(0, end);
        std::size_t split = line.find(splitSymbol);
        // Exactly two parts: one '~' only.
        if (split != std::string_view::npos && line.find(splitSymbol, split + 1) == std::string_view::npos) {
            std::string key(line.substr(0, split));
            // The first of duplicate keys wins: "a~1" followed by "a~2" reads as 1, and the next
            // save drops the second line.
            if (!m_index.contains(key)) {
                // The size is taken before the append, which makes it the new pair's position; the
                // key is copied here because the next line moves it away.
                m_index.emplace(key, m_entries.size());
                m_entries.emplace_back(std::move(key), std::string(line.substr(split + 1)));
            }
        }
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
}

std::string EncryptDic::ReadDic(std::string_view key) {
    VOR_HOOK(&EncryptDic::ReadDic, key);
    Init();
    auto it = m_index.find(std::string(key));
    return it == m_index.end() ? std::string() : m_entries[it->second].second;
}

bool EncryptDic::SaveDic(std::string_view key, std::string_view value) {
    VOR_HOOK(&EncryptDic::SaveDic, key, value);
    // Either character would break the line format on reload: key "k" with value "x~y" gives
    // "k~x~y", which Init skips.
    auto unstorable = [](std::string_view s) { return s.find_first_of("~\n") != std::string_view::npos; };
    VOR_FAIL_COND_V(unstorable(key), false, "key holds '~' or a line feed");
    VOR_FAIL_COND_V(unstorable(value), false, "value holds '~' or a line feed");
    Init();
    std::string k(key);
    if (auto it = m_index.find(k); it != m_index.end()) {
        m_entries[it->second].second = std::string(value);
    } else {
        m_index.emplace(k, m_entries.size());
        m_entries.emplace_back(std::move(k), std::string(value));
    }
    // The table is already changed here, so after a failed write ReadDic returns the new value and
    // a later save writes it.
    return SaveDicToFile();
}

// Works from the table as it stands and does not call Init, so load first when calling it
// directly.
bool EncryptDic::SaveDicToFile() {
    VOR_HOOK(&EncryptDic::SaveDicToFile);
    std::string text;
    for (const auto& [key, value] : m_entries) {
        text += key;
        text += splitSymbol;
        text += value;
        text += '\n';
    }
    // Line feeds separate lines and do not end the text; pop_back on an empty string would be
    // undefined.
    if (!text.empty()) {
        text.pop_back();
    }
    const std::string path = dicPath();
    std::vector<uint8_t> bytes = EncryptTool::Encrypt(std::vector<uint8_t>(text.begin(), text.end()), path);
    std::string error;
    VOR_FAIL_COND_V(!detail::ReplaceFileAtomically(path, bytes, error), false, error);
    return true;
}

} // namespace vor::DataEncrypt
