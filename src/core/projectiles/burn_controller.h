#pragma once
/// A burning effect on a unit or obstacle: it lives maxLife seconds and damages its
/// holder by damageOverTime every tick. Only the copy that deals damage (the one on the
/// client that started the burn) hurts the holder; copies that mirror it on other
/// clients only show, since the holder passes its damage on to them itself.

#include "base/ref.h"

namespace varnholt::kestrane::core {

class IDestructibleHelper;

class BurnController {
public:
    /// Seconds between two ticks; the first comes one interval after the start.
    static constexpr float kTickInterval = 0.75f;

    void Start(base::Ref<IDestructibleHelper> holder, bool dealsDamage);
    /// Returns false once the burn has run out and should be removed.
    bool Update(float deltaTimeSeconds);

    float maxLife = 3;
    float damageOverTime = 3.5f;
    float life = 0;
    float tick = kTickInterval;
    bool dealsDamage = true;
    base::Ref<IDestructibleHelper> destructible;
};

}  // namespace varnholt::kestrane::core
