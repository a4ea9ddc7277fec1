#pragma once
/// A unit's movement: its range per turn, path questions, and the move itself in two
/// steps. `InitMove` records the destination (on the client that owns the unit, which
/// tells the others); `HandleStartAutoNavigate(done)` carries it out and calls `done`
/// once the unit has arrived.
///
/// Three ways to move, one class each: a ground unit walks along the navigation mesh
/// with its agent (`UnitMoveHelper`); an aircraft flies straight (`AirUnitMoveHelper`);
/// a unit on a scripted route visits its path points in turn (`PathUnitMoveHelper`).
/// A walk whose destination cannot be reached ends at once where the unit stands; a
/// walk to a point beyond an obstacle ends where the agent gets to. While a unit walks,
/// the animator on its object (if any) has its bool "Start Move" set.
///
/// Distances are world units, speeds world units per second. Scene fields:
/// "moveRange" (10), "destinationTolerance" (0.1, straight flights), "mapLayers" (the
/// ground layers of `GetUnitPositionOnMap`), "moveAudioSource" (an object with an
/// `AudioSource`, played while moving), "defaultAudioClip" (the move sound on dry
/// ground, a sound name); air and path units add "moveSpeed" (1), path units
/// "pathPoints" (objects, visited in order).

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/unit/i_unit_move_helper.h"
#include "core/unit/unit_move_controller.h"
#include "stage/world/component.h"
#include "stage/world/math.h"
#include "stage/world/schema.h"

namespace stage {
class AudioSource;
class NavMeshAgent;
}  // namespace stage

namespace varnholt::kestrane::core::stage_helpers {

class UnitHelper;

class UnitMoveHelper : public ::stage::Component, public IUnitMoveHelper {
public:
    static void Describe(::stage::Schema<UnitMoveHelper>& schema);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    float GetRange() override;
    std::optional<float> GetPathLength(const Vector3& toXYZ) override;
    float GetPathLength(const Vector3& fromXYZ, const Vector3& toXYZ) override;
    Vector3 GetFurthesWalkablePoint(const Vector3& fromXYZ, const Vector3& directionXYZ,
                                    float distance) override;
    Vector3 GetFurthesWalkablePoint(const Vector3& fromXYZ, const Vector3& toXYZ) override;
    /// The ground point straight below xyz (from 100 above, 500 down) on "mapLayers";
    /// xyz itself when there is none.
    Vector3 GetUnitPositionOnMap(const Vector3& xyz) override;
    /// The agent's speed (0 without an agent).
    float GetMoveSpeed() override;
    void SetMoveSpeed(float speed) override;
    void InitMove(const Vector3& moveToXYZ) override;
    void EnableAutoNavigate() override;
    void UpdateMove(const Vector3& moveToXYZ) override;
    void HandleStartAutoNavigate(std::function<void()> done) override;
    void HandleMoveBegin() override;
    void HandleMoveComplete() override;
    void HandleMoveRangeChanged() override { onRangeChanged_.Raise(); }
    MoveOrderEventHandler& OnRangeChanged() override { return onRangeChanged_; }
    MoveOrderEventHandler& OnMoveInitiated() override { return onMoveInitiated_; }
    MoveOrderEventHandler& OnMoveComplete() override { return onMoveComplete_; }

    /// The fraction added to the range (the move-range powerup).
    void ApplyMoveRangeBonus(float value) { moveRangeBonus_ = value; }
    void ResetMulitpliers() { moveRangeBonus_ = 0; }
    float GetMoveRangeBonus() const { return moveRangeBonus_; }
    float GetBaseMoveRange() const { return moveRange; }
    void SetBaseMoveRange(float range) { moveRange = range; }
    Vector3 GetDestination() const { return ::stage::ToArray(destination_); }
    /// False from a move's begin to its end.
    bool IsFinishedMove() const { return finishedMove_; }
    /// Plays the move sound from this sound name from now on; empty for none.
    void SetMoveClip(const std::string& clipName);
    const std::string& GetDefaultAudioClip() const { return defaultAudioClip; }

    /// Remote calls: the destination of the owner's move, its speed, a move's start.
    void RpcInitMove(std::array<float, 3> destination);
    void RpcSetSpeed(float speed);
    void RpcHandleStartAutoNavigate();

    float moveRange = 10;
    float destinationTolerance = 0.1f;
    std::vector<std::string> mapLayers;
    base::Ref<::stage::AudioSource> moveAudioSource;
    std::string defaultAudioClip;

protected:
    template <class T>
    static void DescribeCommon(::stage::Schema<T>& schema);
    UnitHelper& Unit() const;
    ::stage::NavMeshAgent* Agent() const;
    /// Records the destination and tells the others, on the client that owns the unit.
    void RecordDestination(const Vector3& moveToXYZ);
    void DoInitMove(::stage::Vec3 destination);
    bool SendsToOthers() const;
    /// A straight flight to the destination; `arrive` runs on the frame after arrival.
    ::stage::Routine Fly(float speed, std::function<void()> arrive);

    UnitMoveController unitMoveController_;
    base::Ref<UnitHelper> unitHelper_;
    /// Looked up on first use and again once gone: every frame asks for it.
    mutable base::Ref<::stage::NavMeshAgent> agent_;
    ::stage::Vec3 destination_{0, 0, 0};
    float moveRangeBonus_ = 0;
    bool finishedMove_ = true;
    std::function<void()> done_;
    /// Game seconds the walking agent has stood still short of its goal.
    float stillSeconds_ = 0;
    static constexpr float kGiveUpAfterStandingSeconds = 1.0f;
    /// The shortest way left seen in this walk, and the game seconds since it last
    /// shrank: an agent that keeps its speed but gets no nearer (pressed against a body
    /// on a slope) is as stuck as one that stands.
    float closestRemaining_ = std::numeric_limits<float>::infinity();
    float noProgressSeconds_ = 0;
    static constexpr float kGiveUpWithoutProgressSeconds = 3.0f;
    static constexpr float kProgress = 0.05f;
    MoveOrderEventHandler onMoveInitiated_;
    MoveOrderEventHandler onMoveComplete_;
    MoveOrderEventHandler onRangeChanged_;

private:
    void FinishMove();
    /// The bool "Start Move" of the animator on the unit's object, when it has one.
    void SetMoveAnimation(bool moving);
};

/// Flies straight to its destination at `moveSpeed`, facing where it flies.
class AirUnitMoveHelper : public UnitMoveHelper {
public:
    static void Describe(::stage::Schema<AirUnitMoveHelper>& schema);
    void HandleStartAutoNavigate(std::function<void()> done) override;
    float GetMoveSpeed() override { return moveSpeed; }
    /// Stores the speed and, from the owner of a multiplayer unit, tells the others.
    void SetMoveSpeed(float speed) override;

    float moveSpeed = 1;
};

/// Visits its path points in order, flying straight between them; after the last it
/// completes and starts over at the first on its next move.
class PathUnitMoveHelper : public UnitMoveHelper {
public:
    static void Describe(::stage::Schema<PathUnitMoveHelper>& schema);
    /// Ignores its argument: the next destination is the current path point.
    void InitMove(const Vector3& moveToXYZ) override;
    void HandleStartAutoNavigate(std::function<void()> done) override;
    float GetMoveSpeed() override { return moveSpeed; }
    void SetMoveSpeed(float speed) override;
    void SetPathPoints(std::vector<base::Ref<::stage::Object>> points) { pathPoints = std::move(points); }
    int GetCurrentPathPoint() const { return currentPathPoint_; }

    float moveSpeed = 1;
    std::vector<base::Ref<::stage::Object>> pathPoints;

private:
    void Arrived(std::function<void()> done);
    int currentPathPoint_ = 0;
};

}  // namespace varnholt::kestrane::core::stage_helpers
