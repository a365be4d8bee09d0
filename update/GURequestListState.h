#pragma once
// The third update state: asks the resource-list service which resource version is current
// and which archives make it up, and sorts them into archives to download or present, and to
// unpack or already unpacked. Server-given names are used only as relative paths that stay
// under their folder; a list naming another path is a parse error. Runs only while the
// resource update is on.

#include "core/time/Routine.h"
#include "update/GUBaseState.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vor {

class GUManager;

class GURequestListState : public GUBaseState {
public:
    enum class State : int32_t { None = 0, RequestList = 1, Finish = 2 };
    static constexpr int ERROR_COUNT = 2;
    static constexpr float kTimeOutSeconds = 15.0f;
    static inline const std::string PlatformPath = "Android";
    // Bounds of the answer.
    static inline uint64_t maxListBytes = 16ull << 20;
    static inline std::size_t maxListEntries = 100000;
    // The answer is three levels deep; anything far deeper is refused while it is read.
    static constexpr int kMaxAnswerDepth = 32;

    GURequestListState();
    ~GURequestListState() override;
    void Enter() override;
    bool Excute() override;

    State state() const { return m_state; }
    int errorCount = 0;
    std::vector<std::string> unzip_success_list;

    // The request text for the installed version.
    static std::string RequestUrl(const GUManager& manager);
    // Parses the answer into the manager (the "result" below 0 comes back as its value
    // without touching the manager); an error text on a parse failure.
    struct Parsed {
        int32_t result = 0;
        std::optional<std::string> error;
    };
    Parsed ParseAnswer(const std::string& text);

private:
    static Routine RequestList(GURequestListState* self, std::shared_ptr<bool> alive);
    void ReadUnzipSuccessFile();
    void SortEntries();

    GUManager& m_manager;
    State m_state = State::None;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    struct Entry {
        std::string name;
        std::string md5;
        int32_t len = 0;
    };
    std::vector<Entry> m_entries;
};

} // namespace vor
