#pragma once
/// Walks its object along the stage's navigation mesh to a destination.
///
/// The path is planned within `SetDestination`, so there is never a path pending. Each
/// update the agent speeds up by at most its acceleration towards its speed, brakes so
/// as to stop at its stopping distance from the end, moves along the mesh (sliding along
/// edges, never leaving the mesh) and turns towards where it goes. On arrival its
/// velocity is exactly zero; the path stays until reset or replaced.
///
/// Enabling an agent does not move its object: it finds the mesh within its radius
/// sideways and its height up or down, and is off the mesh when there is none. Moving
/// the object from outside is noticed: an agent on its way plans again from there, one
/// that had arrived drops its path and stays. A NaN or
/// infinite destination or position is refused with a logged error that names the
/// object. Units: metres, seconds, degrees.
///
/// Scene fields: "speed" (3.5 m/s), "angularSpeed" (120 deg/s), "acceleration"
/// (8 m/s2), "stoppingDistance" (0), "radius" (0.5), "height" (2), "areas" (names of
/// the areas it may walk; empty for all), "autoBraking" (true), "updateRotation" (true).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stage/navigation/nav_walker.h"
#include "stage/world/schema.h"

namespace stage {

class NavMeshAgent final : public Component {
public:
    static void Describe(Schema<NavMeshAgent>& schema);

    /// Plans a path to the destination (or the reachable point nearest to it). False when
    /// the agent is disabled or off the mesh, the destination is not finite, or no path
    /// exists; the agent then has no path.
    bool SetDestination(Vec3 destination);
    Vec3 Destination() const { return destination_; }
    /// Drops the path; the agent stops at once.
    void ResetPath();
    /// Puts the object on the mesh point nearest `position` at once (the one move that
    /// snaps). False, and nothing moves, when there is no mesh there.
    bool Warp(Vec3 position);

    bool HasPath() const;
    NavPathStatus PathStatus() const;
    /// The turning points still ahead, the end last.
    std::vector<Vec3> PathCorners() const;
    /// The length of the path still ahead; 0 without a path.
    float RemainingDistance() const;
    bool IsOnNavMesh() const;
    /// Exactly zero when standing: arrived, stopped, without a path or disabled.
    Vec3 Velocity() const { return velocity_; }

    /// A stopped agent keeps its path but stands still until let go.
    bool IsStopped() const { return stopped_; }
    void SetStopped(bool stopped);

    float Speed() const { return speed_; }
    float AngularSpeed() const { return angularSpeed_; }
    float Acceleration() const { return acceleration_; }
    float StoppingDistance() const { return stoppingDistance_; }
    float Radius() const { return radius_; }
    float Height() const { return height_; }
    /// Each setter refuses a value that is not a finite number of at least 0 with a
    /// logged error, keeping the old one.
    void SetSpeed(float speed);
    void SetAngularSpeed(float degreesPerSecond);
    void SetAcceleration(float acceleration);
    void SetStoppingDistance(float distance);
    void SetRadius(float radius);
    void SetHeight(float height);
    bool AutoBraking() const { return autoBraking_; }
    void SetAutoBraking(bool on) { autoBraking_ = on; }
    bool UpdateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool on) { updateRotation_ = on; }

    /// Bit i admits area i; see `NavAreas`.
    std::uint32_t AreaMask() const { return areaMask_; }
    void SetAreaMask(std::uint32_t mask);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool CheckSetting(float value, const char* name) const;
    bool CheckPoint(Vec3 point, const char* what) const;
    /// Follows the stage's mesh: places the agent anew when the mesh changed. False
    /// without a mesh (and then there is no walker).
    bool FollowMesh();
    /// Places the agent anew when its object was moved by someone else.
    void FollowObject();
    bool PlaceAt(Vec3 position);
    void Replan();
    void Step(float seconds);
    void Arrive();
    void TurnTowards(Vec3 direction, float seconds);

    static constexpr float kDefaultSpeed = 3.5f;
    static constexpr float kDefaultAngularSpeed = 120.0f;
    static constexpr float kDefaultAcceleration = 8.0f;
    static constexpr float kDefaultRadius = 0.5f;
    static constexpr float kDefaultHeight = 2.0f;
    float speed_ = kDefaultSpeed;
    float angularSpeed_ = kDefaultAngularSpeed;
    float acceleration_ = kDefaultAcceleration;
    float stoppingDistance_ = 0.0f;
    float radius_ = kDefaultRadius;
    float height_ = kDefaultHeight;
    std::vector<std::string> areas_;
    bool autoBraking_ = true;
    bool updateRotation_ = true;

    std::uint32_t areaMask_ = NavAreas::kAllAreas;
    bool maskFromScene_ = false;
    std::optional<NavWalker> walker_;
    std::uint64_t meshVersion_ = 0;
    Vec3 destination_{0, 0, 0};
    bool wantsDestination_ = false;
    Vec3 velocity_{0, 0, 0};
    Vec3 lastPosition_{0, 0, 0};
    bool stopped_ = false;
    bool arrived_ = false;
    bool reportedBadPosition_ = false;
};

}  // namespace stage
