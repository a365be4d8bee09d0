#pragma once
// The window table "uiConfig.txt": one SceneData per window that the navigator can show, in
// file order, with an index by name for the lookup. A table is immutable once built; the
// worker that parses a new one publishes it whole, so readers see the old or the new table.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vor::Manager {

// One entry of the window table.
struct SceneData {
    std::string uiname;
    std::string sceneName;
    bool window = false;
    bool ignorePop = false;
    std::string bgmName;
    bool bgmLoop = false;
    std::string toneName;
    std::string toneLimitUI;
    int removeLevel = 0;
};

using SceneDataPtr = std::shared_ptr<const SceneData>;

class SceneList {
public:
    std::vector<SceneData> list;

    // Builds the index; the first entry of a name wins.
    explicit SceneList(std::vector<SceneData> entries);
    // The first entry, in file order, stored under exactly that name; nullptr when none.
    const SceneData* Find(std::string_view name) const;

    // Bounds on what a patch may hand us (settings; defaults 16 MiB and 10,000 entries).
    static std::size_t MaxFileBytes();
    static void SetMaxFileBytes(std::size_t bytes);
    static std::size_t MaxEntries();
    static void SetMaxEntries(std::size_t entries);
    static void ResetLimits();

    // Parses the text of the file (already deciphered). Malformed text, a document that is
    // not an object, or too many entries: one error line and nullptr, `failed` set. A document
    // without "list": nullptr, `failed` clear (the table becomes absent). A key of the wrong
    // type keeps its field's default with one error line; an unsafe window name skips its
    // entry with one error line.
    static std::shared_ptr<const SceneList> Parse(std::string_view text, bool& failed);

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> m_index;
};

} // namespace vor::Manager
