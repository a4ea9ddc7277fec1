#pragma once
/// What the tests of the shipped scenes share: a stage whose saves, settings and downloads
/// lie in a test's own folder and whose logged errors the test collects, the objects of its
/// loaded scenes found by path, and a fixture that holds them and runs whole frames.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/log.h"
#include "stage/storage/storage.h"
#include "stage/ui/button.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"
#include "support/temp_folder.h"

namespace testing_support {

/// The player's files go under `home` ("data", "config", "cache"); each error logged from
/// now on is added to `errors`, and nothing else is logged.
inline void KeepPlayerFilesIn(stage::Stage& stage, const TempFolder& home, std::vector<std::string>& errors) {
    stage.Get<stage::Storage>().SetFolders(
        {.data = home / "data", .settings = home / "config", .downloads = home / "cache"});
    stage.Log().ClearSinks();
    stage.Log().AddSink([&errors](const base::LogRecord& record) {
        if (record.level == base::LogLevel::Error)
            errors.push_back(record.message);
    });
}

/// The object at "Root/Child/...", in the loaded scenes or among those kept across loads,
/// shown or not; throws when there is none.
inline stage::Object& ObjectAt(stage::Stage& stage, const std::string& path) {
    const std::size_t slash = path.find('/');
    std::vector<stage::Scene*> scenes = stage.GetScenes().Loaded();
    scenes.push_back(&stage.GetScenes().KeptScene());
    for (stage::Scene* scene : scenes)
        for (stage::Object* root : scene->RootObjects())
            if (root->Name() == path.substr(0, slash) && !root->IsBeingDestroyed())
                if (stage::Object* found =
                        slash == std::string::npos ? root : root->FindChild(path.substr(slash + 1)))
                    return *found;
    throw std::runtime_error("no " + path);
}

/// A stage over the shipped content, its player files in a fresh folder. A test that means
/// errors to be logged says how many in `expectedErrors`; any other count fails it.
class ShippedStageTest : public testing::Test {
protected:
    ShippedStageTest() { KeepPlayerFilesIn(stage, home, errors); }
    ~ShippedStageTest() override {
        EXPECT_EQ(errors.size(), expectedErrors) << (errors.empty() ? "" : errors.front());
    }

    void Tick(int frames) {
        for (int i = 0; i < frames; ++i)
            stage.Tick(1.0f / 60);
    }
    /// Whole frames until `done`, ten seconds at most.
    template <class F>
    void TickUntil(F done) {
        for (int i = 0; i < 600 && !done(); ++i)
            Tick(1);
        ASSERT_TRUE(done());
    }
    /// The object at that path, shown or not.
    stage::Object& At(const std::string& path) { return ObjectAt(stage, path); }
    stage::ui::Button& Button(const std::string& path) { return *At(path).GetComponent<stage::ui::Button>(); }

    TempFolder home;
    std::vector<std::string> errors;
    stage::Stage stage{{.contentRoot = std::filesystem::path(KESTRANE_CONTENT_DIR)}};
    std::size_t expectedErrors = 0;
};

}  // namespace testing_support
