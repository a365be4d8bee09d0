// The interface's script members: the emoji library filled from Lua, a wrap table driven from
// Lua with its fill callback, and callbacks that are no functions refused with a line.

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "platform/ui/UIWidget.h"
#include "tests/ui/support/GridFixture.h"
#include "ui/grid/UIWrapTable.h"
#include "ui/lua/InterfaceBindings.h"
#include "ui/text/EmojiLibaray.h"

namespace vor {
namespace {

class InterfaceBindingsTest : public test::GridFixture {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        Manager::EmojiLibaray::SetInstance(nullptr);
        // The engine's own types, as the shell's binding list gives them.
        lua.Bind<engine::Object>("Engine.Object").Property("name", &engine::Object::name);
        lua.Bind<engine::GameObject>("Engine.GameObject").Base<engine::Object>();
        lua.Bind<engine::Template>("Template");
        BindInterface(lua);
    }
    void TearDown() override {
        Manager::EmojiLibaray::SetInstance(nullptr);
        GridFixture::TearDown();
    }
    lua::State lua;
};

TEST_F(InterfaceBindingsTest, ScriptsFillTheEmojiLibrary) {
    const auto r = lua.DoString(R"(
        local library = Manager.EmojiLibaray.Instance()
        local record = library:CreateNewEmojiData()
        record.IconKey = "[smile]"
        record.EmojiId = 7
        library:AddEmojiData(record)
        return library:ExistEmojiByKey("[smile]"), library:ExistEmojiByKey("[cry]")
    )");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r[0].AsBool());
    EXPECT_FALSE(r[1].AsBool());
    ASSERT_EQ(Manager::EmojiLibaray::Instance().listEmoji().size(), 1u);
    EXPECT_EQ(Manager::EmojiLibaray::Instance().listEmoji()[0].EmojiId, 7);
}

TEST_F(InterfaceBindingsTest, AWrapTableDrivenFromAScript) {
    MakeList(0, ui::UIScrollView::Movement::Vertical);
    list->transform()->SetLocalPosition({0.0f, 300.0f, 0.0f});
    engine::TemplateNode node;
    node.components.push_back(engine::MakeComponent<ui::UISprite>([](ui::UISprite& s) {
        s.pivotOffset = {0.5f, 1.0f};
        s.SetHeight(100);
    }));
    const engine::Template entry(node);
    auto* table = list->AddComponent<UIWrapTable>();
    StepAt(0.0);
    lua.Set("Sample.table", lua.Wrap(table));
    lua.Set("Sample.entry", lua.Wrap(static_cast<const engine::Template*>(&entry)));
    log::Capture errors;
    const auto r = lua.DoString(R"(
        local t = Sample.table
        t.prefab = Sample.entry                -- the template comes from the script
        local filled = {}
        t.onInitializeItem = 5                -- refused: the earlier callback stays
        t.onInitializeItem = function(go, index) filled[#filled + 1] = go.name .. "=" .. index end
        t:Refresh(-2)                         -- a negative count is 0, with a line
        local empty = t:GetCount()
        t:ResetPosition(3)
        return empty, t:GetCount(), t:GetLastIndex(), table.concat(filled, " "), t.prefab == Sample.entry
    )");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r[4].AsBool());
    EXPECT_EQ(r[0].AsInteger(), 0);
    EXPECT_EQ(r[1].AsInteger(), 3);
    EXPECT_EQ(r[2].AsInteger(), 2);
    EXPECT_EQ(r[3].AsString(), "0=0 1=1 2=2");
    EXPECT_TRUE(errors.Contains("UIWrapTable.onInitializeItem : expected a function, got integer"));
    EXPECT_TRUE(errors.Contains("UIWrapTable.Refresh"));
    EXPECT_EQ(errors.Count(log::Level::Error), 2u);
}

} // namespace
} // namespace vor
