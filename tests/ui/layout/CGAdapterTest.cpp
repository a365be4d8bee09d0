// The opening movie's anchors on notched and plain screens.

#include "platform/ui/UITextureWidgets.h"
#include "tests/ui/support/TweenFixture.h"
#include "ui/layout/LayoutHelpers.h"

namespace vor::test {
namespace {

// Builds a movie texture inside a 1280 by 720 frame and checks which anchors and what size
// CGAdapter leaves it with. The movie is made inactive and switched on last, so that the notch
// flag, the frame's size and the four anchor targets are in place when the adapter runs. The notch
// flag is static, so the teardown clears it for later tests.
class CGAdapterTest : public TweenFixture {
protected:
    void TearDown() override {
        ui::UIWidget::IsNotchPhone = false;
        TweenFixture::TearDown();
    }
    ui::UITexture* Movie(bool notched) {
        ui::UIWidget::IsNotchPhone = notched;
        engine::GameObject* frame = Make("Frame");
        auto* parent = frame->AddComponent<ui::UIWidget>();
        parent->SetWidth(1280);
        parent->SetHeight(720);
        engine::GameObject* go = Make("Movie", frame, false);
        auto* movie = go->AddComponent<ui::UITexture>();
        movie->leftAnchor.target = frame->transform();
        movie->rightAnchor.target = frame->transform();
        movie->bottomAnchor.target = frame->transform();
        movie->topAnchor.target = frame->transform();
        go->AddComponent<CGAdapter>();
        go->SetActive(true);
        return movie;
    }
};

TEST_F(CGAdapterTest, ANotchedScreenGetsTheMovieOneUnitBeyondItsParentEverywhere) {
    ui::UITexture* movie = Movie(true);
    for (const auto* a : {&movie->leftAnchor, &movie->rightAnchor, &movie->bottomAnchor, &movie->topAnchor}) {
        EXPECT_EQ(a->target.get(), movie->transform()->parent());
    }
    EXPECT_EQ(movie->leftAnchor.absolute, -1);
    EXPECT_EQ(movie->topAnchor.relative, 1.0f);
    // One unit beyond each side: 1280 + 1 + 1 = 1282, and likewise 720 + 2 = 722 for the height.
    EXPECT_EQ(movie->width(), 1282);
    EXPECT_EQ(movie->height(), 722);
    EXPECT_EQ(movie->keepAspectRatio, ui::UIWidget::AspectRatioSource::Free);
    EXPECT_EQ(movie->updateAnchors, ui::UIWidget::AnchorUpdate::OnUpdate);
    // No engine step has run, so this one update came from switching the movie on.
    EXPECT_EQ(movie->anchorUpdateCount(), 1);
}

TEST_F(CGAdapterTest, APlainScreenAnchorsTheWidthOnlyAndKeepsTheAspectByHeight) {
    ui::UITexture* movie = Movie(false);
    EXPECT_EQ(movie->leftAnchor.target.get(), movie->transform()->parent()) << "existing targets are kept";
    EXPECT_FALSE(movie->bottomAnchor.target);
    EXPECT_FALSE(movie->topAnchor.target);
    // The offset is set although the target is gone. Without a target the side is not anchored, so
    // it has no effect on the height.
    EXPECT_EQ(movie->topAnchor.absolute, 1);
    EXPECT_EQ(movie->width(), 1282);
    // Nothing in the test sets a height, so 100 is the widget's own starting value.
    EXPECT_EQ(movie->height(), 100) << "the height is not anchored";
    EXPECT_EQ(movie->keepAspectRatio, ui::UIWidget::AspectRatioSource::BasedOnHeight);
    EXPECT_EQ(movie->updateAnchors, ui::UIWidget::AnchorUpdate::OnUpdate);
}

} // namespace
} // namespace vor::test
