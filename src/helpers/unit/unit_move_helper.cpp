/*
 * Turns a stored destination into motion and reports when the motion ends. The destination goes in
 * first, through InitMove or UpdateMove, and HandleStartAutoNavigate then acts on whatever
 * destination_ holds. A walk hands that point to the navigation agent and returns; Update polls
 * the agent and ends the walk on arrival or once it is stuck. Flights bypass the agent: Fly is a
 * routine that moves the transform itself and calls back on arrival. The owning client sends its
 * destinations and flight speeds to the others, whose Rpc methods store them without sending
 * again.
 */
#include "helpers/unit/unit_move_helper.h"

#include <cmath>

#include "helpers/kestrane_exception.h"
#include "helpers/map/map_utils.h"
#include "helpers/unit/unit_helper.h"
#include "services/rooms/network_view.h"
#include "stage/animation/animator.h"
#include "stage/audio/audio.h"
#include "stage/audio/audio_source.h"
#include "stage/navigation/nav_mesh_agent.h"
#include "stage/navigation/navigation.h"
#include "stage/physics/physics.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
using ::stage::Vec3;
}  // namespace

// A template because each class has its own Schema<T>, yet all three need the same base fields and
// remotes. The Remote names must match the strings passed to Rpc, or a call sent by name finds no
// method here.
template <class T>
void UnitMoveHelper::DescribeCommon(::stage::Schema<T>& schema) {
    schema.Field("moveRange", &UnitMoveHelper::moveRange)
        .Field("destinationTolerance", &UnitMoveHelper::destinationTolerance)
        .Field("mapLayers", &UnitMoveHelper::mapLayers)
        .Field("moveAudioSource", &UnitMoveHelper::moveAudioSource)
        .Field("defaultAudioClip", &UnitMoveHelper::defaultAudioClip)
        .Remote("RpcInitMove", &UnitMoveHelper::RpcInitMove)
        .Remote("RpcSetSpeed", &UnitMoveHelper::RpcSetSpeed)
        .Remote("RpcHandleStartAutoNavigate", &UnitMoveHelper::RpcHandleStartAutoNavigate);
}

void UnitMoveHelper::Describe(::stage::Schema<UnitMoveHelper>& schema) {
    DescribeCommon(schema);
}

void AirUnitMoveHelper::Describe(::stage::Schema<AirUnitMoveHelper>& schema) {
    DescribeCommon(schema);
    schema.Field("moveSpeed", &AirUnitMoveHelper::moveSpeed);
}

void PathUnitMoveHelper::Describe(::stage::Schema<PathUnitMoveHelper>& schema) {
    DescribeCommon(schema);
    schema.Field("moveSpeed", &PathUnitMoveHelper::moveSpeed)
        .Field("pathPoints", &PathUnitMoveHelper::pathPoints);
}

const bool unitMoveRegistered = ::stage::RegisterComponent<UnitMoveHelper>("UnitMoveHelper");
const bool airUnitMoveRegistered = ::stage::RegisterComponent<AirUnitMoveHelper>("AirUnitMoveHelper");
const bool pathUnitMoveRegistered = ::stage::RegisterComponent<PathUnitMoveHelper>("PathUnitMoveHelper");

// ---------------------------------------------------------------- set-up

void UnitMoveHelper::Awake() {
    // Fails at set-up rather than at the first move when the object has no UnitHelper.
    auto* unit = GetComponent<UnitHelper>();
    if (!unit)
        throw KestraneException("A Unit Move Helper must be attached to a Unit Helper.");
    unitHelper_ = unit;
}

void UnitMoveHelper::OnEnable() {
    unitMoveController_.SetUnitMoveHelper(base::Ref<IUnitMoveHelper>(this));
}

// Throws while unitHelper_ is empty, that is before Awake or once the unit is gone; code that must
// cope with that reads unitHelper_ directly, as SendsToOthers does.
UnitHelper& UnitMoveHelper::Unit() const {
    UnitHelper* unit = unitHelper_.Get();
    if (!unit)
        throw KestraneException("A Unit Move Helper must be attached to a Unit Helper.");
    return *unit;
}

::stage::NavMeshAgent* UnitMoveHelper::Agent() const {
    if (!agent_)
        agent_ = GetComponent<::stage::NavMeshAgent>();
    return agent_.Get();
}

// True means that both the unit and its view exist, so callers that test this first may use Unit()
// and GetLanyardView() without a check of their own.
bool UnitMoveHelper::SendsToOthers() const {
    UnitHelper* unit = unitHelper_.Get();
    return unit && unit->GetLanyardView() && unit->InMultiplayerGame();
}

// ---------------------------------------------------------------- range and queries

float UnitMoveHelper::GetRange() {
    return UnitMoveController::GetRange(moveRange, moveRangeBonus_);
}

std::optional<float> UnitMoveHelper::GetPathLength(const Vector3& toXYZ) {
    ::stage::NavMeshAgent* agent = Agent();
    // No value means either that no active agent can walk or that no path was found; the overload
    // with two points needs no agent and reports a missing path as -1 instead.
    if (!agent || !agent->IsActiveAndEnabled())
        return std::nullopt;
    auto path = MapUtils::GetPath(GetStage(), ::stage::ToArray(GetTransform().Position()), toXYZ);
    if (!path)
        return std::nullopt;
    return path->Length();
}

float UnitMoveHelper::GetPathLength(const Vector3& fromXYZ, const Vector3& toXYZ) {
    auto path = MapUtils::GetPath(GetStage(), fromXYZ, toXYZ);
    // Callers must test for a negative result before comparing it with a range, since -1 would
    // pass as a very short path.
    return path ? path->Length() : -1.0f;
}

Vector3 UnitMoveHelper::GetFurthesWalkablePoint(const Vector3& fromXYZ, const Vector3& directionXYZ,
                                                float distance) {
    // The direction is not normalised here: a direction of length 2 with a distance of 5 looks 10
    // units ahead.
    const Vector3 to{fromXYZ[0] + directionXYZ[0] * distance, fromXYZ[1] + directionXYZ[1] * distance,
                     fromXYZ[2] + directionXYZ[2] * distance};
    return GetFurthesWalkablePoint(fromXYZ, to);
}

Vector3 UnitMoveHelper::GetFurthesWalkablePoint(const Vector3& fromXYZ, const Vector3& toXYZ) {
    auto& navigation = GetStage().Get<::stage::Navigation>();
    const std::uint32_t walkable = navigation.AreaMask({"Walkable"});
    // The ray runs along the navigation mesh, not through the physics world. With no hit the whole
    // way is open and the target itself is the answer; otherwise it is the point where walking
    // stops.
    const ::stage::NavRaycastHit hit =
        navigation.Raycast(::stage::ToVec3(fromXYZ), ::stage::ToVec3(toXYZ), walkable);
    if (!hit.hit)
        return toXYZ;
    return ::stage::ToArray(hit.position);
}

Vector3 UnitMoveHelper::GetUnitPositionOnMap(const Vector3& xyz) {
    std::uint32_t mask = 0;
    for (const std::string& layer : mapLayers) {
        const int index = GetStage().LayerIndex(layer);
        // A layer name the stage does not know yields a negative index and is skipped, as shifting
        // by it would be undefined. Layers 3 and 8 give the mask 8 + 256 = 264.
        if (index >= 0)
            mask |= 1u << index;
    }
    // Starting 100 above finds ground that lies somewhat higher than xyz. The ray is 500 long, so
    // it reaches 400 below xyz.
    const Vec3 start = ::stage::ToVec3(xyz) + Vec3(0, 100, 0);
    if (mask != 0) {
        if (auto hit = GetStage().Get<::stage::Physics>().Raycast(start, Vec3(0, -1, 0), 500, mask))
            return ::stage::ToArray(hit->point);
    }
    return xyz;
}

// ---------------------------------------------------------------- speed

float UnitMoveHelper::GetMoveSpeed() {
    ::stage::NavMeshAgent* agent = Agent();
    return agent ? agent->Speed() : 0.0f;
}

void UnitMoveHelper::SetMoveSpeed(float speed) {
    if (::stage::NavMeshAgent* agent = Agent())
        agent->SetSpeed(speed);
}

void AirUnitMoveHelper::SetMoveSpeed(float speed) {
    // Stored on whichever client calls this, but sent by the owner alone. A flight already under
    // way keeps the speed it was started with, because Fly takes it by value; the new one counts
    // from the next flight.
    moveSpeed = speed;
    if (SendsToOthers() && Unit().IsMine())
        Unit().GetLanyardView()->Rpc("RpcSetSpeed", services::RpcTarget::OthersBuffered, speed);
}

void PathUnitMoveHelper::SetMoveSpeed(float speed) {
    // Fly receives the speed anew for each leg, so a change made during a route takes effect at
    // the next path point.
    moveSpeed = speed;
    if (SendsToOthers() && Unit().IsMine())
        Unit().GetLanyardView()->Rpc("RpcSetSpeed", services::RpcTarget::OthersBuffered, speed);
}

void UnitMoveHelper::RpcSetSpeed(float speed) {
    if (!Unit().AcceptsOwnerCall("RpcSetSpeed"))
        return;
    // Written as a negated comparison so that NaN is dropped too: NaN >= 0 is false, whereas a
    // test for speed < 0 would let it through.
    if (!(speed >= 0)) {
        Log().Errorf("{}: RpcSetSpeed with speed {}: a speed is not negative; dropped", Owner().Path(),
                     speed);
        return;
    }
    // Writes the field directly instead of calling SetMoveSpeed, which is the sending side. A
    // ground unit matches neither cast, so the call leaves its agent's speed alone.
    if (auto* air = dynamic_cast<AirUnitMoveHelper*>(this))
        air->moveSpeed = speed;
    else if (auto* path = dynamic_cast<PathUnitMoveHelper*>(this))
        path->moveSpeed = speed;
}

// ---------------------------------------------------------------- recording a move

void UnitMoveHelper::DoInitMove(Vec3 destination) {
    // Stored before the event is raised, so that handlers calling GetDestination see the new
    // point.
    destination_ = destination;
    onMoveInitiated_.Raise();
}

void UnitMoveHelper::RecordDestination(const Vector3& moveToXYZ) {
    // On a client that does not own the unit nothing is recorded; there the destination comes in
    // through RpcInitMove.
    if (!Unit().IsMine())
        return;
    DoInitMove(::stage::ToVec3(moveToXYZ));
    if (SendsToOthers())
        Unit().GetLanyardView()->Rpc("RpcInitMove", services::RpcTarget::OthersBuffered, moveToXYZ);
}

void UnitMoveHelper::InitMove(const Vector3& moveToXYZ) {
    RecordDestination(moveToXYZ);
}

void UnitMoveHelper::RpcInitMove(std::array<float, 3> destination) {
    if (!Unit().AcceptsOwnerCall("RpcInitMove"))
        return;
    DoInitMove(::stage::ToVec3(destination));
}

void UnitMoveHelper::UpdateMove(const Vector3& moveToXYZ) {
    // Changes the target without an event or a remote call. A flight under way turns towards it on
    // its next frame, since Fly rereads destination_; a walking agent is given it at the next
    // start.
    destination_ = ::stage::ToVec3(moveToXYZ);
}

void UnitMoveHelper::EnableAutoNavigate() {
    if (::stage::NavMeshAgent* agent = Agent())
        agent->SetEnabled(true);
}

// ---------------------------------------------------------------- walking

void UnitMoveHelper::HandleStartAutoNavigate(std::function<void()> done) {
    // Kept for FinishMove, because a walk ends in a later Update, long after this call has
    // returned.
    done_ = std::move(done);
    ::stage::NavMeshAgent* agent = Agent();
    // With no agent able to walk, the callback still runs, at once, so that a caller waiting on it
    // is not left hanging. Neither the move's begin nor its completion is signalled in this case.
    if (!agent || !agent->IsActiveAndEnabled()) {
        FinishMove();
        return;
    }
    if (!agent->IsOnNavMesh())
        Log().Error(Unit().GetName() + " not on NavMesh.");
    const bool planned = agent->SetDestination(destination_);
    // Called even when planning failed, so that the completion below closes a move that has begun.
    HandleMoveBegin();
    if (!planned) {
        // Nothing leads there: the move ends where the unit stands rather than never.
        agent->ResetPath();
        unitMoveController_.AutoNavigateComplete();
        FinishMove();
        return;
    }
    agent->SetStopped(false);
}

// Walks to the destination that RpcInitMove stored, so that call has to come first. It takes no
// callback; the walk ends through Update like any other.
void UnitMoveHelper::RpcHandleStartAutoNavigate() {
    if (!Unit().AcceptsOwnerCall("RpcHandleStartAutoNavigate"))
        return;
    ::stage::NavMeshAgent* agent = Agent();
    if (!agent || !agent->IsActiveAndEnabled())
        return;
    agent->SetDestination(destination_);
    HandleMoveBegin();
    agent->SetStopped(false);
}

void UnitMoveHelper::FinishMove() {
    // The callback is taken out before it is called because it may start the next move, which
    // stores a new done_; clearing afterwards would wipe that one. The explicit null is needed
    // since a moved-from std::function has no specified content.
    std::function<void()> done = std::move(done_);
    done_ = nullptr;
    if (done)
        done();
}

void UnitMoveHelper::Update() {
    ::stage::NavMeshAgent* agent = Agent();
    // Units without an agent, such as aircraft that just fly, have nothing to poll.
    if (!agent)
        return;
    UnitMoveController::AgentState state;
    state.enabled = agent->IsActiveAndEnabled();
    state.stopped = agent->IsStopped();
    state.pathPending = false;  // the agent plans within SetDestination
    state.hasPath = agent->HasPath();
    const Vec3 velocity = agent->Velocity();
    state.velocityZero = velocity.x == 0 && velocity.y == 0 && velocity.z == 0;
    state.remainingDistance = agent->RemainingDistance();
    state.stoppingDistance = agent->StoppingDistance();
    if (!UnitMoveController::WalkArrived(state)) {
        // An agent held short of its goal (by a collider, a crowd or the mesh's edge)
        // would keep the turn open for ever: once it has stood still for a while, the
        // walk ends where it stands, as a move that cannot arrive does.
        const float dt = GetStage().GetClock().DeltaTime();
        // An agent that is disabled or stopped on purpose is not stuck: its standing time goes
        // back to zero and its no-progress time is held.
        const bool walking = state.enabled && !state.stopped;
        const bool standing = walking && state.velocityZero;
        stillSeconds_ = standing ? stillSeconds_ + dt : 0.f;
        // Progress is measured against the best distance so far, not the last frame's, so slow
        // gains add up. With a best of 4.00, a distance of 3.97 does not count but 3.94 does,
        // being under 3.95. The first finite distance always counts, as the best starts at
        // infinity.
        if (walking && state.remainingDistance < closestRemaining_ - kProgress) {
            closestRemaining_ = state.remainingDistance;
            noProgressSeconds_ = 0;
        } else if (walking) {
            noProgressSeconds_ += dt;
        }
        // Either limit ends the walk: 1 second of standing still, or 3 seconds without getting
        // 0.05 nearer.
        if (stillSeconds_ < kGiveUpAfterStandingSeconds && noProgressSeconds_ < kGiveUpWithoutProgressSeconds)
            return;
    }
    // Cleared at each end of a walk so that the next one does not inherit time from this one.
    stillSeconds_ = 0;
    closestRemaining_ = std::numeric_limits<float>::infinity();
    noProgressSeconds_ = 0;
    // The agent is halted before the callbacks run. They may start another move, and halting
    // afterwards would cancel it.
    agent->SetStopped(true);
    agent->ResetPath();
    unitMoveController_.AutoNavigateComplete();
    FinishMove();
}

void UnitMoveHelper::SetMoveAnimation(bool moving) {
    if (::stage::Animator* animator = GetComponent<::stage::Animator>())
        animator->SetBool("Start Move", moving);
}

// Besides the animation and sound, this restarts the progress watch; a best distance left from an
// earlier, shorter walk would make the new one look stuck from its first frame.
void UnitMoveHelper::HandleMoveBegin() {
    finishedMove_ = false;
    closestRemaining_ = std::numeric_limits<float>::infinity();
    noProgressSeconds_ = 0;
    SetMoveAnimation(true);
    if (::stage::AudioSource* sound = moveAudioSource.Get())
        sound->Play();
}

void UnitMoveHelper::HandleMoveComplete() {
    // Set before the event is raised, so that handlers already find IsFinishedMove true.
    finishedMove_ = true;
    SetMoveAnimation(false);
    if (::stage::AudioSource* sound = moveAudioSource.Get())
        sound->Stop();
    onMoveComplete_.Raise();
}

void UnitMoveHelper::SetMoveClip(const std::string& clipName) {
    ::stage::AudioSource* sound = moveAudioSource.Get();
    if (!sound)
        return;
    sound->SetClip(clipName.empty() ? nullptr : GetStage().Get<::stage::Audio>().Clip(clipName));
}

// ---------------------------------------------------------------- flying

::stage::Routine UnitMoveHelper::Fly(float speed, std::function<void()> arrive) {
    ::stage::Transform& transform = GetTransform();
    // One pass per frame, until arrival. Position and destination are read afresh in each pass, so
    // outside changes to either are followed.
    while (true) {
        const Vector3 position = ::stage::ToArray(transform.Position());
        const Vector3 destination = ::stage::ToArray(destination_);
        if (UnitMoveController::FlightArrived(position, destination, destinationTolerance)) {
            // Arrival is tested before any step, so a unit already within tolerance does not move.
            // Waiting a frame keeps the callback apart from the start of the flight; path points
            // lying on top of each other would otherwise nest one flight inside another.
            co_await ::stage::NextFrame{};
            arrive();
            co_return;
        }
        const auto step =
            UnitMoveController::StepFlight(position, ::stage::ToArray(transform.Forward()), destination,
                                           speed, GetStage().GetClock().DeltaTime());
        transform.SetPosition(::stage::ToVec3(step.position));
        const Vec3 forward = ::stage::ToVec3(step.forward);
        // A step of almost no length has no usable direction, so the unit keeps facing the way it
        // did.
        if (glm::length(forward) > 0.00001f)
            transform.SetForward(forward);
        co_await ::stage::NextFrame{};
    }
}

void AirUnitMoveHelper::HandleStartAutoNavigate(std::function<void()> done) {
    // Completion is signalled before the callback, so a caller starting another move from done
    // finds this one finished.
    StartRoutine(Fly(moveSpeed, [this, done = std::move(done)] {
        HandleMoveComplete();
        if (done)
            done();
    }));
}

void PathUnitMoveHelper::InitMove(const Vector3& /*moveToXYZ*/) {
    // An empty route ends here as well, since 0 >= 0. The stored destination then stays as it was.
    if (currentPathPoint_ >= static_cast<int>(pathPoints.size())) {
        Log().Error("No path points remaining for unit.");
        return;
    }
    const ::stage::Object* point = pathPoints[static_cast<std::size_t>(currentPathPoint_)].Get();
    if (!point) {
        Log().Errorf("{}: path point {} is gone", Owner().Path(), currentPathPoint_);
        return;
    }
    RecordDestination(::stage::ToArray(point->GetTransform().Position()));
}

void PathUnitMoveHelper::HandleStartAutoNavigate(std::function<void()> done) {
    StartRoutine(Fly(moveSpeed, [this, done = std::move(done)] { Arrived(done); }));
}

void PathUnitMoveHelper::Arrived(std::function<void()> done) {
    // With three points the index runs 0, 1, 2 and reaches 3 after the last arrival, which
    // completes the move. A point that is gone leaves destination_ at the place just reached, so
    // its leg ends about a frame later and the route goes on to the next.
    ++currentPathPoint_;
    if (currentPathPoint_ < static_cast<int>(pathPoints.size())) {
        InitMove({});
        HandleStartAutoNavigate(std::move(done));
        return;
    }
    HandleMoveComplete();
    // Reset before the callback, so that a move started from done begins at the first point again.
    currentPathPoint_ = 0;
    if (done)
        done();
}

}  // namespace varnholt::kestrane::core::stage_helpers
