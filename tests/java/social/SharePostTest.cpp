// Sharing a win through the desktop social network: with the switch on and the player
// signed in, the share and level-up popups post the texts of their kind, filled with the
// player's name (and the amount for the wheel and the pool), to the wall, and the round goes
// on only once the post has answered.
#include <string>
#include <vector>

#include "Classes/layers/OverlayLayer.h"
#include "Classes/layers/RoundTheme.h"
#include "Classes/model/data/UserData.h"
#include "Classes/popups/LevelUpPopupLayer.h"
#include "Classes/popups/SharePopupLayer.h"
#include "Classes/scenes/KVScene.h"
#include "Classes/social/FacebookHelper.h"
#include "QMFoundation/QMThread/GLDispatcher.h"
#include "engine/platform/Console.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ProductSettings.h"
#include "engine/scene/Director.h"
#include "engine/touch/TouchInjector.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/MessageSource.h"
#include "tests/java/social/SocialTestSupport.h"

namespace {

// A bare game room: only the scene kind is set, and the popups under test are laid over it.
class Room : public KVScene {
 public:
  static engine::RefPtr<Room> create() { return engine::makeInitialised<Room>(); }
  SceneKind getSceneKind() const override { return SceneKind::kRoom; }

 protected:
  Room() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);
};

// Gives each test a signed-in player, a running room and a record of the console log. shareThrough
// drives a popup by touch, then lastPost and tracked read the two traces a share leaves, the wall
// file and the log.
class SharePostTest : public jvmtest::JvmTest {
 protected:
  void SetUp() override {
    jvmtest::JvmTest::SetUp();
    engine::Director::getInstance().resetForTesting();
    OverlayLayer::cleanStack();
    // The popups load their layout and texts from the content folder of the source tree.
    engine::FileUtils::getInstance()->setSearchPaths({std::string(LUMORA_SOURCE_DIR) + "/content/"});
    GameUtils::GameResources::clean();
    GameUtils::MessageSource::clean();
    RoundTheme::setRoom(0);
    // This address comes back as the fourth field of each post, so the expected values below
    // repeat it.
    engine::ProductSettings::getInstance()->registerDefault("storePageUrl", engine::Value("http://store.test/lumora"));
    qmthread::GLDispatcher::sharedGLDispatcher()->Initialize();
    // The hook captures this fixture, so TearDown must put the former hook back before the fixture
    // is destroyed.
    previousLog_ = engine::Console::setLogHook([this](const std::string& line) { log_.push_back(line); });

    FacebookHelper* social = FacebookHelper::getInstance();
    // The session belongs to the VM and may be left over from an earlier test; signing out first
    // makes the login below a real one.
    social->Logout();
    bool signedIn = false;
    struct Target : engine::Ref {};
    auto target = engine::RefPtr<Target>::adopt(new Target());
    // The answer arrives before Login returns, as the check right after it requires, so the local
    // target and flag live long enough.
    social->Login(target.get(), [&signedIn](engine::Ref*) { signedIn = true; });
    ASSERT_TRUE(signedIn);
    ASSERT_TRUE(social->isLoggedIn());
    // The name is taken from the profile and not written into the tests, so the expected texts
    // follow whoever is signed in.
    player_ = UserData::getInstance()->getFbUsername();
    ASSERT_FALSE(player_.empty());

    room_ = Room::create();
    engine::Director::getInstance().runWithScene(room_);
    engine::Director::getInstance().tick(0.0f);
  }
  void TearDown() override {
    // Done first, so that nothing logged during the rest of the clean-up reaches this fixture's
    // list.
    engine::Console::setLogHook(previousLog_);
    FacebookHelper::getInstance()->resetCallBack();
    room_ = nullptr;
    engine::Director::getInstance().resetForTesting();
    OverlayLayer::cleanStack();
    jvmtest::JvmTest::TearDown();
  }

  // Shows the popup, turns its switch on and collects; true once the continuation has run.
  bool shareThrough(RoundPopupLayer* popup, int& continued) {
    popup->setContinuation([&continued] { ++continued; });
    room_->addOverlay(popup);
    popup->show();
    engine::Director::getInstance().tick(0.0f);
    if (!touch_.tapNode(popup->getSwitch("btnShareSwitch"))) return false;
    if (!touch_.tapNode(popup->getButton("btnLevelUpCollect"))) return false;
    // The post answers from the Java half's thread: nothing goes on before it does.
    if (continued != 0 || popup->isClosed()) return false;
    // The answer crosses from another thread to the main loop, so each try ticks the director
    // before it looks at the counter.
    return eventually([&] {
      engine::Director::getInstance().tick(0.1f);
      return continued == 1;
    });
  }

  // The last wall post's fields: name, caption, description, link.
  static std::vector<std::string> lastPost() {
    std::string text = readFile(platformFile("social-wall.log"));
    // Without this, the search for the last line break would find the one that ends the file, and
    // the last line would come out empty.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    const std::size_t start = text.rfind('\n');
    // With no line break left the file holds a single post, and the whole text is the line.
    const std::string line = start == std::string::npos ? text : text.substr(start + 1);
    std::vector<std::string> fields;
    std::size_t at = 0;
    // Splits at tabs and keeps empty fields, so n tabs give n + 1 fields. A line with five tabs
    // gives six fields, and the last four are returned.
    while (true) {
      const std::size_t tab = line.find('\t', at);
      fields.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
      if (tab == std::string::npos) break;
      at = tab + 1;
    }
    // Time and the poster's id come first.
    return fields.size() >= 6 ? std::vector<std::string>(fields.begin() + 2, fields.end()) : std::vector<std::string>{};
  }
  bool tracked(const std::string& label) const {
    // The slash after the label makes it match to its end, so a longer label that merely begins
    // with the same text is not taken for it.
    for (const std::string& line : log_)
      if (line.find("track post-feed / " + label + " /") != std::string::npos) return true;  // the action
    return false;
  }

  engine::RefPtr<Room> room_;
  engine::TouchInjector touch_;
  std::string player_;
  std::vector<std::string> log_;
  engine::Console::LogHook previousLog_;
};

// One row of the table below. The amount is 0 for the kinds whose texts name no sum.
struct ShareCase {
  SharePopupLayer::PopupId id;
  double amount;
  std::string name;         // with "@" for the player's name
  std::string caption;
  std::string description;  // the same
  std::string label;
};

// Replaces the first "@" only, so a text may hold one at most; a text without it comes back
// unchanged. The text is taken by value and edited in place.
std::string withPlayer(std::string text, const std::string& player) {
  const std::size_t at = text.find('@');
  return at == std::string::npos ? text : text.replace(at, 1, player);
}

TEST_F(SharePostTest, EachShareKindPostsItsTextsWithThePlayersNameAndGoesOnWhenThePostAnswers) {
  const std::vector<ShareCase> cases = {
      {SharePopupLayer::BigWin, 0, "@ hit a big win!", "A big win in Lumora",
       "@ just won big in Lumora. Come and spin with me!", "fb-share-bigWin"},
      {SharePopupLayer::Scatter, 0, "@ won free spins!", "Scatter symbols in Lumora",
       "Scatter symbols gave @ free spins in Lumora!", "fb-share-scatter"},
      {SharePopupLayer::FiveOfAKind, 0, "@ hit five of a kind!", "Five in a row in Lumora",
       "@ lined up five of a kind in Lumora!", "fb-share-5x"},
      {SharePopupLayer::FourOfAKind, 0, "@ hit four of a kind!", "Four in a row in Lumora",
       "@ lined up four of a kind in Lumora!", "fb-share-4x"},
      {SharePopupLayer::BonusWheel, 520, "@ spun the bonus wheel!", "The bonus wheel in Lumora",
       "The bonus wheel paid @ 520.00 coins!", "fb-share-specialBonus"},
      {SharePopupLayer::BonusPool, 2700, "@ opened the treasure chest!", "The bonus pool in Lumora",
       "The treasure chest gave @ 2700.00 coins!", "fb-share-treasureChest"},
  };
  for (const ShareCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case gets a new popup, because the one before was closed by its own share.
    engine::RefPtr<SharePopupLayer> popup = SharePopupLayer::create(c.id);
    ASSERT_TRUE(popup);
    // The wheel takes its two parts and their total, 400 + 120 = 520, and the post names the total
    // as "520.00".
    if (c.id == SharePopupLayer::BonusWheel) popup->setAmounts(400.0, 120.0, c.amount);
    if (c.id == SharePopupLayer::BonusPool) popup->setPrize(c.amount);
    int continued = 0;
    ASSERT_TRUE(shareThrough(popup.get(), continued));
    EXPECT_EQ(lastPost(), (std::vector<std::string>{withPlayer(c.name, player_), c.caption,
                                                    withPlayer(c.description, player_), "http://store.test/lumora"}));
    EXPECT_TRUE(tracked(c.label));
    // The popup must have left the stack, so the next case starts with none open.
    EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
  }
}

TEST_F(SharePostTest, LevelUpPostsTheNameAndLevelAndGoesOnWhenThePostAnswers) {
  engine::RefPtr<LevelUpPopupLayer> popup = LevelUpPopupLayer::create();
  ASSERT_TRUE(popup);
  // Only the level reaches the wall, as "level 7" in both the title and the description; the two
  // sums do not appear in the post.
  popup->updateValues(7, 2500.0, 25.0);
  int continued = 0;
  ASSERT_TRUE(shareThrough(popup.get(), continued));
  EXPECT_EQ(lastPost(), (std::vector<std::string>{player_ + " reached level 7!", "Levelling up in Lumora",
                                                  player_ + " is now level 7. Come and play!",
                                                  "http://store.test/lumora"}));
  EXPECT_TRUE(tracked("fb-share-lvlup"));
}

// A post the network refuses still lets the round go on.
TEST_F(SharePostTest, ARefusedPostStillContinues) {
  // The setting lives in the VM and would reach later tests, so it is cleared at the end. The
  // share is checked with EXPECT, so a failure there still gets to the clearing.
  setJavaProperty("lumora.social.failure", "cancel");
  engine::RefPtr<SharePopupLayer> popup = SharePopupLayer::create(SharePopupLayer::FiveOfAKind);
  ASSERT_TRUE(popup);
  int continued = 0;
  EXPECT_TRUE(shareThrough(popup.get(), continued));
  setJavaProperty("lumora.social.failure", nullptr);
}

}  // namespace
