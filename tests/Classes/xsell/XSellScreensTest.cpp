// The cross-sell screens on the lobby against the reference server on loopback: the
// more-games list (rows, icons and their cache, the empty list, a tapped row), the settings
// popup's way to it, and the lobby's one-time offer.
#include "tests/Classes/lobby/LobbyFixture.h"

#include <json/writer.h>
#include <zlib.h>

#include <mutex>
#include <vector>

#include "Classes/xsell/IconFileCache.h"
#include "Classes/xsell/MoreGamesPopupLayer.h"
#include "Classes/xsell/MoreGamesRow.h"
#include "Classes/xsell/XSellPopupLayer.h"
#include "LumoraServerProcess.h"
#include "QMApp/XSEngine/XSEngineWrap.h"
#include "QMFoundation/QMThread/GLDispatcher.h"
#include "engine/platform/Console.h"

namespace fs = std::filesystem;

namespace {

// One entry of the server's campaign list. The description is made from the name, so "Bingo" is
// described as "About Bingo", and every entry has the same banner; tests rely on both. The icon
// and banner are paths on the server, while `link` is a full address.
Json::Value campaign(const std::string& id, const std::string& name, const std::string& place,
                     const std::string& icon, const std::string& link) {
  Json::Value c(Json::objectValue);
  c["cam_id"] = id;
  c["cam_name"] = name;
  c["cam_desc"] = "About " + name;
  c["cam_img"] = "/xsell/images/banner.png";
  c["tapp_img"] = icon;
  c["link"] = link;
  c["place_id"] = place;
  return c;
}

// A real PNG of `side` x `side` opaque pixels, stored without compression: a picture larger
// than its pixel count suggests, to test answer limits.
std::string storedPng(int side) {
  // PNG numbers have their highest byte first: a side of 400 is written as 00 00 01 90.
  auto be32 = [](std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
  };
  // The length counts the data alone, while the checksum covers the four type letters and the
  // data. An empty chunk such as IEND is therefore still written with a length of 0 and a
  // checksum.
  auto chunk = [&](std::string& out, const char* type, const std::string& data) {
    be32(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    be32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
  };
  std::string header;
  be32(header, static_cast<std::uint32_t>(side));
  be32(header, static_cast<std::uint32_t>(side));
  // The length is given because the literal holds zero bytes; without it the string would end
  // after the second byte.
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA
  std::string raw;
  for (int y = 0; y < side; ++y) {
    // Every PNG row begins with a filter byte, 0 meaning unfiltered. With a side of 400 a row has
    // 1 + 1600 bytes and the picture 640400.
    raw.push_back('\0');
    for (int x = 0; x < side; ++x) raw += std::string("\x80\x40\xc0\xff", 4);
  }
  // compressBound gives the largest size the result can have. compress2 then puts the real size
  // into `size`, and the string is cut to it so that no spare bytes end up in the chunk. Level 0
  // stores the data as it is.
  uLongf size = compressBound(raw.size());
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), raw.size(), 0);
  packed.resize(size);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", packed);
  chunk(png, "IEND", "");
  return png;
}

// The console lines of one test (tracking events are console lines too).
class ConsoleLines {
 public:
  ConsoleLines() {
    // The hook keeps a pointer to this object, so the object must stay where it is until the
    // destructor has put the previous hook back.
    previous_ = engine::Console::setLogHook([this](const std::string& line) {
      // The lock allows a line to be logged on another thread while count() goes through the list.
      std::lock_guard<std::mutex> lock(mutex_);
      lines_.push_back(line);
    });
  }
  ~ConsoleLines() { engine::Console::setLogHook(previous_); }
  // Counts lines, not occurrences: a line that holds `part` twice adds 1.
  int count(const std::string& part) {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const auto& line : lines_) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

 private:
  engine::Console::LogHook previous_;
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace

class XSellScreensTest : public LobbyTest {
 protected:
  // One server for the suite: the process-wide cross-sell engine keeps the address it was
  // first given. Tests that need other campaigns restart it on the same port.
  static void SetUpTestSuite() {
    // The order matters: writeCampaigns() needs both the server object and the data folder, and it
    // sets the argument with which the server is then started.
    server_ = new LumoraServerProcess();
    dataFolder_ = fs::path(server_->folder()) / "data";
    writeCampaigns(Data::kGames);
    ASSERT_TRUE(server_->start()) << server_->log();
    QMFramework::XSEngineWrap().initWithAppId("5", "ABCDEFGHIJ0123456789", server_->url(), "1.0");
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  enum class Data { kGames, kNone, kOversized };

  // The list of placement 1 (three games, one icon that is not a picture) and the offer of
  // placement 2; or none at all; or one game whose icon is a picture too large to take and a
  // list too long to take.
  static void writeCampaigns(Data data) {
    // Called again for each restart. Existing folders are no error, pictures are written over, and
    // campaigns.json is replaced as a whole, so none of the earlier campaigns remain.
    fs::create_directories(dataFolder_ / "xsell" / "images");
    for (const char* icon : {"poker.png", "bingo.png"})
      fs::copy_file(LUMORA_SOURCE_DIR "/server/data/xsell/images/starlight-poker-icon.png",
                    dataFolder_ / "xsell" / "images" / icon, fs::copy_options::overwrite_existing);
    fs::copy_file(LUMORA_SOURCE_DIR "/server/data/xsell/images/starlight-poker-banner.png",
                  dataFolder_ / "xsell" / "images" / "banner.png", fs::copy_options::overwrite_existing);
    std::ofstream(dataFolder_ / "xsell" / "images" / "broken.png") << "not a picture";
    Json::Value doc(Json::objectValue);
    doc["campaigns"] = Json::Value(Json::arrayValue);
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the server starts.
    std::ofstream(dataFolder_ / "xsell" / "images" / "huge.png", std::ios::binary)
        << storedPng(400);  // 640 KB: over the icon limit, under the server's
    if (data == Data::kOversized) {
      // 600 entries with 2000 characters each make 1.2 million bytes in the descriptions alone.
      const std::string longText(2000, 'x');
      for (int i = 0; i < 600; ++i) {
        Json::Value c = campaign(std::to_string(i), "Game", "1", "/xsell/images/huge.png", "https://games.example/");
        c["cam_desc"] = longText;
        doc["campaigns"].append(c);
      }
      doc["campaigns"].append(campaign("700", "Huge", "3", "/xsell/images/huge.png", "https://games.example/huge"));
    }
    // Three entries for placement 1 and one for placement 2: the tests wait for exactly 3 rows in
    // the list and 1 campaign in the offer, so a change here has to be made there too.
    if (data == Data::kGames) {
      doc["campaigns"].append(campaign("1", "Poker", "1", "/xsell/images/poker.png", "https://games.example/poker"));
      doc["campaigns"].append(campaign("2", "Bingo", "1", "/xsell/images/bingo.png", "https://games.example/bingo"));
      doc["campaigns"].append(campaign("3", "Darts", "1", "/xsell/images/broken.png", "https://games.example/darts"));
      doc["campaigns"].append(campaign("9", "Offer", "2", "/xsell/images/poker.png", "https://games.example/offer"));
    }
    std::ofstream(dataFolder_ / "xsell" / "campaigns.json") << Json::writeString(Json::StreamWriterBuilder(), doc);
    server_->setExtraArguments({"--data=" + dataFolder_.string()});
  }
  // The new campaigns are written while the server is down. A failed ASSERT_TRUE leaves only this
  // function; the calling test is marked as failed but goes on.
  static void restartWith(Data data) {
    server_->stop();
    writeCampaigns(data);
    ASSERT_TRUE(server_->start()) << server_->log();
  }

  XSellScreensTest() {
    qmthread::GLDispatcher::sharedGLDispatcher()->Initialize();
    // Tests wait until cachedIconCount() is 2, which would be true too early if icons of an
    // earlier test were still held.
    MoreGamesRow::clearIconCache();
  }
  ~XSellScreensTest() override {
    qmthread::GLDispatcher::sharedGLDispatcher()->Clear();
    MoreGamesRow::clearIconCache();
  }

  // A more-games popup on the lobby, asked for its list.
  engine::RefPtr<MoreGamesPopupLayer> openMoreGames() {
    engine::RefPtr<MoreGamesPopupLayer> popup = MoreGamesPopupLayer::create();
    // A fatal assertion is not possible in a function that returns a value, so a missing popup is
    // only noted here.
    EXPECT_TRUE(popup);
    lobby_->addOverlay(popup.get());
    popup->loadXSell();
    popup->show();
    // The answer has not been waited for yet; callers pump frames until the campaigns or the label
    // for an empty list appear.
    return popup;
  }

  // The rows the table holds at this moment, as plain pointers that do not keep them alive. Tests
  // take them by index and expect the order of the campaigns, so [1] is Bingo.
  static std::vector<MoreGamesRow*> rows(MoreGamesPopupLayer* popup) {
    std::vector<MoreGamesRow*> out;
    for (const auto& cell : popup->getTable()->getCellsUsed())
      if (auto* row = dynamic_cast<MoreGamesRow*>(cell.get())) out.push_back(row);
    return out;
  }

  static LumoraServerProcess* server_;
  static fs::path dataFolder_;
};

LumoraServerProcess* XSellScreensTest::server_ = nullptr;
fs::path XSellScreensTest::dataFolder_;

TEST_F(XSellScreensTest, ListShowsEveryGameWithItsIconAndKeepsIconsForTheNextList) {
  ASSERT_TRUE(open());
  engine::RefPtr<MoreGamesPopupLayer> popup = openMoreGames();
  ASSERT_TRUE(pumpUntil([&] { return popup->getCampaigns().size() == 3; })) << server_->log();
  // The campaigns are known before the table has its cells; one more frame lets the rows be made.
  tick();
  std::vector<MoreGamesRow*> shown = rows(popup.get());
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_FALSE(popup->getNoItemLabel()->isVisible());
  EXPECT_EQ(shown[0]->getTitleLabel()->getString(), "Poker");
  EXPECT_EQ(shown[1]->getDescriptionLabel()->getString(), "About Bingo");
  // The campaign names its icon by path only; the row has to put the server's address in front.
  EXPECT_EQ(shown[0]->getIconUrl(), server_->url() + "/xsell/images/poker.png");
  EXPECT_EQ(shown[0]->getLink(), "https://games.example/poker");

  // The two pictures arrive and are kept; an answer that is no picture leaves the layout's icon.
  ASSERT_TRUE(pumpUntil([&] { return MoreGamesRow::cachedIconCount() == 2; }));
  // Only two icons are ever kept, so the wait above says nothing about the third. The extra half
  // second gives its answer a chance to arrive before the row is checked.
  advance(0.5);
  EXPECT_TRUE(shown[0]->showsCampaignIcon());
  EXPECT_TRUE(shown[1]->showsCampaignIcon());
  EXPECT_FALSE(shown[2]->showsCampaignIcon());
  // Content size times scale is the width as drawn; the content size alone would be that of the
  // picture itself.
  EXPECT_LE(shown[0]->getIcon()->getContentSize().width * shown[0]->getIcon()->getScaleX(), 44.5f)
      << "an icon fills the layout's box whatever its own size";
  popup->closeTapped();

  // A list opened later shows the kept icons as soon as its rows exist.
  engine::RefPtr<MoreGamesPopupLayer> again = openMoreGames();
  ASSERT_TRUE(pumpUntil([&] { return again->getCampaigns().size() == 3; }));
  tick();
  shown = rows(again.get());
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_TRUE(shown[0]->showsCampaignIcon());
  EXPECT_TRUE(shown[1]->showsCampaignIcon());
}

// Icons are held in memory and as files. clearIconCache() empties the first and leaves the second,
// so with the server stopped the file is the one place the new row can get its picture from.
TEST_F(XSellScreensTest, IconsKeptOnTheDeviceShowInALaterRunWithoutTheServer) {
  ASSERT_TRUE(open());
  engine::RefPtr<MoreGamesPopupLayer> popup = openMoreGames();
  ASSERT_TRUE(pumpUntil([&] { return MoreGamesRow::cachedIconCount() == 2; })) << server_->log();
  popup->closeTapped();
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(IconFileCache::folder())) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 2u) << "the two pictures, not the answer that is none";

  MoreGamesRow::clearIconCache();  // as in a new run
  server_->stop();
  QMFramework::XSECampaign poker;
  // The address has to be the one used for the download, since the file's name is derived from it.
  // The campaign itself can stay empty.
  engine::RefPtr<MoreGamesRow> row =
      MoreGamesRow::create(poker, server_->url() + "/xsell/images/poker.png", engine::Size(480.0f, 53.0f));
  EXPECT_TRUE(row->showsCampaignIcon());
  // The server is shared by the whole suite, so a test that stops it or changes its campaigns has
  // to bring it back for the next one.
  restartWith(Data::kGames);
}

// Names come from the service's answer: whatever it sends, the file stays in the folder.
TEST(IconFileCacheTest, EveryNameStaysInTheFolder) {
  ProfileSandbox sandbox(std::string(LUMORA_SOURCE_DIR) + "/content");
  // folder() ends in a slash, and parent_path() takes only that off: "x/icons/" becomes "x/icons".
  // This is the form the comparisons below need.
  const fs::path folder = fs::path(IconFileCache::folder()).lexically_normal().parent_path();
  const std::string base = "http://127.0.0.1:1";
  // The paths try parent folders, plain, percent-encoded and with backslashes, hidden names, dots
  // alone, no path at all, a query, a fragment, an overlong name, and bytes outside ASCII.
  for (const std::string& path : std::vector<std::string>{"/xsell/images/poker.png", "/../../../etc/passwd", "/a/..%2F..%2Fx.png",
                                 "/..", "/.hidden", "/x/....", "", "/x?y=../../z", "/x#/../../z",
                                 "/dir\\..\\..\\evil.png", "/" + std::string(300, 'a') + ".png",
                                 "/\xc3\xa9t\xc3\xa9 space.png"}) {
    const std::string name = IconFileCache::fileName(base + path);
    // Checks the name by itself first: no separator of either kind, no leading dot, and a bounded
    // length. Joining it to the folder and normalising then shows that the result still lies
    // directly inside.
    EXPECT_EQ(name.find_first_of("/\\"), std::string::npos) << path;
    EXPECT_NE(name.front(), '.') << path;
    EXPECT_LE(name.size(), IconFileCache::kMaxNameLength) << path;
    EXPECT_EQ((folder / name).lexically_normal().parent_path(), folder) << path;
    EXPECT_TRUE(IconFileCache::store(base + path, "bytes")) << path;
  }
  // The first 17 characters are put in front by the cache, and the picture's own name follows
  // them.
  EXPECT_EQ(IconFileCache::fileName(base + "/xsell/images/poker.png").substr(17), "poker.png");
  // Two addresses that end in the same file name need different files, or one game would show the
  // other's icon.
  EXPECT_NE(IconFileCache::fileName(base + "/a/poker.png"), IconFileCache::fileName(base + "/b/poker.png"));
  // Nothing was written anywhere but the folder.
  std::size_t outside = 0;
  // Looks through the whole sandbox for the stored text in any other folder. The size of 5, the
  // length of "bytes", rules out most files before they are opened.
  for (const auto& entry : fs::recursive_directory_iterator(sandbox.dir()))
    if (entry.is_regular_file() && entry.path().parent_path() != folder && entry.file_size() == 5) {
      std::ifstream in(entry.path());
      std::string text;
      in >> text;
      outside += text == "bytes" ? 1 : 0;
    }
  EXPECT_EQ(outside, 0u);
  // Twelve addresses, twelve files: had two of them been given the same name, there would be
  // fewer.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 12);
}

TEST_F(XSellScreensTest, TappedRowIsTrackedAndOpensItsGame) {
  // Hooked in before the lobby opens, so the counts below cover the test from its start.
  ConsoleLines console;
  ASSERT_TRUE(open());
  engine::RefPtr<MoreGamesPopupLayer> popup = openMoreGames();
  ASSERT_TRUE(pumpUntil([&] { return popup->getCampaigns().size() == 3; }));
  tick();
  ASSERT_FALSE(rows(popup.get()).empty());
  ASSERT_TRUE(touch_.tapNode(rows(popup.get())[1]));
  EXPECT_EQ(console.count("track xsell / xsell-product /  / 0 (type 2)"), 1);
  EXPECT_EQ(console.count("xsell: opening https://games.example/bingo"), 1);
  // The list's frame is not a row: a tap there tracks nothing.
  touch_.tapAt(engine::Vec2(240.0f, 300.0f));
  // Still 1, the count from the row tapped before.
  EXPECT_EQ(console.count("xsell-product"), 1);
}

TEST_F(XSellScreensTest, EmptyListAndUnreachableServiceSayMoreGamesAreComing) {
  restartWith(Data::kNone);
  ASSERT_TRUE(open());
  engine::RefPtr<MoreGamesPopupLayer> popup = openMoreGames();
  // Hidden while the answer is on its way, so that its showing up below is the effect of the
  // answer.
  EXPECT_FALSE(popup->getNoItemLabel()->isVisible());
  ASSERT_TRUE(pumpUntil([&] { return popup->getNoItemLabel()->isVisible(); }));
  EXPECT_EQ(popup->getNoItemLabel()->getString(), "More Games coming soon!");
  EXPECT_EQ(popup->getNoItemLabel()->getTag(), MoreGamesPopupLayer::kTagNoItemLabel);
  EXPECT_TRUE(rows(popup.get()).empty());

  // The second popup meets a stopped server: a failed request has to end in the same label as an
  // empty list, not in an endless wait.
  server_->stop();
  engine::RefPtr<MoreGamesPopupLayer> offline = openMoreGames();
  ASSERT_TRUE(pumpUntil([&] { return offline->getNoItemLabel()->isVisible(); }));
  restartWith(Data::kGames);
}

TEST_F(XSellScreensTest, AnswersOverTheirLimitsAreRefused) {
  restartWith(Data::kOversized);
  ASSERT_TRUE(open());
  // A list of 1.2 MB fails as a whole.
  engine::RefPtr<MoreGamesPopupLayer> popup = openMoreGames();
  ASSERT_TRUE(pumpUntil([&] { return popup->getNoItemLabel()->isVisible(); }));
  EXPECT_TRUE(popup->getCampaigns().empty());

  // An icon of 640 KB is never taken: the row keeps the layout's picture.
  QMFramework::XSECampaign huge;
  huge.name = "Huge";
  engine::RefPtr<MoreGamesRow> row =
      MoreGamesRow::create(huge, server_->url() + "/xsell/images/huge.png", engine::Size(480.0f, 53.0f));
  lobby_->addChild(row);
  advance(2.0);
  // The sleep gives the transfer real time between two stretches of frames. Without it the checks
  // below could pass just because no answer had come yet.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  advance(1.0);
  EXPECT_FALSE(row->showsCampaignIcon());
  EXPECT_EQ(MoreGamesRow::cachedIconCount(), 0u);
  row->removeFromParent();
  restartWith(Data::kGames);
}

TEST_F(XSellScreensTest, PopupClosedBeforeTheAnswerIsNeverCalled) {
  ASSERT_TRUE(open());
  engine::RefPtr<MoreGamesPopupLayer> popup = openMoreGames();
  popup->closeTapped();
  popup = nullptr;  // the popup is destroyed with its request on the way
  advance(3.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  advance(1.0);
  // An answer for the destroyed popup must not leave a task waiting in the dispatcher.
  EXPECT_EQ(qmthread::GLDispatcher::sharedGLDispatcher()->PendingTaskCount(), 0u);
}

TEST_F(XSellScreensTest, SettingsMoreGamesButtonOpensTheListInItsPlace) {
  ASSERT_TRUE(open());
  SettingsPopupLayer* settings = SettingsPopupLayer::getInstance();
  ASSERT_NE(settings, nullptr);
  settings->show();
  engine::Node* button = engine::TouchInjector::findNodeByName(settings, "btnSettingMoreGame");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(touch_.tapNode(button));
  auto* list = dynamic_cast<MoreGamesPopupLayer*>(OverlayLayer::getFrontPopup());
  ASSERT_NE(list, nullptr) << "the list comes in front";
  EXPECT_FALSE(settings->isVisible());
  EXPECT_EQ(settings->getParent(), lobby_.get()) << "the settings popup stays on the scene";
  // The test does not call loadXSell() here, so the list can only fill if the button's own path
  // asked for it.
  ASSERT_TRUE(pumpUntil([&] { return list->getCampaigns().size() == 3; }));
}

TEST_F(XSellScreensTest, FirstReturnFromARoomOffersOneGameOnce) {
  // 1 is the state in which the next lobby makes its offer. Opening that lobby moves it to 2 at
  // once, before the offer has arrived, and the second lobby at the end finds 2 and stays quiet.
  user()->setExitRoomPopup(1);
  ConsoleLines console;
  ASSERT_TRUE(open());
  EXPECT_EQ(user()->getExitRoomPopup(), 2);
  ASSERT_TRUE(pumpUntil([&] { return lobby_->getXSellPopup() != nullptr; })) << server_->log();
  XSellPopupLayer* offer = lobby_->getXSellPopup();
  ASSERT_EQ(offer->getCampaigns().size(), 1u) << "placement 2 only";
  EXPECT_EQ(OverlayLayer::getFrontPopup(), offer);
  ASSERT_NE(offer->getCampaignSprite(), nullptr);
  // 160 + 110 / 3 is about 196.67. From there the offer goes downwards: description at 115, green
  // button at 70, grey button at 25.
  EXPECT_FLOAT_EQ(offer->getCampaignSprite()->getPositionY(), 160.0f + 110.0f / 3.0f);
  EXPECT_EQ(offer->getDescriptionLabel()->getString(), "About Offer");
  EXPECT_FLOAT_EQ(offer->getDescriptionLabel()->getPositionY(), 115.0f);
  ASSERT_NE(offer->getGreenButton(), nullptr);
  EXPECT_FLOAT_EQ(offer->getGreenButton()->getPositionY(), 70.0f);
  EXPECT_FLOAT_EQ(offer->getGreyButton()->getPositionY(), 25.0f);
  EXPECT_EQ(console.count("XS Popup Image Url, " + server_->url() + "/xsell/images/banner.png"), 1);

  ASSERT_TRUE(touch_.tapNode(offer->getGreenButton()));
  EXPECT_EQ(console.count("xsell: opening https://games.example/offer"), 1);
  // Taking the offer also closes it, so nothing is left in front of the lobby.
  EXPECT_EQ(OverlayLayer::getFrontPopup(), nullptr);

  // The next lobby makes no offer.
  lobby_ = nullptr;
  // The first lobby has been let go just before, so this one is built anew and has only the stored
  // state to go by.
  ASSERT_TRUE(open());
  advance(2.0);
  EXPECT_EQ(lobby_->getXSellPopup(), nullptr);
}

TEST_F(XSellScreensTest, OfferWithoutItsPictureIsNotShown) {
  ASSERT_TRUE(open());
  engine::RefPtr<XSellPopupLayer> offer = XSellPopupLayer::create();
  lobby_->addOverlay(offer.get());
  QMFramework::XSECampaign broken;
  broken.campaignImagePath = "/xsell/images/broken.png";
  QMFramework::XSECampaign missing;
  missing.campaignImagePath = "/xsell/images/missing.png";
  // Two ways to have no picture: broken.png is served but cannot be read as an image, and
  // missing.png is not in the server's folder. The same popup takes both in turn, so the first
  // refusal must not stop it from handling the second.
  for (const auto& c : {broken, missing}) {
    offer->setCampaign({c}, server_->url());
    EXPECT_FALSE(offer->isVisible()) << c.campaignImagePath;
    EXPECT_EQ(offer->getGreenButton(), nullptr);
  }
  // The popup was added to the lobby as an overlay, yet a hidden one must not count as the front
  // popup.
  EXPECT_EQ(OverlayLayer::getFrontPopup(), nullptr);
}
