/*
 * Serves assets by path from an in-memory store, reading a path from the root folder when the
 * store does not hold it yet. The load methods count the call, let EnsureRead fill the store, then
 * look the path up; a .json file becomes a template with its prefab, another file a text asset.
 * The store owns what it hands out, so returned pointers last until their path is replaced or
 * Reset runs. Asynchronous loads are complete on return, while a sweep completes at the end of the
 * frame. Unloading only records an id and keeps the asset.
 */
#include "platform/engine/assets/Resources.h"
#include "platform/engine/assets/AssetType.h"
#include "platform/engine/assets/TemplateFile.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

namespace vor::engine {
namespace {

// Runs during static initialisation so that an engine reset also empties this store; the comma
// expression only gives the variable a value.
[[maybe_unused]] const bool g_resetHook = (Engine::AddResetHook([] { Resources::Reset(); }), true);

// Both the end-of-frame callback and Reset may call Finish, so a second call does nothing.
class SweepOperation final : public AsyncOperation {
public:
    void Finish() {
        if (!isDone()) {
            SetProgress(1.0f);
            Complete();
        }
    }
};

struct Store {
    std::map<std::string, Template, std::less<>> templates;
    std::map<std::string, std::unique_ptr<Object>, std::less<>> assets;
    std::map<std::string, std::unique_ptr<Prefab>, std::less<>> prefabs;
    std::map<std::string, std::vector<std::unique_ptr<Object>>, std::less<>> subAssets;
    std::string root;
    int loads = 0;
    std::vector<int32_t> unloaded;
    int sweeps = 0;
    // Weak, so this list does not keep an operation alive; the frame callback holds a strong
    // reference.
    std::vector<std::weak_ptr<SweepOperation>> pendingSweeps; // an engine reset ends them
};

Store& S() {
    static Store store;
    return store;
}

namespace fs = std::filesystem;

// A relative path of plain segments: no absolute path, no "..", no backslash, no empty part.
bool InsideRoot(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // The bound includes path.size() so that a trailing slash shows up as an empty last part:
    // "ships/" yields "ships", then an empty part at 6, and is refused. Plain "ships" moves start
    // to 6, past its size of 5, and passes.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

bool SameNoCase(std::string_view a, std::string_view b) {
    // The casts matter: passing tolower a negative char is undefined, and bytes of non-ASCII names
    // can be negative.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The packaged folders are found whatever the case of the path's folder names, as on the
// engine ("prefabs/ships/X" and "Prefabs/Ships/X" name one template). The exact spelling
// wins; otherwise the first match in name order.
fs::path ResolveFolders(const fs::path& root, std::string_view path) {
    fs::path at = root;
    std::error_code ec;
    std::size_t start = 0;
    // Only the parts before a slash are matched regardless of case. For "prefabs/ships/X" the loop
    // handles "prefabs" and "ships", and X is appended as spelt.
    for (std::size_t end = path.find('/'); end != std::string_view::npos; end = path.find('/', start)) {
        const std::string part(path.substr(start, end - start));
        start = end + 1;
        if (fs::is_directory(at / part, ec)) {
            at /= part;
            continue;
        }
        std::vector<fs::path> found;
        for (fs::directory_iterator it(at, ec), last; !ec && it != last; it.increment(ec)) {
            if (it->is_directory(ec) && SameNoCase(it->path().filename().string(), part)) {
                found.push_back(it->path());
            }
        }
        if (found.empty()) {
            return root / fs::path(std::string(path));
        }
        // Directory order is unspecified, so sorting makes the choice repeatable.
        std::sort(found.begin(), found.end());
        at = found.front();
    }
    return at / std::string(path.substr(start));
}

// Reads what the root holds for a path into the store, once; nothing when it holds nothing.
void ReadFromRoot(Store& s, std::string_view path) {
    if (s.root.empty() || !InsideRoot(path)) {
        return;
    }
    const fs::path base = ResolveFolders(fs::path(s.root), path);
    std::error_code ec;
    // The suffix is appended rather than swapped in, so a dotted name such as "ship.v2" looks for
    // "ship.v2.json".
    const fs::path json = base.string() + ".json";
    // A .json file settles the path: if it cannot be read or parsed, no text asset is looked for
    // in its place.
    if (fs::is_regular_file(json, ec)) {
        auto text = ReadFile(json);
        if (!text) {
            log::ErrorAt("Resources.Load", "cannot read '" + std::string(path) + ".json'");
            return;
        }
        if (auto original = TemplateFile::Parse(*text, std::string(path) + ".json")) {
            // The prefab is built from the template before the next line moves it away; the other
            // order would build it from a moved-from value.
            s.prefabs.insert_or_assign(std::string(path), std::make_unique<Prefab>(*original));
            s.templates.insert_or_assign(std::string(path), std::move(*original));
        }
        return;
    }
    // Any other file of that name is a text asset; the first name in order wins.
    const std::string stem = base.filename().string();
    std::vector<fs::path> matches;
    for (fs::directory_iterator it(base.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        // The stem drops only the last extension, so "ship.v2.txt" answers to "ship.v2" and not to
        // "ship".
        if (file.stem().string() == stem && file.extension() != ".json" && it->is_regular_file(ec)) {
            matches.push_back(file);
        }
    }
    if (matches.empty()) {
        return;
    }
    std::sort(matches.begin(), matches.end());
    if (auto bytes = ReadFile(matches.front())) {
        s.assets.insert_or_assign(std::string(path), std::make_unique<TextAsset>(stem, std::move(*bytes)));
    } else {
        log::ErrorAt("Resources.Load", "cannot read '" + matches.front().filename().string() + "'");
    }
}

bool Holds(const Store& s, std::string_view path) {
    return s.assets.find(path) != s.assets.end() || s.prefabs.find(path) != s.prefabs.end();
}

void EnsureRead(Store& s, std::string_view path) {
    // A miss is not recorded, so the next request looks on disk again. The key is the path as
    // asked for, so two spellings of one folder are read and held separately.
    if (!Holds(s, path)) {
        ReadFromRoot(s, path);
    }
}

} // namespace

void Resources::SetRoot(std::string_view folder) {
    S().root = std::string(folder);
}

const std::string& Resources::root() {
    return S().root;
}

// Sub-assets are kept in the order they were added, and LoadAll returns them in that order after
// the path's own asset. Load does not look at them.
void Resources::AddSubAsset(std::string_view path, std::unique_ptr<Object> asset) {
    auto it = S().subAssets.find(path);
    if (it == S().subAssets.end()) {
        it = S().subAssets.emplace(std::string(path), std::vector<std::unique_ptr<Object>>{}).first;
    }
    it->second.push_back(std::move(asset));
}

Object* Resources::Load(std::string_view path, const std::type_info& type) {
    Store& s = S();
    ++s.loads;
    EnsureRead(s, path);
    // An asset of the wrong type does not end the search: a prefab at the same path may still fit.
    if (auto it = s.assets.find(path); it != s.assets.end() && IsAssetOfType(it->second.get(), type)) {
        return it->second.get();
    }
    auto it = s.prefabs.find(path);
    return it != s.prefabs.end() && IsAssetOfType(it->second.get(), type) ? it->second.get() : nullptr;
}

std::vector<Object*> Resources::LoadAll(std::string_view path, const std::type_info& type) {
    Store& s = S();
    ++s.loads;
    EnsureRead(s, path);
    std::vector<Object*> out;
    if (auto it = s.assets.find(path); it != s.assets.end() && IsAssetOfType(it->second.get(), type)) {
        out.push_back(it->second.get());
    }
    if (auto it = s.subAssets.find(path); it != s.subAssets.end()) {
        for (const auto& sub : it->second) {
            if (IsAssetOfType(sub.get(), type)) {
                out.push_back(sub.get());
            }
        }
    }
    return out;
}

void Resources::AddTemplate(std::string_view path, Template original) {
    // Built first, while the template is still intact; the next line moves it into the store.
    S().prefabs.insert_or_assign(std::string(path), std::make_unique<Prefab>(original));
    S().templates.insert_or_assign(std::string(path), std::move(original));
}

const Template* Resources::LoadTemplate(std::string_view path) {
    Store& s = S();
    ++s.loads;
    EnsureRead(s, path);
    auto it = s.templates.find(path);
    return it == s.templates.end() ? nullptr : &it->second;
}

void Resources::AddAsset(std::string_view path, std::unique_ptr<Object> asset) {
    S().assets.insert_or_assign(std::string(path), std::move(asset));
}

Object* Resources::LoadAsset(std::string_view path) {
    Store& s = S();
    ++s.loads;
    EnsureRead(s, path);
    if (auto it = s.assets.find(path); it != s.assets.end()) {
        return it->second.get();
    }
    auto it = s.prefabs.find(path);
    return it == s.prefabs.end() ? nullptr : it->second.get();
}

void Resources::UnloadAsset(Object* asset) {
    if (asset == nullptr) {
        return;
    }
    if (dynamic_cast<GameObject*>(asset) != nullptr || dynamic_cast<Component*>(asset) != nullptr) {
        log::Error("Resources.UnloadAsset: a scene object cannot be unloaded: " + asset->name());
        return;
    }
    S().unloaded.push_back(asset->GetInstanceID());
}

const std::vector<int32_t>& Resources::unloadedAssets() {
    return S().unloaded;
}

namespace {
class DoneRequest final : public ResourceRequest {
public:
    // LoadAsync has already run the load, so the request is complete from construction, even when
    // a miss makes the asset null.
    explicit DoneRequest(Object* asset) {
        m_asset = asset;
        SetProgress(1.0f);
        Complete();
    }
};
} // namespace

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path, const std::type_info& type) {
    return std::make_shared<DoneRequest>(Load(path, type));
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    auto op = std::make_shared<SweepOperation>();
    ++S().sweeps;
    auto& pending = S().pendingSweeps;
    // Finished or dropped operations are removed here so that repeated sweeps do not grow the
    // list.
    std::erase_if(pending, [](const std::weak_ptr<SweepOperation>& w) {
        auto alive = w.lock();
        return !alive || alive->isDone();
    });
    pending.push_back(op);
    // The id is known only after AddFrameCallback returns, yet the callback needs it to remove
    // itself, so both sides share it through a pointer.
    auto id = std::make_shared<int>(0);
    *id = Engine::AddFrameCallback(FramePhase::EndOfFrame, [op, id] {
        op->Finish();
        Engine::RemoveFrameCallback(*id);
    });
    return op;
}

int Resources::unusedSweepCount() {
    return S().sweeps;
}

int Resources::loadCount() {
    return S().loads;
}

void Resources::Reset() {
    // Waiting sweeps are finished before the store is replaced, because the list of them goes with
    // it.
    for (auto& weak : S().pendingSweeps) {
        if (auto op = weak.lock()) {
            op->Finish();
        }
    }
    S() = Store{}; // the root too: each test names its own
}

} // namespace vor::engine
