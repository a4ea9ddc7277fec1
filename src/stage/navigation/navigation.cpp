#include "stage/navigation/navigation.h"

#include <fmt/format.h>

#include "stage/navigation/nav_mesh_detail.h"
#include "stage/navigation/nav_mesh_source.h"
#include "stage/world/content.h"

namespace stage {

void Navigation::Bake(const NavGeometry& geometry, const NavBakeSettings& settings, const NavAreas& areas) {
    SetMesh(NavMesh::Bake(geometry, settings, areas));
}

void Navigation::BakeFromScenes(const NavBakeSettings& settings, const NavAreas& areas) {
    Bake(GatherNavGeometry(stage_, areas), settings, areas);
}

bool Navigation::Load(std::string_view bytes, std::string_view source) {
    try {
        SetMesh(NavMesh::FromBytes(bytes));
        return true;
    } catch (const NavMeshError& e) {
        stage_.Log().Errorf("navigation mesh {}: {}", source, e.what());
        return false;
    }
}

bool Navigation::LoadFromContent(std::string_view relativePath) {
    std::optional<std::string> bytes = stage_.GetContent().ReadText(relativePath);
    if (!bytes) {
        stage_.Log().Errorf("navigation mesh {}: there is no such content file", relativePath);
        return false;
    }
    return Load(*bytes, relativePath);
}

void Navigation::SetMesh(NavMesh mesh) {
    mesh_ = std::make_shared<NavMesh>(std::move(mesh));
    ++version_;
}

void Navigation::Clear() {
    mesh_.reset();
    ++version_;
}

bool Navigation::Finite(std::string_view query, Vec3 a, Vec3 b) {
    if (nav_detail::IsFinite(a) && nav_detail::IsFinite(b))
        return true;
    stage_.Log().Errorf("navigation: {} was given ({}, {}, {}) and ({}, {}, {}); a point must be finite",
                        query, a.x, a.y, a.z, b.x, b.y, b.z);
    return false;
}

std::optional<NavHit> Navigation::SamplePosition(Vec3 point, float maxDistance, std::uint32_t areaMask) {
    if (!Finite("SamplePosition", point, Vec3(maxDistance)) || !mesh_)
        return std::nullopt;
    return mesh_->SamplePosition(point, maxDistance, areaMask);
}

NavPath Navigation::CalculatePath(Vec3 from, Vec3 to, std::uint32_t areaMask) {
    if (!Finite("CalculatePath", from, to) || !mesh_)
        return {};
    return mesh_->CalculatePath(from, to, areaMask);
}

NavRaycastHit Navigation::Raycast(Vec3 from, Vec3 to, std::uint32_t areaMask) {
    if (!Finite("Raycast", from, to))
        return {true, Vec3(0), Vec3(0), 0};
    if (!mesh_)
        return {true, from, Vec3(0), 0};
    return mesh_->Raycast(from, to, areaMask);
}

std::optional<NavRaycastHit> Navigation::FindClosestEdge(Vec3 point, float maxDistance,
                                                         std::uint32_t areaMask) {
    if (!Finite("FindClosestEdge", point, Vec3(maxDistance)) || !mesh_)
        return std::nullopt;
    return mesh_->FindClosestEdge(point, maxDistance, areaMask);
}

void Navigation::SetAreaCost(int area, float cost) {
    if (!mesh_) {
        stage_.Log().Errorf("navigation: cannot set the cost of area {} while there is no mesh", area);
        return;
    }
    mesh_->SetAreaCost(area, cost);
}

}  // namespace stage
