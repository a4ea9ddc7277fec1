#pragma once
/// The obstacles of one arena.

#include <vector>

#include "base/ref.h"

namespace varnholt::kestrane::core {

class IDestructibleHelper;
class IObstacleHelper;

class IObstacleManagerHelper {
public:
    virtual ~IObstacleManagerHelper() = default;
    /// Every obstacle, destructible ones included.
    virtual std::vector<base::Ref<IObstacleHelper>> GetObstaclesAll() = 0;
    virtual std::vector<base::Ref<IDestructibleHelper>> GetDestructibleObstaclesAll() = 0;
};

}  // namespace varnholt::kestrane::core
