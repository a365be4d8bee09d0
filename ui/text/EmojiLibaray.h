#pragma once
// Manager.EmojiLibaray: the emoji keys the game knows ("[smile]"), filled by the Lua front end.
// The records stay in insertion order (duplicates allowed); a hash index beside them answers
// ExistEmojiByKey without walking the list.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/lifecycle/ManagerSingleton.h"

namespace vor::Manager {

struct EmojiData {
    int EmojiId = 0;
    std::string IconName;
    std::string IconKey; // the bracketed key exactly as written in texts
};

class EmojiLibaray : public Singleton<EmojiLibaray> {
public:
    // A new empty record, not added.
    EmojiData CreateNewEmojiData() const { return {}; }
    void AddEmojiData(EmojiData record);
    // Some record's IconKey equals `key` exactly (ordinal).
    bool ExistEmojiByKey(std::string_view key) const;
    const std::vector<EmojiData>& listEmoji() const { return m_list; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<EmojiData> m_list;
    std::unordered_map<std::string, int, Hash, std::equal_to<>> m_keys; // key -> records with it
};

} // namespace vor::Manager
