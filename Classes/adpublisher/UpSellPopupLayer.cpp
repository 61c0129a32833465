/*
 * Builds an ad overlay from the service's JSON and reports the player's choice to the manager.
 * init() sets up three menus and the loading sprite, then passes each element to
 * constructAdElement(), which makes a close button, builds a picture button from the disk cache,
 * or starts a download. imageCallback() checks and stores a downloaded picture before it reaches
 * the same buildButton(). Each button carries its element's values, which buy() reads back on a
 * tap. Downloads share one counter that drives the loading sprite, and onExit() cancels those
 * still running.
 */
#include "Classes/adpublisher/UpSellPopupLayer.h"

#include <cctype>
#include <cstdlib>
#include <utility>

#include "Classes/adpublisher/APPublisherManager.h"
#include "Classes/network/JsonHelper.h"
#include "Classes/network/data/RefDictionary.h"
#include "QMFoundation/QMDeviceUtils/CQMDeviceUtils.h"
#include "engine/actions/Actions.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/MenuItemSprite.h"
#include "engine/platform/Console.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace {

using J = JsonHelper;

// A longer file name is not used as it stands; localImageName() then takes the digest form.
constexpr std::size_t kMaxLocalNameLength = 96;
// Seconds for one full turn of the loading sprite.
constexpr float kLoadingTurnSeconds = 1.0f;

// The picture request's own record: which element the answer is for.
class ImageRequestRecord : public engine::Ref {
 public:
  static engine::RefPtr<ImageRequestRecord> create(UpSellPopupLayer::ElementMap element, std::string path) {
    return engine::RefPtr<ImageRequestRecord>::adopt(new ImageRequestRecord(std::move(element), std::move(path)));
  }
  const UpSellPopupLayer::ElementMap& element() const { return element_; }
  const std::string& path() const { return path_; }

 private:
  ImageRequestRecord(UpSellPopupLayer::ElementMap element, std::string path)
      : element_(std::move(element)), path_(std::move(path)) {}
  // Held by value, since the map built in constructAdElement() is gone by the time the answer
  // arrives.
  UpSellPopupLayer::ElementMap element_;
  std::string path_;
};

// Tells whether a name taken from an address can be a file name in the cache directory.
// "btn_1.png" passes; an empty name, "a b.png" or anything with a slash does not.
bool plainFileName(const std::string& name) {
  // Refusing a leading dot also rules out "." and "..", which would name a directory and not a
  // picture.
  if (name.empty() || name.size() > kMaxLocalNameLength || name[0] == '.') return false;
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
  return true;
}

// Gives an empty text for a missing key, so callers treat an absent property and an empty one
// alike.
std::string value(const UpSellPopupLayer::ElementMap& element, const char* key) {
  auto it = element.find(key);
  return it == element.end() ? std::string() : it->second;
}

// A number of the element's map; nothing when unset or not a number.
bool number(const UpSellPopupLayer::ElementMap& element, const char* key, float& out) {
  const std::string text = value(element, key);
  if (text.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // The whole text must be a number, so "12px" is refused. The range test is written as a negated
  // "inside", which also refuses NaN, because every comparison with NaN is false. The output is
  // left untouched on failure.
  if (end == nullptr || *end != '\0' || !(v > -1e6 && v < 1e6)) return false;
  out = static_cast<float>(v);
  return true;
}

// Repacks the map as an engine object so that a menu item can own it as its user object; buy()
// looks the values up by the same keys.
engine::RefPtr<RefDictionary> elementObject(const UpSellPopupLayer::ElementMap& element) {
  auto dictionary = RefDictionary::create();
  for (const auto& [key, text] : element) dictionary->setString(key, text);
  return dictionary;
}

}  // namespace

engine::RefPtr<UpSellPopupLayer> UpSellPopupLayer::create(const Json::Value& data, APPublisherManager* manager) {
  return engine::makeInitialised<UpSellPopupLayer>(data, manager);
}

// The result ends in a slash, so callers append the file name directly. The separator is added
// only when the writable path lacks one.
std::string UpSellPopupLayer::cacheDirectory() {
  std::string dir = engine::FileUtils::getInstance()->getWritablePath();
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + "upsell/";
}

// Maps a picture's address to its name in the cache. An address ending in "/img/btn.png?v=2" gives
// "btn.png": the part after the last slash, cut at the query. If what remains is not a plain name,
// as with "a%20b.png" or an address ending in a slash, the name is "img-" and the MD5 of the whole
// address, which is the same on every run.
std::string UpSellPopupLayer::localImageName(const std::string& address) {
  const std::size_t slash = address.find_last_of('/');
  std::string name = slash == std::string::npos ? address : address.substr(slash + 1);
  const std::size_t query = name.find_first_of("?#");
  if (query != std::string::npos) name.erase(query);
  if (plainFileName(name)) return name;
  return "img-" + QMFramework::CQMDeviceUtils::MD5String(address);
}

// Only these template ids have their elements built; for any other, init() shows the overlay with
// just the close button.
bool UpSellPopupLayer::isTemplateBuilt(int templateId) {
  return templateId == 3 || templateId == 10000 || templateId == 10001;
}

bool UpSellPopupLayer::init(const Json::Value& data, APPublisherManager* manager) {
  if (!engine::Layer::init()) return false;
  data_ = data;
  manager_ = manager;
  const engine::Size visible = engine::Director::getInstance().getVisibleSize();
  setContentSize(visible);
  // Needed for the back key to reach onBackKey().
  setKeypadEnabled(true);

  lowerMenu_ = engine::Menu::create();
  upperMenu_ = engine::Menu::create();
  closeMenu_ = engine::Menu::create();
  // Menus are used without further checks from here on, so a missing one fails the whole layer.
  if (!lowerMenu_ || !upperMenu_ || !closeMenu_) return false;
  // Element positions are design points from the screen's lower-left corner.
  for (engine::Menu* menu : {lowerMenu_.get(), upperMenu_.get(), closeMenu_.get()}) menu->setPosition(0.0f, 0.0f);
  // A touch goes to what is drawn on top: the close button first, then the upper pictures.
  upperMenu_->setTouchPriority(engine::Menu::kDefaultTouchPriority - 1);
  closeMenu_->setTouchPriority(engine::Menu::kDefaultTouchPriority - 2);
  addChild(lowerMenu_, kLowerMenuZ);
  addChild(upperMenu_, kUpperMenuZ);
  addChild(closeMenu_, kCloseMenuZ);
  loading_ = engine::Sprite::create(kLoadingPicture);
  // An empty sprite stands in when the picture cannot be loaded, because the download code uses
  // loading_ without a null check. The sprite must also exist before the elements below are built,
  // since they may start downloads.
  if (!loading_) loading_ = engine::Sprite::create();
  loading_->setPosition(visible.width / 2.0f, visible.height / 2.0f);
  loading_->setVisible(false);
  addChild(loading_, kLoadingZ);

  placementId_ = J::getString(data, "adTag");
  engine::Console::log("UpSellPopupLayer::init adtag=%s", placementId_.c_str());
  // The default of -1 is not a built template, so an answer without an id takes the branch that
  // only logs.
  const int templateId = J::getInt(data, "popupTemplateId", -1);
  if (isTemplateBuilt(templateId)) {
    engine::Console::log("UpSellPopupLayer::init templateId = %d", templateId);
    if (const Json::Value* elements = J::array(data, "popupTemplateValue")) {
      std::size_t built = 0;
      for (const Json::Value& element : *elements) {
        if (!element.isObject()) continue;
        // The count is compared before it is raised, so exactly kMaxElements elements are built
        // and the next one ends the loop. Entries that are not objects were skipped above and do
        // not count.
        if (built++ == kMaxElements) {
          engine::Console::log("UpSellPopupLayer::init: more than %zu elements, the rest ignored", kMaxElements);
          break;
        }
        constructAdElement(J::getInt(element, "orderId"), element);
      }
    }
  } else {
    engine::Console::log("UpSellPopupLayer::init templateId = %d is not built", templateId);
  }
  // Whatever the ad holds, the player must be able to leave it.
  if (!hasClose_) addCloseButton(ElementMap{{"orderId", "0"}, {"actionType", kCloseActionType}});
  return true;
}

// Collects the element's property list into a flat map and turns it into a button. Properties may
// come in any order, a repeated one keeps its last value, and unknown types are ignored. The
// button is on screen when this returns only for a close element or a cached picture; otherwise
// imageCallback() adds it later.
void UpSellPopupLayer::constructAdElement(int orderId, const Json::Value& data) {
  std::string image, selected, positionX, positionY, actionType, actionParam, zOrder, frameWidth, frameHeight;
  if (const Json::Value* properties = J::array(data, "property")) {
    for (const Json::Value& property : *properties) {
      const std::string type = J::getString(property, "type");
      const std::string text = J::textOf(J::member(property, "value"));
      engine::Console::log("UpSellPopupLayer::init property type = %s", type.c_str());
      if (type == "srcPortrait")
        image = text;
      else if (type == "srcSelected")
        selected = text;
      else if (type == "positionX")
        positionX = text;
      else if (type == "positionY")
        positionY = text;
      else if (type == "actionType")
        actionType = text;
      else if (type == "actionParameter")
        actionParam = text;
      else if (type == "zOrder")
        zOrder = text;
      else if (type == "frameWidth")
        frameWidth = text;
      else if (type == "frameHeight")
        frameHeight = text;
      // "srcLandscape": the game is shown in one orientation only
    }
  }
  ElementMap element{{"orderId", std::to_string(orderId)}, {"positionX", positionX},   {"positionY", positionY},
                     {"imgPath", image},                   {"actionType", actionType}, {"actionParam", actionParam},
                     {"zOrder", zOrder},                   {"frameWidth", frameWidth}, {"frameHeight", frameHeight}};
  // Decided before the picture is looked at: a close element needs no image of its own, as
  // addCloseButton() uses the built-in picture and a fixed corner.
  if (actionType == kCloseActionType) {
    addCloseButton(element);
    return;
  }
  // Without a picture there is nothing to show or tap, so the element is left out.
  if (image.empty()) return;
  // A root-relative address is the ad service's own.
  std::string address = image;
  // The manager's host has its trailing slashes removed, so "/img/a.png" joins it with a single
  // slash.
  if (address[0] == '/' && manager_ != nullptr) address = manager_->getHost() + address;
  const std::string path = cacheDirectory() + localImageName(address);
  engine::FileUtils* files = engine::FileUtils::getInstance();
  engine::Console::log("Check file: path=%s", path.c_str());
  if (files->isFileExist(path)) {
    engine::Console::log("Load cached image for: %s", image.c_str());
    if (buildButton(path, element)) return;
    // A damaged copy is dropped and the picture fetched again.
    files->removeFile(path);
  }
  engine::Console::log("Retrieve image from internet for: %s", image.c_str());
  auto request = engine::HttpRequest::create();
  request->setUrl(address);
  request->setRequestType(engine::HttpRequest::Type::Get);
  request->setTag(kImageTag);
  request->setMaxResponseBytes(kMaxImageBytes);
  // Carries the element and its cache path to imageCallback(), which has no other link between an
  // answer and its button.
  request->setUserData(ImageRequestRecord::create(element, path));
  // The layer is the target as well as the captured pointer, so the cancel in onExit() covers this
  // callback.
  request->setResponseCallback(this, [this](engine::HttpClient* sender, engine::HttpResponse* response) {
    imageCallback(sender, response);
  });
  // Raised once for each request sent and lowered once by imageSettled() for each answer.
  ++pendingImages_;
  loading_->setVisible(true);
  // Another picture may already have started the turning; stopping it first keeps a second
  // rotation from being added to the running one.
  loading_->stopAllActions();
  loading_->runAction(engine::RepeatForever::create(engine::RotateBy::create(kLoadingTurnSeconds, 360.0f)));
  engine::HttpClient::getInstance()->send(std::move(request));
}

void UpSellPopupLayer::imageCallback(engine::HttpClient*, engine::HttpResponse* response) {
  // Comes before every early return, so a failed or unusable answer also counts as settled and
  // cannot leave the loading sprite turning.
  imageSettled();
  if (response == nullptr || response->getHttpRequest() == nullptr) return;
  const auto* record = dynamic_cast<const ImageRequestRecord*>(response->getHttpRequest()->getUserData());
  if (record == nullptr) return;
  // Only status 200 is taken as a picture; other answers leave the element out of the overlay.
  if (!response->isSucceed() || response->getResponseCode() != 200) {
    engine::Console::log("UpSellPopupLayer: no picture for %s (%ld, %s)", value(record->element(), "imgPath").c_str(),
                         response->getResponseCode(), response->getErrorBuffer().c_str());
    return;
  }
  const std::vector<char>& bytes = response->getResponseData();
  // Only a picture is kept: anything else would be read back as one on every later run.
  engine::Image image;
  // Decoding proves the bytes are a picture, and the side limit applies to its decoded size, which
  // the cap on the response's bytes does not bound.
  if (!image.initWithData(bytes.data(), bytes.size()) || image.width() > kMaxImageSide ||
      image.height() > kMaxImageSide) {
    engine::Console::log("UpSellPopupLayer: the answer for %s is not a usable picture",
                         value(record->element(), "imgPath").c_str());
    return;
  }
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->createDirectory(cacheDirectory());
  engine::Console::log("Wirte file: path=%s", record->path().c_str());
  // The bytes are stored as received, not encoded again. A failed write does not stop the button,
  // because the decoded image goes into the texture cache below.
  if (!files->writeStringToFile(std::string(bytes.begin(), bytes.end()), record->path()))
    engine::Console::log("UpSellPopupLayer: the picture could not be kept, it is shown this time only");
  // A texture from an earlier picture may still be held under this path; it is removed so that the
  // key stands for the new one.
  engine::TextureCache::getInstance()->removeTextureForKey(record->path());
  engine::TextureCache::getInstance()->addImage(record->path(), std::move(image));
  // Finds the texture under the path just filled, so this works even when the file could not be
  // written.
  buildButton(record->path(), record->element());
}

// Hides the loading sprite when the last picture is in: with two under way, the first answer
// brings the count to 1 and the sprite stays, the second brings it to 0. The test against zero
// keeps the count from dropping below it after onExit() has reset it.
void UpSellPopupLayer::imageSettled() {
  if (pendingImages_ > 0) --pendingImages_;
  if (pendingImages_ == 0) {
    loading_->stopAllActions();
    loading_->setVisible(false);
  }
}

// Makes the button for one element from a picture in the texture cache or on disk. False means
// that no button was added, which constructAdElement() takes as a reason to drop the file and
// download again.
bool UpSellPopupLayer::buildButton(const std::string& picturePath, const ElementMap& element) {
  engine::RefPtr<engine::Texture2D> texture = engine::TextureCache::getInstance()->addImage(picturePath);
  if (!texture) return false;
  auto normal = engine::Sprite::createWithTexture(texture);
  auto pressed = engine::Sprite::createWithTexture(texture);
  if (!normal || !pressed) return false;
  float width = 0.0f, height = 0.0f;
  // Both sizes must be set and positive to cut the picture to a frame; with frameWidth "120" and
  // no frameHeight the whole picture is used.
  if (number(element, "frameWidth", width) && number(element, "frameHeight", height) && width > 0.0f &&
      height > 0.0f) {
    normal->setTextureRect(engine::Rect(0.0f, 0.0f, width, height));
    pressed->setTextureRect(engine::Rect(0.0f, 0.0f, width, height));
  }
  // Both states share one texture; the tint of 200 out of 255 shows the pressed one at about 78
  // percent brightness.
  pressed->setColor(engine::Color3B(200, 200, 200));
  auto item = engine::MenuItemSprite::create(normal, pressed, nullptr, [this](engine::Ref* sender) { buy(sender); });
  if (!item) return false;
  // This is where buy() finds the action type and parameter; an item without it would ignore taps.
  item->setUserObject(elementObject(element));
  item->setName("upsellElement" + value(element, "orderId"));
  float x = 0.0f, y = 0.0f;
  // The coordinates place the button's centre, because of the anchor set below. Both are needed;
  // one alone is treated as none.
  if (number(element, "positionX", x) && number(element, "positionY", y)) {
    item->setPosition(x, y);
  } else {
    engine::Console::log("positionX / positionY not set, set btn to center");
    // Half the button's own size with a centre anchor puts its lower-left corner on the menu's
    // origin: a button of 200 by 100 sits at (100, 50).
    item->setPosition(item->getContentSize().width / 2.0f, item->getContentSize().height / 2.0f);
  }
  item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  float z = 0.0f;
  const int order = std::atoi(value(element, "orderId").c_str());
  // zOrder only chooses the menu: "2" goes to the upper one, while "0.5", a negative value or a
  // missing one goes to the lower. Within a menu, orderId sets the order.
  engine::Menu* menu = number(element, "zOrder", z) && z >= 1.0f ? upperMenu_.get() : lowerMenu_.get();
  menu->addChild(item, order);
  return true;
}

// Serves both a close element of the ad and the fallback that init() adds when there was none.
void UpSellPopupLayer::addCloseButton(const ElementMap& element) {
  if (hasClose_) return;  // one close button is enough
  auto item = engine::MenuItemImage::create(kClosePicture, "", "", [this](engine::Ref*) { close(); });
  if (!item) return;
  // Set only once the item exists, so after a failed attempt a later close element or the fallback
  // in init() can still try.
  hasClose_ = true;
  item->setName(kCloseName);
  item->setUserObject(elementObject(element));
  // Its top-left corner on the visible area's, so the whole button shows.
  const engine::Vec2 origin = engine::Director::getInstance().getVisibleOrigin();
  const engine::Size visible = engine::Director::getInstance().getVisibleSize();
  item->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  item->setPosition(origin.x, origin.y + visible.height);
  closeMenu_->addChild(item, std::atoi(value(element, "orderId").c_str()));
}

// Handles a tap on any picture button, whatever its action: the values are passed on as text, and
// the receiving side decides what they mean.
void UpSellPopupLayer::buy(engine::Ref* sender) {
  const auto* node = dynamic_cast<const engine::Node*>(sender);
  const auto* element = node ? dynamic_cast<const RefDictionary*>(node->getUserObject()) : nullptr;
  if (element == nullptr) return;
  actionType_ = element->stringForKey("actionType");
  actionParam_ = element->stringForKey("actionParam");
  engine::Console::log(
      "UpSellPopupLayer::buy: orderId=%s positionX=%s positionY=%s imgPath=%s actionType=%s actionParam=%s",
      element->stringForKey("orderId").c_str(), element->stringForKey("positionX").c_str(),
      element->stringForKey("positionY").c_str(), element->stringForKey("imgPath").c_str(), actionType_.c_str(),
      actionParam_.c_str());
  // Comes last because the manager pops this layer's scene in the call; nothing of the layer
  // should be used after it.
  if (manager_ != nullptr) manager_->popupCallback(placementId_, actionType_, actionParam_);
}

// Shared by the close button and the back key. It goes through the same manager call as a tap on a
// picture, so whichever comes first is the one that counts.
void UpSellPopupLayer::close() {
  actionType_ = kCloseActionType;
  actionParam_.clear();
  if (manager_ != nullptr) manager_->popupCallback(placementId_, kCloseActionType, "");
}

bool UpSellPopupLayer::onBackKey() {
  close();
  return true;
}

void UpSellPopupLayer::onExit() {
  // Pictures still on their way are of no use once the overlay has gone.
  engine::HttpClient::getInstance()->cancelForTarget(this);
  // Requests cancelled here no longer count as pending.
  pendingImages_ = 0;
  engine::Layer::onExit();
}
