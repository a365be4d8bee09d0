// Sprites of a bundle find their texture by name, as a load by name would at that point of
// the bundle: the first asset of the name that exists, which may be an earlier sprite.
#include <string>
#include <vector>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/rendering/Sprite.h"
#include "platform/engine/rendering/Texture.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace vor::engine::test {
namespace {

using Entry = AssetBundleFile::Entry;
using Kind = AssetBundleFile::Kind;

Entry Tex(const std::string& name, int32_t width) {
    Entry e{name, Kind::Texture, {}};
    for (int32_t v : {width, 1}) {
        for (int i = 0; i < 4; ++i) {
            e.bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        }
    }
    return e;
}
Entry Spr(const std::string& name, const std::string& texture) {
    return {name, Kind::Sprite, {texture.begin(), texture.end()}};
}

class AssetBundleSpriteTest : public EngineTest {};

TEST_F(AssetBundleSpriteTest, SpritesFindTheFirstAssetOfTheirTexturesName) {
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        int expectedWidth; // of the sprite "s"'s texture; 0: none
    };
    const Case cases[] = {
        {"texture before", {Tex("t", 4), Spr("s", "t")}, 4},
        {"texture after", {Spr("s", "t"), Tex("t", 5)}, 5},
        {"two textures of the name: the first", {Tex("t", 6), Tex("t", 7), Spr("s", "t")}, 6},
        {"no such texture", {Tex("u", 8), Spr("s", "t")}, 0},
        {"an earlier sprite of the name hides a later texture", {Spr("t", "x"), Spr("s", "t"), Tex("t", 9)}, 0},
        {"a later sprite of the name does not", {Tex("t", 3), Spr("s", "t"), Spr("t", "x")}, 3},
        {"a text asset of the name is no texture", {Entry{"t", Kind::Text, {}}, Tex("t", 2), Spr("s", "t")}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssetBundle* bundle = AssetBundle::LoadFromMemory(AssetBundleFile::Encode(c.entries), "case");
        ASSERT_NE(bundle, nullptr);
        auto* sprite = bundle->LoadAsset<Sprite>("s");
        ASSERT_NE(sprite, nullptr);
        if (c.expectedWidth == 0) {
            EXPECT_EQ(sprite->texture(), nullptr);
        } else {
            ASSERT_NE(sprite->texture(), nullptr);
            EXPECT_EQ(sprite->texture()->width, c.expectedWidth);
        }
        bundle->Unload(true);
    }
}

} // namespace
} // namespace vor::engine::test
