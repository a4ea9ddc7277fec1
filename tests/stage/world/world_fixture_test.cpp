/*
 * Implements the shared test stage and the journal its probes write to. A probe finds the journal
 * through its stage, adds "Object.Callback" and then runs any hook stored under that key. The
 * fixture connects the two, steps fixed frames, and finally fails tests that leave logged errors
 * untaken.
 */
#include "stage/world/world_fixture.h"

namespace stage::testing {

namespace {
const bool registered = RegisterComponent<Probe>("Probe") && RegisterComponent<EarlyProbe>("EarlyProbe") &&
                        RegisterComponent<Quiet>("Quiet");
}  // namespace

void Journal::Write(Component& component, const std::string& callback) {
    const std::string key = component.Owner().Name() + "." + callback;
    entries.push_back(key);
    auto hook = hooks.find(key);
    if (hook != hooks.end()) {
        auto run = hook->second;  // the hook may replace itself
        run(component);
    }
}

std::vector<std::string> Journal::Only(const std::string& callback) const {
    std::vector<std::string> result;
    for (const std::string& entry : entries)
        if (entry.size() >= callback.size() &&
            entry.compare(entry.size() - callback.size(), callback.size(), callback) == 0)
            result.push_back(entry);
    return result;
}

void Probe::Note(const std::string& callback) {
    if (Journal* journal = GetStage().Instance<Journal>())
        journal->Write(*this, callback);
}

void Quiet::Awake() {
    // The prefix keeps these entries out of `Only(".Awake")`, which matches by ending.
    if (Journal* journal = GetStage().Instance<Journal>())
        journal->Write(*this, "QuietAwake");
}

void Quiet::OnDestroy() {
    if (Journal* journal = GetStage().Instance<Journal>())
        journal->Write(*this, "QuietOnDestroy");
}

WorldTest::WorldTest() {
    EXPECT_TRUE(registered);
    stage.Log().ClearSinks();
    stage.SetInstance(&journal);
}

WorldTest::~WorldTest() {
    // Quitting here, before members are destroyed, lets the last callbacks reach a living journal
    // and their errors be counted.
    stage.Quit();
    EXPECT_EQ(stage.Log().ErrorCount(), takenErrors_)
        << "unexpected errors, the last: "
        << (stage.Log().Errors().empty() ? "" : stage.Log().Errors().back());
}

void WorldTest::Frames(int frames) {
    for (int i = 0; i < frames; ++i)
        stage.Tick(1.0f / 60.0f);
}

std::vector<std::string> WorldTest::TakeErrors() {
    const auto& all = stage.Log().Errors();
    // Starts after the errors already taken, so each is returned once.
    std::vector<std::string> taken(all.begin() + static_cast<std::ptrdiff_t>(takenErrors_), all.end());
    takenErrors_ = all.size();
    return taken;
}

}  // namespace stage::testing
