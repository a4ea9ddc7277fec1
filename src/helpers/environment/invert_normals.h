#pragma once
/// Turns its object's mesh inside out at its first frame (normals negated, every
/// triangle's winding reversed), so a dome or a sky sphere is seen from within. The
/// turned mesh is a copy of its own; the original stays as other renderers use it.

#include <string>

#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class InvertNormals : public ::stage::Component {
public:
    static void Describe(::stage::Schema<InvertNormals>& /*schema*/) {}
    void Start() override;
    /// Lets go of the turned mesh.
    void OnDestroy() override;

private:
    std::string meshName_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
