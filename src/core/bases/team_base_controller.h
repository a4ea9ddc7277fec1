#pragma once
/// The rules of a base: who owns it (a team 0 to 3, or -1 for nobody) and the capture
/// at the end of every turn. One unit of the owner inside the circle holds the base
/// against any number of enemies; in an undefended circle the first enemy unit found
/// takes it for its team. An empty circle changes nothing, and no capture makes a base
/// neutral again.

#include "base/ref.h"

namespace varnholt::kestrane::core {

class ITeamBaseHelper;

class TeamBaseController {
public:
    void SetTeamBaseHelper(base::Ref<ITeamBaseHelper> helper) { helper_ = std::move(helper); }
    int GetOwner() const { return teamId_; }
    /// Stores the owner and brings the base's look up to date.
    void SetOwner(int teamId);
    /// The owner the units in the circle give the base, or -1 when they give none.
    int NextOwner();
    /// Hands the base over when the circle says so, and tells of the capture.
    /// Answers whether the base changed hands.
    bool TryCaptureBase();

private:
    base::Ref<ITeamBaseHelper> helper_;
    int teamId_ = -1;
};

}  // namespace varnholt::kestrane::core
