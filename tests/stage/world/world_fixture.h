#pragma once
// A stage for tests, and a probe component that writes its callbacks to a journal.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "stage/world/schema.h"
#include "stage/world/stage.h"

namespace stage::testing {

/// What the probes did, in order ("A.Awake"), and what they are told to do.
class Journal : public base::Trackable {
public:
    std::vector<std::string> entries;
    /// Keyed "Object.Callback": runs inside that callback.
    std::map<std::string, std::function<void(Component&)>> hooks;

    void Write(Component& component, const std::string& callback);
    /// The entries that end in `callback` (".Update"), in order.
    std::vector<std::string> Only(const std::string& callback) const;
    void Clear() { entries.clear(); }
};

struct IProbed {
    virtual ~IProbed() = default;
    virtual int Mark() const = 0;
};

/// Records every callback; visited each frame (it overrides Update).
class Probe : public Component, public IProbed {
public:
    static void Describe(Schema<Probe>&) {}
    int Mark() const override { return 1; }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

protected:
    void Note(const std::string& callback);
};

/// A probe whose type wakes before the others.
class EarlyProbe : public Probe {
public:
    static void Describe(Schema<EarlyProbe>& schema) { schema.WakePriority(-10); }
};

/// Overrides no per-frame callback: never visited by the frame.
class Quiet : public Component, public IProbed {
public:
    static void Describe(Schema<Quiet>&) {}
    int Mark() const override { return 2; }
    void Awake() override;
    void OnDestroy() override;
};

/// A type that is not registered: it cannot be copied.
class Unlisted : public Component {};

class WorldTest : public ::testing::Test {
protected:
    WorldTest();
    ~WorldTest() override;

    /// Runs `frames` frames of 1/60 s.
    void Frames(int frames = 1);
    /// Fails the test on errors it did not take.
    std::vector<std::string> TakeErrors();

    Stage stage;
    Journal journal;

private:
    std::size_t takenErrors_ = 0;
};

}  // namespace stage::testing
