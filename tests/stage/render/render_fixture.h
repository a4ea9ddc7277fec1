/*
 * Tests derive from this fixture to fill the inherited stage: each maker creates an object, places
 * it, adds one component and returns a reference to it. Paint builds only a material, which
 * MakeRenderer or a test can then attach.
 */
#pragma once
// A stage with helpers to place cameras, lights and renderers for the renderer's tests.

#include <memory>
#include <string>

#include "stage/render/camera.h"
#include "stage/render/material.h"
#include "stage/render/mesh_renderer.h"
#include "stage/world/object.h"
#include "stage/world/world_fixture.h"

namespace stage::testing {

class RenderTest : public WorldTest {
protected:
    Camera& MakeCamera(Vec3 position, Vec3 lookAt) {
        Object& object = stage.CreateObject("Camera");
        object.GetTransform().SetPosition(position);
        // LookAt turns the object from where it stands, so the position has to be set first.
        object.GetTransform().LookAt(lookAt);
        return object.AddComponent<Camera>();
    }

    static std::shared_ptr<Material> Paint(Vec4 color) {
        auto material = std::make_shared<Material>();
        material->color = color;
        return material;
    }

    // The default material is built anew on each call; pass one Paint result to several calls to
    // share it.
    MeshRenderer& MakeRenderer(const std::string& name, Vec3 position,
                               const std::string& mesh = "primitive/box",
                               std::shared_ptr<Material> material = Paint({1, 1, 1, 1})) {
        Object& object = stage.CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMesh(mesh);
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }
};

}  // namespace stage::testing
