#pragma once

#include <cstddef>
#include <map>
#include <string>

#include <json/value.h>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"

namespace engine {
class HttpClient;
class HttpResponse;
class Ref;
}  // namespace engine

class APPublisherManager;

// One ad publisher overlay, built from the ad document of a "GET_AD" answer: each element
// of the template becomes an image button (its action handed to the manager) or, with
// action type "1", the close button at the top left. Pictures are fetched once and kept in
// a cache folder under the writable directory; a picture already there is not fetched
// again. The player can always leave: an overlay without a close element (an unknown
// template, say) gets one, and the back key closes it too.
//
// Created by APPublisherManager, which shows it alone in a scene of its own. Main thread.
class UpSellPopupLayer : public engine::Layer {
 public:
  using ElementMap = std::map<std::string, std::string>;

  static constexpr const char* kClosePicture = "image/upsell/closebtn_2x.png";
  static constexpr const char* kLoadingPicture = "image/upsell/loading.png";
  static constexpr const char* kCloseName = "upsellClose";
  static constexpr const char* kCloseActionType = "1";
  static constexpr const char* kImageTag = "UPSELL_IMAGE";
  // Largest picture answer accepted, and the largest picture side shown.
  static constexpr std::size_t kMaxImageBytes = 4u * 1024u * 1024u;
  static constexpr int kMaxImageSide = 2048;
  // Elements of one overlay beyond this are ignored.
  static constexpr std::size_t kMaxElements = 64;
  // z-orders: the menus of elements below 1 and of the others, the close button's menu on
  // top so that no picture can hide it, the loading indicator between.
  static constexpr int kLowerMenuZ = 1;
  static constexpr int kLoadingZ = 2;
  static constexpr int kUpperMenuZ = 3;
  static constexpr int kCloseMenuZ = 4;

  static engine::RefPtr<UpSellPopupLayer> create(const Json::Value& data, APPublisherManager* manager);
  bool init(const Json::Value& data, APPublisherManager* manager);

  // The folder pictures are kept in ("<writable>/upsell/").
  static std::string cacheDirectory();
  // The file name a picture address is kept under: the part after its last "/" when that
  // is a plain file name, else a digest of the whole address, so no answer can name a
  // file outside the cache folder.
  static std::string localImageName(const std::string& address);
  static bool isTemplateBuilt(int templateId);

  void constructAdElement(int orderId, const Json::Value& data);
  void imageCallback(engine::HttpClient* sender, engine::HttpResponse* response);
  void buy(engine::Ref* sender);
  void close();

  bool onBackKey() override;
  void onExit() override;

  const Json::Value& getData() const { return data_; }
  APPublisherManager* getManager() const { return manager_; }
  const std::string& getPlacementId() const { return placementId_; }
  const std::string& getActionType() const { return actionType_; }
  const std::string& getActionParam() const { return actionParam_; }
  engine::Menu* getLowerMenu() const { return lowerMenu_.get(); }
  engine::Menu* getUpperMenu() const { return upperMenu_.get(); }
  engine::Menu* getCloseMenu() const { return closeMenu_.get(); }
  engine::Sprite* getLoadingIndicator() const { return loading_.get(); }
  // Picture transfers still running.
  int getPendingImages() const { return pendingImages_; }

 protected:
  UpSellPopupLayer() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  void addCloseButton(const ElementMap& element);
  // False when the picture cannot be read.
  bool buildButton(const std::string& picturePath, const ElementMap& element);
  void imageSettled();

  Json::Value data_;
  APPublisherManager* manager_ = nullptr;
  std::string placementId_;
  std::string actionType_;
  std::string actionParam_;
  engine::RefPtr<engine::Menu> lowerMenu_;
  engine::RefPtr<engine::Menu> upperMenu_;
  engine::RefPtr<engine::Menu> closeMenu_;
  engine::RefPtr<engine::Sprite> loading_;
  int pendingImages_ = 0;
  bool hasClose_ = false;
};
