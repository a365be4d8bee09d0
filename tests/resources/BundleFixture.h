/*
 * Gives resource tests a folder of their own, helpers that build bundle entries and write them
 * there, and a way to list bundles in the loader's tables. SetUp resets the engine, settings and
 * caches, moves the application root to a numbered folder and asks for the packaged path under it.
 * A test then writes a bundle, records it under the same name, requests it and calls Frame to let
 * time pass. The loader, caches and timers are singletons shared by the tests of a run.
 */
#pragma once
// Bundle files under a packaged folder of each test's own, and records through the loader.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/time/TimerMgr.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "resources/AssetCacheManager.h"
#include "resources/AssetLoader.h"
#include "resources/ResourceMgr.h"
#include "resources/common/ResourceSettings.h"
#include "resources/tasks/WWWFileLoadTask.h"

namespace vor::test {

using engine::AssetBundleFile;
using Kind = AssetBundleFile::Kind;
namespace fs = std::filesystem;

inline engine::AssetBundleFile::Entry Text(const std::string& name, const std::string& text) {
    return {name, Kind::Text, {text.begin(), text.end()}};
}
inline engine::AssetBundleFile::Entry Tex(const std::string& name) {
    return {name, Kind::Texture, {4, 0, 0, 0, 4, 0, 0, 0}};
}
// The payload is the bare bytes of the texture's name, with no count or terminator.
inline engine::AssetBundleFile::Entry Spr(const std::string& name, const std::string& texture) {
    return {name, Kind::Sprite, {texture.begin(), texture.end()}};
}

class BundleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        ResourceSettings::Reset();
        AssetCacheManager::Instance().AutoUpdateClear(true);
        // Counting up before use makes the first folder "bundles-1", and Name gives "x-1.ab" in
        // that same test.
        m_root = fs::path(engine::Application::temporaryPath()) / ("bundles-" + std::to_string(++s_run));
        engine::Application::SetRoot(m_root.string());
        // Drops remembered paths after the root has moved, so that the next line works out the
        // path for the new root.
        WWWFileLoadTask::ClearStreamingAssetsPathMap();
        m_packaged = WWWFileLoadTask::GetStreamingAssetsPath(true, true);
        fs::create_directories(m_packaged);
        Loader().ClearAssetAndShaderMap();
    }
    void TearDown() override {
        AssetCacheManager::Instance().AutoUpdateClear(true);
        ResourceSettings::Reset();
    }

    static AssetLoader& Loader() { return *ResourceMgr::Instance().GetAssetLoader(); }
    // A fresh bundle name per test: records live for the whole run.
    std::string Name(const std::string& base) const { return base + "-" + std::to_string(s_run) + ".ab"; }

    void WriteBundle(const std::string& bundle, const std::vector<AssetBundleFile::Entry>& entries,
                     const std::string& prefix = "") const {
        const std::vector<uint8_t> bytes = AssetBundleFile::Encode(entries);
        // Truncation lets a test write the same bundle again with other contents.
        std::ofstream out(m_packaged + "/" + bundle, std::ios::binary | std::ios::trunc);
        // The prefix lands before the encoded bytes, so a non-empty one shifts the whole bundle by
        // its length.
        out << prefix;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Lists a bundle in the loader's tables and gives back its record.
    AssetInfo* Record(const std::string& bundle, std::vector<std::string> subs, std::vector<DependFileInfo> deps = {},
                      AssetCompressType compress = AssetCompressType::astNone) {
        AssetLoader::ConfigTable table;
        table.versionOk = true;
        AssetLoader::ConfigTable::Bundle b;
        b.abFileName = bundle;
        b.compressType = static_cast<int32_t>(compress);
        for (std::string& s : subs) {
            b.subs.push_back({std::move(s), ""});
        }
        b.depends = std::move(deps);
        table.bundles.push_back(std::move(b));
        // A refused table marks the test as failed but still goes on to the lookup.
        EXPECT_TRUE(Loader().FoldConfig(table));
        return Loader().FindAssetInfo(bundle);
    }
    static void Frame() {
        engine::Engine::Step(0.016f);
        TimerMgr::Instance().ScaleTick(0.016f);
    }

    // One counter for the fixtures derived from this class; Name depends on it, so call Name only
    // after SetUp.
    static inline int s_run = 0;
    fs::path m_root;
    std::string m_packaged;
};


} // namespace vor::test
