#pragma once
/// A headless stage with the user interface, a mouse to drive it, and screens read
/// from scene text.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "stage/input/input.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/ui.h"
#include "stage/world/content.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace ui_test {

class UiTest : public testing::Test {
protected:
    stage::Stage stage;
    stage::Input& input = stage.Get<stage::Input>();
    stage::ui::Ui& ui = stage.Get<stage::ui::Ui>();

    std::size_t expectedErrors = 0;
    void TearDown() override {
        EXPECT_EQ(stage.Log().ErrorCount(), expectedErrors) << testing::PrintToString(stage.Log().Errors());
    }

    /// Loads a scene whose objects are given as JSON (the inside of "objects").
    stage::Scene& Screen(const std::string& objects) {
        stage::Scene& scene = stage.GetScenes().LoadFromText("screen", R"({"objects": [)" + objects + "]}",
                                                             stage::LoadMode::Additive);
        Frame();
        return scene;
    }
    stage::Object& Find(const std::string& path) {
        stage::Object* object = stage.Find(path);
        if (!object)
            throw std::runtime_error("no object " + path);
        return *object;
    }
    template <class T>
    T& Get(const std::string& path) {
        T* component = Find(path).GetComponent<T>();
        if (!component)
            throw std::runtime_error("no component on " + path);
        return *component;
    }
    stage::ui::Rect RectOf(const std::string& path) {
        return Get<stage::ui::RectTransform>(path).CanvasRect();
    }

    void Frame() { stage.Tick(1.0f / 60.0f); }
    void Move(stage::Vec2 at) { input.Feed(stage::MouseMoveEvent{{at.x, at.y}}); }
    void Down(stage::Vec2 at) { input.Feed(stage::MouseButtonEvent{0, true, {at.x, at.y}}); }
    void Up(stage::Vec2 at) { input.Feed(stage::MouseButtonEvent{0, false, {at.x, at.y}}); }
    /// Press, a frame, release, a frame.
    void Click(stage::Vec2 at) {
        Down(at);
        Frame();
        Up(at);
        Frame();
    }
    /// Press at `from`, move to `to` in `steps` frames, release there.
    void Drag(stage::Vec2 from, stage::Vec2 to, int steps = 6) {
        Down(from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
        Up(to);
        Frame();
    }
};

/// A screen canvas at the reference resolution 1280x720.
inline std::string CanvasObject(const std::string& children, const std::string& extra = "") {
    return R"({"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [1280, 720])" +
           extra + R"(}}], "children": [)" + children + "]}";
}

/// A child with a rectangle: anchors, pivot, position, size.
inline std::string Box(const std::string& name, const std::string& rect, const std::string& components = "",
                       const std::string& children = "") {
    std::string text =
        R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "fields": {)" + rect + "}}";
    if (!components.empty())
        text += ", " + components;
    text += R"(], "children": [)" + children + "]}";
    return text;
}

}  // namespace ui_test
