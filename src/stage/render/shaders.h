#pragma once
/// The renderer's GLSL programs. Written to what both GLSL 3.30 core and GLSL ES 3.00
/// accept, so only the first line differs between desktop and mobile.

namespace stage::shaders {

/// The version line and precision a program starts with on this platform.
extern const char* const kPrelude;

/// Tone mapping, shared by the programs that write colour.
extern const char* const kCommon;

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

/// The most point lights one surface is lit by (the size of the lit program's arrays).
inline constexpr int kMaxPointLights = 8;

}  // namespace stage::shaders
