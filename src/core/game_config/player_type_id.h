#pragma once
/// Who plays a team slot: nobody, a person (here or online) or the built-in AI.

namespace varnholt::kestrane::core {

enum class PlayerTypeId {
    None = 0,
    Human = 1,
    AI = 2,
};

}  // namespace varnholt::kestrane::core
