#pragma once
/// Detail levels of one object: each level lists renderers and the smallest share of
/// the view's height (0 to 1) at which they are drawn. Levels go from most detailed
/// (largest threshold) to least; below the last threshold the object is not drawn. The
/// size is that of the bounds of the renderers of the first level that lists any (the
/// levels of one object cover about the same space). Renderers listed in no level are
/// left alone.

#include <optional>
#include <vector>

#include "base/ref.h"
#include "stage/render/mesh_renderer.h"
#include "stage/render/view.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {

struct LodLevel {
    static void Describe(Schema<LodLevel>& schema);
    float screenHeight = 0;
    std::vector<base::Ref<MeshRenderer>> renderers;
};

class LodGroup : public Component {
public:
    static void Describe(Schema<LodGroup>& schema);

    std::vector<LodLevel> levels;

    /// The level to draw in `view`; -1 for none.
    int LevelFor(const View& view) const;
    /// The same for the group's bounds as `Measure` gave them, for a caller that plans
    /// several views of one frame and measures each group once.
    int LevelFor(const View& view, const std::optional<Bounds>& measured) const;
    /// The share of the view's height the group's bounds would cover at their distance
    /// from the eye (1 when the eye is inside them), behind the eye too.
    float ScreenHeight(const View& view) const;
    float ScreenHeight(const View& view, const std::optional<Bounds>& measured) const;
    /// The world bounds of the renderers of the first level that lists any; none
    /// without renderers.
    std::optional<Bounds> Measure() const;
};

}  // namespace stage
