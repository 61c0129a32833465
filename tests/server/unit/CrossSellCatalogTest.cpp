/*
 * Tests the loader that turns a folder's xsell/campaigns.json and xsell/images into campaigns and
 * picture bytes held in memory. One test loads the data the repository ships. The others use a
 * fixture with a temporary folder: they write or remove files there and then call loadFolder,
 * which reads the folder afresh at each call.
 */
#include "server/content/CrossSellCatalog.h"

#include <gtest/gtest.h>
#include <json/reader.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace lumora::server {
namespace {

namespace fs = std::filesystem;


// The folder's name depends on the process id alone, so tests in one process share the path;
// removing it in TearDown keeps one test's files from reaching the next.
class CrossSellFolder : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder / "xsell" / "images"); }
    void TearDown() override { fs::remove_all(folder); }
    // Opening the stream truncates the file, so a second write to the same name replaces the first
    // text.
    void write(const std::string& relative, const std::string& text) {
        std::ofstream(folder / "xsell" / relative, std::ios::binary) << text;
    }
    fs::path folder = fs::temp_directory_path() / ("lumora-xsell-" + std::to_string(::getpid()));
};

// Every campaign the repository ships names pictures the server has.
TEST(CrossSellCatalogTest, ShippedCampaignsNameShippedPictures) {
    const CrossSellCatalog c = CrossSellCatalog::loadFolder(LUMORA_SOURCE_DIR "/server/data");
    ASSERT_GE(c.campaigns().size(), 2u);
    bool offer = false, list = false;
    for (const auto& campaign : c.campaigns()) {
        for (const char* key : {"cam_img", "tapp_img"}) {
            const std::string path = campaign[key].asString();
            // rfind with position 0 matches at the start or not at all. The prefix must be there
            // before substr cuts it off to leave the key of the picture map.
            ASSERT_EQ(path.rfind(CrossSellCatalog::kImagePath, 0), 0u) << path;
            EXPECT_EQ(c.images().count(path.substr(std::string(CrossSellCatalog::kImagePath).size())), 1u) << path;
        }
        offer = offer || campaign["place_id"].asString() == "2";
        list = list || campaign["place_id"].asString() == "1";
    }
    EXPECT_TRUE(offer) << "a campaign for the lobby's offer";
    EXPECT_TRUE(list) << "campaigns for the more-games list";
}

TEST_F(CrossSellFolder, KeepsOnlyPlainPicturesWithSafeNames) {
    write("campaigns.json", R"({"campaigns": [{"cam_id": "1"}], "stopFlag": 1})");
    write("images/a.png", "A");
    write("images/.hidden.png", "H");
    write("images/with space.png", "S");
    // The link's name is acceptable and its target exists, so it can be left out only for being a
    // link.
    fs::create_symlink(folder / "xsell" / "campaigns.json", folder / "xsell" / "images" / "link.png");
    const CrossSellCatalog c = CrossSellCatalog::loadFolder(folder.string());
    EXPECT_EQ(c.campaigns().size(), 1u);
    EXPECT_EQ(c.rewardCampaigns().size(), 0u);
    EXPECT_EQ(c.stopFlag(), 1);
    ASSERT_EQ(c.images().size(), 1u);
    EXPECT_EQ(c.images().at("a.png"), "A");
}

TEST_F(CrossSellFolder, NoCampaignFileMeansNoCampaigns) {
    // Takes away the folder SetUp made: its absence counts as empty data, not as an error.
    fs::remove_all(folder / "xsell");
    const CrossSellCatalog c = CrossSellCatalog::loadFolder(folder.string());
    EXPECT_EQ(c.campaigns().size(), 0u);
    EXPECT_TRUE(c.images().empty());
}

TEST_F(CrossSellFolder, RefusesMalformedDataAndOversizedPictures) {
    // The rows go from broken text, through a wrong type for the root, the list and an entry, to
    // wrong types for single fields.
    for (const char* text : {"not json", R"([1])", R"({"campaigns": {"cam_id": "1"}})", R"({"campaigns": [1]})",
                             R"({"campaigns": [{"cam_id": 1}]})", R"({"rewardCampaigns": [{"cam_id": ["1"]}]})",
                             R"({"stopFlag": "yes"})"}) {
        write("campaigns.json", text);
        EXPECT_THROW(CrossSellCatalog::loadFolder(folder.string()), std::runtime_error) << text;
    }
    // Replaces the last malformed text, so the throw below is due to the picture, which is one
    // byte over the limit.
    write("campaigns.json", "{}");
    write("images/big.png", std::string(CrossSellCatalog::kMaxImageBytes + 1, 'x'));
    EXPECT_THROW(CrossSellCatalog::loadFolder(folder.string()), std::runtime_error);
}

}  // namespace
}  // namespace lumora::server
