/*
 * Loads overlay catalogues from a folder and checks two sides of it: the shipped data must be
 * consistent in itself, and malformed files must make loadFolder() throw. A tag without an
 * overlay, like a folder without any, is no error and gives a null value.
 */
#include "server/content/AdCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace lumora::server {
namespace {

namespace fs = std::filesystem;

// Every picture the shipped overlays name is one the server has, and the lobby's placement
// has a way out (a close element).
TEST(AdCatalogTest, ShippedOverlayNamesShippedPictures) {
    const AdCatalog c = AdCatalog::loadFolder(LUMORA_SOURCE_DIR "/server/data");
    const Json::Value& ad = c.ad("loading-done");
    ASSERT_TRUE(ad.isObject());
    int pictures = 0;
    bool close = false;
    for (const auto& element : ad["popupTemplateValue"])
        for (const auto& property : element["property"]) {
            const std::string value = property["value"].asString();
            if (property["type"].asString() == "srcPortrait") {
                // rfind() from position 0 tests for the prefix; ASSERT, because the next line cuts
                // that prefix off to get the image's name.
                ASSERT_EQ(value.rfind(AdCatalog::kImagePath, 0), 0u) << value;
                EXPECT_EQ(c.images().count(value.substr(std::string(AdCatalog::kImagePath).size())), 1u) << value;
                ++pictures;
            }
            close = close || (property["type"].asString() == "actionType" && value == "1");
        }
    EXPECT_EQ(pictures, 3);
    EXPECT_TRUE(close);
    EXPECT_TRUE(c.ad("elsewhere").isNull());
}

TEST(AdCatalogTest, RefusesMalformedOverlaysAndANoFolderHasNone) {
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("lumora-ads-" + std::to_string(::getpid()));
    fs::create_directories(folder / "ads");
    // In turn: no JSON, an array at the top, "ads" as an object, no adTag, an id given as a
    // string, and no popupTemplateValue.
    for (const char* text : {"not json", R"([1])", R"({"ads": {}})", R"({"ads": [{"popupTemplateId": 3,
                             "popupTemplateValue": []}]})", R"({"ads": [{"adTag": "t", "popupTemplateId": "3",
                             "popupTemplateValue": []}]})", R"({"ads": [{"adTag": "t", "popupTemplateId": 3}]})"}) {
        // Each round truncates the file, and the temporary stream closes it before loadFolder()
        // reads it.
        std::ofstream(folder / "ads" / "ads.json") << text;
        EXPECT_THROW(AdCatalog::loadFolder(folder.string()), std::runtime_error) << text;
    }
    // Removes only the subfolder, so the load below meets an existing folder without overlays.
    fs::remove_all(folder / "ads");
    EXPECT_TRUE(AdCatalog::loadFolder(folder.string()).ad("loading-done").isNull());
    fs::remove_all(folder);
}

}  // namespace
}  // namespace lumora::server
