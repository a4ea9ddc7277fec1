/*
 * Plays script steps against a running stage, feeding input events as a player's hand would and
 * checking what the stage then holds or shows. RunAll gives each step to Run, which picks the Do
 * overload for its type; a step fails by throwing, and RunAll turns that, or a newly logged error,
 * into a message with the script's line. Steps that press find their spot through Locate and
 * Pressable, feed events, then advance frames so that the game can react. Marks, the battle and
 * the pointer's last place outlive a step, so a mark has to be set before the expectation that
 * compares with it.
 */
#include "driver.h"

#include "services/adverts/adverts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "base/process_memory.h"
#include "core/game_config/player_type_id.h"
#include "core/game_controller/game_mode_id.h"
#include "game/battle/configured_battle.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/powerups/kit_powerup_selector_helper.h"
#include "helpers/powerups/xml_powerups_database_helper.h"

#include "stage/input/input.h"
#include "stage/render/camera.h"
#include "stage/render/image.h"
#include "stage/render/renderer.h"
#include "stage/ui/dropdown.h"
#include "stage/ui/graphic.h"
#include "stage/ui/input_field.h"
#include "stage/ui/paged_menu.h"
#include "stage/ui/pointer_target.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/slider.h"
#include "stage/ui/text.h"
#include "stage/ui/toggle.h"
#include "stage/ui/ui.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace drive {

namespace helpers = varnholt::kestrane::core::stage_helpers;

namespace ui = stage::ui;

namespace {

// Being noreturn, it lets callers use a pointer or optional right after the check that failed on
// it. Some callers catch the StepError and read it as "not now", so a test that polls must fail
// through here too.
[[noreturn]] void Fail(const std::string& message) {
    throw StepError(message);
}

// Visits an object before its children, which gives the order that "NAME#N" counts in. An object
// being destroyed is left out with everything below it. The end of a path matches at a slash:
// "Panel/Button" finds "Menu/Panel/Button" but not "Menu/SidePanel/Button". The size test comes
// first so that the index before the match cannot wrap below zero.
void Collect(stage::Object& object, std::string_view name, std::vector<stage::Object*>& found) {
    if (object.IsBeingDestroyed())
        return;
    const std::string path = object.Path();
    if (object.Name() == name || path == name ||
        (path.size() > name.size() && path.ends_with(name) && path[path.size() - name.size() - 1] == '/'))
        found.push_back(&object);
    for (stage::Object* child : object.Children())
        Collect(*child, name, found);
}

/// Objects, active or not, by name, path or the end of a path, in hierarchy order.
std::vector<stage::Object*> ObjectsNamed(stage::Stage& stage, std::string_view name) {
    std::vector<stage::Object*> found;
    std::vector<stage::Scene*> scenes = stage.GetScenes().Loaded();
    // The kept scene goes last, so its objects take the highest numbers when a name is shared with
    // a loaded scene.
    scenes.push_back(&stage.GetScenes().KeptScene());
    for (stage::Scene* scene : scenes)
        for (stage::Object* root : scene->RootObjects())
            Collect(*root, name, found);
    return found;
}

// Gives exactly one object or fails. A shared name without a number is refused with the paths of
// its bearers, so a script never acts on an arbitrary one of them.
stage::Object& TheObject(stage::Stage& stage, const Target& target) {
    // "NAME#N": the Nth of the objects so named, in hierarchy order, counting from 1.
    const std::size_t hash = target.name.rfind('#');
    // The suffix counts as a number when digits alone follow the last '#'. "Row#2" is the second
    // "Row", while "Row#" and "Row#a" are looked up as they stand.
    if (hash != std::string::npos && hash + 1 < target.name.size() &&
        target.name.find_first_not_of("0123456789", hash + 1) == std::string::npos) {
        const auto all = ObjectsNamed(stage, std::string_view(target.name).substr(0, hash));
        const std::size_t n = std::stoul(target.name.substr(hash + 1));
        // Zero has to be refused here, since the index below is n - 1.
        if (n == 0 || n > all.size())
            Fail(fmt::format("{}: there are {} objects so named", target.Describe(), all.size()));
        return *all[n - 1];
    }
    const auto found = ObjectsNamed(stage, target.name);
    if (found.empty())
        Fail("no object " + target.Describe());
    if (found.size() > 1) {
        std::string paths;
        for (const stage::Object* o : found)
            paths += (paths.empty() ? "" : ", ") + o->Path();
        Fail(fmt::format("{} names {} objects: {}", target.Describe(), found.size(), paths));
    }
    return *found.front();
}

/// The widget that a press on `object` reaches first, going up: none when no widget is there.
ui::PointerTarget* FirstTarget(stage::Object* object) {
    // A pointer target that is inactive or switched off is passed over and the search goes on with
    // the parent. One that is on but refuses presses is still returned, so callers can tell
    // "disabled" from "no widget". A null object gives null.
    for (; object; object = object->Parent())
        for (const auto& c : object->Components())
            if (auto* target = dynamic_cast<ui::PointerTarget*>(c.get()); target && c->IsActiveAndEnabled())
                return target;
    return nullptr;
}

const char* StateOf(stage::Object* object) {
    const ui::PointerTarget* target = FirstTarget(object);
    return !target ? "-" : target->AcceptsPress() ? "enabled" : "disabled";
}

// Needed in both directions: a press aimed at a button may land on the label inside it, and one
// aimed at a label may land on the button around it. Two children of one parent are not related.
bool Related(const stage::Object& a, const stage::Object& b) {
    return &a == &b || a.IsChildOf(b) || b.IsChildOf(a);
}

/// Why an object that the user interface does not show is not shown.
std::string WhyHidden(const stage::Object& object) {
    // The causes are tested in turn and the first that fits is given. The last answer is what
    // remains when the others are ruled out; clipping itself is not tested here.
    if (!object.ActiveInHierarchy())
        return "inactive";
    const ui::Graphic* graphic = object.GetComponent<ui::Graphic>();
    if (graphic && !graphic->Enabled())
        return "its graphic is off";
    if (graphic && graphic->GroupAlpha() * graphic->colour.w <= 0)
        return "faded out (alpha 0)";
    return "clipped away or off screen";
}

bool Shows(const std::vector<ui::Ui::Visible>& shown, std::string_view text) {
    return std::any_of(shown.begin(), shown.end(),
                       [&](const ui::Ui::Visible& v) { return v.text.find(text) != std::string::npos; });
}

// The smallest rectangle around both; x from 10 to 40 and from 70 to 90 give 10 to 90, the gap
// included.
ui::Rect Union(const ui::Rect& a, const ui::Rect& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

std::optional<float> Number(const std::string& text) {
    float value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number: "0.5" passes, "5px" stops at the 'p' and gives nothing,
    // and an empty text is an error of from_chars. The locale plays no part.
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

// The seed starts the generator that Monkey draws from, so a run with the same seed draws the same
// numbers as long as the game leads it through the same choices.
Driver::Driver(stage::Stage& stage, std::ostream& out, std::filesystem::path shots, std::uint64_t seed)
    : stage_(stage), out_(out), shots_(std::move(shots)), random_(seed) {}

// Defined here, where the battle's header is included: a unique_ptr cannot destroy a type that is
// merely declared.
Driver::~Driver() = default;

// The steps in this file advance the game through here and not by ticking the stage themselves. A
// frame run past this method would go unobserved while Monkey has its watch set.
void Driver::Frame() {
    stage_.Tick(kFrame);
    if (watch_)
        Observe();
}

void Driver::Frames(float seconds) {
    // Rounds to the nearest frame but runs at least one, so input fed before the call meets a
    // frame even when the time is zero. With frames of 1/60 s, 0.5 gives 30 and 0.001 gives 1.
    const long frames = std::max(1L, std::lround(seconds / kFrame));
    for (long i = 0; i < frames; ++i)
        Frame();
}

// Turns a target into a spot on the screen, or fails with the reason it has none. Places measure y
// up from the bottom edge, while scripts measure it down from the top, so y is flipped on the way
// in and in messages.
Driver::Place Driver::Locate(const Target& target) {
    ui::Ui& userInterface = stage_.Get<ui::Ui>();
    // Brings the rectangles up to date with changes since the last frame before anything is
    // measured.
    userInterface.Layout();
    if (target.kind == Target::Kind::Point) {
        const stage::Vec2 screen = userInterface.ScreenSize();
        if (target.x >= screen.x || target.y >= screen.y)
            Fail(fmt::format("{} is off the {:.0f}x{:.0f} screen", target.Describe(), screen.x, screen.y));
        Place place;
        place.widget = false;
        // On a screen 720 high, a script's y of 100 becomes 620. The rectangle below has no size,
        // as a point has no extent.
        place.at = {target.x, screen.y - target.y};
        place.rect = {place.at, place.at};
        return place;
    }
    const std::vector<ui::Ui::Visible> shown = userInterface.VisibleGraphics();
    Place place;
    if (target.kind == Target::Kind::Text) {
        // A label with exactly this text wins over one that merely contains it, so "Play" is not
        // taken for "Play again". The loops do not stop at a match, so of several equal ones the
        // last in the list is used.
        const ui::Ui::Visible* match = nullptr;
        for (const auto& v : shown)
            if (v.text == target.name)
                match = &v;
        if (!match)
            for (const auto& v : shown)
                if (v.text.find(target.name) != std::string::npos)
                    match = &v;
        // Nothing visible matched, so the search is repeated over hidden labels, just to say why
        // the label cannot be seen. Labels that show an icon are left out, as their text is not
        // what a player would read.
        if (!match) {
            for (ui::Text* label : stage_.FindObjectsOfType<ui::Text>(true))
                if (label->icon.empty() && label->Shown().find(target.name) != std::string::npos)
                    Fail(fmt::format("{} is hidden: {} is {}", target.Describe(), label->Owner().Path(),
                                     WhyHidden(label->Owner())));
            Fail("no label shows " + target.Describe());
        }
        place.object = &match->graphic->Owner();
        place.rect = match->screen;
        place.at = match->screen.Centre();
        return place;
    }

    stage::Object& object = TheObject(stage_, target);
    place.object = &object;
    // A rect transform marks an object of the user interface; anything else is looked for in the
    // world through a camera.
    if (object.GetComponent<ui::RectTransform>()) {
        if (!object.ActiveInHierarchy())
            Fail(target.Describe() + " is hidden: inactive");
        // Its own graphic, else what its children show.
        std::optional<ui::Rect> own;
        // `below` is used when the object draws nothing itself. Its centre is that of the union,
        // which can fall in a gap between the children, so Pressable still has to test the spot.
        std::optional<ui::Rect> below;
        for (const auto& v : shown) {
            const stage::Object& owner = v.graphic->Owner();
            if (&owner == &object)
                own = own ? Union(*own, v.screen) : v.screen;
            else if (owner.IsChildOf(object))
                below = below ? Union(*below, v.screen) : v.screen;
        }
        if (!own && !below)
            Fail(target.Describe() + " is hidden: " + WhyHidden(object));
        place.rect = own ? *own : *below;
        place.at = place.rect.Centre();
        return place;
    }

    // A world object, where the main camera shows it.
    place.widget = false;
    if (!object.ActiveInHierarchy())
        Fail(target.Describe() + " is hidden: inactive");
    // The tagged camera is preferred. When there is none, or it is switched off, whichever camera
    // the stage finds is used.
    stage::Camera* camera = nullptr;
    if (stage::Object* tagged = stage_.FindWithTag("MainCamera"))
        camera = tagged->GetComponent<stage::Camera>();
    if (!camera || !camera->IsActiveAndEnabled())
        camera = stage_.FindObjectOfType<stage::Camera>();
    if (!camera)
        Fail(target.Describe() + " is a world object, and no camera shows the world");
    const stage::Vec3 screen = camera->WorldToScreenPoint(object.GetTransform().Position());
    const auto size = camera->PixelSize();
    // Tested before x and y, because the projection of a point behind the camera has no useful
    // place on the screen. Written as a negation so that a NaN depth fails too.
    if (!(screen.z > 0))
        Fail(target.Describe() + " is hidden: behind the camera");
    // The message turns y back to the script's measure: 650 on a screen 720 high with the point
    // outside on the right is reported as 70.
    if (screen.x < 0 || screen.y < 0 || screen.x >= static_cast<float>(size[0]) ||
        screen.y >= static_cast<float>(size[1]))
        Fail(fmt::format("{} is hidden: off screen, at {:.0f} {:.0f}", target.Describe(), screen.x,
                         static_cast<float>(size[1]) - screen.y));
    place.at = {screen.x, screen.y};
    place.rect = {place.at, place.at};
    return place;
}

// Finds the target and proves that a press at its spot would reach it, without feeding any input.
// That makes it fit to be polled, as the wait for an enabled widget does.
Driver::Place Driver::Pressable(const Target& target) {
    Place place = Locate(target);
    const auto hit = stage_.Get<ui::Ui>().HitScreen(place.at);
    if (!place.widget) {
        if (hit && target.kind == Target::Kind::Point) {
            // A point of the screen presses whatever is there, as a finger would.
            place.object = &hit->graphic->Owner();
            return place;
        }
        // A world object has to be free of the interface at its spot, or the press would go to the
        // graphic in front of it.
        if (hit)
            Fail(target.Describe() + " is covered by " + hit->graphic->Owner().Path());
        return place;
    }
    if (!hit)
        Fail(target.Describe() + " takes no presses: nothing at its centre takes the pointer");
    stage::Object& under = hit->graphic->Owner();
    // Being hit is not enough: the graphic on top has to belong to the target, as its parent, its
    // child or itself. Otherwise a dialog lying over a button would take the click and the step
    // would still pass.
    if (!Related(under, *place.object))
        Fail(target.Describe() + " is covered by " + under.Path() + " at its centre");
    // Searched from the graphic that was hit, since that is where the event goes; from a button's
    // label the search goes up to the button.
    const ui::PointerTarget* widget = FirstTarget(&under);
    if (!widget)
        Fail(target.Describe() + " is not a widget: nothing there takes a press");
    if (!widget->AcceptsPress())
        Fail(target.Describe() + " is disabled");
    return place;
}

// Feeds the events without running a frame. The caller has to run at least one before Release, so
// that the game sees the press and the release apart. The place is kept because Release is not
// given one.
void Driver::Press(const Place& place, Device device, int button) {
    stage::Input& input = stage_.Get<stage::Input>();
    pointerX_ = place.at.x;
    pointerY_ = place.at.y;
    if (device == Device::Mouse) {
        input.Feed(stage::MouseMoveEvent{{pointerX_, pointerY_}});
        input.Feed(stage::MouseButtonEvent{button, true, {pointerX_, pointerY_}});
    } else {
        // Each touch gets a new id, which MoveTo and Release then use through `finger_`. So one
        // touch begun here has to end before the next begins.
        ++finger_;
        input.Feed(stage::TouchEvent{finger_, stage::TouchPhase::Began, {pointerX_, pointerY_}});
    }
}

void Driver::MoveTo(float x, float y, Device device) {
    // Kept so that a release ends where the last move went, not where the press began.
    pointerX_ = x;
    pointerY_ = y;
    stage::Input& input = stage_.Get<stage::Input>();
    if (device == Device::Mouse)
        input.Feed(stage::MouseMoveEvent{{x, y}});
    else
        input.Feed(stage::TouchEvent{finger_, stage::TouchPhase::Moved, {x, y}});
}

// The button has to be the one that was pressed, or the game would be left with a button held
// down.
void Driver::Release(Device device, int button) {
    stage::Input& input = stage_.Get<stage::Input>();
    if (device == Device::Mouse)
        input.Feed(stage::MouseButtonEvent{button, false, {pointerX_, pointerY_}});
    else
        input.Feed(stage::TouchEvent{finger_, stage::TouchPhase::Ended, {pointerX_, pointerY_}});
}

// The button is down for one frame. The two frames after the release let what it set off run
// before the next step looks at the screen.
void Driver::Do(const Click& step) {
    const Place place = Pressable(step.target);
    Press(place, step.device);
    Frame();
    Release(step.device);
    Frame();
    Frame();
}

void Driver::Do(const Hold& step) {
    const Place place = Pressable(step.target);
    Press(place, step.device);
    Frames(step.seconds);
    Release(step.device);
    Frame();
    Frame();
}

void Driver::Do(const Drag& step) {
    const Place from = Pressable(step.from);
    // Scripts count down as positive and the screen counts up, hence the minus sign.
    stage::Vec2 to = from.at + stage::Vec2(step.right, -step.down);
    // The end is located before the press, so a missing one fails with nothing held down. It need
    // not be pressable, just visible.
    if (step.to)
        to = Locate(*step.to).at;
    Press(from, step.device, step.button);
    Frame();
    // One move a frame gives the game a path to follow instead of a jump. A drag of 200 pixels
    // goes in steps of 10, and the last step lands on the end.
    constexpr int kMoves = 20;
    for (int i = 1; i <= kMoves; ++i) {
        const stage::Vec2 at = from.at + (to - from.at) * (static_cast<float>(i) / kMoves);
        MoveTo(at.x, at.y, step.device);
        Frame();
    }
    Release(step.device, step.button);
    Frame();
    Frame();
}

void Driver::Do(const Swipe& step) {
    const Place place = Pressable(step.target);
    // A swipe goes from the centre to the edge: on a panel 400 pixels wide it travels 200, in six
    // moves of about 33 pixels.
    const float across = place.rect.Width() * 0.5f;
    const float up = place.rect.Height() * 0.5f;
    stage::Vec2 by{0, 0};
    switch (step.direction) {
        case Direction::Left:
            by.x = -across;
            break;
        case Direction::Right:
            by.x = across;
            break;
        case Direction::Up:
            by.y = up;
            break;
        case Direction::Down:
            by.y = -up;
            break;
    }
    Press(place, step.device);
    Frame();
    constexpr int kMoves = 6;
    for (int i = 1; i <= kMoves; ++i) {
        const stage::Vec2 at = place.at + by * (static_cast<float>(i) / kMoves);
        MoveTo(at.x, at.y, step.device);
        Frame();
    }
    Release(step.device);
    // Gives whatever the swipe set moving half a second to come to rest.
    Frames(0.5f);
}

void Driver::Do(const Scroll& step) {
    const Place place = Pressable(step.target);
    stage::Input& input = stage_.Get<stage::Input>();
    pointerX_ = place.at.x;
    pointerY_ = place.at.y;
    input.Feed(stage::MouseMoveEvent{{pointerX_, pointerY_}});
    // A notch a frame, as a hand turns a wheel, then time for the view to settle.
    const int notches = static_cast<int>(std::lround(std::abs(step.notches)));
    // Whole notches are sent singly: 3 gives three events of 1, and -2.4 gives two of -1. An
    // amount that rounds to zero, such as 0.3, is sent once as it is, so a small scroll is not
    // lost.
    for (int i = 0; i < std::max(1, notches); ++i) {
        input.Feed(stage::MouseWheelEvent{notches == 0 ? step.notches : std::copysign(1.0f, step.notches)});
        Frame();
    }
    Frames(0.5f);
}

// Moves two fingers in straight lines from `a` and `b` to `a2` and `b2`. It holds both ids itself,
// because `finger_` names just the last one. With zero frames the loop is skipped and the fingers
// lift at their ends.
void Driver::TwoFingers(stage::Vec2 a, stage::Vec2 b, stage::Vec2 a2, stage::Vec2 b2, int frames) {
    stage::Input& input = stage_.Get<stage::Input>();
    const std::int64_t first = ++finger_;
    const std::int64_t second = ++finger_;
    input.Feed(stage::TouchEvent{first, stage::TouchPhase::Began, {a.x, a.y}});
    input.Feed(stage::TouchEvent{second, stage::TouchPhase::Began, {b.x, b.y}});
    Frame();
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        const stage::Vec2 p = a + (a2 - a) * t, q = b + (b2 - b) * t;
        // Both moves are fed before the frame runs; with a frame between them the game would see a
        // gap or an angle that the gesture does not have.
        input.Feed(stage::TouchEvent{first, stage::TouchPhase::Moved, {p.x, p.y}});
        input.Feed(stage::TouchEvent{second, stage::TouchPhase::Moved, {q.x, q.y}});
        Frame();
    }
    input.Feed(stage::TouchEvent{first, stage::TouchPhase::Ended, {a2.x, a2.y}});
    input.Feed(stage::TouchEvent{second, stage::TouchPhase::Ended, {b2.x, b2.y}});
    Frames(0.5f);
}

void Driver::Do(const Pinch& step) {
    // The fingers stand one above the other, 60 pixels from the middle, and spread to
    // 180 (or close from there).
    const stage::Vec2 at = Pressable(step.target).at;
    // The gap between the fingers goes from 120 to 360 pixels, or back, which is 6 pixels a frame
    // for each finger over 20 frames. Pressable has tested just the middle, not the places of the
    // fingers.
    const float from = step.out ? 60.0f : 180.0f, to = step.out ? 180.0f : 60.0f;
    TwoFingers(at + stage::Vec2(0, from), at - stage::Vec2(0, from), at + stage::Vec2(0, to),
               at - stage::Vec2(0, to), 20);
}

void Driver::Do(const Twist& step) {
    // A quarter turn about the middle, counter-clockwise for left.
    const stage::Vec2 at = Pressable(step.target).at;
    // With y pointing up, a growing angle turns counter-clockwise on the screen.
    const float sign = step.direction == Direction::Left ? 1.0f : -1.0f;
    constexpr float kRadius = 100;
    stage::Input& input = stage_.Get<stage::Input>();
    const std::int64_t first = ++finger_;
    const std::int64_t second = ++finger_;
    const auto around = [&](float angle) { return stage::Vec2(std::cos(angle), std::sin(angle)) * kRadius; };
    input.Feed(stage::TouchEvent{first, stage::TouchPhase::Began, {at.x + kRadius, at.y}});
    input.Feed(stage::TouchEvent{second, stage::TouchPhase::Began, {at.x - kRadius, at.y}});
    Frame();
    constexpr int kMoves = 24;
    // Declared outside the loop because the closing events need the last positions.
    stage::Vec2 p = at, q = at;
    for (int i = 1; i <= kMoves; ++i) {
        // A quarter turn in 24 moves is 3.75 degrees a frame. The second finger mirrors the first
        // through the middle, so the pair turns without sliding or changing its gap.
        const float angle = sign * 1.5707963f * static_cast<float>(i) / kMoves;
        p = at + around(angle);
        q = at - around(angle);
        input.Feed(stage::TouchEvent{first, stage::TouchPhase::Moved, {p.x, p.y}});
        input.Feed(stage::TouchEvent{second, stage::TouchPhase::Moved, {q.x, q.y}});
        Frame();
    }
    input.Feed(stage::TouchEvent{first, stage::TouchPhase::Ended, {p.x, p.y}});
    input.Feed(stage::TouchEvent{second, stage::TouchPhase::Ended, {q.x, q.y}});
    Frames(0.5f);
}

// Position first, then the forward direction; the camera expectation relies on that order to weigh
// the two halves differently. A roll about the forward axis does not show in these numbers.
std::array<float, 6> Driver::CameraPose() {
    stage::Object* tagged = stage_.FindWithTag("MainCamera");
    if (!tagged)
        Fail("no main camera (an object tagged MainCamera)");
    const stage::Transform& pose = tagged->GetTransform();
    const stage::Vec3 at = pose.Position(), forward = pose.Forward();
    return {at.x, at.y, at.z, forward.x, forward.y, forward.z};
}

void Driver::Do(const MarkCamera&) {
    cameraMark_ = CameraPose();
}

stage::Vec3 Driver::WorldPosition(const Target& target) {
    stage::Object& object = TheObject(stage_, target);
    if (object.GetComponent<ui::RectTransform>())
        Fail(target.Describe() + " is a widget, not a world object");
    return object.GetTransform().Position();
}

void Driver::Do(const MarkObject& step) {
    // The key is the name as the script writes it, so the expectation has to spell it the same
    // way: a mark on "Tank#1" is not found under "Tank". Marking again replaces the position.
    marks_[step.target.name] = WorldPosition(step.target);
}

// Joins the visible texts of the target and everything below it, such as "Gold", "250", each in
// quotes. A marked label is compared as this whole string, so the order of the texts counts as
// well.
std::string Driver::ShownLabels(const Target& target) {
    const Place place = Locate(target);
    std::string seen;
    for (const auto& v : stage_.Get<ui::Ui>().VisibleGraphics()) {
        const stage::Object& owner = v.graphic->Owner();
        if ((&owner != place.object && !owner.IsChildOf(*place.object)) || v.text.empty())
            continue;
        seen += (seen.empty() ? "\"" : ", \"") + v.text + "\"";
    }
    return seen;
}

void Driver::Do(const MarkLabel& step) {
    const std::string shown = ShownLabels(step.target);
    // An empty mark is refused, since a later comparison would pass with nothing on the screen.
    if (shown.empty())
        Fail(step.target.Describe() + " shows no label to mark");
    (*labelMarks_)[step.target.name] = shown;
}

namespace {

void CountObjects(const stage::Object& object, std::size_t& count) {
    ++count;
    for (const stage::Object* child : object.Children())
        CountObjects(*child, count);
}

}  // namespace

// Counts objects over the loaded scenes and the kept one, so something left behind in the kept
// scene shows too. The roots are tallied by name to let a failed expectation say which ones came
// or went.
Driver::WorldMark Driver::TakeWorldMark() {
    WorldMark mark;
    std::vector<stage::Scene*> scenes = stage_.GetScenes().Loaded();
    scenes.push_back(&stage_.GetScenes().KeptScene());
    for (const stage::Scene* scene : scenes)
        for (const stage::Object* root : scene->RootObjects()) {
            CountObjects(*root, mark.objects);
            ++mark.roots[root->Name()];
        }
    mark.residentMb = base::ResidentMb();
    return mark;
}

// False when any link to the game is missing, so it can be asked before a game exists or after it
// is gone.
bool Driver::GameRunning() const {
    const helpers::GameManagerHelper* manager = helpers::GameManagerHelper::Instance(stage_);
    const helpers::GameControllerHelper* game = manager ? manager->GetGameControllerHelper() : nullptr;
    return game && game->IsRunning();
}

void Driver::Do(const MarkWorld&) {
    worldMark_ = TakeWorldMark();
}

// Makes random gestures until the time is spent. The places to avoid are located once at the
// start, so one that is hidden then fails the step, and one that moves later is not followed.
void Driver::Do(const Monkey& step) {
    ui::Ui& userInterface = stage_.Get<ui::Ui>();
    std::vector<ui::Rect> avoided;
    for (const Target& target : step.avoid)
        avoided.push_back(Locate(target).rect);
    const auto inside = [](const ui::Rect& r, stage::Vec2 p) {
        // The margin of 8 pixels gives even a place without size a square of 16 pixels to keep
        // clear of.
        return p.x >= r.min.x - 8 && p.x <= r.max.x + 8 && p.y >= r.min.y - 8 && p.y <= r.max.y + 8;
    };
    const auto pick = [&]() {
        const stage::Vec2 screen = userInterface.ScreenSize();
        // Draws points until one is free and gives up after 100. This guards where a gesture
        // starts and where it is headed, not the path between.
        for (int attempt = 0; attempt < 100; ++attempt) {
            const stage::Vec2 p(std::uniform_real_distribution<float>(2, screen.x - 2)(random_),
                                std::uniform_real_distribution<float>(2, screen.y - 2)(random_));
            if (std::none_of(avoided.begin(), avoided.end(), [&](const ui::Rect& r) { return inside(r, p); }))
                return p;
        }
        Fail("the places to avoid cover the whole screen");
    };
    const auto chance = [&](float share) {
        return std::uniform_real_distribution<float>(0, 1)(random_) < share;
    };
    const long frames = std::lround(step.seconds / kFrame);
    const long end = frames;
    int taps = 0, holds = 0, drags = 0, wheels = 0, fingers = 0;
    // The watch is set just when a game is running already; without one the report leaves out the
    // turns and 'both turns' fails.
    if (GameRunning())
        watch_.emplace();
    // The watch ends with the step, also when the step fails.
    struct Unwatch {
        // A reference to the driver's own watch, so that leaving the scope by a return or an
        // exception clears it. The report below still reads the watch, as it stands in the same
        // scope.
        std::optional<Watch>& watch;
        ~Unwatch() { watch.reset(); }
    };
    Unwatch unwatch{watch_};
    for (long spent = 0; spent < end;) {
        // The stage's frame count measures each round, because gestures differ in length. The last
        // gesture is not cut short, so the step may run past its time. The pause at the end runs
        // at least one frame, so the loop comes to an end.
        const long before = static_cast<long>(stage_.GetClock().FrameCount());
        Place place;
        place.widget = false;
        place.at = pick();
        const Device device = chance(0.5f) ? Device::Mouse : Device::Touch;
        // One draw shares out the gestures: 35% taps, 25% holds, 25% drags, 8% wheel turns and the
        // remaining 7% two fingers.
        const float roll = std::uniform_real_distribution<float>(0, 1)(random_);
        if (roll < 0.35f) {  // a tap
            ++taps;
            Press(place, device);
            Frame();
            Release(device);
        } else if (roll < 0.6f) {  // a hold, long enough to take a unit or not
            ++holds;
            Press(place, device);
            Frames(std::uniform_real_distribution<float>(0.1f, 1.4f)(random_));
            Release(device);
        } else if (roll < 0.85f) {  // a drag, from anywhere to anywhere, with either mouse button
            ++drags;
            // A touch has no second button. The second draw is skipped for it, so the device also
            // decides which random numbers the rest of the run gets.
            const int button = device == Device::Mouse && chance(0.3f) ? 1 : 0;
            const stage::Vec2 to = pick();
            Press(place, device, button);
            Frame();
            const int moves = std::uniform_int_distribution<int>(3, 30)(random_);
            for (int i = 1; i <= moves; ++i) {
                const stage::Vec2 at = place.at + (to - place.at) * (static_cast<float>(i) / moves);
                MoveTo(at.x, at.y, device);
                Frame();
            }
            Release(device, button);
        } else if (roll < 0.93f) {  // the wheel
            ++wheels;
            stage_.Get<stage::Input>().Feed(stage::MouseMoveEvent{{place.at.x, place.at.y}});
            stage_.Get<stage::Input>().Feed(
                stage::MouseWheelEvent{std::uniform_real_distribution<float>(-3, 3)(random_)});
            Frame();
        } else {  // two fingers
            ++fingers;
            const stage::Vec2 spread(std::uniform_real_distribution<float>(-150, 150)(random_),
                                     std::uniform_real_distribution<float>(-150, 150)(random_));
            const stage::Vec2 to = pick();
            // The middle travels from the picked spot to `to` while the offset of each finger goes
            // from the whole spread to minus half of it. The fingers therefore meet two thirds of
            // the way, change sides and end at half their first gap.
            TwoFingers(place.at + spread, place.at - spread, to - spread * 0.5f, to + spread * 0.5f,
                       std::uniform_int_distribution<int>(4, 20)(random_));
        }
        Frames(std::uniform_real_distribution<float>(0.05f, 0.8f)(random_));
        spent += static_cast<long>(stage_.GetClock().FrameCount()) - before;
    }
    out_ << fmt::format(
        "monkey: {} taps, {} holds, {} drags, {} wheel turns, {} two-finger gestures in {:.0f} s", taps,
        holds, drags, wheels, fingers, step.seconds);
    if (watch_)
        out_ << fmt::format(" ({:.0f} s in a person's turns, {:.0f} s in the AI's, across {} turns)",
                            static_cast<float>(watch_->personFrames) * kFrame,
                            static_cast<float>(watch_->aiFrames) * kFrame, watch_->turnsSeen);
    out_ << "\n";
    out_.flush();
    // Checked after the report is written and flushed, so the tallies can be read when this fails.
    if (step.bothTurns && (!watch_ || watch_->personFrames == 0 || watch_->aiFrames == 0))
        Fail(!watch_                     ? std::string("'both turns' needs a running battle")
             : watch_->personFrames == 0 ? std::string("the monkey never played in a person's turn")
                                         : std::string("the monkey never played in the AI's turn"));
}

void Driver::Do(const Battle& step) {
    using varnholt::kestrane::core::GameModeId;
    using varnholt::kestrane::core::PlayerTypeId;
    game::BattleSettings settings;
    settings.arenaScene = step.arena;
    // A mode that matches none of the names falls back to CaptureTheBase.
    settings.gameMode = step.mode == "LastManStanding"  ? GameModeId::LastManStanding
                        : step.mode == "MaintainMorale" ? GameModeId::MaintainMorale
                        : step.mode == "Campaign"       ? GameModeId::Campaign
                                                        : GameModeId::CaptureTheBase;
    if (settings.gameMode == GameModeId::Campaign)
        settings.gameType = varnholt::kestrane::core::GameTypeId::Campaign;
    if (step.seed)
        settings.seed = *step.seed;
    settings.startUnitCount = step.startUnitCount;
    settings.playerTypes = {PlayerTypeId::None, PlayerTypeId::None, PlayerTypeId::None, PlayerTypeId::None};
    // Teams beyond the fourth are ignored and places not named stay None: "Human" and "AI" give
    // Human, AI, None, None.
    for (std::size_t i = 0; i < step.teams.size() && i < settings.playerTypes.size(); ++i)
        settings.playerTypes[i] = step.teams[i] == "Human" ? PlayerTypeId::Human
                                  : step.teams[i] == "AI"  ? PlayerTypeId::AI
                                                           : PlayerTypeId::None;
    // The new battle is constructed before the assignment lets go of an earlier one.
    battle_ = std::make_unique<game::ConfiguredBattle>(stage_);
    try {
        if (step.adverts) {
            // As the main menu leaves them: made once and kept, the privacy question
            // answered on an earlier run.
            stage_.Get<services::Adverts>().Initialise(false);
            stage_.Instantiate("adverts/servers");
        }
        if (!step.kit.empty()) {
            // The kit is packed in the start-up scene's kept objects, as the set-up screens do.
            stage_.GetScenes().LoadNow(settings.startupScene, stage::LoadMode::Additive);
            // Looked up after the start-up scene is loaded, since that scene is what brings them
            // in.
            auto* selector = helpers::KitPowerupSelectorHelper::Instance(stage_);
            auto* database = helpers::XMLPowerupsDatabaseHelper::Instance(stage_);
            if (!selector || !database)
                Fail("the start-up scene has no powerup kit or database");
            for (const std::string& id : step.kit) {
                // The inner catch names the powerup that is at fault. Its failure then passes
                // through the outer catch, so the script reads "the battle did not start: no
                // powerup 'x' for the kit".
                try {
                    selector->AddPowerup(database->FindPowerupById(id));
                } catch (const std::exception&) {
                    Fail("no powerup '" + id + "' for the kit");
                }
            }
        }
        battle_->Start(settings);
    } catch (const std::exception& e) {
        Fail(std::string("the battle did not start: ") + e.what());
    }
    Frame();
}

void Driver::Do(const Tutorial& step) {
    using varnholt::kestrane::core::GameModeId;
    using varnholt::kestrane::core::GameTypeId;
    game::BattleSettings settings;
    settings.arenaScene = step.arena;
    settings.gameType = GameTypeId::Tutorial;
    settings.gameMode = GameModeId::Tutorial;
    settings.moreGuiScenes = {"tutorial_gui"};
    battle_ = std::make_unique<game::ConfiguredBattle>(stage_);
    // Forgets an earlier game, so that a wait for the game's end does not take the time before
    // this one runs as its end.
    started_ = false;
    try {
        battle_->Start(settings);
    } catch (const std::exception& e) {
        Fail(std::string("the tutorial did not start: ") + e.what());
    }
    Frame();
}

void Driver::Do(const Type& step) {
    // Text goes to whatever has the focus, so a script has to click a field first; without this
    // check the typing could vanish unnoticed.
    if (!stage_.Get<ui::Ui>().Focused())
        Fail("nothing has the keyboard focus to type \"" + step.text + "\" into");
    stage_.Get<stage::Input>().Feed(stage::TextEvent{step.text});
    Frame();
}

void Driver::Do(const PressKey& step) {
    stage::Input& input = stage_.Get<stage::Input>();
    // Down and up are fed in different frames, so the game sees the key held for one.
    input.Feed(stage::KeyEvent{step.key, true});
    Frame();
    input.Feed(stage::KeyEvent{step.key, false});
    Frame();
}

// Apart from a plain wait for time, each kind ends as soon as its condition holds and fails when
// the seconds run out.
void Driver::Do(const Wait& step) {
    if (step.what == Wait::What::Time) {
        Frames(step.seconds);
        return;
    }
    if (step.what == Wait::What::Turn) {
        if (!helpers::GameManagerHelper::Instance(stage_))
            Fail("'wait turn' needs a game: one started with 'battle' or from the menus");
        // A game that ended gets a message of its own, because waiting longer would not bring a
        // turn.
        if (!WaitForTurn(step.seconds))
            Fail(started_ && !GameRunning() ? std::string("the game is over: no turn is to come")
                                            : fmt::format("waited {} s for a person's turn", step.seconds));
        return;
    }
    if (step.what == Wait::What::CameraStill) {
        // Still: within a thousandth (of a unit, or of the forward direction) of where it
        // was half a second before.
        constexpr std::size_t kWindow = 30;
        std::vector<std::array<float, 6>> poses{CameraPose()};
        const long frames = std::lround(step.seconds / kFrame);
        for (long i = 0; i < frames; ++i) {
            Frame();
            poses.push_back(CameraPose());
            if (poses.size() <= kWindow)
                continue;
            // With 31 poses this is the first one, 30 frames before the newest. A wait shorter
            // than those 30 frames can therefore not succeed, even if the camera never moves.
            const auto& then = poses[poses.size() - 1 - kWindow];
            float change = 0;
            for (std::size_t k = 0; k < then.size(); ++k)
                change = std::max(change, std::abs(poses.back()[k] - then[k]));
            if (change < 0.001f)
                return;
        }
        Fail(fmt::format("waited {} s for the camera to stand still", step.seconds));
    }
    if (step.what == Wait::What::GameStart || step.what == Wait::What::GameOver) {
        const bool start = step.what == Wait::What::GameStart;
        const long frames = std::lround(step.seconds / kFrame);
        // A game that is over has been running; one that has not started yet is not over.
        const auto done = [&] { return start ? GameRunning() : started_ && !GameRunning(); };
        // The condition is tested before each frame, so a game that is already running, or already
        // over, costs no time.
        for (long i = 0; i < frames && !done(); ++i) {
            Frame();
            // Noted after every frame, so a game that begins during a wait for its end still
            // counts as started.
            started_ = started_ || GameRunning();
        }
        if (!done())
            Fail(fmt::format("waited {} s for the game to {}", step.seconds, start ? "start" : "end"));
        return;
    }
    ui::Ui& userInterface = stage_.Get<ui::Ui>();
    auto done = [&] {
        switch (step.what) {
            case Wait::What::Enabled:
                // Pressable's failure serves as the answer "not yet"; its message is dropped here
                // and fetched again when the time is up.
                try {
                    Pressable(step.target);
                    return true;
                } catch (const StepError&) {
                    return false;
                }
            case Wait::What::Text:
            case Wait::What::NoText:
                userInterface.Layout();
                // One comparison serves both kinds: a wait for a text ends when it shows, a wait
                // for no text when it does not.
                return Shows(userInterface.VisibleGraphics(), step.subject) ==
                       (step.what == Wait::What::Text);
            default:
                return stage_.GetScenes().IsLoaded(step.subject);
        }
    };
    const long frames = std::lround(step.seconds / kFrame);
    // Looks once more than it runs frames, so the state after the last frame is judged too. A wait
    // of zero seconds looks once and advances nothing.
    for (long i = 0; i <= frames; ++i) {
        if (done())
            return;
        if (i < frames)
            Frame();
    }
    if (step.what == Wait::What::Enabled) {
        try {
            // No frame has run since the last look, so this fails for the same reason, and that
            // reason goes into the message.
            Pressable(step.target);
        } catch (const StepError& e) {
            Fail(fmt::format("waited {} s: {}", step.seconds, e.what()));
        }
    }
    const char* what = step.what == Wait::What::Text     ? "for a label to show"
                       : step.what == Wait::What::NoText ? "for no label to show"
                                                         : "for the scene";
    Fail(fmt::format("waited {} s {} \"{}\"", step.seconds, what, step.subject));
}

// Judges the stage as it stands, without running a frame; a change that needs time has to be
// waited for first. The cases return by themselves except Value, which goes on below the switch.
void Driver::Do(const Expect& step) {
    ui::Ui& userInterface = stage_.Get<ui::Ui>();
    switch (step.what) {
        case Expect::What::CameraMoved:
        case Expect::What::CameraStill: {
            if (!cameraMark_)
                Fail("'expect camera' needs a 'mark camera' before it");
            const std::array<float, 6> now = CameraPose();
            float change = 0;
            // Takes the largest change on one axis. Half a degree of turn shifts the forward
            // direction by about 0.0087, and dividing by 0.87 makes that 0.01, so one limit serves
            // both position and direction.
            for (std::size_t i = 0; i < now.size(); ++i)
                change = std::max(change, std::abs(now[i] - (*cameraMark_)[i]) / (i < 3 ? 1.0f : 0.87f));
            // Moved: at least a hundredth of a world unit, or about half a degree of turn.
            const bool moved = change >= 0.01f;
            if (moved != (step.what == Expect::What::CameraMoved))
                Fail(moved ? "the camera has moved since the mark"
                           : "the camera has not moved since the mark");
            return;
        }
        case Expect::What::Moved:
        case Expect::What::Still: {
            const auto mark = marks_.find(step.target.name);
            if (mark == marks_.end())
                Fail("'expect " + std::string(step.what == Expect::What::Moved ? "moved" : "still") +
                     "' needs a 'mark " + step.target.Describe() + "' before it");
            const stage::Vec3 now = WorldPosition(step.target), then = mark->second;
            // The largest move along one axis, not the distance: 0.006 on all three axes counts as
            // still.
            const float by =
                std::max({std::abs(now.x - then.x), std::abs(now.y - then.y), std::abs(now.z - then.z)});
            const bool moved = by >= 0.01f;
            if (moved != (step.what == Expect::What::Moved))
                Fail(moved ? fmt::format("{} has moved by {:.2f} since its mark", step.target.Describe(), by)
                           : step.target.Describe() + " has not moved since its mark");
            return;
        }
        case Expect::What::ObjectsAsMarked:
        case Expect::What::MemoryAsMarked: {
            if (!worldMark_)
                Fail("'expect objects' and 'expect memory' need a 'mark world' before them");
            const WorldMark now = TakeWorldMark();
            if (step.what == Expect::What::MemoryAsMarked) {
#if defined(__SANITIZE_ADDRESS__)
                // The sanitizer holds freed memory back on purpose: the optimised build measures.
                out_ << "memory is not measured under the address sanitizer\n";
                return;
#endif
                // Just growth fails. With 400 MB at the mark and 20 allowed, 420 passes, 421
                // fails, and any smaller figure passes.
                if (now.residentMb > worldMark_->residentMb + step.megabytes)
                    Fail(fmt::format("the program holds {:.1f} MB, {:.1f} MB more than at the mark",
                                     now.residentMb, now.residentMb - worldMark_->residentMb));
                return;
            }
            // The totals alone decide. Roots that swapped names while the total stayed the same
            // pass; the lists below are gathered for the message.
            if (now.objects == worldMark_->objects)
                return;
            std::string changed;
            for (const auto& [name, count] : now.roots)
                if (const auto was = worldMark_->roots.find(name);
                    was == worldMark_->roots.end() || was->second != count)
                    changed += fmt::format("{}\"{}\" x{}", changed.empty() ? "" : ", ", name, count);
            // The first loop finds roots that are new or changed in number; those that are gone do
            // not appear in it and are added here as x0.
            for (const auto& [name, count] : worldMark_->roots)
                if (!now.roots.contains(name))
                    changed += fmt::format("{}\"{}\" x0", changed.empty() ? "" : ", ", name);
            Fail(fmt::format("the scenes hold {} objects, {} at the mark{}", now.objects, worldMark_->objects,
                             changed.empty() ? std::string() : "; roots that differ: " + changed));
        }
        case Expect::What::Label: {
            if (step.asMarked) {
                const auto mark = labelMarks_->find(step.target.name);
                if (mark == labelMarks_->end())
                    Fail("'expect label " + step.target.Describe() + " as marked' needs a 'mark label " +
                         step.target.Describe() + "' before it");
                const std::string shown = ShownLabels(step.target);
                if (shown != mark->second)
                    Fail(step.target.Describe() + " shows " + (shown.empty() ? "no label" : shown) +
                         ", at the mark " + mark->second);
                return;
            }
            const Place place = Locate(step.target);
            const std::vector<ui::Ui::Visible> shown = userInterface.VisibleGraphics();
            std::string seen;
            // One label at or below the target that contains the text is enough. The others are
            // collected so that a failure can tell what was there instead.
            for (const auto& v : shown) {
                const stage::Object& owner = v.graphic->Owner();
                if ((&owner != place.object && !owner.IsChildOf(*place.object)) || v.text.empty())
                    continue;
                if (v.text.find(step.subject) != std::string::npos)
                    return;
                seen += (seen.empty() ? "\"" : ", \"") + v.text + "\"";
            }
            Fail(step.target.Describe() + " shows " + (seen.empty() ? "no label" : seen) + ", not \"" +
                 step.subject + "\"");
        }
        case Expect::What::Text:
        case Expect::What::NoText: {
            userInterface.Layout();
            const bool shows = Shows(userInterface.VisibleGraphics(), step.subject);
            if (shows != (step.what == Expect::What::Text))
                Fail(shows ? "a label shows \"" + step.subject + "\""
                           : "no label shows \"" + step.subject + "\"");
            return;
        }
        case Expect::What::Scene:
            if (!stage_.GetScenes().IsLoaded(step.subject))
                Fail("the scene '" + step.subject + "' is not loaded");
            return;
        case Expect::What::Enabled:
        case Expect::What::Disabled: {
            const Place place = Locate(step.target);
            // Searched from the object itself and not from what lies on top, so a covered widget
            // can still pass as enabled. The wait for an enabled widget is stricter, as it goes
            // through Pressable.
            const ui::PointerTarget* widget = FirstTarget(place.object);
            if (!widget)
                Fail(step.target.Describe() + " is not a widget");
            if (widget->AcceptsPress() != (step.what == Expect::What::Enabled))
                Fail(step.target.Describe() + (widget->AcceptsPress() ? " is enabled" : " is disabled"));
            return;
        }
        case Expect::What::Visible:
            // Locate fails by itself, with the reason, when the target cannot be seen.
            Locate(step.target);
            return;
        case Expect::What::Hidden: {
            // A target that is nowhere at all is a mistake in the script, not a hidden one
            // (`expect no text` is for texts that need not exist).
            if (step.target.kind == Target::Kind::Object) {
                // Called for its failure alone. For "Row#2" the whole name finds nothing, so
                // TheObject reads the number and fails if there is no second "Row"; if there is
                // one, the check goes on.
                if (ObjectsNamed(stage_, step.target.name).empty())
                    TheObject(stage_, step.target);
            } else {
                const auto labels = stage_.FindObjectsOfType<ui::Text>(true);
                if (std::none_of(labels.begin(), labels.end(), [&](const ui::Text* label) {
                        return label->icon.empty() &&
                               label->Shown().find(step.target.name) != std::string::npos;
                    }))
                    Fail("no label anywhere has the text " + step.target.Describe());
            }
            const auto shows = [&](const Target& target) {
                try {
                    Locate(target);
                    return true;
                } catch (const StepError&) {
                    return false;
                }
            };
            // A name that several objects share: none of them shows.
            if (step.target.kind == Target::Kind::Object && step.target.name.find('#') == std::string::npos) {
                const auto all = ObjectsNamed(stage_, step.target.name);
                // Asked by the bare name, TheObject would fail because the name is shared, and
                // that failure would pass for "hidden". So "Row" with three bearers is asked as
                // "Row#1", "Row#2" and "Row#3".
                if (all.size() > 1) {
                    for (std::size_t i = 0; i < all.size(); ++i) {
                        Target one = step.target;
                        one.name += "#" + std::to_string(i + 1);
                        if (shows(one))
                            Fail(fmt::format("{} ({}) is visible", one.Describe(), all[i]->Path()));
                    }
                    return;
                }
            }
            if (shows(step.target))
                Fail(step.target.Describe() + " is visible");
            return;
        }
        case Expect::What::Value:
            break;
    }

    const stage::Object& object = TheObject(stage_, step.target);
    const std::string& wanted = step.subject;
    auto differs = [&](const std::string& actual) {
        Fail(fmt::format("{} is {}, not {}", step.target.Describe(), actual, wanted));
    };
    // The first of these widgets found on the object decides how the wanted text is read, so the
    // order matters for an object that has two of them.
    if (const auto* slider = object.GetComponent<ui::Slider>()) {
        const auto number = Number(wanted);
        if (!number)
            Fail("a slider's value is a number, not '" + wanted + "'");
        // Within a hundredth of the slider's range: from 0 to 10, a wanted 5 accepts about 4.9 to
        // 5.1.
        if (std::abs(slider->value - *number) > 0.01f * std::abs(slider->max - slider->min))
            differs(fmt::format("{:g}", slider->value));
    } else if (const auto* toggle = object.GetComponent<ui::Toggle>()) {
        if (wanted != "on" && wanted != "off")
            Fail("a toggle's value is on or off, not '" + wanted + "'");
        if (toggle->isOn != (wanted == "on"))
            differs(toggle->isOn ? "on" : "off");
    } else if (const auto* dropdown = object.GetComponent<ui::Dropdown>()) {
        // Compared as text with the number of the chosen option, so a script writes 2, not the
        // option's label.
        if (std::to_string(dropdown->value) != wanted)
            differs(std::to_string(dropdown->value));
    } else if (const auto* menu = object.GetComponent<ui::PagedMenu>()) {
        if (std::to_string(menu->CurrentPage()) != wanted)
            differs(std::to_string(menu->CurrentPage()));
    } else if (const auto* field = object.GetComponent<ui::InputField>()) {
        if (field->text != wanted)
            differs("\"" + field->text + "\"");
    } else {
        Fail(step.target.Describe() + " has no slider, toggle, drop-down, paged menu or text field");
    }
}

void Driver::Do(const List&) {
    ui::Ui& userInterface = stage_.Get<ui::Ui>();
    userInterface.Layout();
    const float height = userInterface.ScreenSize().y;
    for (const auto& v : userInterface.VisibleGraphics()) {
        stage::Object& owner = v.graphic->Owner();
        const std::string text = v.text.empty() ? "-" : "\"" + v.text + "\"";
        // The columns are text, path, left, top, width, height and state. Top is counted down from
        // the upper edge, so the numbers can be used as points in a script: an upper side at 700
        // on a screen 720 high prints as 20.
        out_ << fmt::format("{:<32} @{:<40} {:5.0f} {:5.0f} {:5.0f} {:5.0f}  {}\n", text, owner.Path(),
                            v.screen.min.x, height - v.screen.max.y, v.screen.Width(), v.screen.Height(),
                            StateOf(&owner));
    }
    out_.flush();
}

void Driver::Do(const Shot& step) {
    stage::Renderer& renderer = stage_.Get<stage::Renderer>();
    if (!renderer.GetSurface())
        Fail("there is no screen to take a picture of");
    // Drawing is on for the one frame that the picture needs, and it is off afterwards whatever it
    // was before. The pixels are read after that frame, or they would show an older one.
    renderer.SetDrawing(true);
    Frame();
    renderer.SetDrawing(false);
    const stage::Image image = renderer.ReadPixels();
    if (image.rgba.empty())
        Fail("nothing was drawn: no camera is enabled");
    const std::filesystem::path file = shots_ / (step.name + ".png");
    try {
        std::filesystem::create_directories(shots_);
        stage::WritePng(image, file);
    } catch (const std::exception& e) {
        Fail(e.what());
    }
}

void Driver::Do(const Start& step) {
    // The program starts the game with this scene; here it only has to be the one loaded.
    if (!stage_.GetScenes().IsLoaded(step.scene))
        Fail("the game did not start with the scene '" + step.scene + "'");
}

void Driver::Run(const Step& step) {
    // The visit needs a Do for each type a step can hold, so a new type without one does not
    // compile.
    std::visit([this](const auto& action) { Do(action); }, step.action);
}

// Present because Run needs an overload for this type too; reaching it is a failure of the step.
void Driver::Do(const Restart&) {
    Fail("a restart is run by the program between two games, not inside one");
}

// Stops at the first step that fails and returns its message; an empty string means that the
// script ran through.
std::string Driver::RunAll(std::span<const Step> steps, const std::string& scriptName) {
    for (const Step& step : steps) {
        // Taken before each step, so errors logged earlier are not blamed on it.
        const std::size_t errors = stage_.Log().ErrorCount();
        const std::string place = fmt::format("{}:{}: ", scriptName, step.line);
        try {
            Run(step);
        } catch (const std::exception& e) {
            return place + e.what();
        }
        if (stage_.Log().ErrorCount() > errors) {
            // The old count is the index of the first new message: with 2 errors before the step,
            // messages[2]. The list can be shorter than the count, so the index is tested first.
            const auto& messages = stage_.Log().Errors();
            return place + "an error was logged: " +
                   (errors < messages.size() ? messages[errors] : std::string("(one of many)"));
        }
    }
    return {};
}

}  // namespace drive
