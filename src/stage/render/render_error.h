#pragma once
/// The fault of a model, picture, shader or drawing context that cannot be used. The
/// message starts with the file it concerns ("models/tank.gltf: no mesh in it") when
/// there is one.

#include <stdexcept>
#include <string>

namespace stage {

class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace stage
