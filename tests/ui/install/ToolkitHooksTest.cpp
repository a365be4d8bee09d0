// The toolkit's drawing and input with the interface's pools and click announcement installed:
// which lists widgets and draw calls pull and push, the shared index list, the pooled
// materials' release, and long presses on real time.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "net/NetworkHost.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Physics.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"
#include "tests/net/SupervisorSupport.h"
#include "tests/ui/support/PoolFixture.h"
#include "ui/install/InstallUI.h"

namespace vor {
namespace {

using engine::GameObject;

// The pools, counting the position pulls that changed the caller's buffer.
class CountingPools : public UIPoolAllocator {
public:
    using UIPoolAllocator::Pull;
    // Counts a pull when the buffer address differs before and after the base call. A target that
    // is null before has the address nullptr, so its first buffer counts too. Only this overload
    // is replaced: the using declaration keeps the base's other Pull overloads callable, which the
    // override would otherwise hide, and pulls through them are not counted.
    void Pull(int vertexCount, ui::ElementListPtr<engine::Vector3>& target) override {
        const void* before = target ? target->buffer() : nullptr;
        UIPoolAllocator::Pull(vertexCount, target);
        sized += target && target->buffer() != before ? 1 : 0;
    }
    int sized = 0;
};

class ToolkitHooksTest : public test::PoolFixture {
protected:
    // The order matters: the counting pools go in after InstallUI, so that nothing it installs can
    // replace them, and before the panel exists, so that its widgets pull through them.
    void SetUp() override {
        PoolFixture::SetUp();
        InstallUI();
        ui::UIAllocator::Install(&pools);
        panelObject = GameObject::Create("Panel");
        panel = panelObject->AddComponent<ui::UIPanel>();
    }
    // clickAnnouncer is static and would outlive the test, so it is cleared here. The host is
    // reset first, because a test may have given it the address of one of its own locals, which is
    // gone by now.
    void TearDown() override {
        Network::NetworkHost::Reset();
        ui::UIEventListener::clickAnnouncer = nullptr;
        PoolFixture::TearDown();
    }

    // The object is made as a child of the panel's object, which puts the widget under that panel.
    // The returned pointer belongs to the object and dies with it.
    template <class W> W* AddWidget(const char* name) {
        GameObject* go = GameObject::Create(name, panelObject->transform());
        return go->AddComponent<W>();
    }

    CountingPools pools;
    GameObject* panelObject = nullptr;
    ui::UIPanel* panel = nullptr;
};

TEST_F(ToolkitHooksTest, AWidgetDisabledAndEnabledGetsItsListsBack) {
    auto* sprite = AddWidget<ui::UISprite>("s");
    sprite->UpdateGeometry();
    // The addresses are kept as plain void pointers and serve for comparison alone. The widget
    // gives the lists up when it is disabled, so they must not be read through these pointers.
    const void* lists[4] = {sprite->geometry.verts.get(), sprite->geometry.uvs.get(), sprite->geometry.cols.get(),
                            sprite->geometry.mRtpVerts.get()};
    sprite->gameObject()->SetActive(false);
    // The handles are joined with "or", so one list kept back is enough to fail the check.
    EXPECT_FALSE(sprite->geometry.verts || sprite->geometry.uvs || sprite->geometry.cols || sprite->geometry.mRtpVerts);
    sprite->gameObject()->SetActive(true);
    // The 32-element lists come back; the two position lists swap places on the way.
    const std::vector<const void*> back = {sprite->geometry.verts.get(), sprite->geometry.uvs.get(),
                                           sprite->geometry.cols.get(), sprite->geometry.mRtpVerts.get()};
    // Compared as sets because the order may change. A set also drops duplicates, so two handles
    // sharing one list would leave fewer than four addresses and fail.
    EXPECT_EQ(std::set<const void*>(back.begin(), back.end()),
              std::set<const void*>(std::begin(lists), std::end(lists)));
}

TEST_F(ToolkitHooksTest, ALabelPullsOnceToGrowAndKeepsItsBuffersWhenShrinking) {
    auto* label = AddWidget<ui::UILabel>("l");
    label->SetText(std::string(10, 'a'));
    label->UpdateGeometry();
    // A baseline rather than a fixed number: pulls made while the label was enabled and given its
    // first text drop out of the later comparisons.
    const int afterTen = pools.sized;
    EXPECT_EQ(label->geometry.verts->bufferLength(), 64);
    label->SetText(std::string(100, 'a'));
    label->UpdateGeometry();
    EXPECT_EQ(pools.sized, afterTen + 2); // positions and transformed positions, once
    // A printed character takes four vertices: 100 of them need 400, which fit a buffer of 512, as
    // the 40 vertices of ten characters fitted one of 64.
    EXPECT_EQ(label->geometry.verts->bufferLength(), 512);
    label->SetText(std::string(10, 'a'));
    label->UpdateGeometry();
    EXPECT_EQ(pools.sized, afterTen + 2);
    EXPECT_EQ(label->geometry.verts->bufferLength(), 512);
    // size is the number of vertices in use, 10 x 4, and falls with the text while the buffer
    // behind it stays long. Code that reads the list must go by size, not by bufferLength.
    EXPECT_EQ(label->geometry.verts->size, 40);
}

TEST_F(ToolkitHooksTest, TextEffectsMultiplyTheVertices) {
    struct Case {
        ui::UILabel::Effect effect;
        int factor;
        int buffer; // pulled for the text plus factor times the text: 16, 48, 80, 144
    };
    for (const Case& c : {Case{ui::UILabel::Effect::None, 1, 32}, Case{ui::UILabel::Effect::Shadow, 2, 64},
                          Case{ui::UILabel::Effect::Outline, 4, 128}, Case{ui::UILabel::Effect::Outline8, 8, 256}}) {
        SCOPED_TRACE(c.factor);
        auto* label = AddWidget<ui::UILabel>("fx");
        label->effectStyle = c.effect;
        label->SetText("ab [b]c[/b] d"); // four printed characters
        label->UpdateGeometry();
        // The tags and the spaces give no vertices, so a, b, c and d make 4 x 4 = 16. Shadow adds
        // one copy of the text (32), Outline three (64) and Outline8 seven (128).
        EXPECT_EQ(label->geometry.verts->size, 16 * c.factor);
        EXPECT_EQ(label->geometry.cols->size, 16 * c.factor);
        // The length is the pulled amount rounded up to a power of two, with 32 as the least here:
        // 16 gives 32, 48 gives 64, 80 gives 128 and 144 gives 256.
        EXPECT_EQ(label->geometry.verts->bufferLength(), c.buffer);
        // The text itself is drawn last, in its own colour, over its effect.
        EXPECT_EQ((*label->geometry.cols)[label->geometry.cols->size - 1], engine::Color32(label->color));
        // Destroyed within the pass, so the next case starts with no other label under the panel.
        engine::Object::DestroyImmediate(label->gameObject());
    }
}

TEST_F(ToolkitHooksTest, SpriteFillsPullForTheirPieces) {
    struct Case {
        const char* name;
        ui::UISprite::Type type;
        engine::Vector4 border;
        bool fillCenter;
        engine::Vector2 tile;
        int vertices;
    };
    // The counts are pieces times four vertices. Four borders cut a sprite into 3 x 3 = 9 pieces
    // (36), or 8 without the centre (32). With left and right borders alone the top and bottom
    // rows vanish, leaving 3 pieces (12). Six tiles give 24.
    const std::vector<Case> cases = {
        {"simple", ui::UISprite::Type::Simple, {}, true, {}, 4},
        {"sliced, all borders", ui::UISprite::Type::Sliced, {10, 10, 10, 10}, true, {}, 36},
        {"sliced, no centre", ui::UISprite::Type::Sliced, {10, 10, 10, 10}, false, {}, 32},
        {"sliced, left and right only", ui::UISprite::Type::Sliced, {10, 0, 10, 0}, true, {}, 12},
        {"sliced, no borders", ui::UISprite::Type::Sliced, {}, true, {}, 4},
        {"tiled 3 by 2", ui::UISprite::Type::Tiled, {}, true, {40, 50}, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* sprite = AddWidget<ui::UISprite>("sp");
        sprite->type = c.type;
        sprite->border = c.border;
        sprite->fillCenter = c.fillCenter;
        sprite->tileSize = c.tile;
        sprite->UpdateGeometry();
        EXPECT_EQ(sprite->geometry.verts->size, c.vertices);
        // The fill must have room for what it writes. The 36 vertices of a fully sliced sprite do
        // not fit a 32-element list, so that case has to pull a longer one.
        EXPECT_GE(sprite->geometry.verts->bufferLength(), c.vertices);
        engine::Object::DestroyImmediate(sprite->gameObject());
    }
}

TEST_F(ToolkitHooksTest, TheSharedIndexListCoversQuadsInOrder) {
    const std::vector<int>& first = ui::UIDrawCall::GenerateCachedIndexBuffer(8, 12);
    // The list is shared and may already be longer from earlier drawing, so the test asks for at
    // least 12 entries and compares the first 12. The assertion stops the test before the
    // iterators below could run past the end.
    ASSERT_GE(first.size(), 12u);
    EXPECT_EQ(std::vector<int>(first.begin(), first.begin() + 12),
              (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    const std::vector<int>& more = ui::UIDrawCall::GenerateCachedIndexBuffer(12, 18);
    // Quad n uses vertices 4n to 4n + 3 as two triangles. The third quad has n = 2, so its six
    // entries start at index 12 and its vertices at 8.
    EXPECT_EQ(std::vector<int>(more.begin() + 12, more.begin() + 18), (std::vector<int>{8, 9, 10, 10, 11, 8}));
    // Copied by value, since the reference may follow the shared list through the next calls.
    const std::size_t size = more.size();
    ui::UIDrawCall::GenerateCachedIndexBuffer(4, 6); // already covered: unchanged
    EXPECT_EQ(ui::UIDrawCall::GenerateCachedIndexBuffer(4, 6).size(), size);
}

TEST_F(ToolkitHooksTest, DisablingTheLastPanelDestroysThePooledMaterials) {
    AddWidget<ui::UISprite>("s");
    // The panel's draw call is read after a step, because building the sprite does not by itself
    // promise one.
    StepAt(1.0);
    ui::UIDrawCall* dc = panel->drawCall();
    ASSERT_NE(dc, nullptr);
    const engine::Material* first = dc->dynamicMaterial();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(dc->verts->size, 4);

    // A second live panel is needed so that disabling the first is not yet the last one going,
    // which is the case that empties the pools.
    GameObject* other = GameObject::Create("Other");
    auto* second = other->AddComponent<ui::UIPanel>();
    GameObject::Create("s2", other->transform())->AddComponent<ui::UISprite>();
    StepAt(2.0);
    ASSERT_NE(second->drawCall(), nullptr);

    panelObject->SetActive(false); // retired: its material goes to the pool, another panel lives
    EXPECT_EQ(CachedMaterial::s_MaterialPool.size(), 1u);
    EXPECT_EQ(ui::UIDrawCall::inactiveList().size(), 1u);
    // After this, dc points to a destroyed draw call, so the rest of the test asks the panel for
    // its draw call again.
    other->SetActive(false); // the last one: every draw call and pooled material goes
    EXPECT_TRUE(CachedMaterial::s_MaterialPool.empty());
    EXPECT_TRUE(ui::UIDrawCall::activeList().empty());
    EXPECT_TRUE(ui::UIDrawCall::inactiveList().empty());

    panelObject->SetActive(true);
    StepAt(3.0);
    ASSERT_NE(panel->drawCall(), nullptr);
    EXPECT_NE(panel->drawCall()->dynamicMaterial(), nullptr);
    EXPECT_TRUE(CachedMaterial::s_MaterialPool.empty()); // made fresh, not taken from a pool
}

// Press and release on the real clock; what the scripts and the callbacks were told.
TEST_F(ToolkitHooksTest, LongPressAndClickOnRealTime) {
    struct Case {
        const char* name;
        double held;
        bool drag;
        bool colliderOn;
        bool draggedBefore; // an earlier press on the button started a drag
        int clicks;
        int longClicks;
        const char* order; // of the press, release, long-click and click callbacks
    };
    // A release before 0.5 s is a click and one after it a long click. At exactly 0.5 s it is
    // neither, and 10.0 and 10.5 are exact in binary, so that case does not hang on rounding. The
    // long click is told before the release, the click after it. With the collider disabled the
    // release is not told at all.
    const std::vector<Case> cases = {
        {"a 0.3 s tap", 0.3, false, true, false, 1, 0, "press release click"},
        {"a 0.8 s hold", 0.8, false, true, false, 0, 1, "press long release"},
        {"exactly the threshold", 0.5, false, true, false, 0, 0, "press release"},
        {"a long hold that dragged", 0.8, true, true, false, 0, 0, "press release"},
        {"a tap that dragged", 0.3, true, true, false, 0, 0, "press release"},
        {"a disabled collider", 0.3, false, false, false, 0, 0, "press"},
        {"a disabled collider held long", 0.8, false, false, false, 0, 0, "press"},
        {"a hold after an earlier drag", 0.8, false, true, true, 0, 1, "press long release"},
        {"a tap after an earlier drag", 0.3, false, true, true, 1, 0, "press release click"},
    };
    // Declared outside the loop because the host keeps its address through the cases. It is
    // cleared for each case so that broadcasts do not add up.
    testsupervisor::RecordingLua lua;
    Network::NetworkHost::SetLuaCaller(&lua);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lua.Clear();
        GameObject* button = GameObject::Create("button");
        button->AddComponent<engine::BoxCollider>()->enabled = c.colliderOn;
        auto* listener = ui::UIEventListener::Get(button);
        int clicks = 0;
        int longClicks = 0;
        std::string order;
        auto note = [&order](const char* what) { order += order.empty() ? what : std::string(" ") + what; };
        listener->onClick = [&](GameObject*) { ++clicks, note("click"); };
        listener->onLongClick = [&](GameObject*) { ++longClicks, note("long"); };
        listener->onPress = [&](GameObject*, bool down) { note(down ? "press" : "release"); };
        // A short press that dragged comes first, to show that the next press forgets the drag.
        // The Lua record and the order are cleared, but the click counts are not, so a click told
        // for the dragged press would still fail the case.
        if (c.draggedBefore) {
            now = 5.0;
            ui::UIEventListener::Press(button, true);
            ui::UIEventListener::DragStart(button);
            now = 5.2;
            ui::UIEventListener::Press(button, false);
            lua.Clear();
            order.clear();
        }
        now = 10.0;
        ui::UIEventListener::Press(button, true);
        if (c.drag) {
            ui::UIEventListener::DragStart(button);
        }
        now = 10.0 + c.held;
        ui::UIEventListener::Press(button, false);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(longClicks, c.longClicks);
        EXPECT_EQ(order, c.order);
        const auto broadcasts = lua.CallsOf("Event.Brocast");
        // One broadcast per click and none for a long click. It is an assertion because the lines
        // below index the first broadcast.
        ASSERT_EQ(static_cast<int>(broadcasts.size()), c.clicks);
        if (c.clicks == 1) {
            EXPECT_EQ(broadcasts[0].args[0].AsString(), "GobalClickEvent");
            EXPECT_EQ(broadcasts[0].args[1].AsInteger(), button->GetInstanceID());
        }
        // The callbacks hold references to this pass's locals, so the button goes before they do.
        engine::Object::DestroyImmediate(button);
    }
}

TEST_F(ToolkitHooksTest, NoAnnouncementBeforeTheScriptsRun) {
    GameObject* button = GameObject::Create("button");
    int clicks = 0;
    ui::UIEventListener::Get(button)->onClick = [&](GameObject*) { ++clicks; };
    EXPECT_TRUE(ui::UIEventListener::Click(button)); // no Lua caller: the click alone
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace vor
