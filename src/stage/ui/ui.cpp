/*
 * Places the widgets of every root canvas, sorts their graphics into layers by drawing order, and
 * uses those layers for hit tests and draw lists. BeginFrame only marks the layout stale and
 * routes the pointer; whoever reads positions first pays for the layout. Routing compares the
 * pointer with the targets remembered from earlier frames to produce hover, press, drag and click
 * calls. Layers and targets are held as references that are tested again on every read, since a
 * widget can go away between a layout and its use.
 */
#include "stage/ui/ui.h"

#include <algorithm>
#include <cmath>

#include "stage/input/input.h"
#include "stage/ui/canvas.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/graphic.h"
#include "stage/ui/layout_group.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/text.h"
#include "stage/ui/text/glyph_atlas.h"
#include "stage/ui/theme.h"
#include "stage/world/content.h"
#include "stage/world/object.h"

namespace stage::ui {

namespace {

/// Carried down the hierarchy while laying out.
struct Inherited {
    // Handed down as the parent's rectangle and replaced by the object's own when it is visited.
    // The canvas's own object keeps the one it is given, the whole area.
    Rect rect;
    Rect clip;  // canvas units
    float alpha;
    bool blocks;
};

// Bits, so that one type can be several kinds at once. A value of 0 lets PartsOf skip the
// component without any cast.
enum Kind : unsigned {
    kRect = 1u << 0,
    kGroup = 1u << 1,
    kCanvas = 1u << 2,
    kMask = 1u << 3,
    kElement = 1u << 4,
    kChildLayout = 1u << 5,
    kGraphic = 1u << 6,
};

}  // namespace

unsigned Ui::KindsOf(const Component& component) {
    // Looked up by the address of the type information, which is cheap to compare. Should a type
    // have two such addresses, it merely gets a second entry with the same bits.
    const std::type_info* type = &typeid(component);
    for (const auto& [known, kinds] : kinds_)
        if (known == type)
            return kinds;
    unsigned kinds = 0;
    kinds |= dynamic_cast<const RectTransform*>(&component) ? kRect : 0u;
    kinds |= dynamic_cast<const CanvasGroup*>(&component) ? kGroup : 0u;
    kinds |= dynamic_cast<const Canvas*>(&component) ? kCanvas : 0u;
    kinds |= dynamic_cast<const RectMask*>(&component) ? kMask : 0u;
    kinds |= dynamic_cast<const LayoutElement*>(&component) ? kElement : 0u;
    kinds |= dynamic_cast<const ChildLayout*>(&component) ? kChildLayout : 0u;
    kinds |= dynamic_cast<const Graphic*>(&component) ? kGraphic : 0u;
    kinds_.emplace_back(type, kinds);
    return kinds;
}

Ui::Parts Ui::PartsOf(const Object& object, std::vector<Graphic*>* graphics) {
    Parts parts;
    for (const auto& owned : object.Components()) {
        Component* c = owned.get();
        const unsigned kinds = KindsOf(*c);
        if (kinds == 0)
            continue;
        // A disabled child layout is passed over in favour of a later enabled one. For the other
        // kinds the first one counts even when disabled, so callers test `Enabled()` themselves.
        if ((kinds & kChildLayout) && !parts.layout && c->Enabled())
            parts.layout = dynamic_cast<const ChildLayout*>(c);
        if (c->IsBeingDestroyed())
            continue;
        if ((kinds & kRect) && !parts.rect)
            parts.rect = static_cast<RectTransform*>(c);
        if ((kinds & kGroup) && !parts.group)
            parts.group = static_cast<CanvasGroup*>(c);
        if ((kinds & kCanvas) && !parts.canvas)
            parts.canvas = static_cast<Canvas*>(c);
        if ((kinds & kMask) && !parts.mask)
            parts.mask = static_cast<RectMask*>(c);
        if ((kinds & kElement) && !parts.element)
            parts.element = static_cast<LayoutElement*>(c);
        // Appended without clearing, so the caller empties the list first. Null means that only
        // the parts are wanted.
        if ((kinds & kGraphic) && graphics)
            graphics->push_back(static_cast<Graphic*>(c));
    }
    return parts;
}

Ui::Ui(Stage& stage)
    : stage_(stage),
      fonts_(std::make_unique<FontLibrary>()),
      atlas_(std::make_unique<GlyphAtlas>()),
      defaultTheme_(std::make_shared<Theme>()) {
    stage.Get<Input>().SetWidgetTest([this](const Pointer& pointer) { return IsPointerOverWidget(pointer); });
}

// The widget test holds `this`, so it has to be taken back before the object goes. Input may
// already be gone by then, hence TryGet.
Ui::~Ui() {
    if (Input* input = stage_.TryGet<Input>())
        input->SetWidgetTest({});
}

FaceId Ui::Face(const FontFace& face) {
    // A file wins over family and style. Its name is checked before it is joined to the content
    // root, and a bad one throws.
    if (!face.file.empty()) {
        if (!Content::IsValidName(face.file))
            throw FontError(face.file + ": not a valid content name for a font file");
        return fonts_->LoadFile(stage_.GetContent().Root() / face.file);
    }
    return fonts_->FindFamily(face.family, face.style);
}

float Ui::ScaleOf(const Canvas& canvas) const {
    return canvas.ScaleFor(screen_);
}

void Ui::BeginFrame() {
    stale_ = true;
    Input* input = stage_.TryGet<Input>();
    if (!input)
        return;
    // A pointer that has lost its source is still routed while something is hovered, pressed or
    // dragged. It then hits nothing, so the hovered widget gets its exit call. With none of these,
    // the frame needs no hit test and so no layout.
    const bool placed = input->GetPointer().Source() != PointerSource::None;
    if (placed || hovered_ || pressed_ || dragCandidate_ || dragging_)
        RoutePointer(*input);
}

void Ui::LayOutIfStale() const {
    if (stale_)
        const_cast<Ui*>(this)->Layout();  // a Ui is never made const
}

Rect Ui::RectOf(const RectTransform& widget) {
    if (!stale_)
        return widget.LaidOutRect();
    // From the widget up to its root canvas, as the layout would reach it; anything the
    // walk down would not place by the anchors alone leaves it to the layout.
    std::vector<const RectTransform*> chain;
    const Object* object = &widget.Owner();
    const RectTransform* rect = &widget;
    std::optional<Rect> area;
    while (true) {
        const Parts parts = PartsOf(*object, nullptr);
        // Layout skips objects that are inactive or being destroyed and uses only the first rect
        // transform of each object, so in those cases the anchors alone would not give its answer.
        if (parts.rect != rect || !object->ActiveSelf() || object->IsBeingDestroyed())
            break;
        chain.push_back(rect);
        const Object* parent = object->Parent();
        if (!parent)
            break;
        const Parts above = PartsOf(*parent, nullptr);
        const bool ignoresLayout = parts.element && parts.element->Enabled() && parts.element->ignoreLayout;
        // A group places its children together, so this one's rectangle cannot be worked out
        // without its siblings, unless it opts out.
        if (above.layout && !ignoresLayout)
            break;
        const Object* beyond = parent->Parent();
        // The same test of a root canvas as in Layout. A disabled or inactive root leaves `area`
        // empty, which leads to the full layout below.
        if (above.canvas && (!beyond || !beyond->GetComponentInParent<Canvas>())) {
            if (above.canvas->Enabled() && parent->ActiveInHierarchy())
                area = above.canvas->AreaFor(screen_);
            break;
        }
        if (!above.rect)
            break;
        object = parent;
        rect = above.rect;
    }
    if (!area) {
        LayOutIfStale();
        return widget.LaidOutRect();
    }
    // The chain runs from the widget upwards, so it is read backwards. For a widget W in a panel P
    // the chain is W, P: P is placed in the canvas area, then W in P's rectangle. Nothing is
    // stored and the layout stays stale.
    Rect placed = *area;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        placed = (*it)->Place(placed);
    return placed;
}

void Ui::Layout() {
    stale_ = false;  // the rectangles read while laying out are this layout's own
    layers_.clear();
    for (Canvas* canvas : stage_.FindObjectsOfType<Canvas>()) {
        if (!canvas->Enabled())
            continue;
        // Nested canvases are laid out with their root.
        const Object* parent = canvas->Owner().Parent();
        if (parent && parent->GetComponentInParent<Canvas>())
            continue;
        LayOutCanvas(*canvas);
    }
    // The sequence is the layer's index when it was added, so equal orders keep the order of
    // discovery. Layers 0, 1 and 2 with orders 0, 5 and 0 end up as 0, 2, 1, the last on top.
    std::stable_sort(layers_.begin(), layers_.end(), [](const Layer& a, const Layer& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
}

void Ui::LayOutCanvas(Canvas& canvas) {
    const Rect area = canvas.AreaFor(screen_);
    // Kept as an index, because a nested canvas may add to `layers_` and move its elements.
    const std::size_t rootLayer = layers_.size();
    layers_.push_back({base::Ref<const Canvas>(canvas), canvas.sortingOrder, layers_.size(), {}});

    // Depth first in hierarchy order, so that later siblings draw over earlier ones.
    struct Frame {
        Object* object;
        RectTransform* rect;  // null for the canvas's own object
        Inherited inherited;
        std::size_t layer;
    };
    // The root starts with no clipping, full alpha and pointer blocking on; groups and masks
    // further down narrow these.
    std::vector<Frame> stack{{&canvas.Owner(), nullptr, {area, Unbounded(), 1, true}, rootLayer}};
    std::vector<std::pair<Object*, RectTransform*>> placed;
    std::vector<RectTransform*> arranged;
    while (!stack.empty()) {
        // Taken as a copy, since the pop and the later pushes would invalidate a reference into
        // the stack.
        Frame frame = stack.back();
        stack.pop_back();
        Object& object = *frame.object;
        graphicsScratch_.clear();
        const Parts parts = PartsOf(object, &graphicsScratch_);
        Inherited here = frame.inherited;
        if (!frame.rect) {
            if (parts.rect)
                parts.rect->SetCanvasRect(area);
        } else {
            // Already set when the parent was visited, because every child is placed before it is
            // pushed.
            here.rect = frame.rect->LaidOutRect();
        }

        if (CanvasGroup* group = parts.group; group && group->Enabled()) {
            // Alphas multiply down the tree: 0.5 inside 0.5 gives 0.25, or 0.5 when the inner
            // group ignores its parents. Blocking needs every group on the way to agree; ignoring
            // the parents starts that afresh, but the group's own setting still counts.
            here.alpha = (group->ignoreParentGroups ? 1.0f : here.alpha) * group->alpha;
            here.blocks = (group->ignoreParentGroups || here.blocks) && group->blocksRaycasts;
        }
        std::size_t layer = frame.layer;
        // A nested canvas that overrides sorting gets its own layer, which its descendants
        // inherit. The layer still names the root canvas, since units, scale and theme come from
        // there. Without the override its graphics stay in the current layer.
        if (Canvas* nested = parts.canvas;
            nested && nested != &canvas && nested->Enabled() && nested->overrideSorting) {
            layer = layers_.size();
            layers_.push_back({base::Ref<const Canvas>(canvas), nested->sortingOrder, layers_.size(), {}});
        }
        for (Graphic* g : graphicsScratch_) {
            if (!g->Enabled())
                continue;
            // Left on the graphic for the hit tests and drawing that follow, which read the clip,
            // alpha and blocking back from it.
            g->SetLayoutState({&canvas, here.clip, here.alpha, here.blocks});
            layers_[layer].graphics.emplace_back(g);
        }
        Inherited below = here;
        // Only what lies below is cut by the mask; the masking object's own graphics have already
        // received the clip from above.
        if (RectMask* mask = parts.mask; mask && mask->Enabled())
            below.clip = below.clip.Intersect(here.rect);

        const ChildLayout* group = parts.layout;
        arranged.clear();
        placed.clear();
        for (Object* child : object.Children()) {
            if (!child->ActiveSelf() || child->IsBeingDestroyed())
                continue;
            const Parts childParts = PartsOf(*child, nullptr);
            RectTransform* rect = childParts.rect;
            // A child without a rect transform is left out together with everything beneath it.
            if (!rect)
                continue;
            placed.emplace_back(child, rect);
            const LayoutElement* element = childParts.element;
            const bool ignoresLayout = element && element->Enabled() && element->ignoreLayout;
            if (group && !ignoresLayout)
                arranged.push_back(rect);
            else
                rect->SetCanvasRect(rect->Place(here.rect));
        }
        // Has to come before the children are visited, as each then reads the rectangle set here.
        if (group)
            group->Arrange(here.rect, arranged);
        // Pushed in reverse so that the first sibling is popped first. For children A and B, all
        // of A's subtree is gathered before B, and B draws over it.
        for (auto it = placed.rbegin(); it != placed.rend(); ++it)
            stack.push_back({it->first, it->second, below, layer});
    }
}

Ui::Probe Ui::ProbeOf(const Pointer& pointer) {
    Probe probe;
    probe.ray = pointer.Source() == PointerSource::Ray;
    probe.screen = {pointer.Position()[0], pointer.Position()[1]};
    probe.origin = ToVec3(pointer.RayOrigin());
    probe.direction = ToVec3(pointer.RayDirection());
    return probe;
}

std::optional<Vec2> Ui::PointIn(const Canvas& canvas, const Probe& probe) const {
    // A headset ray never meets a screen canvas. A screen point is divided by the scale: pixel 640
    // at scale 2 is unit 320.
    if (canvas.Space() == CanvasSpace::Screen) {
        if (probe.ray)
            return std::nullopt;
        return probe.screen / ScaleOf(canvas);
    }
    if (probe.ray)
        return canvas.RaycastCanvas(probe.origin, probe.direction);
    // World canvases answer to a mouse or finger only while a screen ray is set and yields a ray
    // for this point.
    if (screenRay_)
        if (auto ray = screenRay_(probe.screen))
            return canvas.RaycastCanvas(ray->first, ray->second);
    return std::nullopt;
}

std::optional<Ui::Hit> Ui::HitTest(const Pointer& pointer) const {
    if (pointer.Source() == PointerSource::None)
        return std::nullopt;  // nothing has put it anywhere yet
    return HitProbe(ProbeOf(pointer));
}

std::optional<Ui::Hit> Ui::HitProbe(const Probe& probe) const {
    LayOutIfStale();
    // Drawing order backwards, so the first graphic that qualifies is the topmost.
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
        const Canvas* canvas = layer->root.Get();
        if (!canvas || !canvas->IsActiveAndEnabled())
            continue;
        const auto point = PointIn(*canvas, probe);
        if (!point)
            continue;
        for (auto it = layer->graphics.rbegin(); it != layer->graphics.rend(); ++it) {
            Graphic* g = it->Get();
            // A graphic that does not take the pointer lets it through to whatever lies beneath.
            if (!g || !g->raycastTarget || !g->BlocksPointer() || !g->IsActiveAndEnabled())
                continue;
            if (g->Clip().Contains(*point) && g->CanvasRect().Contains(*point))
                return Hit{g, canvas, *point};
        }
    }
    return std::nullopt;
}

// Builds the probe directly, so it answers even while the pointer has no source.
std::optional<Ui::Hit> Ui::HitScreen(Vec2 pixels) const {
    Probe probe;
    probe.screen = pixels;
    return HitProbe(probe);
}

std::optional<Ui::Hit> Ui::HitRay(Vec3 origin, Vec3 direction) const {
    Probe probe;
    probe.ray = true;
    probe.origin = origin;
    probe.direction = direction;
    return HitProbe(probe);
}

void Ui::SetFocus(PointerTarget* target) {
    PointerTarget* old = focused_.Get();
    if (old == target)
        return;
    // Changed before either call, so a handler that asks for the focus already sees the new
    // target.
    focused_ = target;
    if (old)
        old->OnFocus(false);
    if (target)
        target->OnFocus(true);
}

PointerEvent Ui::EventFor(const Canvas* canvas, const Pointer& pointer) {
    PointerEvent event;
    const auto p = pointer.Position();
    event.screen = {p[0], p[1]};
    event.canvas = canvas;
    // When the canvas is gone or the pointer misses it, the last point stands in. The delta is
    // then zero, and a drag pauses instead of jumping.
    event.point = lastPoint_;
    if (canvas)
        if (auto point = PointIn(*canvas, ProbeOf(pointer)))
            event.point = *point;
    event.delta = event.point - lastPoint_;
    event.pressPoint = pressPoint_;
    return event;
}

namespace {

/// The first target from `object` upwards that passes `accepts`.
template <class F>
PointerTarget* FindTarget(Object* object, F&& accepts) {
    // Lets a press on a label reach the button that holds it. Inactive or disabled targets are
    // passed over and the search goes on upwards.
    for (; object; object = object->Parent())
        for (const auto& c : object->Components())
            if (auto* target = base::CachedDynamicCast<PointerTarget>(c.get());
                target && c->IsActiveAndEnabled() && accepts(*target))
                return target;
    return nullptr;
}

// A release over a child of the pressed widget counts as a release over the widget itself.
bool InChain(Object* object, const PointerTarget* target) {
    for (; object && target; object = object->Parent())
        for (const auto& c : object->Components())
            if (base::CachedDynamicCast<const PointerTarget>(c.get()) == target)
                return true;
    return false;
}

}  // namespace

void Ui::RoutePointer(Input& input) {
    Pointer& pointer = input.GetPointer();
    const std::optional<Hit> hit = HitTest(pointer);
    Object* under = hit ? &hit->graphic->Owner() : nullptr;

    // Hover accepts any active target, including one that would refuse a press.
    PointerTarget* hover = FindTarget(under, [](const PointerTarget&) { return true; });
    if (hover != hovered_.Get()) {
        PointerTarget* old = hovered_.Get();
        hovered_ = hover;
        if (old)
            old->OnPointerExit();
        if (hover)
            hover->OnPointerEnter();
    }

    if (pointer.Pressed()) {
        PointerTarget* target = FindTarget(under, [](const PointerTarget& t) { return t.AcceptsPress(); });
        pressed_ = target;
        // Looked up apart from the pressed target, because they may differ: a button inside a
        // scrolling area takes the press while the area waits for a drag.
        dragCandidate_ =
            FindTarget(under, [](const PointerTarget& t) { return t.AcceptsPress() && t.WantsDrag(); });
        dragging_ = nullptr;
        // Later events are measured on this canvas even after the pointer has left it, until the
        // next press.
        pressCanvas_ = hit ? base::Ref<const Canvas>(*hit->canvas) : base::Ref<const Canvas>();
        pressScreen_ = {pointer.Position()[0], pointer.Position()[1]};
        pressPoint_ = lastPoint_ = hit ? hit->point : Vec2(0, 0);
        // Pressing empty space, or a widget that takes no focus, clears the focus. The old widget
        // hears of it before the new one gets its pointer-down call.
        SetFocus(target && target->TakesFocus() ? target : nullptr);
        if (target) {
            pointer.SetPressedTarget(pressed_.As<base::Trackable>());
            PointerEvent event = EventFor(pressCanvas_.Get(), pointer);
            target->OnPointerDown(event);
        }
    }

    // Follows the press block in the same pass, so a press and release within one frame still make
    // a click.
    if ((pointer.Held() || pointer.Released()) && (pressed_ || dragCandidate_ || dragging_)) {
        PointerEvent event = EventFor(pressCanvas_.Get(), pointer);
        if (!dragging_ && dragCandidate_) {
            // Measured in screen pixels from the press, whatever the canvas scale. A move of (3,
            // 4) has length 5 and meets a threshold of 5.
            const Vec2 moved = event.screen - pressScreen_;
            if (std::hypot(moved.x, moved.y) >= dragCandidate_->DragThreshold()) {
                dragging_ = dragCandidate_;
                // When a different widget starts the drag, the pressed one is let go with `false`
                // and gets no click on release.
                if (PointerTarget* press = pressed_.Get(); press && press != dragging_.Get()) {
                    pressed_ = nullptr;
                    press->OnPointerUp(event, false);
                }
                if (PointerTarget* drag = dragging_.Get())
                    drag->OnBeginDrag(event);
            }
        }
        // The first drag call can come in the same frame as the begin call. Its delta covers that
        // frame only; the full distance follows from `pressPoint`.
        if (PointerTarget* drag = dragging_.Get(); drag && event.delta != Vec2(0, 0))
            drag->OnDrag(event);
        lastPoint_ = event.point;

        if (pointer.Released()) {
            // The order on release is end of drag, pointer up, then click. A click needs the
            // pointer still over the widget and no drag by that same widget.
            if (PointerTarget* drag = dragging_.Get())
                drag->OnEndDrag(event);
            if (PointerTarget* press = pressed_.Get()) {
                const bool over = InChain(under, press);
                const bool dragged = dragging_.Get() == press;
                // Cleared first, so `Pressed()` is already empty inside the handlers.
                pressed_ = nullptr;
                press->OnPointerUp(event, over);
                if (over && !dragged)
                    press->OnClick(event);
            }
            pressed_ = nullptr;
            dragCandidate_ = nullptr;
            dragging_ = nullptr;
        }
    }
}

namespace {

/// A label's text without its markup: tags are `<name...>` or `</name>`.
std::string WithoutTags(const std::string& rich) {
    std::string plain;
    for (std::size_t i = 0; i < rich.size(); ++i) {
        if (rich[i] == '<') {
            // Only the shape is tested, not whether the name is known. "<b>Hi</b>" gives "Hi",
            // while "a < b" and "<3>" stay whole because no letter or slash follows the bracket.
            // One that is never closed stays too.
            const std::size_t close = rich.find('>', i);
            const char next = i + 1 < rich.size() ? rich[i + 1] : '\0';
            const bool tag = close != std::string::npos &&
                             (next == '/' || (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z'));
            if (tag) {
                i = close;
                continue;
            }
        }
        plain.push_back(rich[i]);
    }
    return plain;
}

}  // namespace

std::vector<Ui::Visible> Ui::VisibleGraphics() const {
    LayOutIfStale();
    std::vector<Visible> shown;
    const Rect screen{{0, 0}, screen_};
    for (const Layer& layer : layers_) {
        const Canvas* canvas = layer.root.Get();
        if (!canvas || !canvas->IsActiveAndEnabled() || canvas->Space() != CanvasSpace::Screen)
            continue;
        const float scale = ScaleOf(*canvas);
        for (const auto& ref : layer.graphics) {
            Graphic* g = ref.Get();
            if (!g || !g->IsActiveAndEnabled() || g->GroupAlpha() * g->colour.w <= 0)
                continue;
            // Clipped in canvas units, then scaled to pixels and cut to the screen. A span from
            // 600 to 700 at scale 2 becomes 1200 to 1400, and 1200 to 1280 on a screen 1280 wide.
            const Rect rect = g->CanvasRect().Intersect(g->Clip()).Scaled(scale).Intersect(screen);
            if (rect.Empty())
                continue;
            Visible visible{g, rect, {}};
            // A label that shows an icon is reported with empty text.
            if (const auto* label = dynamic_cast<const Text*>(g); label && label->icon.empty())
                visible.text = label->rich ? WithoutTags(label->Shown()) : label->Shown();
            shown.push_back(std::move(visible));
        }
    }
    return shown;
}

DrawList Ui::BuildDrawList() {
    // Runs even when the layout is fresh, so changes made since the last one are drawn.
    Layout();
    return DrawAsLaidOut();
}

DrawList Ui::DrawAsLaidOut() {
    LayOutIfStale();
    DrawList list;
    // A label laid out later may grow the atlas, which moves the places of glyphs that
    // are already in the list: then the list is gathered again, with the grown atlas.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const std::uint64_t generation = atlas_->Generation();
        list.quads.clear();
        for (const Layer& layer : layers_) {
            const Canvas* canvas = layer.root.Get();
            if (!canvas || !canvas->IsActiveAndEnabled() || canvas->Space() != CanvasSpace::Screen)
                continue;
            DrawLayer(layer, ScaleOf(*canvas), list);
        }
        // An unchanged generation means the glyph places gathered in this pass still hold.
        if (atlas_->Generation() == generation)
            break;
    }
    // Read after drawing, which may itself have changed the atlas.
    list.atlasVersion = atlas_->Version();
    return list;
}

void Ui::DrawLayer(const Layer& layer, float scale, DrawList& list) {
    // Used untested: both callers pass only layers whose root is alive. The theme is the root's,
    // so one set on a nested canvas is not consulted here.
    const Canvas* canvas = layer.root.Get();
    const Theme& theme = canvas->theme ? *canvas->theme : *defaultTheme_;
    for (const auto& ref : layer.graphics) {
        Graphic* g = ref.Get();
        if (!g || !g->IsActiveAndEnabled() || g->GroupAlpha() <= 0)
            continue;
        DrawContext context{*this, list, theme, scale, g->Clip().Scaled(scale), g->GroupAlpha()};
        g->Draw(context);
    }
}

std::vector<const Canvas*> Ui::WorldCanvases() const {
    LayOutIfStale();
    std::vector<const Canvas*> canvases;
    for (const Layer& layer : layers_) {
        // A root with nested sorted canvases owns several layers, so it is listed once, at its
        // lowest.
        const Canvas* canvas = layer.root.Get();
        if (canvas && canvas->IsActiveAndEnabled() && canvas->Space() != CanvasSpace::Screen &&
            std::find(canvases.begin(), canvases.end(), canvas) == canvases.end())
            canvases.push_back(canvas);
    }
    return canvases;
}

DrawList Ui::BuildCanvasDrawList(const Canvas& canvas, float scale) {
    LayOutIfStale();
    DrawList list;
    for (const Layer& layer : layers_)
        if (layer.root.Get() == &canvas)
            DrawLayer(layer, scale, list);
    // Canvas units are centred on the canvas; the picture of it starts at its corner.
    const Rect area = canvas.AreaFor(screen_);
    // An area 400 by 300 units has its minimum at (-200, -150); at scale 2 everything moves by
    // (400, 300) and the corner lands on zero. Rounding keeps the shift to whole pixels, so
    // positions keep their alignment to the pixel grid.
    list.Translate({-std::round(area.min.x * scale), -std::round(area.min.y * scale)});
    list.atlasVersion = atlas_->Version();
    return list;
}

}  // namespace stage::ui
