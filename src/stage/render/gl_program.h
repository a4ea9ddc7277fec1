#pragma once
/// Compiling and linking the renderer's shader programs. Internal to the renderer.

#include <initializer_list>

namespace stage {

/// A linked program made of the given source parts, joined in order for each stage.
/// Throws `RenderError` naming the program with the driver's log when a stage does
/// not compile or the program does not link. The caller owns the returned program.
unsigned LinkProgram(std::initializer_list<const char*> vertexParts,
                     std::initializer_list<const char*> fragmentParts, const char* name);

}  // namespace stage
