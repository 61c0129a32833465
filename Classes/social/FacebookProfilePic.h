#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/network/HttpRequest.h"
#include "engine/scene/Node.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class FacebookProfilePicSprite;

// Fetches users' square profile pictures for the friend lists, one at a time and strictly
// in request order, so each answer belongs to the first waiting sprite. The address is the
// product setting "socialGraphUrl" followed by the user's id and "/picture?type=square".
//
// Process-wide. The screens call setProfile, start and stop on the main thread; a dispatch
// thread, running while pictures are pending, hands the next request to the engine's HTTP
// client whenever none is in flight; answers are handled on the main thread. The request
// queue, the waiting sprites and the flags are shared under one lock.
class FacebookProfilePic : public engine::Node {
 public:
  static constexpr const char* kGraphUrlSetting = "socialGraphUrl";
  static constexpr const char* kDefaultGraphUrl = "http://127.0.0.1:8091/";

  static FacebookProfilePic* getInstance();

  // The picture address of a user.
  static std::string pictureUrl(const std::string& userId);

  void setProfile(const std::string& userId, FacebookProfilePicSprite* sprite);
  // Starts afresh: stop(), then the dispatch thread.
  void start();
  // Drops every pending picture: the queue, the waiting sprites and the answer in flight.
  void stop();
  void cancelAllRequests();
  // One look at the queue (dispatch thread).
  void dispatchQueue();
  void dispatchThread();
  void callback(engine::HttpClient* client, engine::HttpResponse* response);

  bool isRunning() const;
  std::size_t pendingCount() const;
  std::size_t waitingSpriteCount() const;

  ~FacebookProfilePic() override;

 private:
  FacebookProfilePic() = default;
  void joinThread();

  mutable std::mutex mutex_;
  std::thread thread_;
  std::vector<engine::RefPtr<engine::HttpRequest>> queue_;
  std::vector<engine::RefPtr<FacebookProfilePicSprite>> sprites_;
  bool busy_ = false;
  bool running_ = true;
};
