#pragma once
/// Where the renderer draws: a window's back buffer, or an offscreen context when the
/// program has no display. The window module implements it; the renderer only needs a
/// current OpenGL 3.3 core context (kept to what OpenGL ES 3 also has) and its size.

#include <array>

namespace stage {

class Surface {
public:
    virtual ~Surface() = default;
    /// Makes the surface's context current; false when it is gone.
    virtual bool MakeCurrent() = 0;
    /// The drawable size in pixels (width, height); larger than the window's size in
    /// points on high-density screens.
    virtual std::array<int, 2> DrawableSize() const = 0;
    /// Shows what was drawn (swaps buffers). Does nothing offscreen.
    virtual void Present() = 0;
};

}  // namespace stage
