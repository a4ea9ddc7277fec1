#pragma once
/// One agent's hold on a navigation mesh: where on the mesh it stands, and the corridor
/// of polygons from there to its target. Moving along the corridor keeps the agent on
/// the mesh, sliding along edges instead of crossing them.
///
/// The walker shares ownership of its mesh, so it stays usable after the stage swaps
/// meshes; the agent that owns it notices the swap and places itself anew.

#include <cstdint>
#include <memory>
#include <vector>

#include "stage/navigation/nav_mesh.h"

namespace stage {

class NavWalker {
public:
    explicit NavWalker(std::shared_ptr<const NavMesh> mesh);
    NavWalker(NavWalker&&) noexcept;
    NavWalker& operator=(NavWalker&&) noexcept;
    ~NavWalker();

    const std::shared_ptr<const NavMesh>& Mesh() const;

    /// Finds the mesh within `halfExtents` of `position` (sideways, up and down, and
    /// sideways again); false when the point is off the mesh or not finite. Drops any path.
    bool Place(Vec3 position, Vec3 halfExtents, std::uint32_t areaMask);
    bool OnMesh() const;
    /// The agent's place on the mesh (beneath or beside the point it was placed at).
    Vec3 Position() const;

    /// Plans a path from the current place; an invalid result leaves no path.
    NavPathStatus SetDestination(Vec3 destination, std::uint32_t areaMask);
    void ClearPath();
    bool HasPath() const;
    NavPathStatus Status() const;
    /// Where the path ends: the destination, or the nearest reachable point for a partial path.
    Vec3 Target() const;

    /// The turning points from the current place to the target, the target last.
    std::vector<Vec3> Corners(int maxCorners = 256) const;
    /// The length of the rest of the path; 0 without a path.
    float RemainingDistance() const;

    /// Moves the place towards `desired` along the mesh surface and returns the new place.
    Vec3 MoveTo(Vec3 desired);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace stage
