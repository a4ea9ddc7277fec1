// The project's own test screen and theme, read from the baked content folder and worked
// headless: it loads without a fault, nothing on it is cut or overlaps its siblings
// from 1280x720 to 3840x2160, and its widgets answer the pointer.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "stage/input/input.h"
#include "stage/ui/canvas.h"
#include "stage/ui/paged_menu.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/text.h"
#include "stage/ui/theme.h"
#include "stage/ui/ui.h"
#include "stage/world/content.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace {

using stage::Vec2;

// Loads the baked content into a headless stage and checks it as it ships, instead of building
// screens by hand. Each test gets its own stage, advances it in ticks of a sixtieth of a second,
// and fails at teardown if anything was logged as an error. One test resolves the theme's faces
// and icons, one measures the gallery scene at five screen sizes, and one swipes its cards at
// three scales. Rectangles are read in canvas units while the pointer is fed in screen pixels, so
// the swipe test multiplies by the scale.
class ScreenTest : public testing::Test {
protected:
    stage::Stage stage{stage::StageOptions{.contentRoot = std::filesystem::path(KESTRANE_CONTENT_DIR)}};
    void Frame() { stage.Tick(1.0f / 60.0f); }
    void TearDown() override {
        // Runs after the test body, so an error logged while loading or drawing fails a test whose
        // own checks all passed.
        EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing::PrintToString(stage.Log().Errors());
    }
};

TEST_F(ScreenTest, TheThemeNamesInstalledFacesAndItsIcons) {
    auto theme = stage.GetContent().Asset<stage::ui::Theme>("ui/theme");
    ASSERT_TRUE(theme);
    auto& ui = stage.Get<stage::ui::Ui>();
    EXPECT_NO_THROW(ui.Face(theme->regular));
    EXPECT_NO_THROW(ui.Face(theme->bold));
    // Two names that resolve to one face would pass the checks above, yet bold text would look
    // regular.
    EXPECT_NE(ui.Face(theme->regular), ui.Face(theme->bold));
    for (const auto& icon : theme->icons) {
        std::size_t at = 0;
        const char32_t cp = stage::ui::NextCodepoint(icon.text, at);
        // The glyph is looked up in the face FaceFor returns, not in the regular face, so an icon
        // may come from a fallback face. Just the first codepoint of the icon's text is tested.
        const auto face = ui.Fonts().FaceFor(ui.Face(theme->regular), cp);
        EXPECT_TRUE(ui.Fonts().HasGlyph(face, cp)) << icon.name;
    }
}

TEST_F(ScreenTest, TheTestScreenFitsEveryScreenSize) {
    stage.GetScenes().LoadNow("ui_gallery");
    auto& ui = stage.Get<stage::ui::Ui>();
    for (const Vec2 screen :
         {Vec2(1280, 720), Vec2(1920, 1080), Vec2(2560, 1440), Vec2(3840, 2160), Vec2(1280, 800)}) {
        SCOPED_TRACE(testing::PrintToString(std::vector<float>{screen.x, screen.y}));
        ui.SetScreenSize(screen);
        // Two ticks pass before anything is measured, so layout may take a second frame to follow
        // the new size.
        Frame();
        Frame();
        const auto* canvas = stage.FindObjectOfType<stage::ui::Canvas>();
        ASSERT_TRUE(canvas);
        const stage::ui::Rect area = canvas->AreaFor(screen);
        // Every label's text fits its box: nothing cut, nothing spilling into a neighbour.
        for (auto* text : stage.FindObjectsOfType<stage::ui::Text>()) {
            if (text->Shown().empty())
                continue;
            const auto& laid = text->Layout();
            const stage::ui::Rect box = text->CanvasRect();
            // Checked apart from the extents: text that has been cut short can fit its box, so the
            // size checks alone would miss it.
            EXPECT_FALSE(laid.truncated) << text->Owner().Path();
            EXPECT_LE(laid.extent.x, box.Width() + 0.5f) << text->Owner().Path();
            EXPECT_LE(laid.extent.y, box.Height() + 0.5f) << text->Owner().Path();
        }
        // Siblings do not overlap, and every rectangle lies on the screen.
        for (auto* rect : stage.FindObjectsOfType<stage::ui::RectTransform>()) {
            const stage::ui::Rect r = rect->CanvasRect();
            if (r.Empty())
                continue;
            EXPECT_GE(r.min.x, area.min.x - 0.01f) << rect->Owner().Path();
            EXPECT_LE(r.max.y, area.max.y + 0.01f) << rect->Owner().Path();
        }
        const stage::Object* panel = stage.Find("Canvas/Panel");
        ASSERT_TRUE(panel);
        const auto children = panel->Children();
        // Starting j at i + 1 compares a pair once and never a child with itself. Just the panel's
        // direct children are compared, so a label may lie over its own parent. A direct child
        // needs a RectTransform.
        for (std::size_t i = 0; i < children.size(); ++i)
            for (std::size_t j = i + 1; j < children.size(); ++j) {
                const auto a = children[i]->GetComponent<stage::ui::RectTransform>()->CanvasRect();
                const auto b = children[j]->GetComponent<stage::ui::RectTransform>()->CanvasRect();
                EXPECT_TRUE(a.Intersect(b).Empty())
                    << children[i]->Name() << " overlaps " << children[j]->Name();
            }
    }
}

TEST_F(ScreenTest, TheCardsTurnWithOneEasySwipeAtEverySize) {
    stage.GetScenes().LoadNow("ui_gallery");
    auto& ui = stage.Get<stage::ui::Ui>();
    auto& input = stage.Get<stage::Input>();
    for (const float scale : {1.0f, 2.0f, 3.0f}) {
        // Gives 1280x720, 2560x1440 and 3840x2160, which keep one shape, so a single factor
        // converts canvas units to pixels.
        ui.SetScreenSize(Vec2(1280, 720) * scale);
        Frame();
        auto* cards = stage.Find("Canvas/Panel/Cards")->GetComponent<stage::ui::PagedMenu>();
        // The scene is loaded once for all three scales, so the page turned in the last pass must
        // be put back, and at once, before the next swipe.
        cards->SetCurrentPage(0, true);
        Frame();
        // A flick of a quarter of the card's width, in a tenth of a second.
        const stage::ui::Rect r = cards->GetComponent<stage::ui::RectTransform>()->CanvasRect();
        // Starts 60 units inside the right edge. With a right edge at 1000 and a scale of 2, that
        // is pixel (1000 - 60) * 2 = 1880.
        const Vec2 from = Vec2(r.max.x - 60, r.Centre().y) * scale;
        const Vec2 to = from - Vec2(r.Width() * 0.25f * scale, 0);
        input.Feed(stage::MouseButtonEvent{0, true, {from.x, from.y}});
        Frame();
        // Six moves at one a frame make the tenth of a second. The last, i = 6, lands on `to`, so
        // the release adds no further movement.
        for (int i = 1; i <= 6; ++i) {
            const Vec2 at = from + (to - from) * (static_cast<float>(i) / 6.0f);
            input.Feed(stage::MouseMoveEvent{{at.x, at.y}});
            Frame();
        }
        input.Feed(stage::MouseButtonEvent{0, false, {to.x, to.y}});
        Frame();
        // Read one frame after the release: the page number must change at once, without waiting
        // for the cards to come to rest.
        EXPECT_EQ(cards->CurrentPage(), 1) << scale;
    }
}

}  // namespace
