#pragma once
/// The game room (table, water, background) around the arena in play: its anchor takes
/// the arena's room scale and centre and shows the arena's border. One per stage; a
/// later one destroys its object.

#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class ArenaHelper;

/// The frame drawn around an arena in the room; hidden until its arena is in play.
class GameRoomArenaBorder : public ::stage::Component {
public:
    static void Describe(::stage::Schema<GameRoomArenaBorder>&) {}
    void Show();
    void Hide();
};

class GameRoomAnchor : public ::stage::Component {
public:
    static void Describe(::stage::Schema<GameRoomAnchor>&) {}
    static GameRoomAnchor* Instance(::stage::Stage& stage);

    void Awake() override;
    void SetPosition(ArenaHelper& arena);
};

}  // namespace varnholt::kestrane::core::stage_helpers
