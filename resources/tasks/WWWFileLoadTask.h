#pragma once
// Download of a file by address through the engine's web request, as a pooled task, with
// the rules that turn a file name into an address under the application's streaming
// assets. The request is made at the first step; the task succeeds with the bundle of a
// bundle body, else with the bytes (and text) of a non-empty body, and fails otherwise.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/util/StructComparser.h"
#include "platform/web/WWW.h"
#include "resources/files/FilePathMgr.h"
#include "resources/tasks/ITask.h"

namespace vor {

class WWWFileLoadTask final : public PooledTask<WWWFileLoadTask> {
public:
    using OnProcessFn = std::function<void(WWWFileLoadTask* task)>;

    struct StreamingAssetsPathKey {
        bool usePlatform = false;
        bool isUseABCreateFromFile = false;

        friend bool operator==(const StreamingAssetsPathKey&, const StreamingAssetsPathKey&) = default;
        bool Equals(const StreamingAssetsPathKey& other) const { return *this == other; }
        int32_t GetHashCode() const {
            int32_t h = Utils::FilePathMgr::InitHashValue();
            Utils::FilePathMgr::HashCode(h, static_cast<int32_t>(usePlatform ? 1 : 0));
            Utils::FilePathMgr::HashCode(h, static_cast<int32_t>(isUseABCreateFromFile ? 1 : 0));
            return h;
        }
    };
    class StreamingAssetsPathComparser : public Utils::StructComparser<StreamingAssetsPathKey> {};

    // A task outside the pool; an empty address gives a task that has already failed.
    WWWFileLoadTask(std::string address, engine::ThreadPriority priority);

    // A pooled task, or nullptr for an empty address.
    static WWWFileLoadTask* Create(std::string_view address, engine::ThreadPriority priority);
    static WWWFileLoadTask* LoadFileName(std::string_view fileName, engine::ThreadPriority priority);
    // The file under the streaming root; a name that would leave it is refused.
    static WWWFileLoadTask* LoadFileAtStreamingAssetsPath(std::string_view fileName, bool usePlatform,
                                                          engine::ThreadPriority priority);

    // The streaming-assets root for the running platform, computed once per flag pair
    // (again after an engine reset).
    static std::string GetStreamingAssetsPath(bool usePlatform, bool isUseABCreateFromFile);
    // Forgets the computed roots; the engine's reset does this.
    static void ClearStreamingAssetsPathMap();
    // The address of a file name for the running platform ("" for an empty name).
    static std::string ConvertToWWWFileName(std::string_view fileName);

    void Process() override;

    const std::optional<std::vector<uint8_t>>& ByteData() const { return mByteData; }
    const std::string& Text() const { return mText; }
    engine::AssetBundle* Bundle() const { return mBundle.get(); }
    float Progress() const { return mProgress; }
    const std::string& Address() const { return mWWWFileName; }
    const OnProcessFn& OnProcess() const { return m_OnProcess; }
    void SetOnProcess(OnProcessFn value) { m_OnProcess = std::move(value); }
    bool IsUsedCached() const { return m_IsUsedCached; }
    // The engine's web request once the first step made it, else nullptr.
    const engine::WWW* Loader() const { return mLoader.get(); }
    void SetIsUsedCached(bool value) { m_IsUsedCached = value; }

    // Disposes a running request and clears every field.
    void ItemPoolReset();

private:
    friend class PooledTask<WWWFileLoadTask>;
    WWWFileLoadTask() = default;

    using PathMap = std::unordered_map<StreamingAssetsPathKey, std::string, StreamingAssetsPathComparser,
                                       StreamingAssetsPathComparser>;
    static PathMap& m_StreamingAssetsPathMap();

    bool m_IsUsedCached = false;
    OnProcessFn m_OnProcess;
    std::shared_ptr<engine::WWW> mLoader;
    std::optional<std::vector<uint8_t>> mByteData;
    std::string mText;
    engine::Ref<engine::AssetBundle> mBundle;
    std::string mWWWFileName;
    engine::ThreadPriority mPriority = engine::ThreadPriority::Normal;
    float mProgress = 0.0f;
};

} // namespace vor
