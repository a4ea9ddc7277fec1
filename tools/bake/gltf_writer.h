#pragma once
/// Writes a baked model as binary glTF, and reads one back.
///
/// The file holds one root node named after the model; under it one node per detail
/// level ("NAME_lod0", "NAME_lod1", ...), each with its mesh of the same name (one
/// primitive per material: POSITION, NORMAL, COLOR_0 = baked occlusion as grey), and
/// one empty node per named node of the source ("muzzle", "head"). Materials are named
/// after their slots ("team", "skin"), so a renderer can recolour "team".
///
/// glTF's axes are right-handed with the model's front along +z; the stage's are
/// left-handed. The writer negates x (and reverses the winding) so the file is a proper
/// glTF; a loader into the stage negates x again.

#include <string>

#include "model_bake.h"

namespace bake {

std::string WriteGlb(const BakedModel& model);

/// Reads what `WriteGlb` wrote (back in the stage's axes); throws `BakeError` naming
/// `file` when the bytes are no such model.
BakedModel ReadGlb(const std::string& bytes, const std::string& file);

}  // namespace bake
