/*
 * Reads and writes the bundle container and turns its entries into live assets that are looked up
 * by name. Every load path decodes the bytes first and then builds the bundle through
 * AssetBundleAccess::Make, which hands ownership to the one static Store and returns a raw
 * pointer. Asynchronous opens and loads are queued in the Store as weak references, and an
 * end-of-frame callback counts them down and runs the synchronous code when they are due.
 * Unloading removes the bundle from the Store, and an engine reset empties it.
 */
#include "platform/engine/assets/AssetBundle.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <unordered_map>

#include "platform/engine/assets/AssetType.h"
#include "platform/engine/assets/TemplateFile.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/engine/rendering/Sprite.h"
#include "platform/engine/rendering/Texture.h"
#include "platform/log/Log.h"

namespace vor::engine {

namespace {

constexpr uint8_t kMagic[4] = {'V', 'O', 'R', 'B'};

// Appends the low byte first: 258 becomes 02 01 00 00. The shifts are done on the unsigned value
// so that negative numbers keep their bit pattern.
void PutInt(std::vector<uint8_t>& out, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
}

// Reads a little-endian int32; false past the end.
bool TakeInt(std::span<const uint8_t> bytes, std::size_t& pos, int32_t& v) {
    // pos must not be past the end on entry, or this unsigned subtraction would wrap. It moves
    // only after a successful check, which keeps that true from one read to the next.
    if (bytes.size() - pos < 4) {
        return false;
    }
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) {
        u |= static_cast<uint32_t>(bytes[pos + i]) << (8 * i);
    }
    pos += 4;
    v = static_cast<int32_t>(u);
    return true;
}

// Reads a byte count and then that many bytes. The run is a view into `bytes`, not a copy, so it
// lasts no longer than they do. The count is compared with what remains, not added to pos, so a
// huge one cannot overflow. After a failure pos may already be past the count.
bool TakeRun(std::span<const uint8_t> bytes, std::size_t& pos, std::span<const uint8_t>& run) {
    int32_t count = 0;
    if (!TakeInt(bytes, pos, count) || count < 0 || static_cast<std::size_t>(count) > bytes.size() - pos) {
        return false;
    }
    run = bytes.subspan(pos, static_cast<std::size_t>(count));
    pos += static_cast<std::size_t>(count);
    return true;
}

// Everything the bundles share. It owns the open bundles and the orphaned assets; requests are
// held weakly, so a caller that drops its request also cancels the work.
struct Store {
    std::vector<std::unique_ptr<AssetBundle>> bundles;
    std::vector<std::unique_ptr<Object>> orphans; // assets of bundles unloaded without them
    std::vector<std::weak_ptr<AssetBundleCreateRequest>> opens;
    std::vector<std::weak_ptr<AssetBundleRequest>> loads;
    int frames = 1;
    int pumpId = 0;
};

Store& S() {
    static Store store;
    return store;
}

// Registered during static initialisation; the comma expression only gives the constant a value.
[[maybe_unused]] const bool g_resetHook = (Engine::AddResetHook([] {
                                               // The frame callback went with the engine state.
                                               Store& s = S();
                                               // EnsurePump registers a callback only when this is
                                               // 0. With the old id left in place, requests made
                                               // after a reset would wait forever.
                                               s.pumpId = 0;
                                               s.opens.clear();
                                               s.loads.clear();
                                               s.bundles.clear();
                                               s.orphans.clear();
                                               s.frames = 1;
                                           }),
                                           true);

// Declared ahead because Start calls it, while its body needs AssetBundleAccess to be complete.
void EnsurePump();

} // namespace

// The friend of the bundle and request classes, through which the helpers here reach their private
// constructor and fields.
struct AssetBundleAccess {
    static AssetBundle* Make(std::string_view path, std::vector<AssetBundleFile::Entry> entries) {
        // Plain new, because std::make_unique cannot reach the private constructor.
        auto bundle = std::unique_ptr<AssetBundle>(new AssetBundle(path, std::move(entries)));
        AssetBundle* raw = bundle.get();
        S().bundles.push_back(std::move(bundle));
        return raw;
    }

    // Counts one frame down on every waiting request of `list` and finishes the ones that are
    // due with `finish`. Requests made by the completions wait for the next frame.
    template <class Op, class Finish> static void Advance(std::vector<std::weak_ptr<Op>>& list, Finish finish) {
        // The list is taken over whole, so that a completion which queues another request of this
        // kind appends to the emptied list and does not disturb the loop.
        auto waiting = std::move(list);
        list.clear();
        for (auto& weak : waiting) {
            auto op = weak.lock();
            if (!op) {
                continue; // nobody waits for it any more
            }
            // With 4 frames the first three pumps report 0.225, 0.45 and 0.675, and the fourth
            // finishes the request. With 1 frame the first pump finishes it and no progress is set
            // here.
            if (--op->m_framesLeft > 0) {
                op->SetProgress(0.9f * static_cast<float>(op->m_frames - op->m_framesLeft) /
                                static_cast<float>(op->m_frames));
                list.push_back(std::move(weak));
                continue;
            }
            finish(*op);
            op->Complete();
        }
    }

    static void Pump() {
        Store& s = S();
        // A failed open leaves m_bundle null, and Advance completes the request all the same, so
        // callers must check the bundle and not just completion.
        Advance(s.opens, [](AssetBundleCreateRequest& op) { op.m_bundle = AssetBundle::Open(op.m_path, op.m_offset); });
        Advance(s.loads, [](AssetBundleRequest& op) {
            AssetBundle* source = op.m_source.get();
            // Without a source bundle the results stay empty, but the request still completes.
            if (source == nullptr) {
                return;
            }
            if (op.m_withSubAssets) {
                for (Object* o : source->LoadAssetWithSubAssets(op.m_name, *op.m_type)) {
                    op.m_all.emplace_back(o);
                }
                // This is the named asset itself when it fits the type, otherwise the first of its
                // sprites that does.
                op.m_asset = op.m_all.empty() ? nullptr : op.m_all.front().get();
            } else {
                op.m_asset = op.m_type ? source->LoadAsset(op.m_name, *op.m_type) : source->LoadAsset(op.m_name);
            }
        });
    }

    template <class Op> static std::shared_ptr<Op> Start(std::vector<std::weak_ptr<Op>>& list) {
        auto op = std::make_shared<Op>();
        // The frame count is fixed when the request starts, so a later SetAsyncLoadFrames does not
        // affect requests already waiting.
        op->m_frames = op->m_framesLeft = S().frames;
        // The list stores a weak reference. The caller's shared pointer is what keeps the request
        // alive until a pump reaches it.
        list.push_back(op);
        EnsurePump();
        return op;
    }

    static std::shared_ptr<AssetBundleCreateRequest> StartOpen(std::string_view path, uint64_t offset) {
        auto op = Start(S().opens);
        op->m_path = std::string(path);
        op->m_offset = offset;
        return op;
    }

    // A null type means any type. Keeping a pointer to the type_info is fine because such objects
    // live until the program ends.
    static std::shared_ptr<AssetBundleRequest> StartLoad(AssetBundle* source, std::string_view name,
                                                         const std::type_info* type = nullptr,
                                                         bool withSubAssets = false) {
        auto op = Start(S().loads);
        op->m_name = std::string(name);
        op->m_source = source;
        op->m_type = type;
        op->m_withSubAssets = withSubAssets;
        return op;
    }
};

namespace {
void EnsurePump() {
    Store& s = S();
    // One callback serves both lists and stays registered when they run empty; 0 stands for not
    // registered.
    if (s.pumpId == 0) {
        s.pumpId = Engine::AddFrameCallback(FramePhase::EndOfFrame, [] { AssetBundleAccess::Pump(); });
    }
}
} // namespace

// Writes the header and then each entry with length-prefixed name and body. One text entry named
// "a" with the body "hi" takes 12 bytes of header and 4 + 1 + 4 + 4 + 2 for the entry, 27 in all.
std::vector<uint8_t> AssetBundleFile::Encode(const std::vector<Entry>& entries) {
    std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
    PutInt(out, kVersion);
    PutInt(out, static_cast<int32_t>(entries.size()));
    for (const Entry& e : entries) {
        PutInt(out, static_cast<int32_t>(e.name.size()));
        out.insert(out.end(), e.name.begin(), e.name.end());
        PutInt(out, static_cast<int32_t>(e.kind));
        PutInt(out, static_cast<int32_t>(e.bytes.size()));
        out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    }
    return out;
}

bool AssetBundleFile::IsContainer(std::span<const uint8_t> bytes) {
    // The size test comes first so that memcmp does not read past a short input.
    return bytes.size() >= sizeof(kMagic) && std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) == 0;
}

std::optional<std::vector<AssetBundleFile::Entry>> AssetBundleFile::Decode(std::span<const uint8_t> bytes,
                                                                           std::string_view origin) {
    auto fail = [origin](std::string_view why) {
        log::ErrorAt("AssetBundle.Load", std::string(why) + ": '" + std::string(origin) + "'");
        return std::nullopt;
    };
    if (!IsContainer(bytes)) {
        return fail("not an asset bundle");
    }
    std::size_t pos = sizeof(kMagic);
    int32_t version = 0;
    int32_t count = 0;
    if (!TakeInt(bytes, pos, version) || version != kVersion) {
        return fail("unknown bundle version");
    }
    if (!TakeInt(bytes, pos, count) || count < 0) {
        return fail("truncated bundle");
    }
    std::vector<Entry> entries;
    // The count comes from the data, but each entry must fit in the bytes that remain, so a count
    // that is too large ends as a truncated bundle. Bytes after the last entry are not looked at.
    for (int32_t i = 0; i < count; ++i) {
        std::span<const uint8_t> name;
        std::span<const uint8_t> body;
        int32_t kind = 0;
        if (!TakeRun(bytes, pos, name) || !TakeInt(bytes, pos, kind) || !TakeRun(bytes, pos, body)) {
            return fail("truncated bundle");
        }
        // Checked before the cast, because the bundle constructor's switch handles exactly these
        // kinds and must add one slot for each entry.
        if (kind < static_cast<int32_t>(Kind::Text) || kind > static_cast<int32_t>(Kind::Shader)) {
            return fail("unknown asset kind " + std::to_string(kind));
        }
        // Two int32 values, width and height. The constructor ignores the results of its two reads
        // and relies on this check.
        if (kind == static_cast<int32_t>(Kind::Texture) && body.size() != 8) {
            return fail("bad texture entry");
        }
        entries.push_back({std::string(name.begin(), name.end()), static_cast<Kind>(kind), {body.begin(), body.end()}});
    }
    return entries;
}

bool AssetBundleFile::WriteFile(const std::string& path, const std::vector<Entry>& entries) {
    const std::vector<uint8_t> bytes = Encode(entries);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Tested after the write, this also catches a failed open, since a stream that did not open
    // ignores the write.
    if (!out) {
        log::ErrorAt("AssetBundleFile.WriteFile", "cannot write '" + path + "'");
        return false;
    }
    return true;
}

// Builds the assets in passes: all but sprites first, then sprites, then the empty slots are
// closed up. Until that last step, index i means the same entry in entries, m_assets and m_names,
// so each case must push exactly one slot, null if need be.
AssetBundle::AssetBundle(std::string_view filePath, std::vector<AssetBundleFile::Entry> entries)
    : Object(filePath), m_filePath(filePath) {
    m_assets.reserve(entries.size());
    for (auto& e : entries) {
        switch (e.kind) {
        case AssetBundleFile::Kind::Text:
            m_assets.push_back(std::make_unique<TextAsset>(e.name, std::move(e.bytes)));
            break;
        case AssetBundleFile::Kind::Texture: {
            std::size_t pos = 0;
            int32_t w = 0;
            int32_t h = 0;
            TakeInt(e.bytes, pos, w);
            TakeInt(e.bytes, pos, h);
            m_assets.push_back(std::make_unique<Texture2D>(e.name, w, h));
            break;
        }
        case AssetBundleFile::Kind::Sprite:
            m_assets.push_back(nullptr); // made below, once every texture exists
            break;
        case AssetBundleFile::Kind::Template: {
            const std::string_view json(reinterpret_cast<const char*>(e.bytes.data()), e.bytes.size());
            auto original = TemplateFile::Parse(json, std::string(filePath) + ":" + e.name);
            m_assets.push_back(original ? std::make_unique<Prefab>(std::move(*original)) : nullptr);
            break;
        }
        case AssetBundleFile::Kind::Shader:
            m_assets.push_back(std::make_unique<Shader>(e.name));
            break;
        }
    }
    // Names are copied only after the first pass and stay put while the maps below are in use,
    // since the map keys are views into these strings.
    for (const auto& e : entries) {
        m_names.push_back(e.name);
    }
    // A sprite's texture is what LoadAsset would give at that point: the first asset of the
    // name that exists by then (earlier sprites included). Found through maps, so that a
    // bundle of many sprites costs linear time, not a scan of the bundle per sprite.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::unordered_map<std::string_view, std::size_t> firstAsset;
    std::unordered_map<std::string_view, std::size_t> firstSprite;
    for (std::size_t i = 0; i < m_assets.size(); ++i) {
        // Sprite slots are still null here, so this map holds just the assets of the first pass.
        if (m_assets[i]) {
            firstAsset.try_emplace(m_names[i], i);
        }
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].kind == AssetBundleFile::Kind::Sprite) {
            const std::string texName(entries[i].bytes.begin(), entries[i].bytes.end());
            // kNone is the largest size_t, so std::min below picks any real index over it.
            std::size_t at = kNone;
            if (auto it = firstAsset.find(texName); it != firstAsset.end()) {
                at = it->second;
            }
            if (auto it = firstSprite.find(texName); it != firstSprite.end()) {
                // The lower index wins. If sprite "t" is at 0 and texture "t" at 1, a sprite at 2
                // that names "t" gets min(1, 0) = 0, just as a lookup by name would.
                at = std::min(at, it->second);
            }
            // A name that is missing, or that leads to something other than a texture, gives a
            // sprite with a null texture, not an error.
            Texture* texture = at == kNone ? nullptr : dynamic_cast<Texture*>(m_assets[at].get());
            m_assets[i] = std::make_unique<Sprite>(entries[i].name, texture);
            // Added only after the sprite is made, so a sprite cannot find itself. try_emplace
            // keeps the first of several sprites with one name.
            firstSprite.try_emplace(m_names[i], i);
        }
    }
    // Templates that did not parse are left out (their error line is out).
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_assets.size(); ++i) {
        if (m_assets[i] == nullptr) {
            continue;
        }
        // Slots [A, null, C] become [A, C] with kept = 2. Assets and names move together to stay
        // paired, and the test avoids moving a string onto itself, which would leave its value
        // unspecified.
        if (kept != i) {
            m_assets[kept] = std::move(m_assets[i]);
            m_names[kept] = std::move(m_names[i]);
        }
        ++kept;
    }
    m_assets.resize(kept);
    m_names.resize(kept);
}

AssetBundle::~AssetBundle() = default;

AssetBundle* AssetBundle::Open(std::string_view path, uint64_t offset) {
    for (const auto& b : S().bundles) {
        // Bundles made from memory have an empty path and are left out of this comparison.
        if (!b->m_filePath.empty() && b->m_filePath == path) {
            log::ErrorAt("AssetBundle.LoadFromFile", "the bundle '" + std::string(path) + "' is already loaded");
            return nullptr;
        }
    }
    std::ifstream in{std::string(path), std::ios::binary};
    if (!in) {
        log::ErrorAt("AssetBundle.LoadFromFile", "cannot open '" + std::string(path) + "'");
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An offset equal to the size passes, but the empty span it leaves is then refused by Decode
    // as not a bundle.
    if (offset > bytes.size()) {
        log::ErrorAt("AssetBundle.LoadFromFile", "offset past the end of '" + std::string(path) + "'");
        return nullptr;
    }
    auto entries = AssetBundleFile::Decode(std::span<const uint8_t>(bytes).subspan(offset), path);
    if (!entries) {
        return nullptr;
    }
    return AssetBundleAccess::Make(path, std::move(*entries));
}

AssetBundle* AssetBundle::LoadFromFile(std::string_view path, uint32_t /*crc*/, uint64_t offset) {
    return Open(path, offset);
}

// Nothing is checked or read until the request is due. Of two waiting requests for one path, the
// first to open it gets the bundle and the other completes with null.
std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(std::string_view path, uint32_t /*crc*/,
                                                                         uint64_t offset) {
    return AssetBundleAccess::StartOpen(path, offset);
}

AssetBundle* AssetBundle::LoadFromMemory(std::span<const uint8_t> bytes, std::string_view origin) {
    auto entries = AssetBundleFile::Decode(bytes, origin);
    // The empty path keeps memory bundles out of the already-loaded check, so the same bytes can
    // be loaded more than once; `origin` serves error lines only.
    return entries ? AssetBundleAccess::Make("", std::move(*entries)) : nullptr;
}

// The pointers are borrowed from the Store, and each one dangles once its bundle is unloaded.
std::vector<AssetBundle*> AssetBundle::GetAllLoadedAssetBundles() {
    std::vector<AssetBundle*> out;
    for (const auto& b : S().bundles) {
        out.push_back(b.get());
    }
    return out;
}

void AssetBundle::SetAsyncLoadFrames(int frames) {
    S().frames = std::max(1, frames);
}

bool AssetBundle::Contains(std::string_view name) const {
    return LoadAsset(name) != nullptr;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    return m_names;
}

// Scans in entry order, so the first asset wins when names repeat.
Object* AssetBundle::LoadAsset(std::string_view name) const {
    for (std::size_t i = 0; i < m_assets.size(); ++i) {
        if (m_assets[i] && m_names[i] == name) {
            return m_assets[i].get();
        }
    }
    return nullptr;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view name) {
    return AssetBundleAccess::StartLoad(this, name);
}

// Skips assets of the right name but the wrong type. With a texture "hero" followed by a sprite
// "hero", asking for Sprite finds the second, while the untyped load returns the first.
Object* AssetBundle::LoadAsset(std::string_view name, const std::type_info& type) const {
    for (std::size_t i = 0; i < m_assets.size(); ++i) {
        if (m_assets[i] && m_names[i] == name && IsAssetOfType(m_assets[i].get(), type)) {
            return m_assets[i].get();
        }
    }
    return nullptr;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view name, const std::type_info& type) {
    return AssetBundleAccess::StartLoad(this, name, &type);
}

// The main asset is found by name alone, and the type then filters what is returned. For a texture
// with two sprites, asking for Sprite gives the two sprites and asking for Object gives all three,
// the texture first.
std::vector<Object*> AssetBundle::LoadAssetWithSubAssets(std::string_view name, const std::type_info& type) const {
    std::vector<Object*> out;
    const Object* main = LoadAsset(name);
    if (main == nullptr) {
        return out;
    }
    if (IsAssetOfType(main, type)) {
        out.push_back(const_cast<Object*>(main));
    }
    for (const auto& a : m_assets) {
        const auto* sprite = dynamic_cast<const Sprite*>(a.get());
        if (sprite != nullptr && sprite->texture() == main && IsAssetOfType(sprite, type)) {
            out.push_back(a.get());
        }
    }
    return out;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetWithSubAssetsAsync(std::string_view name,
                                                                             const std::type_info& type) {
    return AssetBundleAccess::StartLoad(this, name, &type, true);
}

// Destroys this object, so neither the caller nor code added after the erase may use the bundle
// again.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    Store& s = S();
    if (!unloadAllLoadedObjects) {
        for (auto& a : m_assets) {
            // Only ownership moves; the assets keep their addresses, so pointers handed out
            // earlier stay valid.
            s.orphans.push_back(std::move(a));
        }
    }
    auto it = std::find_if(s.bundles.begin(), s.bundles.end(), [this](const auto& b) { return b.get() == this; });
    if (it != s.bundles.end()) {
        // Taking ownership out first means the erase drops an empty slot, and the destructor runs
        // once the Store no longer lists the bundle.
        auto self = std::move(*it); // destroyed when this call returns
        s.bundles.erase(it);
    }
}

std::vector<Object*> AssetBundleRequest::allAssets() const {
    std::vector<Object*> out;
    if (m_withSubAssets) {
        // References that no longer give an object are skipped, so the result can be shorter than
        // m_all.
        for (const Ref<Object>& r : m_all) {
            if (Object* a = r.get()) {
                out.push_back(a);
            }
        }
    } else if (Object* a = m_asset.get()) {
        out.push_back(a);
    }
    return out;
}

} // namespace vor::engine
