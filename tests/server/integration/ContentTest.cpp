/*
 * Packs a small content folder once for the whole suite, then starts a server on the result for
 * each test and compares what it announces and serves with the files on disk. Expected sizes and
 * bytes are read from the packages themselves, so they follow whatever the packing script
 * produced. The package folder has to exist before a fixture object is built, because the server's
 * arguments contain its path.
 */
#include "ServerProcess.h"
#include "TestPlayer.h"

#include <Poco/Zip/ZipArchive.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace lumora::server::test {
namespace {

namespace fs = std::filesystem;

// Lists files only, leaving out directory entries, and sorts the names so that callers can compare
// against a fixed list.
std::vector<std::string> zipEntries(const std::string& bytes) {
    std::istringstream in(bytes);
    Poco::Zip::ZipArchive archive(in);
    std::vector<std::string> names;
    for (auto it = archive.headerBegin(); it != archive.headerEnd(); ++it)
        if (it->second.isFile())
            names.push_back(it->first);
    std::sort(names.begin(), names.end());
    return names;
}

// Reads in binary mode so that the bytes match what the server sends. A file that cannot be opened
// yields an empty string, not an error.
std::string fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The packages are made by the build's packing script from a small content folder.
class ContentTest : public ::testing::Test {
protected:
    // Runs before the first fixture object is constructed, which is what makes it possible for the
    // `server` member to dereference `packages`.
    static void SetUpTestSuite() {
        packages = new fs::path(ServerProcess::makeTempFolder("lumora-packages-"));
        // The paths are quoted because they may contain spaces. Only standard output is discarded,
        // so error messages from the script still appear in the test log.
        std::string command = std::string("\"") + LUMORA_PYTHON + "\" \"" + LUMORA_SOURCE_DIR +
                              "/server/content/make_packages.py\" --content \"" + ServerProcess::fixture("content") +
                              "\" --out \"" + packages->string() + "\" --catalogue \"" +
                              ServerProcess::fixture("catalogue.json") + "\" > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    static void TearDownTestSuite() {
        // Runs after the last test, when no fixture server is using the folder any more.
        fs::remove_all(*packages);
        delete packages;
    }
    void SetUp() override { server.start(); }

    static fs::path* packages;
    // Evaluated anew for each test, so every test gets its own server on the same shared packages.
    ServerProcess server{{"--content=" + packages->string()}};
};

fs::path* ContentTest::packages = nullptr;

TEST_F(ContentTest, PackingMakesOnePackagePerRoomThemeAndOfferAndTheCommonPackage) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(*packages))
        names.push_back(e.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"coinshop002.zip", "gameRes002.zip", "promo001.zip", "rm001.zip"}));
    EXPECT_EQ(zipEntries(fileBytes(*packages / "rm001.zip")), std::vector<std::string>{"rm001/data/theme.plist"});
    EXPECT_EQ(zipEntries(fileBytes(*packages / "coinshop002.zip")),
              std::vector<std::string>{"coinShop/CS002/data/layout.plist"});
    // the common package has the shared folders only: no room, no loose files
    EXPECT_EQ(zipEntries(fileBytes(*packages / "gameRes002.zip")), std::vector<std::string>{"configs/default.plist"});
}

TEST_F(ContentTest, LoginAnnouncesPackagesThatExistWithLinksAndSizes) {
    TestPlayer player(server, "downloader");
    Json::Value d = player.signUpAndLogin()["data"];
    // The links are absolute and carry the port of this server process, so the expected base is
    // built at run time.
    std::string base = "http://127.0.0.1:" + std::to_string(server.port());
    EXPECT_EQ(d["gameRes"]["downloadLink"].asString(), base + "/content/gameRes002.zip");
    EXPECT_EQ(d["gameRes"]["downloadLinkBytes"].asInt64(), static_cast<Json::Int64>(fs::file_size(*packages / "gameRes002.zip")));
    const Json::Value& rooms = d["profile"]["roomList"];
    EXPECT_EQ(rooms[0]["downloadLink"].asString(), base + "/content/rm001.zip");
    EXPECT_EQ(rooms[0]["downloadLinkBytes"].asInt64(), static_cast<Json::Int64>(fs::file_size(*packages / "rm001.zip")));
    // A missing value also reads as an empty string and 0 here, so the check accepts either form.
    EXPECT_EQ(rooms[1]["downloadLink"].asString(), "") << "room 2 has no package";
    EXPECT_EQ(rooms[1]["downloadLinkBytes"].asInt64(), 0);

    Json::Value list = player.call("/item", "ITEM__PRODUCT_LIST");
    // Theme 2 belongs with the package coinshop002.zip on the next line.
    EXPECT_EQ(list["data"]["themeId"].asInt(), 2);
    EXPECT_EQ(list["data"]["themeDownloadUrl"].asString(), base + "/content/coinshop002.zip");
    Json::Value offer = player.call("/item", "ITEM__GET_TIME_LIMIT_OFFERS");
    EXPECT_EQ(offer["data"]["downloadUrl"].asString(), base + "/content/promo001.zip");
}

TEST_F(ContentTest, PackagesAreServedWholeOrByRangeWithTheirLength) {
    std::string bytes = fileBytes(*packages / "rm001.zip");
    // the downloader sends the whole address as the request target
    std::string absolute = "http://127.0.0.1:" + std::to_string(server.port()) + "/content/rm001.zip";
    HttpResult whole = server.get(absolute);
    ASSERT_EQ(whole.status, 200);
    EXPECT_EQ(whole.headers["Content-Length"], std::to_string(bytes.size()));
    EXPECT_EQ(whole.headers["Content-Type"], "application/zip");
    EXPECT_EQ(whole.body, bytes);

    // Both ends of a range are included, so 10-19 is ten bytes.
    HttpResult part = server.get("/content/rm001.zip", {{"Range", "bytes=10-19"}});
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, bytes.substr(10, 10));
    EXPECT_EQ(part.headers["Content-Range"], "bytes 10-19/" + std::to_string(bytes.size()));
    // A range without a start counts from the end: the last five bytes.
    HttpResult tail = server.get("/content/rm001.zip", {{"Range", "bytes=-5"}});
    EXPECT_EQ(tail.body, bytes.substr(bytes.size() - 5));
    // A range without an end runs to the end of the file. The package must hold at least 100
    // bytes, or substr throws.
    HttpResult rest = server.get("/content/rm001.zip", {{"Range", "bytes=100-"}});
    EXPECT_EQ(rest.body, bytes.substr(100));
    // Starts past the end of the package, so nothing can be served; the 416 answer still reports
    // the full size after the star.
    HttpResult outside = server.get("/content/rm001.zip", {{"Range", "bytes=999999-"}});
    EXPECT_EQ(outside.status, 416);
    EXPECT_EQ(outside.headers["Content-Range"], "bytes */" + std::to_string(bytes.size()));

    HttpResult head = server.get("/content/rm001.zip", {}, "HEAD");
    // A HEAD request must report the length of the whole package, although no body follows.
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.headers["Content-Length"], std::to_string(bytes.size()));
}

TEST_F(ContentTest, PathsOutsideTheContentFolderAreNotServed) {
    // %2e is an encoded dot, so the second target climbs out of the folder once decoded. Every
    // target gets the same 404, whether it leaves the folder, is hidden or does not exist.
    for (const char* target : {"/content/../catalogue.json", "/content/%2e%2e/server.db", "/content/", "/content/.hidden",
                               "/content/missing.zip", "/content/rm001.zip/x", "/content//etc/passwd"})
        EXPECT_EQ(server.get(target).status, 404) << target;
    EXPECT_EQ(server.post("/content/rm001.zip", "").status, 405);
}

} // namespace
} // namespace lumora::server::test
