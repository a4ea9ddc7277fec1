/*
 * Drives bundle downloads from end to end: a local HTTP server answers, the stage's bundle service
 * fetches and unpacks, and the tests read the outcome from the request object and the cache.
 * Nothing moves by itself, so a test makes a request and then polls the server and ticks the stage
 * in turn until the request is done. What the server sends is held in one shared response field,
 * which a test sets before the request that should receive it. The archive refusal test goes
 * without the network and hands crafted zip files straight to the unpacker.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "../../support/temp_folder.h"
#include "../web/test_http_server.h"
#include "base/atomic_file.h"
#include "stage/bundles/bundles.h"
#include "stage/storage/storage.h"
#include "stage/world/stage.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TestHttpServer;

// With symlink set, bytes holds the target of the link rather than the content of a file.
struct Member {
    std::string name;
    std::string bytes;
    bool symlink = false;
};

/// A zip file of these members, as any zip tool could write it (the names as given).
std::string MakeZip(const fs::path& file, const std::vector<Member>& members) {
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    for (const Member& m : members) {
        // The last argument, 0, leaves the buffer with the caller: libzip neither copies nor frees
        // it. The members must therefore stay alive and unchanged until zip_close has read them.
        zip_source_t* source = zip_source_buffer(archive, m.bytes.data(), m.bytes.size(), 0);
        // With ZIP_FL_OVERWRITE a second member of the same name replaces the first instead of
        // failing, so the archive cannot hold one name twice.
        const zip_int64_t index =
            zip_file_add(archive, m.name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_RAW);
        EXPECT_GE(index, 0) << m.name;
        // Unix keeps the file mode in the upper 16 bits of the external attributes, hence the
        // shift. The S_IFLNK type bits in it are what make the entry a link.
        if (m.symlink)
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             (S_IFLNK | 0777u) << 16);
    }
    // The archive is written to disk in zip_close, so reading the file back has to come after it.
    EXPECT_EQ(zip_close(archive), 0);
    return *base::ReadFile(file);
}

constexpr float kFrame = 1.0f / 60;

class BundleDownloads : public ::testing::Test {
protected:
    BundleDownloads() : server([this](const TestHttpServer::Request& request) { return Answer(request); }) {
        // The folders lie inside the test's own temporary folder, and gtest builds a new fixture
        // for each test, so a version stored by one test is not found by the next.
        stage.Get<stage::Storage>().SetFolders(
            {.data = folder / "data", .settings = folder / "config", .downloads = folder / "cache"});
        stage.Log().ClearSinks();
        stage.Log().AddSink([this](const base::LogRecord& record) { log.push_back(record.message); });
        zipV1 =
            MakeZip(folder / "v1.zip", {{"scenes/map_3.json", R"({"objects": []})"}, {"notes.txt", "first"}});
        zipV2 = MakeZip(folder / "v2.zip",
                        {{"scenes/map_3.json", R"({"objects": []})"}, {"notes.txt", "second"}});
    }

    // Reads the shared response when a request comes in, so assigning that field between two
    // requests changes the second answer. Any path but the one map gets a 404, which is how a test
    // asks for a missing bundle.
    TestHttpServer::Response Answer(const TestHttpServer::Request& request) {
        if (request.path == "/maps/free_map_3")
            return response;
        return {.status = 404, .body = "not here"};
    }

    /// Ticks until the request ends; false when it does not within a bound of frames.
    bool Finish(stage::BundleRequest& request, std::vector<float>* progress = nullptr) {
        // The server and the stage take turns here, since a transfer needs both sides to go on.
        // The bound turns a request that hangs into a false result, and one that is already done
        // costs no tick.
        for (int i = 0; i < 20000 && !request.IsDone(); ++i) {
            server.Poll(1);
            stage.Tick(kFrame);
            if (progress)
                progress->push_back(request.Progress());
        }
        return request.IsDone();
    }

    // Declared before the stage and so destroyed after it: the folders given to the storage
    // outlast the stage that uses them.
    testing_support::TempFolder folder;
    stage::Stage stage;
    TestHttpServer server;
    TestHttpServer::Response response;
    std::string zipV1, zipV2;
    std::vector<std::string> log;
};

TEST_F(BundleDownloads, DownloadsWithProgressThenServesTheCacheUntilANewVersion) {
    // A large member makes the transfer take several frames so that progress shows between 0 and 1.
    std::string big(600000, 'x');
    // 7919 % 26 is 15, so each byte steps 15 letters on: a, p, e, t and so on, repeating after 26
    // bytes. The known pattern is compared whole after unpacking.
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>('a' + (i * 7919) % 26);
    const std::string zipBig = MakeZip(folder / "big.zip", {{"scenes/map_3.json", "{}"}, {"big.bin", big}});
    // The server sends half the bytes and holds the rest until Release, which gives a transfer
    // that stays open near 0.5.
    response = {.body = zipBig, .sendFirst = zipBig.size() / 2};
    stage::Bundles& bundles = stage.Get<stage::Bundles>();
    const std::string url = server.Url("/maps/free_map_3");

    auto first = bundles.Request(url, 1);
    std::vector<float> progress;
    // Stops as soon as progress reaches 0.4. As the second half is held back, progress cannot pass
    // the middle, and the request cannot be done yet.
    for (int i = 0; i < 200 && first->Progress() < 0.4f; ++i) {
        server.Poll(1);
        stage.Tick(kFrame);
    }
    EXPECT_FALSE(first->IsDone());
    EXPECT_GT(first->Progress(), 0.4f);
    EXPECT_LT(first->Progress(), 0.6f);
    // Without this the second half would not be sent and Finish would run to its bound.
    server.Release();
    ASSERT_TRUE(Finish(*first));
    ASSERT_TRUE(first->Succeeded()) << first->Error();
    EXPECT_FALSE(first->FromCache());
    // The name equals the last segment of the address: /maps/free_map_3 gives free_map_3.
    EXPECT_EQ(first->Bundle()->Name(), "free_map_3");
    EXPECT_EQ(first->Bundle()->ScenePaths(), std::vector<std::string>{"scenes/map_3.json"});
    EXPECT_EQ(first->Bundle()->Read("big.bin"), big);
    // The count of requests is the evidence for the cache: it stays at 1 for the repeat below and
    // goes to 2 for the new version.
    EXPECT_EQ(server.Received().size(), 1u);

    // The same address and version: the stored copy, with no request at all.
    auto again = bundles.Request(url, 1);
    EXPECT_FALSE(again->IsDone()) << "answers come in a later frame";
    ASSERT_TRUE(Finish(*again));
    EXPECT_TRUE(again->FromCache());
    EXPECT_EQ(server.Received().size(), 1u);
    EXPECT_EQ(again->Bundle()->Read("big.bin"), big);

    // A new version is fetched and replaces the old one.
    response = {.body = zipV2};
    auto second = bundles.Request(url, 2);
    ASSERT_TRUE(Finish(*second));
    ASSERT_TRUE(second->Succeeded()) << second->Error();
    EXPECT_FALSE(second->FromCache());
    EXPECT_EQ(server.Received().size(), 2u);
    EXPECT_EQ(second->Bundle()->Read("notes.txt"), "second");
    EXPECT_TRUE(bundles.IsCached(url, 2));
    // Storing version 2 has removed version 1, so asking for 1 again would need another download.
    EXPECT_FALSE(bundles.IsCached(url, 1));
}

TEST_F(BundleDownloads, A404OrACutConnectionFailsAndLeavesTheCacheAsItWas) {
    stage::Bundles& bundles = stage.Get<stage::Bundles>();
    const std::string url = server.Url("/maps/free_map_3");
    // Version 1 is stored first so that both failures below have something they could damage.
    response = {.body = zipV1};
    auto stored = bundles.Request(url, 1);
    ASSERT_TRUE(Finish(*stored));
    ASSERT_TRUE(stored->Succeeded());

    auto missing = bundles.Request(server.Url("/maps/free_map_9"), 1);
    ASSERT_TRUE(Finish(*missing));
    EXPECT_FALSE(missing->Succeeded());
    EXPECT_NE(missing->Error().find("404"), std::string::npos) << missing->Error();
    EXPECT_EQ(missing->Bundle(), nullptr);
    EXPECT_FALSE(bundles.IsCached(server.Url("/maps/free_map_9"), 1));

    // Version 2 arrives half-way and the server hangs up.
    response = {.body = zipV2, .sendFirst = zipV2.size() / 2, .cut = true};
    auto cut = bundles.Request(url, 2);
    ASSERT_TRUE(Finish(*cut));
    EXPECT_FALSE(cut->Succeeded());
    EXPECT_FALSE(cut->Error().empty());
    EXPECT_FALSE(bundles.IsCached(url, 2));
    ASSERT_TRUE(bundles.IsCached(url, 1));
    // The response field still holds the answer that is cut off, so the content of version 1 can
    // come from the stored copy alone.
    auto old = bundles.Request(url, 1);
    ASSERT_TRUE(Finish(*old));
    EXPECT_EQ(old->Bundle()->Read("notes.txt"), "first");
    // Nothing half-written is left beside the stored versions.
    for (const auto& entry : fs::directory_iterator(bundles.AddressFolder(url)))
        EXPECT_EQ(entry.path().filename(), "v1");
}

TEST_F(BundleDownloads, ArchivesThatLeaveTheirFolderOrUnpackWithoutBoundAreRefused) {
    struct Case {
        const char* what;
        std::vector<Member> members;
        stage::BundleLimits limits;
        const char* reason;
    };
    // Small limits let small archives break them one at a time. Four members exceed 3 entries. The
    // 4000 zeros stay under 5000 bytes in total but are above the ratio floor and shrink far
    // beyond 20 to 1. Two noise members of 3000 bytes make 6000, over the total, while their ratio
    // stays near 1.
    stage::BundleLimits tight;
    tight.maxEntries = 3;
    tight.maxTotalBytes = 5000;
    tight.ratioFloorBytes = 1000;
    tight.maxRatio = 20;
    const std::string zeros(4000, '\0');
    // Bytes that do not compress, so that only the total is over its bound.
    std::string noise(3000, ' ');
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    // The first name steps into scenes and then up twice, which ends one level above the target.
    // The backslash name is refused even where the file system takes a backslash for an ordinary
    // character.
    const std::vector<Case> cases = {
        {"parent", {{"scenes/../../escape.txt", "x"}}, {}, "leaves its folder"},
        {"absolute", {{"/tmp/escape.txt", "x"}}, {}, "leaves its folder"},
        {"backslash", {{"..\\escape.txt", "x"}}, {}, "leaves its folder"},
        {"symlink", {{"link", "/etc/passwd", true}}, {}, "symbolic link"},
        {"entries", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}, tight, "members"},
        {"ratio", {{"zeros.bin", zeros}}, tight, "inflates"},
        {"total", {{"a.bin", noise}, {"b.bin", noise}}, tight, "more than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path archive = folder / (std::string(c.what) + ".zip");
        MakeZip(archive, c.members);
        const fs::path into = folder / "out" / c.what;
        // Returning normally counts as a failure. The message must name the archive and hold the
        // reason of this case, so a refusal on other grounds does not pass.
        try {
            stage::UnpackBundle(archive, into, c.limits);
            ADD_FAILURE() << "unpacked";
        } catch (const stage::BundleError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(archive.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
        EXPECT_FALSE(fs::exists(folder / "escape.txt"));
        EXPECT_FALSE(fs::exists(into / "link"));
    }
}

TEST_F(BundleDownloads, ARefusedDownloadIsAnErrorAndNothingIsCached) {
    // The transfer itself succeeds here and the failure comes from unpacking. It has to arrive as
    // the request's error, not as an exception out of the tick.
    response = {.body = MakeZip(folder / "evil.zip", {{"../../evil.txt", "x"}})};
    stage::Bundles& bundles = stage.Get<stage::Bundles>();
    const std::string url = server.Url("/maps/free_map_3");
    auto request = bundles.Request(url, 1);
    ASSERT_TRUE(Finish(*request));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_NE(request->Error().find("leaves its folder"), std::string::npos) << request->Error();
    EXPECT_FALSE(bundles.IsCached(url, 1));
    EXPECT_FALSE(fs::exists(folder / "cache" / "evil.txt"));
    EXPECT_FALSE(fs::exists(folder / "evil.txt"));
}

}  // namespace
