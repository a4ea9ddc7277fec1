#pragma once
/// How far the start-up of one stage has come. The splash marks that a run began at
/// the first scene; the start-up in "preload" acts only then, and only once: "preload" is
/// also the base scene of games started from it directly (tools, tests, a battle from
/// the command line) and is loaded again for every battle, and none of those should be
/// sent to the main menu.

#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

class StartupRun final : public ::stage::Module {
public:
    explicit StartupRun(::stage::Stage&) {}

    bool SplashShown() const { return splashShown_; }
    void MarkSplashShown() { splashShown_ = true; }
    /// True once a start-up has begun to wait for the profile.
    bool Claimed() const { return claimed_; }
    void Claim() { claimed_ = true; }

private:
    bool splashShown_ = false;
    bool claimed_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
