/*
 * Hands queued picture requests one by one to the HTTP client and gives each answer's texture to
 * the sprite that asked for it. setProfile() appends to two parallel lists, dispatchQueue() takes
 * the front request and sets busy_, and callback() clears busy_ and takes the front sprite.
 * start() empties both lists before it launches the thread, so pictures have to be queued after
 * it. The thread ends once an answer finds the queue empty.
 */
#include "Classes/social/FacebookProfilePic.h"

#include <Poco/URI.h>

#include <chrono>

#include "Classes/social/FacebookProfilePicSprite.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpResponse.h"
#include "engine/platform/ProductSettings.h"
#include "engine/render/Texture2D.h"

namespace {
// How often the dispatch thread looks at the queue while it runs.
constexpr std::chrono::milliseconds kPollInterval{10};
}  // namespace

FacebookProfilePic* FacebookProfilePic::getInstance() {
  static FacebookProfilePic* instance = [] {
    auto* made = new FacebookProfilePic();
    made->init();  // the creator's reference is the process's: never released
    return made;
  }();
  return instance;
}

// Destroying a std::thread that is still joinable ends the program, so the loop is told to stop
// and then joined.
FacebookProfilePic::~FacebookProfilePic() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    running_ = false;
  }
  joinThread();
}

std::string FacebookProfilePic::pictureUrl(const std::string& userId) {
  std::string base = engine::ProductSettings::getInstance()->getString(kGraphUrlSetting, kDefaultGraphUrl);
  if (base.empty() || base.back() != '/') base += '/';
  std::string id;
  // Percent-encodes the characters that would split the path or begin a query: "12/3" becomes
  // "12%2F3" and stays one path segment.
  Poco::URI::encode(userId, "/?#&=+", id);
  return base + id + "/picture?type=square";
}

void FacebookProfilePic::setProfile(const std::string& userId, FacebookProfilePicSprite* sprite) {
  if (sprite == nullptr) return;
  auto request = engine::HttpRequest::create();
  request->setRequestType(engine::HttpRequest::Type::Get);
  request->setUrl(pictureUrl(userId));
  request->setTag("profilePicture");
  request->setResponseCallback(this, [this](engine::HttpClient* client, engine::HttpResponse* response) {
    callback(client, response);
  });
  std::lock_guard<std::mutex> lock(mutex_);
  // Both lists grow under one lock, so sprites and requests keep the same order. The RefPtr keeps
  // the sprite alive while it waits.
  sprites_.push_back(engine::RefPtr<FacebookProfilePicSprite>(sprite));
  queue_.push_back(std::move(request));
}

void FacebookProfilePic::start() {
  stop();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    running_ = true;
  }
  thread_ = std::thread([this] { dispatchThread(); });
}

void FacebookProfilePic::stop() { cancelAllRequests(); }

void FacebookProfilePic::cancelAllRequests() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    running_ = false;
    busy_ = false;
    queue_.clear();
    sprites_.clear();
  }
  // Joined without the lock, which the thread needs to see running_, and before cancelForTarget(),
  // so that a request it was just sending is cancelled too.
  joinThread();
  // The answer in flight would otherwise be taken for the first sprite of the next start.
  engine::HttpClient::getInstance()->cancelForTarget(this);
}

void FacebookProfilePic::joinThread() {
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void FacebookProfilePic::dispatchThread() {
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!running_) return;
    }
    dispatchQueue();
    std::this_thread::sleep_for(kPollInterval);
  }
}

void FacebookProfilePic::dispatchQueue() {
  engine::RefPtr<engine::HttpRequest> next;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (queue_.empty() || busy_) return;
    busy_ = true;
    next = queue_.front();
    queue_.erase(queue_.begin());
  }
  engine::HttpClient::getInstance()->send(std::move(next));
}

void FacebookProfilePic::callback(engine::HttpClient*, engine::HttpResponse* response) {
  engine::RefPtr<FacebookProfilePicSprite> sprite;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    busy_ = false;
    // A request in flight has left queue_ while its sprite still waits: 2 requests and 3 sprites
    // mean that the first sprite is this answer's. After a cancel both lists are empty and a late
    // answer takes nothing. The sprite is removed even when the download failed, or the next
    // picture would land on it.
    if (queue_.size() < sprites_.size()) {
      sprite = sprites_.front();
      sprites_.erase(sprites_.begin());
    }
    if (queue_.empty()) running_ = false;
  }
  if (!sprite || response == nullptr || response->getResponseCode() != 200) return;
  const std::vector<char>& body = response->getResponseData();
  if (body.empty()) return;
  auto texture = engine::Texture2D::createWithData(body.data(), body.size());
  if (texture) sprite->showPicture(texture);
}

bool FacebookProfilePic::isRunning() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return running_;
}

std::size_t FacebookProfilePic::pendingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size();
}

std::size_t FacebookProfilePic::waitingSpriteCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return sprites_.size();
}
