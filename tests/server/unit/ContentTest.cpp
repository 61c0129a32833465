/*
 * Checks three parts of content serving: the parsing of a Range header against a file size, the
 * folder lookup that turns package names into files and links, and the catalogue built from JSON.
 * The range and malformed-catalogue tests are tables run through a single call, so a new case is a
 * new row. The package test builds and removes its own temporary folder. The last test reads the
 * repository's catalogue and compares it with the game's plist, and is skipped from that point
 * when the plist is absent.
 */
#include "server/content/Catalogue.h"
#include "server/content/PackageCatalog.h"
#include "server/http/StaticFileHandler.h"

#include <Poco/DOM/DOMParser.h>
#include <Poco/DOM/Document.h>
#include <Poco/DOM/Element.h>
#include <Poco/DOM/NodeList.h>
#include <Poco/AutoPtr.h>
#include <Poco/NumberParser.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <json/reader.h>
#include <unistd.h>

namespace lumora::server {
namespace {

namespace fs = std::filesystem;

// What one header should give. The loop compares first and last when satisfiable is true, so the
// zeros in the other rows are fillers and not expected values.
struct RangeCase {
    const char* header;
    bool parsed, satisfiable;
    std::uint64_t first, last;
};

// Three outcomes are told apart: a usable range, a well-formed range that selects nothing, and a
// header that does not parse. Both ends are inclusive, so "bytes=-10" of 100 bytes is 100 - 10 =
// 90 to 99, and "bytes=-500" shrinks to the whole file. "bytes=100-" parses but starts one past
// the last byte, 99.
TEST(StaticFileRangeTest, SingleByteRangesAgainstA100ByteFile) {
    const RangeCase cases[] = {
        {"bytes=0-9", true, true, 0, 9},     {"bytes=90-", true, true, 90, 99},  {"bytes=-10", true, true, 90, 99},
        {"bytes=-500", true, true, 0, 99},   {"bytes=50-500", true, true, 50, 99}, {"bytes=100-", true, false, 0, 0},
        {"bytes=-0", true, false, 0, 0},     {"bytes=9-3", false, false, 0, 0},   {"bytes=0-1,5-6", false, false, 0, 0},
        {"items=0-1", false, false, 0, 0},   {"bytes=a-b", false, false, 0, 0},   {"bytes=", false, false, 0, 0},
        {"bytes=99999999999999999999-", false, false, 0, 0},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that a result left by the previous header cannot pass for
        // this one's.
        std::uint64_t first = 0, last = 0;
        bool satisfiable = false;
        bool parsed = StaticFileHandler::parseRange(c.header, 100, first, last, satisfiable);
        EXPECT_EQ(parsed, c.parsed) << c.header;
        EXPECT_EQ(satisfiable, c.satisfiable) << c.header;
        if (c.satisfiable) {
            EXPECT_EQ(first, c.first) << c.header;
            EXPECT_EQ(last, c.last) << c.header;
        }
    }
}

TEST(PackageCatalogTest, ResolvesOnlyRegularFilesInsideTheFolder) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("lumora-pkg-" + std::to_string(::getpid()));
    fs::create_directories(root / "content" / "xsell");
    std::ofstream(root / "content" / "rm001.zip") << "zip";
    std::ofstream(root / "content" / "xsell" / "icon.png") << "png";
    std::ofstream(root / "secret.txt") << "secret";
    // The link lies inside the served folder but its target lies beside it, so a check of the
    // link's own path alone would let it through.
    fs::create_symlink(root / "secret.txt", root / "content" / "link.txt");
    PackageCatalog packages(root / "content", "http://127.0.0.1:1");

    EXPECT_TRUE(packages.resolve("rm001.zip"));
    EXPECT_TRUE(packages.resolve("xsell/icon.png"));
    // "../secret.txt" names a file that exists, so its refusal is not a mere lookup miss.
    // "xsell/../rm001.zip" would even end at a servable file, yet it is refused for the form of
    // the name. "xsell" is a folder, not a regular file.
    for (const char* bad : {"", "../secret.txt", "link.txt", "xsell", ".hidden", "xsell/../rm001.zip", "/etc/passwd",
                            "rm001.zip/", "a\\b", "rm001.zip%00"})
        EXPECT_FALSE(packages.resolve(bad)) << bad;
    // The file holds the three bytes "zip"; -1 stands for a size that was not found, so the two
    // cannot be confused.
    EXPECT_EQ(packages.size("rm001.zip").value_or(-1), 3);
    EXPECT_EQ(packages.link("rm001.zip"), "http://127.0.0.1:1/content/rm001.zip");
    // A package that is not in the folder gives an empty link instead of one that leads nowhere.
    EXPECT_EQ(packages.link("rm002.zip"), "");
    EXPECT_EQ(PackageCatalog::roomName(7), "rm007.zip");
    EXPECT_EQ(PackageCatalog::gameDataName(12), "gameRes012.zip");
    fs::remove_all(root);
}

TEST(CatalogueTest, MalformedCataloguesAreRejectedWithTheReason) {
    auto load = [](const std::string& text) {
        Json::Value v;
        Json::Reader().parse(text, v);
        return Catalogue::fromJson(v);
    };
    // Left without its braces: the caller adds the opening one and each tail adds the closing one,
    // so the cases differ in nothing but the tail.
    const std::string base = R"("newPlayer":{"coin":1},"gameRes":{"version":1},"roomStarLevels":[100])";
    // The control case. As the base loads with one well-formed room, the failures below come from
    // their tails.
    EXPECT_NO_THROW(load("{" + base + R"(,"rooms":[{"roomId":1}]})"));
    const char* bad[] = {
        R"(,"rooms":[{"roomId":1},{"roomId":1}]})",                                    // duplicate room
        R"(,"rooms":[{"roomId":"1"}]})",                                               // id as text
        R"(,"rooms":[],"inAppProducts":[{"productId":1,"type":"COIN_SHOP","items":[]}]})", // no vendor id
        R"(,"rooms":[],"inGameProducts":[{"productId":1}]})",                           // no items
        R"(,"rooms":[],"itemTypes":{"x":"CONSUMABLE"}})",                               // item id not a number
    };
    for (const char* tail : bad)
        EXPECT_THROW(load("{" + base + tail), std::runtime_error) << tail;
    // Rooms alone are not enough: the sections held in the base are missing here.
    EXPECT_THROW(load(R"({"rooms":[]})"), std::runtime_error);
}

// The default catalogue must describe the rooms of the game's configuration: the same
// rooms and levels, and star levels equal to "gameRoomStarLevel" x 100.
TEST(CatalogueTest, DefaultCatalogueMatchesTheGameConfiguration) {
    Catalogue catalogue = Catalogue::loadFile(std::string(LUMORA_SOURCE_DIR) + "/server/catalogue.json");
    ASSERT_FALSE(catalogue.rooms().empty());
    for (const auto& p : catalogue.inAppProducts())
        EXPECT_FALSE(p.items.empty()) << p.vendorProductId;

    const std::string config = std::string(LUMORA_SOURCE_DIR) + "/content/configs/default.plist";
    // Placed after the product check, so that check still runs where the plist is absent.
    if (!fs::exists(config))
        GTEST_SKIP() << "no game configuration in content/ yet";
    Poco::XML::DOMParser parser;
    parser.setFeature(Poco::XML::XMLReader::FEATURE_NAMESPACES, false);
    Poco::AutoPtr<Poco::XML::Document> doc = parser.parse(config);
    auto* root = static_cast<Poco::XML::Element*>(doc->documentElement()->getChildElement("dict"));
    ASSERT_NE(root, nullptr);
    // A plist dict holds its keys and values as alternating siblings, so the value of a key is the
    // next element after it. Gives null when the key is absent or no element follows it.
    auto valueOf = [](Poco::XML::Element* dict, const std::string& key) -> Poco::XML::Element* {
        for (Poco::XML::Node* n = dict->firstChild(); n != nullptr; n = n->nextSibling())
            if (n->nodeName() == "key" && n->innerText() == key) {
                // Whitespace between tags is a text node of its own and has to be stepped over to
                // reach the value.
                Poco::XML::Node* v = n->nextSibling();
                while (v != nullptr && v->nodeType() != Poco::XML::Node::ELEMENT_NODE)
                    v = v->nextSibling();
                return static_cast<Poco::XML::Element*>(v);
            }
        return nullptr;
    };
    // The loops below dereference both lookups, so a missing key has to end the test here.
    ASSERT_NE(valueOf(root, "gameRoomStarLevel"), nullptr);
    ASSERT_NE(valueOf(root, "gameRooms"), nullptr);
    std::vector<std::int64_t> stars;
    // The plist holds whole coins and the catalogue hundredths: 100 becomes 10000.
    for (Poco::XML::Node* n = valueOf(root, "gameRoomStarLevel")->firstChild(); n; n = n->nextSibling())
        if (n->nodeType() == Poco::XML::Node::ELEMENT_NODE)
            stars.push_back(static_cast<std::int64_t>(Poco::NumberParser::parseFloat(n->innerText()) * 100));
    EXPECT_EQ(catalogue.roomStarLevels(), stars);
    std::vector<std::pair<int, int>> configRooms, catalogueRooms;
    for (Poco::XML::Node* n = valueOf(root, "gameRooms")->firstChild(); n; n = n->nextSibling())
        if (n->nodeName() == "dict") {
            auto* room = static_cast<Poco::XML::Element*>(n);
            configRooms.emplace_back(Poco::NumberParser::parse(valueOf(room, "gameRoomId")->innerText()),
                                     Poco::NumberParser::parse(valueOf(room, "levelRequired")->innerText()));
        }
    for (const auto& r : catalogue.rooms())
        catalogueRooms.emplace_back(r.roomId, r.minLevelLimit);
    // The vectors are compared in order, so a room that is missing, extra or in another position
    // fails, as does a different level.
    EXPECT_EQ(catalogueRooms, configRooms);
}

} // namespace
} // namespace lumora::server
