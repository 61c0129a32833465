// The ad publisher over the lobby: sign-in and its secret, the overlay built from an ad
// document with its pictures cached, the player's way out of any overlay, and what the
// game does with the overlay's actions. A recording loopback peer plays the service where
// a test needs to see or shape each request; the last test runs against the reference
// server.
#include "tests/Classes/lobby/LobbyFixture.h"

#include <Poco/DigestEngine.h>
#include <Poco/MD5Engine.h>
#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/StreamCopier.h>

#include <set>
#include <vector>

#include "Classes/adpublisher/APCallbackDelegate.h"
#include "Classes/adpublisher/APCallbackReceiver.h"
#include "Classes/adpublisher/APPublisherHelper.h"
#include "Classes/adpublisher/APPublisherManager.h"
#include "Classes/adpublisher/UpSellPopupLayer.h"
#include "Classes/network/JsonHelper.h"
#include "Classes/store/IAPHelper.h"
#include "engine/platform/Console.h"
#include "engine/render/TextureCache.h"
#include "engine/touch/KeyDispatcher.h"
#include "tests/Classes/network/LoopbackServer.h"
#include "tests/Classes/network/LumoraServerProcess.h"

namespace {

namespace fs = std::filesystem;

// Tests search requests, logs and the server's events for this exact text, so it may reach the
// service only inside a digest.
constexpr const char* kToken = "0123456789abcdef0123456789abcdef";
constexpr const char* kUdid = "udid-ad-test";
// The loopback peer hands this out for /auth. It is then expected in the path of the /ad request
// and in no log line.
constexpr const char* kSessionKey = "sess4f2a9c1e77b0";

// Gives lower-case hex. It computes both the expected sign-in secret and the expected names of
// pictures whose address has no usable file name.
std::string md5(const std::string& text) {
  Poco::MD5Engine engine;
  engine.update(text);
  return Poco::DigestEngine::digestToHex(engine.digest());
}

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
// string, not an error, so a caller comparing two reads must first check that there was something
// to read.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Values are text even where they hold numbers: a position of 160 is passed as "160".
Json::Value property(const char* type, const std::string& value) {
  Json::Value p(Json::objectValue);
  p["type"] = type;
  p["value"] = value;
  return p;
}

// The order number also makes the element's id, so 2 gives "e2". The tests look for the node built
// from that element under the name "upsellElement2".
Json::Value element(int orderId, std::vector<Json::Value> properties) {
  Json::Value e(Json::objectValue);
  e["orderId"] = orderId;
  e["adElementId"] = "e" + std::to_string(orderId);
  Json::Value list(Json::arrayValue);
  for (auto& p : properties) list.append(p);
  e["property"] = list;
  return e;
}

// The tag is fixed, which is why the tests built on this document ask for the placement
// "loading-done". The template id decides whether the elements are built at all: 3 and 10001 build
// them, 99 builds none.
Json::Value adDocument(int templateId, std::vector<Json::Value> elements) {
  Json::Value d(Json::objectValue);
  d["adTag"] = "loading-done";
  d["popupTemplateId"] = templateId;
  Json::Value list(Json::arrayValue);
  for (auto& e : elements) list.append(e);
  d["popupTemplateValue"] = list;
  return d;
}

// Records the overlay's events instead of acting on them.
class RecordingReceiver : public APCallbackReceiver {
 public:
  struct Click {
    std::string placement;
    int action;
    std::string parameter;
  };
  // The base class is not called, so a recorded click starts no purchase and opens no shop.
  // willShowAdPublisherOverlay is not overridden and keeps the game's behaviour.
  void didClickedAdPublisherContent(const std::string& placement, int action, const std::string& parameter) override {
    clicks.push_back({placement, action, parameter});
  }
  void didClosedAdPublisherOverlay(const std::string& placement) override { closed.push_back(placement); }
  std::vector<Click> clicks;
  std::vector<std::string> closed;
};

// The game's own receiver, reachable by a test.
class GameReceiver : public APCallbackReceiver {};

// Every test starts with a new manager that has no session, a loopback peer as the production host
// and a hook collecting console lines. A test shapes the next answer by changing the ad document
// or the oversized flag, which are read when a request arrives.
class AdPublisherTest : public LobbyTest {
 protected:
  AdPublisherTest() {
    // The manager is a singleton, so one left by an earlier test would bring its session key and
    // dry-run state along.
    APPublisherManager::destroyInstance();
    APPublisherManager::setOpenUdidSource([] { return std::string(kUdid); });
    previousHook_ = engine::Console::setLogHook([this](const std::string& line) { lines.push_back(line); });
    APPublisherHelper::registerAPDelegate(&receiver);
    IAPHelper::getInstance()->setDirectPurchaseProductId("");
    peer.setHandler([this](const LoopbackServer::Request& r) { return answer(r); });
    setHost(peer.url());
    engine::ProductSettings::getInstance()->registerDefault(APPublisherManager::kSecretTokenSetting,
                                                            engine::Value(kToken));
    // Element 1 has no position and is expected in the lower menu; element 2 has z-order 1 and a
    // position and is expected in the upper one. Element 3 is the close element and has no
    // picture, so a first showing costs two picture fetches, not three.
    ad = adDocument(3, {element(1, {property("srcPortrait", peer.url() + "/img/backdrop.png"),
                                    property("actionType", "20000"), property("zOrder", "0")}),
                        element(2, {property("srcPortrait", peer.url() + "/img/buy.png"), property("positionX", "160"),
                                    property("positionY", "62"), property("actionType", "20001"),
                                    property("actionParameter", ""), property("zOrder", "1")}),
                        element(3, {property("actionType", "1")})});
    // The lobby opens last, when the receiver, host and token are already in place.
    open();
  }
  // The log hook captures this object and the delegate points at its receiver, so both are let go
  // here, before the members are destroyed. The host, token and product id are process-wide and
  // are emptied for the next test.
  ~AdPublisherTest() override {
    engine::Console::setLogHook(previousHook_);
    APPublisherHelper::registerAPDelegate(nullptr);
    APPublisherManager::destroyInstance();
    APPublisherManager::setOpenUdidSource({});
    setHost("");
    engine::ProductSettings::getInstance()->registerDefault(APPublisherManager::kSecretTokenSetting,
                                                            engine::Value(""));
    IAPHelper::getInstance()->setDirectPurchaseProductId("");
  }

  static void setHost(const std::string& url) {
    engine::ProductSettings::getInstance()->registerDefault(APPublisherManager::kProductionHostSetting,
                                                            engine::Value(url));
  }

  // The path's prefix picks the answer: any name under /img/ gets the same picture and is counted,
  // /auth gets the session key, and everything else gets the current ad document. Since no picture
  // name is refused, tests can use whatever names they need.
  LoopbackServer::Answer answer(const LoopbackServer::Request& r) {
    LoopbackServer::Answer a;
    if (r.path.rfind("/img/", 0) == 0) {
      ++pictureFetches;
      a.contentType = "image/png";
      a.body = picture;
      return a;
    }
    Json::Value root(Json::objectValue);
    root["responseCode"] = "OK";
    if (r.path.rfind("/auth", 0) == 0) {
      root["data"]["sessionKey"] = kSessionKey;
    } else {
      root["data"] = ad;
      // The padding alone is as long as the limit, so with the JSON around it the body is certain
      // to exceed it.
      if (oversized) root["data"]["padding"] = std::string(APPublisherManager::kMaxAnswerBytes, 'x');
    }
    a.body = JsonHelper::writeJson(root);
    return a;
  }

  static APPublisherManager* manager() { return APPublisherManager::getInstance(); }

  // Signs in at the production host (the launch's choice) and waits for the session key.
  void signIn() {
    // The 2 is the scale sent with the sign-in. The assertion below ends only this helper when it
    // fails; the calling test carries on.
    APPublisherHelper::configAPPublisherManagerWithOption(APPublisherManager::settingAppId(),
                                                          APPublisherManager::settingSecretToken(), 2,
                                                          APPublisherManager::kRunProduction);
    ASSERT_TRUE(pumpUntil([] { return manager()->hasSessionKey(); }));
  }

  // Only direct children of the running scene are searched, so the result is null while the lobby
  // runs. The pointer is not owned: fetch it again after an overlay has been closed.
  static UpSellPopupLayer* overlay() {
    engine::Node* scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr) return nullptr;
    for (const auto& child : scene->getChildren())
      if (auto* layer = dynamic_cast<UpSellPopupLayer*>(child.get())) return layer;
    return nullptr;
  }

  // Asks for the overlay and waits until it is up with every picture settled.
  UpSellPopupLayer* showAndSettle() {
    // The overlay appears only after the service has answered, so the condition tests for null
    // before it asks about pictures. If the wait runs out the result is null, which callers must
    // check.
    APPublisherHelper::showOverlay("loading-done");
    if (!pumpUntil([] { return overlay() != nullptr && overlay()->getPendingImages() == 0; })) return nullptr;
    return overlay();
  }

  // Matches part of a line, among all lines collected since the fixture was built or the list was
  // last cleared.
  bool logged(const std::string& text) const {
    for (const auto& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  LoopbackServer peer;
  Json::Value ad;
  bool oversized = false;
  // Real image bytes are needed because the overlay decodes what it fetches. They also serve to
  // check the stored copy.
  std::string picture = readFile(std::string(LUMORA_SOURCE_DIR) + "/server/data/ads/images/upsellBuy.png");
  int pictureFetches = 0;
  RecordingReceiver receiver;
  std::vector<std::string> lines;
  engine::Console::LogHook previousHook_;
};

TEST_F(AdPublisherTest, DryRunNeverSignsInAndShowOverlayOnlyLogs) {
  // The call without a scale and run mode is the one that configures a dry run.
  APPublisherHelper::configAPPublisherManager("7", kToken);
  EXPECT_TRUE(manager()->isDryRun());
  EXPECT_FALSE(manager()->hasSignedInOnce());
  EXPECT_TRUE(logged("APPublisherManager::configAdPublisher: Dry Run"));
  APPublisherHelper::showOverlay("loading-done");
  EXPECT_TRUE(logged("APPublisherManager::showOverlay: Dry Run"));
  // Half a second gives a stray request time to arrive before the count is compared with zero.
  advance(0.5);
  EXPECT_EQ(peer.requestCount(), 0u);
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(engine::Director::getInstance().getRunningScene(), lobby_.get());
}

TEST_F(AdPublisherTest, ShowOverlayBeforeTheSignInAnswerOnlyLogs) {
  // Holding the answers keeps the manager between a sent sign-in and its session key for as long
  // as the test needs.
  peer.hold(true);
  APPublisherHelper::configAPPublisherManagerWithOption("7", kToken, 2, APPublisherManager::kRunProduction);
  advance(0.1);  // the sign-in goes out and waits for its answer
  APPublisherHelper::showOverlay("loading-done");
  EXPECT_TRUE(logged("APPublisherManager::showOverlay: sessionKey is null"));
  peer.hold(false);
  ASSERT_TRUE(pumpUntil([] { return manager()->hasSessionKey(); }));
  // Time for a remembered overlay request to go out. The single request expected below shows that
  // the early call was dropped, not queued.
  advance(0.2);
  const auto requests = peer.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/auth");
  EXPECT_EQ(overlay(), nullptr);
}

TEST_F(AdPublisherTest, SignInSendsOnlyTheTokenDigestAndNoSecretIsLogged) {
  signIn();
  ASSERT_NE(showAndSettle(), nullptr);
  const auto requests = peer.requests();
  // The sign-in comes first and the ad request second; picture fetches follow, so only a minimum
  // is certain.
  ASSERT_GE(requests.size(), 2u);
  const Json::Value auth = JsonHelper::parseJson(requests[0].body);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].header("Content-Type"), "application/json; charset=utf-8");
  EXPECT_EQ(auth["requestCode"].asString(), "DO_AUTH");
  EXPECT_EQ(auth["data"]["appId"].asString(), "1");
  // The digest covers the token followed directly by the device id, with no separator. Swapping
  // the two or adding a character would give a secret the service cannot match.
  EXPECT_EQ(auth["data"]["secretToken"].asString(), md5(std::string(kToken) + kUdid));
  EXPECT_EQ(auth["data"]["openUDID"].asString(), kUdid);
  EXPECT_EQ(auth["data"]["sdkVersion"].asString(), "1.2");
  EXPECT_EQ(auth["data"]["device"].asString(), "Android");
  EXPECT_EQ(auth["data"]["scale"].asInt(), 2);
  EXPECT_EQ(requests[1].path, std::string("/ad?sessionKey=") + kSessionKey);
  EXPECT_EQ(JsonHelper::parseJson(requests[1].body)["data"]["adTag"].asString(), "loading-done");
  // The token is looked for in the body, path and header values of each request. The session key
  // is checked only in the log, as it has to travel in the ad request's path.
  for (const auto& r : requests) {
    EXPECT_EQ(r.body.find(kToken), std::string::npos) << r.path;
    EXPECT_EQ(r.path.find(kToken), std::string::npos);
    for (const auto& [name, value] : r.headers) EXPECT_EQ(value.find(kToken), std::string::npos) << name;
  }
  // Without any collected lines the loop below would pass without checking anything.
  ASSERT_FALSE(lines.empty());
  for (const auto& line : lines) {
    EXPECT_EQ(line.find(kToken), std::string::npos) << line;
    EXPECT_EQ(line.find(kSessionKey), std::string::npos) << line;
  }
}

TEST_F(AdPublisherTest, ElementsAreBuiltWithTheCloseButtonAtTheTopLeftAndStoredPicturesAreNotFetchedAgain) {
  signIn();
  UpSellPopupLayer* layer = showAndSettle();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getPlacementId(), "loading-done");
  EXPECT_EQ(pictureFetches, 2);
  EXPECT_FALSE(layer->getLoadingIndicator()->isVisible());
  EXPECT_TRUE(fs::exists(UpSellPopupLayer::cacheDirectory() + "backdrop.png"));

  engine::Node* close = engine::TouchInjector::findNodeByName(layer->getCloseMenu(), UpSellPopupLayer::kCloseName);
  ASSERT_NE(close, nullptr);
  // The box's origin is its lower left corner and y grows upwards, so the top edge is the origin
  // plus the height.
  const engine::Rect box = close->getBoundingBox();
  const engine::Size visible = engine::Director::getInstance().getVisibleSize();
  EXPECT_FLOAT_EQ(box.origin.x, 0.0f);
  EXPECT_FLOAT_EQ(box.origin.y + box.size.height, visible.height) << "its top edge on the screen's";
  EXPECT_GT(box.size.width, 0.0f);

  // Without a position a picture sits at half its own size; with one, where it says.
  engine::Node* backdrop = engine::TouchInjector::findNodeByName(layer->getLowerMenu(), "upsellElement1");
  engine::Node* buy = engine::TouchInjector::findNodeByName(layer->getUpperMenu(), "upsellElement2");
  ASSERT_NE(backdrop, nullptr);
  ASSERT_NE(buy, nullptr);
  EXPECT_FLOAT_EQ(backdrop->getPosition().x, backdrop->getContentSize().width / 2.0f);
  EXPECT_FLOAT_EQ(backdrop->getPosition().y, backdrop->getContentSize().height / 2.0f);
  EXPECT_FLOAT_EQ(buy->getPosition().x, 160.0f);
  EXPECT_FLOAT_EQ(buy->getPosition().y, 62.0f);

  ASSERT_TRUE(touch_.tapNode(close));
  // The tap only starts the closing. Frames have to run before the lobby is the running scene
  // again and the receiver has been told.
  tick();
  tick();
  EXPECT_EQ(engine::Director::getInstance().getRunningScene(), lobby_.get());
  EXPECT_EQ(receiver.closed, std::vector<std::string>{"loading-done"});

  // The second time the pictures come from the cache folder.
  lines.clear();
  layer = showAndSettle();
  ASSERT_NE(layer, nullptr);
  // Still the two fetches of the first showing, so both pictures came from disk.
  EXPECT_EQ(pictureFetches, 2);
  // The lines were cleared before this showing, so the message cannot be left over from the first.
  EXPECT_TRUE(logged("Load cached image for: " + peer.url() + "/img/buy.png"));
  EXPECT_NE(engine::TouchInjector::findNodeByName(layer->getUpperMenu(), "upsellElement2"), nullptr);

  // A damaged copy (as a later run would find it) is fetched again.
  layer->close();
  tick();
  tick();
  const std::string stored = UpSellPopupLayer::cacheDirectory() + "buy.png";
  std::ofstream(stored, std::ios::binary | std::ios::trunc) << "not a picture";
  // The decoded texture is dropped too; otherwise it could be used from memory and the damaged
  // file would never be read.
  engine::TextureCache::getInstance()->removeTextureForKey(stored);
  layer = showAndSettle();
  ASSERT_NE(layer, nullptr);
  // Two fetches from the first showing plus one for buy.png; the intact backdrop.png is not asked
  // for again.
  EXPECT_EQ(pictureFetches, 3);
  EXPECT_NE(engine::TouchInjector::findNodeByName(layer->getUpperMenu(), "upsellElement2"), nullptr);
  // The fetched bytes replaced the damaged ones, so a later showing can use the file.
  EXPECT_EQ(readFile(stored), picture);
}

TEST_F(AdPublisherTest, AnElementsActionReachesTheReceiverOnTheNextFrameAfterTheOverlayHasGone) {
  signIn();
  UpSellPopupLayer* layer = showAndSettle();
  ASSERT_NE(layer, nullptr);
  ASSERT_TRUE(touch_.tapNode(engine::TouchInjector::findNodeByName(layer->getUpperMenu(), "upsellElement2")));
  EXPECT_TRUE(receiver.clicks.empty()) << "handed over on the main scheduler, not inside the tap";
  // A second choice in the same frame must not pop the lobby as well.
  layer->close();
  tick();
  tick();
  EXPECT_EQ(engine::Director::getInstance().getRunningScene(), lobby_.get());
  ASSERT_EQ(receiver.clicks.size(), 1u);
  EXPECT_EQ(receiver.clicks[0].placement, "loading-done");
  EXPECT_EQ(receiver.clicks[0].action, 20001);
  EXPECT_EQ(receiver.clicks[0].parameter, "");
  // Leaving through an action is reported as a click alone. Even the explicit close after it adds
  // no closed event.
  EXPECT_TRUE(receiver.closed.empty());
  // The manager keeps the chosen action as text, while the receiver gets it as a number.
  EXPECT_EQ(manager()->getActionType(), "20001");
}

TEST_F(AdPublisherTest, GameReceiverBuysOnlyANamedProduct) {
  struct Case {
    int action;
    const char* parameter;
    bool buys;
  };
  GameReceiver game;
  // The purchase action without a product must do nothing, with a product it must try to buy, and
  // an action the receiver does not know must not buy even though a product is named.
  for (const Case& c : {Case{20001, "", false}, Case{20001, "lumora.coins.30000", true},
                        Case{4242, "lumora.coins.30000", false}}) {
    SCOPED_TRACE(std::to_string(c.action) + " '" + c.parameter + "'");
    // A product kept from the case before would count as an attempt in this one.
    IAPHelper::getInstance()->setDirectPurchaseProductId("");
    game.didClickedAdPublisherContent("loading-done", c.action, c.parameter);
    tick();
    // A purchase starts with the product kept, or (no connection here) with the popup
    // saying so; doing nothing shows nothing.
    const bool attempted = !IAPHelper::getInstance()->getDirectPurchaseProductId().empty() ||
                           OverlayLayer::getFrontPopup() != nullptr;
    EXPECT_EQ(attempted, c.buys);
    // The popup raised by the buying case must be gone, or the third case would look like a
    // purchase as well.
    SystemPopupLayer::clean();
    OverlayLayer::cleanStack();
  }
  // Closing resumes the game the overlay may have paused.
  game.willShowAdPublisherOverlay("loading-done");
  EXPECT_TRUE(engine::Director::getInstance().isPaused());
  game.didClosedAdPublisherOverlay("loading-done");
  EXPECT_FALSE(engine::Director::getInstance().isPaused());
}

TEST_F(AdPublisherTest, HostilePictureNamesStayInTheCacheFolder) {
  // The prefix of names made from a digest. What follows it is the digest of the whole address,
  // not of its last part.
  const std::string md5Of = "img-";
  struct Case {
    std::string address;
    std::string name;  // empty: a digest of the address
  };
  // A usable name is the part after the last slash without query and fragment, so "p.png?v=2#x"
  // gives "p.png". An empty part, a leading dot, a percent sign, a backslash or a zero byte leads
  // to the digest instead. The last address states its length of 14 because a plain literal would
  // end at the zero byte and leave the ordinary name "b".
  for (const Case& c : {Case{"http://h/a/offer.png", "offer.png"}, Case{"http://h/a/p.png?v=2#x", "p.png"},
                        Case{"http://h/a/..", ""}, Case{"http://h/a/.hidden", ""}, Case{"http://h/a/", ""},
                        Case{"http://h/a/..%2F..%2Fkeyvalue.plist", ""}, Case{"http://h/a\\..\\..\\x.png", ""},
                        Case{"noslash", "noslash"}, Case{std::string("http://h/a/b\0c", 14), ""}}) {
    SCOPED_TRACE(c.address);
    const std::string name = UpSellPopupLayer::localImageName(c.address);
    EXPECT_EQ(name, c.name.empty() ? md5Of + md5(c.address) : c.name);
  }

  // End to end: answers naming the profile store, a way out of the folder and a dot file.
  const std::string store = sandbox_.storePath();
  const std::string storeBefore = readFile(store);
  // A store that could not be read would be empty before and after, and the comparison below would
  // prove nothing.
  ASSERT_FALSE(storeBefore.empty());
  std::set<std::string> before;
  // The paths present beforehand are remembered so that only files created by the overlay's run
  // are judged.
  for (const auto& entry : fs::recursive_directory_iterator(sandbox_.dir())) before.insert(entry.path().string());
  ad = adDocument(3, {element(1, {property("srcPortrait", peer.url() + "/img/keyvalue.plist")}),
                      element(2, {property("srcPortrait", peer.url() + "/img/..%2F..%2Fsettings.plist")}),
                      element(3, {property("srcPortrait", peer.url() + "/img/.profile")})});
  signIn();
  ASSERT_NE(showAndSettle(), nullptr);
  EXPECT_EQ(pictureFetches, 3);
  EXPECT_EQ(readFile(store), storeBefore) << "the profile store is not touched";
  // Normalised so that a plain prefix comparison with the paths from the directory walk works.
  const std::string cache = fs::path(UpSellPopupLayer::cacheDirectory()).lexically_normal().string();
  int kept = 0;
  for (const auto& entry : fs::recursive_directory_iterator(sandbox_.dir())) {
    const std::string path = entry.path().string();
    if (before.count(path) || entry.is_directory()) continue;
    if (path.rfind(cache, 0) == 0) {
      ++kept;
      continue;
    }
    // Only the game's own files may appear elsewhere (the profile's sealing key and the like).
    EXPECT_EQ(path.find("settings.plist"), std::string::npos) << path;
    EXPECT_EQ(path.find(".profile"), std::string::npos) << path;
  }
  // One file for each element: keyvalue.plist under its own name, which is harmless inside the
  // cache folder, and the other two under digest names.
  EXPECT_EQ(kept, 3);
  EXPECT_TRUE(fs::exists(cache + "keyvalue.plist"));
}

TEST_F(AdPublisherTest, EveryOverlayCanBeLeft) {
  signIn();
  struct Case {
    const char* what;
    Json::Value document;
    std::size_t pictures;
  };
  // Neither document has an element with the close action, so the close button found below comes
  // from the overlay itself. The last value is the number of pictures expected in the lower menu,
  // where elements without a z-order go.
  const Case cases[] = {
      {"an unknown template", adDocument(99, {element(1, {property("srcPortrait", peer.url() + "/img/a.png")})}), 0},
      {"no close element", adDocument(10001, {element(1, {property("srcPortrait", peer.url() + "/img/b.png")})}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ad = c.document;
    // Cleared for each case so that the count of one below belongs to this overlay alone.
    receiver.closed.clear();
    UpSellPopupLayer* layer = showAndSettle();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getLowerMenu()->getChildren().size(), c.pictures);
    ASSERT_NE(engine::TouchInjector::findNodeByName(layer->getCloseMenu(), UpSellPopupLayer::kCloseName), nullptr);
    // The back key leaves too.
    EXPECT_TRUE(engine::Director::getInstance().getKeyDispatcher()->dispatchBackKey());
    tick();
    tick();
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), lobby_.get());
    EXPECT_EQ(receiver.closed.size(), 1u);
  }
}

TEST_F(AdPublisherTest, OversizedOrRefusedAnswersShowNothing) {
  signIn();
  // The answer is otherwise well formed and says OK, so its size is the only ground for refusing
  // it.
  oversized = true;
  APPublisherHelper::showOverlay("loading-done");
  // A refused answer changes nothing on the screen, so the log line is the sign that it has been
  // handled. Checking for an overlay earlier would pass too soon.
  ASSERT_TRUE(pumpUntil([this] { return logged("APPublisherManager - Response failed"); }));
  EXPECT_EQ(overlay(), nullptr);
  // A refusal of the service.
  oversized = false;
  // The session key from the sign-in is still held, so the next request is for the ad and meets
  // this refusal.
  peer.setHandler([](const LoopbackServer::Request&) {
    LoopbackServer::Answer a;
    a.body = R"({"responseCode":"AD__NOT_FOUND","data":null})";
    return a;
  });
  APPublisherHelper::showOverlay("loading-done");
  ASSERT_TRUE(pumpUntil([this] { return logged("APPublisherManager::getAdCallBack: Login fail"); }));
  EXPECT_EQ(overlay(), nullptr);
}

TEST_F(AdPublisherTest, DelegateWithoutAReceiverOnlyLogs) {
  APCallbackDelegate* delegate = APCallbackDelegate::sharedAPDelegate();
  // The delegate is shared and the fixture has registered its receiver there, so it has to be
  // taken out first.
  delegate->setReceiver(nullptr);
  delegate->willShowAdPublisherOverlay("p1");
  delegate->didClickedAdPublisherContent("p2", 20000, "");
  delegate->didClosedAdPublisherOverlay("p3");
  EXPECT_TRUE(logged("success callback: willShowAdPublisherOverlay. placementId:p1"));
  EXPECT_TRUE(logged("success callback: didAdPublisherContentClicked. placementId:p2"));
  EXPECT_TRUE(logged("success callback: didAdPublisherOverlayClosed. placementId:p3"));
  // Pausing is the receiver's work. With none registered, the announcement of an overlay must not
  // leave the game paused with nobody to resume it.
  EXPECT_FALSE(engine::Director::getInstance().isPaused());
}

// The launch's receiver against the reference server: signed in with the shared token, the
// shipped overlay with its served pictures, and what the server kept of it.
TEST_F(AdPublisherTest, LaunchSignsInWithTheReferenceServerAndItsOverlayShows) {
#ifndef LUMORA_SERVER_BINARY
  GTEST_SKIP() << "built without the reference server";
#endif
  LumoraServerProcess server;
  // The server reads the token from a file, so its command line carries only a path. The arguments
  // must be set before the start.
  const fs::path tokenFile = fs::path(server.folder()) / "ad-token";
  std::ofstream(tokenFile) << kToken << "\n";
  server.setExtraArguments({"--ad-token-file=" + tokenFile.string()});
  ASSERT_TRUE(server.start()) << server.log();
  // Replaces the loopback peer as host. This has to come before init, which starts the sign-in by
  // itself.
  setHost(server.url());

  APCallbackReceiver* game = APCallbackReceiver::getInstance();
  ASSERT_TRUE(game->init());
  EXPECT_FALSE(game->init()) << "once per process";
  EXPECT_EQ(APCallbackDelegate::sharedAPDelegate()->getReceiver(), game);
  // init made the game's receiver the current one. The recording receiver takes its place so that
  // the tap below is noted instead of opening the shop.
  APPublisherHelper::registerAPDelegate(&receiver);
  ASSERT_TRUE(pumpUntil([] { return manager()->hasSessionKey(); })) << server.log();

  UpSellPopupLayer* layer = showAndSettle();
  ASSERT_NE(layer, nullptr) << server.log();
  EXPECT_EQ(layer->getLowerMenu()->getChildren().size(), 1u);
  EXPECT_EQ(layer->getUpperMenu()->getChildren().size(), 2u);
  engine::Node* more = engine::TouchInjector::findNodeByName(layer->getUpperMenu(), "upsellElement3");
  ASSERT_NE(more, nullptr);
  EXPECT_GT(more->getContentSize().width, 0.0f);
  ASSERT_TRUE(touch_.tapNode(more));
  tick();
  tick();
  ASSERT_EQ(receiver.clicks.size(), 1u);
  EXPECT_EQ(receiver.clicks[0].action, APCallbackReceiver::kActionShowCoinShop);

  // A plain blocking request of the test's own, outside the game's network code, asks the server
  // what it recorded.
  Poco::Net::HTTPClientSession session("127.0.0.1", static_cast<Poco::UInt16>(server.port()));
  Poco::Net::HTTPRequest get(Poco::Net::HTTPRequest::HTTP_GET, "/admin/events?kind=ad");
  session.sendRequest(get);
  Poco::Net::HTTPResponse response;
  std::string text;
  Poco::StreamCopier::copyToString(session.receiveResponse(response), text);
  const Json::Value events = JsonHelper::parseJson(text)["data"]["events"];
  // The newest event comes first: the overlay request precedes the sign-in made before it. The
  // picture fetches leave no event of this kind.
  ASSERT_EQ(events.size(), 2u) << text;
  EXPECT_EQ(events[0]["kind"].asString(), "ad:get");
  EXPECT_EQ(events[0]["subject"].asString(), "loading-done");
  EXPECT_EQ(events[1]["kind"].asString(), "ad:auth");
  // The recorded body is JSON text inside the JSON answer, so it is parsed a second time.
  const Json::Value signIn = JsonHelper::parseJson(events[1]["body"].asString());
  EXPECT_EQ(signIn["openUDID"].asString(), kUdid);
  EXPECT_EQ(signIn["sdkVersion"].asString(), "1.2");
  EXPECT_EQ(text.find(kToken), std::string::npos);
  EXPECT_EQ(server.log().find(kToken), std::string::npos);
}

}  // namespace
