/*
 * Keeps a walker on the stage's navigation mesh and moves the object after it, one step per
 * update. Every update first checks whether the mesh changed, then whether the object was moved by
 * something else, and only then steps, so a step starts from a current mesh and place. Both checks
 * end in a new placement and, if a destination is still wanted, a new plan. The walker holds the
 * place and path; the agent holds the wish to go somewhere, which outlives the walker when meshes
 * are swapped.
 */
#include "stage/navigation/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/log.h"
#include "stage/navigation/nav_mesh_detail.h"
#include "stage/navigation/navigation.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace stage {
namespace {
// Registers the type during static initialisation; the variable exists only so that the call is
// made.
const bool registered = RegisterComponent<NavMeshAgent>("NavMeshAgent");

// Closer than this to its stopping point, an agent has arrived.
constexpr float kArrivalTolerance = 1e-3f;
// An object further than this from where the agent last put it was moved from outside.
constexpr float kMovedFromOutside = 1e-4f;

using nav_detail::IsFinite;
}  // namespace

void NavMeshAgent::Describe(Schema<NavMeshAgent>& schema) {
    schema.Field("speed", &NavMeshAgent::speed_)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed_)
        .Field("acceleration", &NavMeshAgent::acceleration_)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance_)
        .Field("radius", &NavMeshAgent::radius_)
        .Field("height", &NavMeshAgent::height_)
        .Field("areas", &NavMeshAgent::areas_)
        .Field("autoBraking", &NavMeshAgent::autoBraking_)
        .Field("updateRotation", &NavMeshAgent::updateRotation_);
}

// Zero passes. Infinity would pass the comparison alone, hence the separate finite test.
bool NavMeshAgent::CheckSetting(float value, const char* name) const {
    if (std::isfinite(value) && value >= 0)
        return true;
    Log().Errorf("NavMeshAgent on {}: {} {} is not a finite number of at least 0; kept the old value",
                 Owner().Path(), name, value);
    return false;
}

bool NavMeshAgent::CheckPoint(Vec3 point, const char* what) const {
    if (IsFinite(point))
        return true;
    Log().Errorf("NavMeshAgent on {}: the {} ({}, {}, {}) is not a finite point; refused", Owner().Path(),
                 what, point.x, point.y, point.z);
    return false;
}

// The table holds pointers to the members, so a fallback is written straight into the agent. An
// empty area list leaves the mask at all areas.
void NavMeshAgent::Awake() {
    // Scene data may hold anything; fall back to the defaults for what an agent cannot use.
    struct Setting {
        float* value;
        float fallback;
        const char* name;
    };
    for (const Setting& s :
         {Setting{&speed_, kDefaultSpeed, "speed"},
          Setting{&angularSpeed_, kDefaultAngularSpeed, "angularSpeed"},
          Setting{&acceleration_, kDefaultAcceleration, "acceleration"},
          Setting{&stoppingDistance_, 0.0f, "stoppingDistance"}, Setting{&radius_, kDefaultRadius, "radius"},
          Setting{&height_, kDefaultHeight, "height"}}) {
        if (!CheckSetting(*s.value, s.name))
            *s.value = s.fallback;
    }
    maskFromScene_ = !areas_.empty();
}

// Dropping the walker makes `FollowMesh` build a new one even if the mesh version is the same, so
// the agent is placed where its object is now.
void NavMeshAgent::OnEnable() {
    walker_.reset();
    velocity_ = Vec3(0.0f);
    arrived_ = false;
    reportedBadPosition_ = false;
    FollowMesh();
}

// Forgetting the destination here means that enabling the agent again does not resume the old
// trip.
void NavMeshAgent::OnDisable() {
    walker_.reset();
    velocity_ = Vec3(0.0f);
    wantsDestination_ = false;
}

// True means that there is a mesh and a walker, not that the agent stands on the mesh; callers
// test `OnMesh` for that.
bool NavMeshAgent::FollowMesh() {
    Navigation& navigation = GetStage().Get<Navigation>();
    if (!navigation.HasMesh()) {
        // The wanted destination is kept, so an agent under way plans again once a mesh is back.
        walker_.reset();
        velocity_ = Vec3(0.0f);
        return false;
    }
    if (walker_ && meshVersion_ == navigation.Version())
        return true;
    meshVersion_ = navigation.Version();
    walker_.emplace(navigation.Mesh());
    // Area names are turned into bits again for each new mesh, since its area table may give a
    // name another index.
    if (maskFromScene_) {
        const NavAreas& areas = navigation.Areas();
        areaMask_ = areas.AreaMask(areas_);
        for (const std::string& name : areas_)
            if (areas.GetAreaFromName(name) < 0)
                Log().Errorf("NavMeshAgent on {}: the mesh has no area \"{}\"", Owner().Path(), name);
    }
    // If placing fails, the wish to travel stays, and `FollowObject` takes it up when the object
    // is moved onto the mesh.
    if (PlaceAt(GetTransform().Position()))
        Replan();
    return true;
}

void NavMeshAgent::FollowObject() {
    const Vec3 here = GetTransform().Position();
    // Any comparison with NaN is false, so a NaN position falls through to `PlaceAt`, which
    // reports it.
    if (glm::distance(here, lastPosition_) <= kMovedFromOutside && IsFinite(here))
        return;
    // Moved from outside (or broken): plan again from where the object is now.
    velocity_ = Vec3(0.0f);
    if (PlaceAt(here))
        Replan();
}

void NavMeshAgent::Replan() {
    // An agent that had arrived stays where it was put instead of walking back.
    if (arrived_)
        wantsDestination_ = false;
    // Aims at the point first asked for, not at the end of the former path, so a path that was
    // partial can reach further on a new mesh.
    if (wantsDestination_ && walker_->SetDestination(destination_, areaMask_) == NavPathStatus::Invalid)
        wantsDestination_ = false;
}

// The position is recorded even if no mesh is found, so an object standing still off the mesh is
// not searched for again at each update.
bool NavMeshAgent::PlaceAt(Vec3 position) {
    lastPosition_ = position;
    // Once per spell of bad positions; the walker then refuses the point without asking Detour.
    if (!IsFinite(position) && !reportedBadPosition_)
        CheckPoint(position, "position of its object");
    reportedBadPosition_ = !IsFinite(position);
    // The floor of 0.05 keeps the search box from being flat when radius or height is 0. The
    // defaults search 0.5 to each side and 2 up and down.
    const float side = std::max(radius_, 0.05f);
    const float up = std::max(height_, 0.05f);
    return walker_->Place(position, Vec3(side, up, side), areaMask_);
}

bool NavMeshAgent::SetDestination(Vec3 destination) {
    // The enabled test comes first so that a disabled agent does not get a walker from
    // `FollowMesh`.
    if (!IsActiveAndEnabled() || !CheckPoint(destination, "destination") || !FollowMesh())
        return false;
    // Catches a move made since the last update, so the path starts where the object is now.
    FollowObject();
    if (!walker_->OnMesh())
        return false;
    // Must be cleared, or `Step` would hold the agent still despite its new path. On success the
    // velocity is kept, so a moving agent changes course without halting.
    arrived_ = false;
    if (walker_->SetDestination(destination, areaMask_) == NavPathStatus::Invalid) {
        wantsDestination_ = false;
        velocity_ = Vec3(0.0f);
        return false;
    }
    destination_ = destination;
    wantsDestination_ = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    if (walker_)
        walker_->ClearPath();
    wantsDestination_ = false;
    arrived_ = false;
    velocity_ = Vec3(0.0f);
}

bool NavMeshAgent::Warp(Vec3 position) {
    if (!CheckPoint(position, "warp position") || !FollowMesh())
        return false;
    // Tries the place on a second walker, so a failed warp leaves the current place and path
    // untouched.
    NavWalker trial(walker_->Mesh());
    const float side = std::max(radius_, 0.05f);
    if (!trial.Place(position, Vec3(side, std::max(height_, 0.05f), side), areaMask_))
        return false;
    *walker_ = std::move(trial);
    GetTransform().SetPosition(walker_->Position());
    // Recorded after the move, or the next `FollowObject` would take the warp for a move from
    // outside.
    lastPosition_ = GetTransform().Position();
    wantsDestination_ = false;
    arrived_ = false;
    velocity_ = Vec3(0.0f);
    return true;
}

bool NavMeshAgent::HasPath() const {
    return walker_ && walker_->HasPath();
}

NavPathStatus NavMeshAgent::PathStatus() const {
    // A walker can exist without a path, so both are tested before its status counts.
    return walker_ && walker_->HasPath() ? walker_->Status() : NavPathStatus::Invalid;
}

std::vector<Vec3> NavMeshAgent::PathCorners() const {
    return walker_ ? walker_->Corners() : std::vector<Vec3>{};
}

float NavMeshAgent::RemainingDistance() const {
    return walker_ ? walker_->RemainingDistance() : 0.0f;
}

bool NavMeshAgent::IsOnNavMesh() const {
    return walker_ && walker_->OnMesh();
}

// The path and arrival state stay; once let go, the agent speeds up again from zero.
void NavMeshAgent::SetStopped(bool stopped) {
    stopped_ = stopped;
    if (stopped)
        velocity_ = Vec3(0.0f);
}

void NavMeshAgent::SetSpeed(float speed) {
    if (CheckSetting(speed, "speed"))
        speed_ = speed;
}
void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) {
    if (CheckSetting(degreesPerSecond, "angularSpeed"))
        angularSpeed_ = degreesPerSecond;
}
void NavMeshAgent::SetAcceleration(float acceleration) {
    if (CheckSetting(acceleration, "acceleration"))
        acceleration_ = acceleration;
}
void NavMeshAgent::SetStoppingDistance(float distance) {
    if (CheckSetting(distance, "stoppingDistance"))
        stoppingDistance_ = distance;
}
// Radius and height only size the search in `PlaceAt` and `Warp`, so a change does not move an
// agent that is already placed.
void NavMeshAgent::SetRadius(float radius) {
    if (CheckSetting(radius, "radius"))
        radius_ = radius;
}
void NavMeshAgent::SetHeight(float height) {
    if (CheckSetting(height, "height"))
        height_ = height;
}

void NavMeshAgent::SetAreaMask(std::uint32_t mask) {
    areaMask_ = mask;
    // Otherwise `FollowMesh` would overwrite the given mask with the one from the scene's area
    // names.
    maskFromScene_ = false;
    meshVersion_ = 0;  // place again under the new mask on the next update
}

void NavMeshAgent::Update() {
    if (!FollowMesh())
        return;
    FollowObject();
    const float seconds = GetStage().GetClock().DeltaTime();
    // With no time passed there is nothing to move, and the velocity stays as it was.
    if (walker_->OnMesh() && seconds > 0)
        Step(seconds);
}

// Sums the path ahead, picks a speed, bends the velocity towards it and moves the walker, then the
// object.
void NavMeshAgent::Step(float seconds) {
    if (!walker_->HasPath() || stopped_ || arrived_) {
        velocity_ = Vec3(0.0f);
        return;
    }
    const Vec3 here = walker_->Position();
    const std::vector<Vec3> corners = walker_->Corners();
    float remaining = 0;
    Vec3 at = here;
    for (const Vec3& corner : corners) {
        remaining += glm::distance(at, corner);
        at = corner;
    }
    // Past this test `remaining` exceeds the stopping distance, which keeps the square root below
    // valid.
    if (corners.empty() || remaining <= std::max(stoppingDistance_, kArrivalTolerance)) {
        Arrive();
        return;
    }

    const Vec3 toNext = corners.front() - here;
    // The heading is level so that slopes do not slow or tilt the agent; the mesh supplies the
    // height. Only a next corner straight above or below uses the full direction.
    const Vec3 flat(toNext.x, 0, toNext.z);
    const float flatLength = glm::length(flat);
    const Vec3 heading = flatLength > 1e-5f ? flat / flatLength : glm::normalize(toNext);
    float wanted = speed_;
    // With acceleration 8 and 0.5 m left the limit is sqrt(2 * 8 * 0.5), about 2.8 m/s. At speed
    // 3.5 braking therefore begins some 0.77 m before the stopping point.
    if (autoBraking_)  // the speed from which the acceleration stops the agent in time
        wanted = std::min(wanted, std::sqrt(2.0f * acceleration_ * (remaining - stoppingDistance_)));
    Vec3 change = heading * wanted - velocity_;
    // Caps the change of the whole vector, so turning costs acceleration too. At 8 m/s2 and 0.02 s
    // it is 0.16 m/s a step, or 22 steps from rest to 3.5 m/s.
    const float maxChange = acceleration_ * seconds;
    if (const float length = glm::length(change); length > maxChange)
        change *= maxChange / length;
    velocity_ += change;

    const float stride = glm::length(velocity_) * seconds;
    // Only the last leg may end the trip here, as the straight line to the stopping point is the
    // path only when one corner is left.
    if (corners.size() == 1 && stride >= remaining - stoppingDistance_ - kArrivalTolerance) {
        // The last leg ends within this step: stop exactly at the stopping point.
        const Vec3 end = here + glm::normalize(toNext) * (remaining - stoppingDistance_);
        GetTransform().SetPosition(walker_->MoveTo(end));
        // Read back through the getter that `FollowObject` compares with, so the agent's own step
        // does not look like a move from outside.
        lastPosition_ = GetTransform().Position();
        if (updateRotation_)
            TurnTowards(heading, seconds);
        Arrive();
        return;
    }
    // Step onto a turning point rather than past it, so the path is followed round it.
    const float toCorner = glm::length(toNext);
    // With a stride of 0.3 and the corner 0.1 away, the agent lands on the corner and the other
    // 0.2 is not walked in this step.
    const Vec3 next = corners.size() > 1 && stride >= toCorner ? corners.front() : here + velocity_ * seconds;
    GetTransform().SetPosition(walker_->MoveTo(next));
    lastPosition_ = GetTransform().Position();
    if (updateRotation_)
        TurnTowards(heading, seconds);
}

// The path is left in place; `arrived_` is what keeps `Step` from walking on.
void NavMeshAgent::Arrive() {
    velocity_ = Vec3(0.0f);
    arrived_ = true;
}

void NavMeshAgent::TurnTowards(Vec3 direction, float seconds) {
    if (glm::length(direction) < 1e-5f)
        return;
    Transform& transform = GetTransform();
    const Quat current = transform.Rotation();
    const Quat target = LookRotation(direction, kUp);
    // A quaternion and its negative are the same rotation, so the sign is dropped to measure the
    // shorter way. The cap at 1 keeps rounding from making `acos` return NaN.
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(current, target)));
    const float angle = glm::degrees(2.0f * std::acos(cosHalf));
    const float turn = angularSpeed_ * seconds;
    // From 90 degrees off, at 120 deg/s and 0.02 s, the turn is 2.4 degrees, a fraction of 2.4 /
    // 90. The division is reached only when the angle exceeds a turn of at least 0, so it never
    // divides by zero.
    transform.SetRotation(angle <= turn ? target : glm::slerp(current, target, turn / angle));
}

}  // namespace stage
