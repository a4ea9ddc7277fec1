#pragma once
/// The shipped in-game views in a match on the shipped Forest arena, and a player's
/// mouse on them: a widget is found where the player sees it and clicked at its centre.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/battle/configured_battle.h"
#include "helpers/games/shipped_arena.h"
#include "stage/input/input.h"
#include "stage/ui/graphic.h"
#include "stage/ui/ui.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace in_game_views {

inline void Tick(::stage::Stage& stage, int frames = 1) {
    for (int i = 0; i < frames; ++i)
        stage.Tick(1.0f / 60);
}

/// Where the player sees the graphic on the object of that path, pixels y up; none
/// when it does not show.
inline std::optional<::stage::ui::Rect> ObjectOnScreen(::stage::Stage& stage, const std::string& path) {
    auto& ui = stage.Get<::stage::ui::Ui>();
    ui.Layout();
    for (const auto& visible : ui.VisibleGraphics())
        if (visible.graphic->Owner().Path() == path)
            return visible.screen;
    return std::nullopt;
}

/// Presses and releases the mouse at the centre of the object's graphic, a frame
/// each; false when it does not show.
inline bool ClickObject(::stage::Stage& stage, const std::string& path) {
    const std::optional<::stage::ui::Rect> rect = ObjectOnScreen(stage, path);
    if (!rect)
        return false;
    const ::stage::Vec2 c = rect->Centre();
    auto& input = stage.Get<::stage::Input>();
    input.Feed(::stage::MouseMoveEvent{{c.x, c.y}});
    input.Feed(::stage::MouseButtonEvent{0, true, {c.x, c.y}});
    Tick(stage);
    input.Feed(::stage::MouseButtonEvent{0, false, {c.x, c.y}});
    Tick(stage);
    return true;
}

/// The same for a widget below "Game GUI".
inline std::optional<::stage::ui::Rect> OnScreen(::stage::Stage& stage, const std::string& path) {
    return ObjectOnScreen(stage, "Game GUI/" + path);
}
inline bool Click(::stage::Stage& stage, const std::string& path) {
    return ClickObject(stage, "Game GUI/" + path);
}

}  // namespace in_game_views
