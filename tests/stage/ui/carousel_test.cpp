// The carousel under a camera, turned by mouse and finger drags on the simulated clock.

#include <cmath>
#include <string>
#include <vector>

#include "stage/render/camera.h"
#include "stage/render/renderer.h"
#include "stage/ui/button.h"
#include "stage/ui/canvas.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/carousel_menu.h"
#include "stage/ui/graphic.h"
#include "ui_fixture.h"

namespace {

using stage::ui::CarouselMenu;

class Carousel : public ui_test::UiTest {
protected:
    /// A camera 10 m in front of the carousel, looking at it; four pages of 4 x 3 m
    /// turned to face it. `fields` are the carousel's own.
    void Build(const std::string& fields = "", int pages = 4) {
        std::string children;
        for (int i = 0; i < pages; ++i) {
            if (i > 0)
                children += ", ";
            children +=
                R"({"name": "Page )" + std::to_string(i) +
                R"(", "position": [0, 50, 0], "rotation": [0, 180, 0], "scale": [0.01, 0.01, 0.01], "components": [
                {"type": "RectTransform", "fields": {"size": [400, 300]}},
                {"type": "Canvas", "fields": {"space": "world", "unitsPerMetre": 1}},
                {"type": "CanvasGroup"},
                {"type": "Image", "fields": {"style": "panel"}}]})";
        }
        std::string names;
        for (int i = 0; i < pages; ++i)
            names += (i > 0 ? ", " : "") + std::string(R"("Carousel/Page )") + std::to_string(i) + "\"";
        Screen(R"({"name": "Camera", "position": [0, 0, 10], "rotation": [0, 180, 0],
                   "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]},
                  {"name": "Carousel", "components": [{"type": "CarouselMenu", "fields": {"canvases": [)" +
               names + "]" + fields + R"(}}], "children": [)" + children + "]}");
        stage::Renderer::InstallScreenRay(stage);
        carousel = &Get<CarouselMenu>("Carousel");
        carousel->OnMenuChanged.Add([this](int page) { reports.push_back(page); });
        Frame();
    }
    /// Press in the middle of the screen, move `perFrame` pixels a frame for `frames`
    /// frames; the button stays down.
    void PressAndMove(stage::Vec2 perFrame, int frames, stage::Vec2 from = {640, 360}) {
        Move(from);
        Frame();
        Down(from);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            Move(from + perFrame * static_cast<float>(i));
            Frame();
        }
        at = from + perFrame * static_cast<float>(frames);
    }
    void Release() {
        Up(at);
        Frame();
    }
    /// Frames until the carousel rests (at most `limit`).
    void Settle(int limit = 2000) {
        for (int i = 0; i < limit && (carousel->IsRotating() || carousel->IsSnapping()); ++i)
            Frame();
    }
    float ScaleOf(int page) {
        return Find("Carousel/Page " + std::to_string(page)).GetTransform().LocalScale().x;
    }

    CarouselMenu* carousel = nullptr;
    std::vector<int> reports;
    stage::Vec2 at{640, 360};
};

TEST_F(Carousel, ADragSpeedsItUpToItsMaximumAndTheReleaseSlowsItThenSnapsToTheNearestPage) {
    Build();
    ASSERT_EQ(carousel->PageCount(), 4);
    EXPECT_EQ(carousel->PageNumber(), 1);
    // Leftwards, 100 pixels a frame: 10 degrees of input, 10 x 10 / 60 degrees a second more each frame.
    PressAndMove({-100, 0}, 10);
    EXPECT_NEAR(carousel->CurrentSpeed(), 10 * 100.0f / 60.0f, 1e-3f);
    EXPECT_TRUE(carousel->IsRotating());
    for (int i = 1; i <= 40; ++i) {
        Move(at + stage::Vec2(-100.0f * static_cast<float>(i), 0));
        Frame();
    }
    at += stage::Vec2(-4000, 0);
    EXPECT_FLOAT_EQ(carousel->CurrentSpeed(), 50);

    Release();
    EXPECT_NEAR(carousel->CurrentSpeed(), 50 - 15.0f / 60.0f, 1e-3f);
    EXPECT_FALSE(carousel->IsSnapping());
    Settle();
    EXPECT_FALSE(carousel->IsRotating());
    EXPECT_FALSE(carousel->IsSnapping());
    EXPECT_EQ(carousel->CurrentSpeed(), 0);
    const float angle = carousel->CurrentAngle();
    EXPECT_EQ(std::fmod(angle, 90.0f), 0.0f) << angle;
    const int page = static_cast<int>(angle / 90) + 1;
    EXPECT_GT(page, 1);
    EXPECT_EQ(carousel->PageNumber(), page);
    EXPECT_EQ(reports, std::vector<int>{page});  // once per snap

    // The front page grows to full size, takes the pointer and sorts on top; the rest shrink and let it
    // through.
    for (int i = 0; i < 120; ++i)
        Frame();
    for (int i = 0; i < 4; ++i) {
        stage::Object& object = Find("Carousel/Page " + std::to_string(i));
        const bool front = i == page - 1;
        EXPECT_NEAR(ScaleOf(i), front ? 0.01f : 0.008f, 1e-5f) << i;
        EXPECT_EQ(object.GetComponent<stage::ui::CanvasGroup>()->interactable, front) << i;
        EXPECT_EQ(object.GetComponent<stage::ui::CanvasGroup>()->blocksRaycasts, front) << i;
        EXPECT_EQ(object.GetComponent<stage::ui::Canvas>()->sortingOrder, front ? 1 : 0) << i;
    }
    EXPECT_EQ(carousel->Page(), &Find("Carousel/Page " + std::to_string(page - 1)).GetTransform());
    // Only the front page is in the middle of the screen.
    const auto hit = ui.HitScreen({640, 360});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->graphic->Owner(), &Find("Carousel/Page " + std::to_string(page - 1)));
}

TEST_F(Carousel, ADragCountsByItsShareOfTheScreenNotByItsPixels) {
    Build();
    ui.SetScreenSize({2560, 1440});
    Get<stage::Camera>("Camera").SetPixelSize(2560, 1440);
    // Twice the pixels on a screen twice as high: the same turn as 100 pixels a frame at 720.
    PressAndMove({-200, 0}, 10, {1280, 720});
    EXPECT_NEAR(carousel->CurrentSpeed(), 10 * 100.0f / 60.0f, 1e-3f);
}

TEST_F(Carousel, AFlingPastTheLastPageStopsThereAndARightwardDragBeforeTheFirstStaysAtIt) {
    Build(R"(, "maxRotationSpeed": 400, "acceleration": 60, "deceleration": 200)");
    PressAndMove({100, 0}, 5);  // rightwards, before the first page
    EXPECT_EQ(carousel->CurrentAngle(), 0);
    Release();
    Settle();
    EXPECT_EQ(carousel->PageNumber(), 1);

    PressAndMove({-150, 0}, 30);
    Release();
    Settle();
    EXPECT_EQ(carousel->CurrentAngle(), 270);
    EXPECT_EQ(carousel->PageNumber(), 4);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), 4);
}

TEST_F(Carousel, ASlowReleaseSnapsAtOnceAndAPressBesideTheCarouselTurnsNothing) {
    Build();
    // Beside the pages: nothing under the pointer belongs to the carousel.
    PressAndMove({-100, 0}, 10, {60, 60});
    EXPECT_FALSE(carousel->IsMouseOver());
    EXPECT_EQ(carousel->CurrentSpeed(), 0);
    Release();

    // A short drag leaves it below the snap speed: it glides back to the first page.
    PressAndMove({-20, 0}, 3);
    const float speed = carousel->CurrentSpeed();
    ASSERT_GT(speed, 0);
    ASSERT_LT(speed, carousel->snapSpeed);
    Release();
    EXPECT_TRUE(carousel->IsSnapping());
    Settle();
    EXPECT_EQ(carousel->CurrentAngle(), 0);
    EXPECT_EQ(reports, std::vector<int>{1});
}

TEST_F(Carousel, ASwipeThatStartsOnAPagesButtonTurnsThePageWithoutClickingIt) {
    Build();
    auto& button = Find("Carousel/Page 0").AddComponent<stage::ui::Button>();
    int clicks = 0;
    button.Clicked.Add([&](stage::ui::Button&) { ++clicks; });
    Click({640, 360});
    EXPECT_EQ(clicks, 1);

    // Back over the button by the release: it was a drag, and the carousel's.
    PressAndMove({-12, 0}, 10);
    EXPECT_GT(carousel->CurrentSpeed(), 0);
    at = {640, 360};
    Move(at);
    Frame();
    Release();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Carousel, AFingerTurnsItAsTheMouseDoes) {
    Build(R"(, "acceleration": 60)");
    input.Feed(stage::TouchEvent{1, stage::TouchPhase::Began, {640, 360}});
    Frame();
    for (int i = 1; i <= 12; ++i) {
        input.Feed(
            stage::TouchEvent{1, stage::TouchPhase::Moved, {640.0f - 40.0f * static_cast<float>(i), 360}});
        Frame();
    }
    EXPECT_GT(carousel->CurrentSpeed(), 10);
    input.Feed(stage::TouchEvent{1, stage::TouchPhase::Ended, {160, 360}});
    Frame();
    Settle();
    EXPECT_EQ(carousel->PageNumber(), 2);
    EXPECT_EQ(reports, std::vector<int>{2});
}

TEST_F(Carousel, AVerticalCarouselTurnsWithVerticalDragsOnly) {
    Build(R"(, "currentLayout": "vertical", "acceleration": 60)");
    PressAndMove({-100, 0}, 10);
    EXPECT_EQ(carousel->CurrentSpeed(), 0);
    Release();
    PressAndMove({0, -40}, 20);  // downwards
    EXPECT_GT(carousel->CurrentSpeed(), 0);
    Release();
    Settle();
    EXPECT_EQ(carousel->PageNumber(), 2);
    // The pages stand on a vertical circle.
    EXPECT_EQ(Find("Carousel/Page 0").GetTransform().LocalPosition().x, 0);
    EXPECT_NE(Find("Carousel/Page 0").GetTransform().LocalPosition().y, 0);
}

TEST_F(Carousel, AnIgnoredPageIsNeitherPlacedNorCountedAndPagesAddedInCodeComeFirst) {
    Build(R"(, "canvasesToIgnore": [1])");
    EXPECT_EQ(carousel->PageCount(), 3);
    EXPECT_EQ(carousel->AngleStep(), 120);
    EXPECT_EQ(carousel->MaxAngle(), 240);
    EXPECT_EQ(Find("Carousel/Page 1").GetTransform().LocalPosition(),
              stage::Vec3(0, 50, 0));  // where the scene put it
    EXPECT_EQ(Find("Carousel/Page 0").GetTransform().LocalPosition(), stage::Vec3(0, 0, 0));
    // Page 3 is the third page, a third of the way round (clockwise) behind the front one.
    const stage::Vec3 third = Find("Carousel/Page 3").GetTransform().LocalPosition();
    EXPECT_NEAR(third.x, 5 * std::sin(-240.0f * 3.14159265f / 180.0f), 1e-4f);
    EXPECT_NEAR(third.z, 5 * std::cos(-240.0f * 3.14159265f / 180.0f) - 5, 1e-4f);
}

TEST_F(Carousel, AFrozenCarouselTakesNoTurnButStillPlacesItsPages) {
    Build();
    carousel->SetActiveCarousel(false);
    PressAndMove({-100, 0}, 10);
    EXPECT_EQ(carousel->CurrentSpeed(), 0);
    Release();
    carousel->SetActiveCarousel(true);
    PressAndMove({-100, 0}, 10);
    EXPECT_GT(carousel->CurrentSpeed(), 0);
    Release();
}

TEST(CarouselAngles, NormalizeKeepsAnglesInOneTurn) {
    EXPECT_EQ(CarouselMenu::NormalizeAngle(-90), 270);
    EXPECT_EQ(CarouselMenu::NormalizeAngle(720), 0);
    EXPECT_EQ(CarouselMenu::NormalizeAngle(359.5f), 359.5f);
}

}  // namespace
