#pragma once
/// What the arena runs by itself, besides the teams' turns: guns, ships, aircraft and
/// vehicles placed in the arena's scene data that act on their own timers.
///
/// `SelfControlledAction` is their common base: start and completion events, and the
/// side an action fights for, the owner of the team base nearest to it within 50
/// (-1 when there is none). The base found first is kept, so the action changes sides
/// when that base is captured; while none is found, each question searches again.
///
/// `FlyOverAction` flies one aircraft straight to a point and reports its arrival; the
/// drop aircraft and the bombers fly their legs with it, one `Init` and `StartAction`
/// per leg.

#include <functional>

#include "base/event.h"
#include "base/ref.h"
#include "core/maths/transformation_helper.h"
#include "stage/world/component.h"
#include "stage/world/math.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core {
class IAIUnitHelper;
class IGameControllerHelper;
class ITeamBaseHelper;
class ITeamsHelper;
class ITurnControllerHelper;
class IUnitHelper;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

class SelfControlledAction : public ::stage::Component {
public:
    using SelfControlledActionEventHandler = base::Event<>;

    void Awake() override;

    /// Raises `OnActionStarted`; `done` is the concrete action's to call.
    virtual void StartAction(std::function<void()> done);
    /// The id of the team the action fights for; -1 for none.
    virtual int GetOwner();

    void HandleActionStarted() { OnActionStarted.Raise(); }
    void HandleActionComplete() { OnActionComplete.Raise(); }
    /// The nearest base within 50 of the action; empty when there is none.
    base::Ref<ITeamBaseHelper> GetLinkedTeamBase();
    /// A team of the game drawn at random, every team as likely; -1 when there are none.
    int GetRandomTeam();

    SelfControlledActionEventHandler OnActionStarted;
    SelfControlledActionEventHandler OnActionComplete;

protected:
    /// Finds the turn order and the game state where they are still unknown (a game's
    /// scenes may be loaded after the arena's); false while either is missing.
    bool FindPeers();
    Vector3 Position() const { return ::stage::ToArray(GetTransform().Position()); }

    base::Ref<ITurnControllerHelper> turnControllerHelper_;
    base::Ref<IGameControllerHelper> gameControllerHelper_;
    base::Ref<ITeamsHelper> teamsHelper_;
    base::Ref<ITeamBaseHelper> linkedBase_;
};

class FlyOverAction : public SelfControlledAction {
public:
    static void Describe(::stage::Schema<FlyOverAction>& schema);

    /// The aircraft (through its AI part) and where it flies to; its move part is
    /// given the point when the aircraft is valid.
    void Init(base::Ref<IAIUnitHelper> aiUnit, const Vector3& flyToPoint);
    /// The same for an aircraft the AI does not command.
    void Init(base::Ref<IUnitHelper> aircraft, const Vector3& flyToPoint);
    /// Flies the leg; on arrival the aircraft is let go and then `done` runs. With no
    /// valid aircraft nothing happens and `done` never runs. Raises no start event.
    void StartAction(std::function<void()> done) override;

    Vector3 GetFlyToXYZ() const { return flyToPoint_; }
    ::stage::Vec3 GetFlyToPoint() const { return ::stage::ToVec3(flyToPoint_); }
    base::Ref<IAIUnitHelper> GetAIUnit() const { return aiUnit_; }
    /// The aircraft of the leg; empty once it has arrived.
    base::Ref<IUnitHelper> GetUnit() const { return aircraft_; }
    static bool ValidateUnit(const base::Ref<IUnitHelper>& unit) { return static_cast<bool>(unit); }

private:
    base::Ref<IAIUnitHelper> aiUnit_;
    base::Ref<IUnitHelper> aircraft_;
    Vector3 flyToPoint_{0, 0, 0};
    // Not used: each leg's completion travels with its StartAction.
    std::function<void()> moveCompleteAction_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
