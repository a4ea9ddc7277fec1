#pragma once
/// The stage's user interface: lays out every canvas, routes the one pointer to
/// widgets, keeps the keyboard focus, and gathers what the canvases draw. Created on
/// first use (`stage.Get<Ui>()`); works the same headless, where nothing draws.
///
/// Each frame, before updates: the pointer (hover, press, drag, release, click), after
/// laying out. A pointer that no mouse, finger or ray has moved yet is nowhere and is not
/// routed. The layout is kept until someone reads it: routing the pointer, the draw lists,
/// the hit tests and a widget's rectangle lay out again when the frame has begun since the
/// last layout, so that a frame whose widgets nobody reads (a headless game) skips it. The focused widget
/// (the last pressed one that takes focus) reads the keys itself. The input module asks it whether the
/// pointer is over a widget, so world input can leave those clicks alone.
///
/// The screen size defaults to 1280x720 pixels; the window (or a test) sets it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "base/ref.h"
#include "stage/ui/draw_list.h"
#include "stage/ui/pointer_target.h"
#include "stage/ui/rect.h"
#include "stage/ui/text/font_library.h"
#include "stage/world/stage.h"

namespace stage {
class Pointer;
class Input;
}  // namespace stage

namespace stage::ui {

class Canvas;
class CanvasGroup;
class ChildLayout;
class Graphic;
class GlyphAtlas;
class LayoutElement;
class RectMask;
class RectTransform;
class Theme;
struct FontFace;

class Ui final : public Module {
public:
    explicit Ui(Stage& stage);
    ~Ui() override;

    void SetScreenSize(Vec2 pixels) { screen_ = pixels; }
    Vec2 ScreenSize() const { return screen_; }
    /// For world canvases under a mouse or finger: the world ray through a screen point
    /// (from the camera the window draws with).
    using ScreenRay = std::function<std::optional<std::pair<Vec3, Vec3>>(Vec2 pixels)>;
    void SetScreenRay(ScreenRay ray) { screenRay_ = std::move(ray); }

    void BeginFrame() override;
    /// Places every widget now.
    void Layout();
    /// Lays out when no layout has been made since the frame began.
    void LayOutIfStale() const;
    /// The widget's rectangle in canvas space, as `RectTransform::CanvasRect` gives it.
    /// When the frame has not been laid out yet, a widget that no layout group places,
    /// nor any of its parents, is placed from its parents alone rather than by laying
    /// out every canvas.
    Rect RectOf(const RectTransform& widget);

    struct Hit {
        Graphic* graphic = nullptr;
        const Canvas* canvas = nullptr;
        Vec2 point{0, 0};  // canvas units
    };
    /// The topmost graphic that takes the pointer at a screen point, or along the
    /// headset ray when the pointer comes from it; none before anything has moved it.
    std::optional<Hit> HitTest(const Pointer& pointer) const;
    std::optional<Hit> HitScreen(Vec2 pixels) const;
    std::optional<Hit> HitRay(Vec3 origin, Vec3 direction) const;
    bool IsPointerOverWidget(const Pointer& pointer) const { return HitTest(pointer).has_value(); }

    /// A graphic as the player sees it, for tools that find widgets by what they show.
    struct Visible {
        Graphic* graphic = nullptr;
        Rect screen;       // pixels, y up: the part inside its masks and the screen
        std::string text;  // what a label shows, rich-text tags left out; empty for the rest
    };
    /// The graphics of screen canvases that show now (after `Layout`), in drawing order,
    /// the topmost last: enabled on active objects, not faded out by their groups or
    /// colour, and not clipped away or off screen.
    std::vector<Visible> VisibleGraphics() const;

    /// Lays the canvases out and gives what screen canvases draw, in drawing order, in pixels.
    DrawList BuildDrawList();
    /// The same as the canvases were last laid out (`Layout`), for a caller that has
    /// just laid them out.
    DrawList DrawAsLaidOut();
    /// The enabled world and curved canvases, in drawing order (after `Layout`).
    std::vector<const Canvas*> WorldCanvases() const;
    /// What one world or curved canvas draws at `scale` pixels per canvas unit, in
    /// pixels from its rectangle's bottom-left corner (after `Layout`). Its glyphs may
    /// grow the atlas: lists built before then must be built again.
    DrawList BuildCanvasDrawList(const Canvas& canvas, float scale);

    /// The pressed target and the one being dragged, if any.
    PointerTarget* Pressed() const { return pressed_.Get(); }
    PointerTarget* Focused() const { return focused_.Get(); }
    void SetFocus(PointerTarget* target);

    FontLibrary& Fonts() { return *fonts_; }
    GlyphAtlas& Atlas() { return *atlas_; }
    /// The face of a theme's regular or bold font; throws `FontError` naming it.
    FaceId Face(const FontFace& face);
    /// The theme used where a canvas names none.
    const Theme& DefaultTheme() const { return *defaultTheme_; }

    /// Screen pixels per canvas unit of a canvas at the current screen size.
    float ScaleOf(const Canvas& canvas) const;

    Stage& GetStage() const { return stage_; }

private:
    struct Layer {
        base::Ref<const Canvas> root;
        int order;
        std::size_t sequence;
        std::vector<base::Ref<Graphic>> graphics;
    };
    /// Where the pointer is: a screen point, or a world ray.
    struct Probe {
        bool ray = false;
        Vec2 screen{0, 0};
        Vec3 origin{0, 0, 0};
        Vec3 direction{0, 0, 1};
    };
    static Probe ProbeOf(const Pointer& pointer);
    /// What layout reads of an object's components, found in one pass: the first of
    /// each kind that is not being destroyed, and the first enabled child layout.
    struct Parts {
        RectTransform* rect = nullptr;
        CanvasGroup* group = nullptr;
        Canvas* canvas = nullptr;
        RectMask* mask = nullptr;
        LayoutElement* element = nullptr;
        const ChildLayout* layout = nullptr;
    };
    /// The parts of an object; its graphics (not being destroyed) go to `graphics`.
    Parts PartsOf(const Object& object, std::vector<Graphic*>* graphics);
    /// Which of the kinds layout reads a component is, learnt once for each concrete
    /// type: a dynamic_cast a component and kind every frame would cost the layout most
    /// of its time.
    unsigned KindsOf(const Component& component);
    void DrawLayer(const Layer& layer, float scale, DrawList& list);
    std::optional<Hit> HitProbe(const Probe& probe) const;
    void LayOutCanvas(Canvas& canvas);
    void RoutePointer(Input& input);
    std::optional<Vec2> PointIn(const Canvas& canvas, const Probe& probe) const;
    PointerEvent EventFor(const Canvas* canvas, const Pointer& pointer);

    Stage& stage_;
    Vec2 screen_{1280, 720};
    ScreenRay screenRay_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::shared_ptr<Theme> defaultTheme_;
    std::vector<Layer> layers_;
    std::vector<std::pair<const std::type_info*, unsigned>> kinds_;
    std::vector<Graphic*> graphicsScratch_;  // kept between objects and frames
    bool stale_ = true;                      // the frame has begun since the last layout

    base::Ref<PointerTarget> hovered_;
    base::Ref<PointerTarget> pressed_;
    base::Ref<PointerTarget> dragCandidate_;
    base::Ref<PointerTarget> dragging_;
    base::Ref<PointerTarget> focused_;
    base::Ref<const Canvas> pressCanvas_;
    Vec2 pressScreen_{0, 0};
    Vec2 pressPoint_{0, 0};
    Vec2 lastPoint_{0, 0};
};

}  // namespace stage::ui
