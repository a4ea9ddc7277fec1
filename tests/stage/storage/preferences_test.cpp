/*
 * Exercises the preferences store through its JSON file: typed values go in, Save writes them, and
 * a second Preferences on the same path reads them back. Other tests write the file directly, to
 * show when the store leaves it alone and how it treats damaged content. Errors are observed
 * through the fixture's log, which each store is given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "base/atomic_file.h"
#include "base/log.h"
#include "stage/storage/preferences.h"
#include "support/temp_folder.h"

namespace stage {
namespace {

class PreferencesTest : public testing::Test {
protected:
    // Without sinks the expected errors are not output, but the log still counts and keeps them
    // for the tests.
    PreferencesTest() { log.ClearSinks(); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next read. It does not create folders: the parent must exist already.
    void WriteRaw(const std::string& text) { std::ofstream(file) << text; }

    testing_support::TempFolder folder;
    // Built from folder, so it must stay declared after it. The config folder does not exist yet;
    // the first Save has to create it.
    std::filesystem::path file = folder / "config" / "preferences.json";
    base::Log log;
};

TEST_F(PreferencesTest, ValuesKeepTheirTypeAndSurviveAReload) {
    {
        Preferences prefs(file, log);
        EXPECT_FALSE(prefs.HasKey("first_run"));
        EXPECT_EQ(prefs.GetInt("first_run", -1), -1);
        // A stored 0 must differ from an absent key, which is why the reads use -1 as their
        // fallback.
        prefs.SetInt("first_run", 0);
        prefs.SetInt("min", INT32_MIN);
        prefs.SetFloat("volume", 0.1f);
        // Quotes, a two-byte UTF-8 character and a newline check that escaping works both ways.
        prefs.SetString("name", "Ada \"the\" \xc3\xa9\n");
        prefs.SetString("gone", "x");
        prefs.DeleteKey("gone");
        prefs.DeleteKey("never there");
        EXPECT_TRUE(prefs.HasUnsavedChanges());
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.HasUnsavedChanges());
    }
    Preferences prefs(file, log);
    EXPECT_TRUE(prefs.HasKey("first_run"));
    EXPECT_EQ(prefs.GetInt("first_run", -1), 0);
    EXPECT_EQ(prefs.GetInt("min"), INT32_MIN);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);  // exactly: floats round-trip
    EXPECT_EQ(prefs.GetString("name"), "Ada \"the\" \xc3\xa9\n");
    EXPECT_FALSE(prefs.HasKey("gone"));
    // Another type, or an absent key, reads as the fallback.
    EXPECT_EQ(prefs.GetFloat("first_run", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetString("volume", "none"), "none");
    EXPECT_EQ(prefs.GetInt("name", 7), 7);
    // Setting another type replaces the value.
    prefs.SetString("first_run", "yes");
    EXPECT_EQ(prefs.GetString("first_run"), "yes");
    EXPECT_EQ(prefs.GetInt("first_run", -1), -1);
    // Reading a value as another type is not an error and logs nothing.
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(PreferencesTest, SavingWithoutChangesWritesNothing) {
    Preferences prefs(file, log);
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Save());
    // The 2 is a marker: had the second Save written the store's own value, the reload below would
    // find 1.
    WriteRaw("{\"format\": 1, \"values\": {\"a\": {\"int\": 2}}}");  // changed behind the store's back
    prefs.SetInt("a", 1);                                            // the same value: no change
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    // Save reports success when there is nothing to write.
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(file, log).GetInt("a"), 2);
}

TEST_F(PreferencesTest, NonFiniteFloatsAreRefusedWithAnError) {
    Preferences prefs(file, log);
    prefs.SetFloat("volume", 0.5f);
    prefs.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    prefs.SetFloat("volume", std::numeric_limits<float>::infinity());
    // A refused value leaves the earlier one in place, and each refusal logs one error.
    EXPECT_EQ(prefs.GetFloat("volume"), 0.5f);
    ASSERT_EQ(log.ErrorCount(), 2u);
    EXPECT_NE(log.Errors()[0].find("\"volume\""), std::string::npos);
}

TEST_F(PreferencesTest, DamagedFilesAreKeptAsideNamedInTheLogAndNeverOverwritten) {
    // Loading is all or nothing: several cases hold a readable "a", yet none may surface.
    // 9999999999 exceeds the 32-bit maximum of 2147483647, and 1e300 exceeds the float maximum of
    // about 3.4e38.
    const char* cases[] = {
        "{\"format\": 1, \"values\": {\"a\": {\"int\": 1}",             // cut short
        "",                                                             // empty
        "[1, 2]",                                                       // not an object
        "{\"format\": 1, \"values\": {\"a\": {\"int\": 1.5}}}",         // wrong type
        "{\"format\": 1, \"values\": {\"a\": {\"int\": 9999999999}}}",  // out of range
        "{\"format\": 1, \"values\": {\"a\": {\"int\": 1, \"text\": \"x\"}}}",
        "{\"format\": 1, \"values\": {\"a\": {\"float\": 1e300}}}",
        "{\"format\": \"1\", \"values\": {}}",
    };
    std::filesystem::create_directories(file.parent_path());
    int n = 0;
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        WriteRaw(text);
        const std::size_t errorsBefore = log.ErrorCount();
        Preferences prefs(file, log);
        EXPECT_FALSE(prefs.HasKey("a"));
        ASSERT_EQ(log.ErrorCount(), errorsBefore + 1);
        const std::string& error = log.Errors().back();
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        ++n;
        std::filesystem::path aside = file;
        // The first damaged file becomes preferences.json.corrupt, the second .corrupt-2, the
        // third .corrupt-3. The number grows because earlier copies stay in the folder and may not
        // be replaced.
        aside += n == 1 ? std::string(".corrupt") : ".corrupt-" + std::to_string(n);
        EXPECT_NE(error.find(aside.string()), std::string::npos) << error;
        // The copy must match byte for byte, so that a user's damaged data can still be recovered
        // by hand.
        EXPECT_EQ(base::ReadFile(aside), std::string(text));
        EXPECT_FALSE(std::filesystem::exists(file));
        prefs.SetInt("b", n);
        // The store stays usable after the damage and starts a new file, which the next round
        // overwrites with its own damaged text.
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Preferences(file, log).GetInt("b"), n);
    }
}

TEST_F(PreferencesTest, AFailedSaveIsLoggedAndKeepsTheChanges) {
    std::filesystem::create_directories(folder / "blocker");
    // A plain file named "config" makes it impossible to create the folder the preferences need,
    // so Save fails at that path.
    std::ofstream(folder / "blocker" / "config") << "a file where a folder should be";
    Preferences prefs(folder / "blocker" / "config" / "preferences.json", log);
    prefs.SetInt("a", 1);
    EXPECT_FALSE(prefs.Save());
    // The changes stay pending, so a later Save can try again.
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    ASSERT_EQ(log.ErrorCount(), 1u);
    EXPECT_NE(log.Errors()[0].find("blocker"), std::string::npos) << log.Errors()[0];
}

}  // namespace
}  // namespace stage
