#pragma once
// A small scrambled key/value file, "DadaDic.txt" in the persistent data folder: lines of
// key '~' value, scrambled as a whole with EncryptTool. Main thread only.

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vor::DataEncrypt {

class EncryptDic {
public:
    static constexpr char splitSymbol = '~';

    // Reads the file once (a missing file reads as empty; malformed lines are skipped).
    static void Init();
    // The value, or the empty text when absent.
    static std::string ReadDic(std::string_view key);
    // Sets the entry and rewrites the file. A key or value holding '~' or a line feed cannot be
    // stored and is refused with an error line (false); a failed write is reported (false).
    static bool SaveDic(std::string_view key, std::string_view value);
    // Rewrites the whole file from the table, in table order, replacing the old file atomically.
    static bool SaveDicToFile();

    // The persistent data folder + "/DadaDic.txt".
    static std::string dicPath();
    static bool isInit() { return m_isInit; }
    // Forgets what was read, so the next use reads the file again (as after a restart).
    static void Reset();

private:
    static inline std::vector<std::pair<std::string, std::string>> m_entries; // valueDic, in table order
    static inline std::unordered_map<std::string, std::size_t> m_index;
    static inline bool m_isInit = false;
};

} // namespace vor::DataEncrypt
