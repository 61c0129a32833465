/*
 * Passes social-network requests to the CQMFacebook wrapper and turns its answers into callbacks,
 * profile fields and lists of FBUser. The requests that report back share one pending target, with
 * one slot for a session callback and one for a data callback, so a new request replaces the one
 * still waiting. A log-in runs through two answers: the opened session stores the token and asks
 * for the user's details, and the details then end it. Wall-post and request answers take a detour
 * through GLDispatcher tasks before the callback runs. The friend list is kept after its first
 * successful load and answers later calls directly.
 */
#include "Classes/social/FacebookHelper.h"

#include <json/reader.h>
#include <json/value.h>

#include <Poco/URI.h>

#include <cinttypes>
#include <cstdio>
#include <memory>

#include "Classes/model/data/UserData.h"
#include "Classes/network/data/RefDictionary.h"
#include "Classes/platform/tasks/CRequestSentUiTask.h"
#include "Classes/platform/tasks/CWallPostedUiTask.h"
#include "Classes/social/FBUser.h"
#include "QMFoundation/QMThread/GLDispatcher.h"

namespace FB = QMFramework::QMFacebook;

FacebookHelper* FacebookHelper::getInstance() {
  // The initialiser runs once, so a failed init() would leave the instance null for the rest of
  // the run. The object is not deleted on success.
  static FacebookHelper* instance = [] {
    auto* made = new FacebookHelper();
    if (!made->init()) {
      delete made;
      made = nullptr;
    }
    return made;
  }();
  return instance;
}

FacebookHelper::~FacebookHelper() = default;

bool FacebookHelper::init() {
  facebook_ = std::make_unique<QMFramework::CQMFacebook>();
  // Registers this object for the wrapper's answers, which arrive in the On... methods below.
  facebook_->RegisterFacebookHandler(this);
  permissions_ = {"email"};
  return true;
}

// ---- pending callback --------------------------------------------------------------------

void FacebookHelper::resetCallBack() {
  // Without a target neither callSession() nor callData() calls anything, so this ends the wait
  // for both kinds of callback.
  target_.reset();
  sessionFunction_ = nullptr;
}

void FacebookHelper::callSession() {
  if (!target_ || !sessionFunction_) return;
  // The callback may start the next request, which replaces the pending one.
  engine::RefPtr<engine::Ref> target = target_;
  // A copy is called, so the function stays intact even if the member is overwritten while it
  // runs; the local target pointer keeps the receiver alive in the same way.
  SessionCallback function = sessionFunction_;
  function(target.get());
}

void FacebookHelper::callData(engine::Ref* value) {
  // A request made without a target gets its answer dropped here. As in callSession(), target and
  // function are held locally during the call.
  if (!target_ || !dataFunction_) return;
  engine::RefPtr<engine::Ref> target = target_;
  DataCallback function = dataFunction_;
  function(target.get(), value);
}

// ---- session -----------------------------------------------------------------------------

void FacebookHelper::Login(engine::Ref* target, SessionCallback callback) {
  target_ = engine::RefPtr<engine::Ref>(target);
  sessionFunction_ = std::move(callback);
  // Without the Java half no answer would ever come and the caller would wait for good:
  // that is a failed log-in, reported at once.
  if (facebook_->GetActiveSessionState() == FB::kSessionStateUnreachable) {
    callSession();
    resetCallBack();
    return;
  }
  facebook_->Login(permissions_, true);
}

bool FacebookHelper::isLoggedIn() {
  // When set, this check replaces the wrapper's own session state completely.
  if (sessionCheck_) return sessionCheck_();
  return FB::IsOpenSessionState(facebook_->GetActiveSessionState());
}
int FacebookHelper::GetActiveSessionState() { return facebook_->GetActiveSessionState(); }
std::string FacebookHelper::GetAccessToken() { return facebook_->GetAccessToken(); }
void FacebookHelper::Logout() { facebook_->Logout(); }
void FacebookHelper::PublishInstall() { facebook_->PublishInstall(); }
void FacebookHelper::CloseSession() { facebook_->CloseSession(); }
void FacebookHelper::HandleOpenURL(const std::string& url) { facebook_->HandleOpenURL(url); }
void FacebookHelper::HandleDidBecomeActive() { facebook_->HandleDidBecomeActive(); }

// Also the second half of a log-in, called from OnSessionStateChanged() with the target and
// callback that are already pending.
void FacebookHelper::GetUserInfo(engine::Ref* target, SessionCallback callback) {
  target_ = engine::RefPtr<engine::Ref>(target);
  sessionFunction_ = std::move(callback);
  facebook_->GetUserInfo({"name", "email", "id"});
}

void FacebookHelper::OnSessionStateChanged(const FB::CQMFBResponseStatus& status, FB::EQMFBSessionState state) {
  if (status.success) {
    // A successful change to a state that is not open keeps the request pending, so a later change
    // can still complete it.
    if (!FB::IsOpenSessionState(state)) return;
    // The token is stored before the details are requested, so it is in the profile by the time
    // the log-in callback runs.
    UserData::getInstance()->setFbToken(facebook_->GetAccessToken());
    GetUserInfo(target_.get(), sessionFunction_);
    return;
  }
  // The session callback carries no result: failure and success look alike to it, and the receiver
  // has to ask for the session state itself.
  callSession();
  resetCallBack();
}

void FacebookHelper::OnUserInfoReceived(const FB::CQMFBResponseStatus& status, const FB::StringMap& fields) {
  if (status.success) {
    UserData* profile = UserData::getInstance();
    // A field missing from the answer leaves the profile's earlier value in place.
    if (auto name = fields.find("name"); name != fields.end()) profile->setFbUsername(name->second);
    if (auto id = fields.find("id"); id != fields.end()) profile->setFbId(id->second);
    if (auto email = fields.find("email"); email != fields.end()) profile->setFbEmail(email->second);
  }
  // Runs after a failed answer too, so the caller does not wait on; the profile is then unchanged
  // apart from the token.
  callSession();
  resetCallBack();
}

// ---- friends -----------------------------------------------------------------------------

void FacebookHelper::GetFriendList(engine::Ref* target, DataCallback callback) {
  // With a stored list the callback runs before this method returns, and the pending request, if
  // there is one, is left untouched.
  if (friends_) {
    engine::RefPtr<engine::Ref> keep(target);
    // Holds the list itself, so it survives the callback even if friends_ is replaced meanwhile.
    engine::RefPtr<RefArray> list = friends_;
    if (target != nullptr && callback) callback(target, list.get());
    return;
  }
  target_ = engine::RefPtr<engine::Ref>(target);
  dataFunction_ = std::move(callback);
  facebook_->GetFriendList({"name", "id", "installed"});
}

// Gives 0 both when no friend plays and when no list has been loaded yet.
int FacebookHelper::GetInstalledFriendCount() const {
  if (!friends_) return 0;
  int count = 0;
  for (const auto& object : friends_->objects()) {
    if (auto* user = dynamic_cast<FBUser*>(object.get()); user != nullptr && user->getInstalled()) ++count;
  }
  return count;
}

void FacebookHelper::OnFriendListReceived(const FB::CQMFBResponseStatus& status, const FB::FriendList& friends) {
  if (!status.success) {
    // The waiting screen hears of the failure (no list), so it can stop waiting; nothing is
    // stored, the next request asks again.
    callData(nullptr);
    resetCallBack();
    return;
  }
  auto list = RefArray::create();
  for (const FB::StringMap& fields : friends) {
    auto field = [&](const char* key) {
      auto found = fields.find(key);
      return found == fields.end() ? std::string() : found->second;
    };
    // The mere presence of the "installed" key marks a player; its value is not read. A missing id
    // or name becomes an empty text.
    list->addObject(FBUser::create(field("id"), field("name"), fields.count("installed") != 0));
  }
  // Stored before the callback, so a GetFriendList() made from inside it is answered from here. A
  // successful but empty list is kept as well.
  friends_ = list;
  callData(list.get());
  resetCallBack();
}

std::string FacebookHelper::friendSearchPath(const std::string& playerId, const std::string& text) {
  // The id goes into the query without quotes, so only digits are let through; for anything else
  // the path is empty.
  if (playerId.empty() || playerId.find_first_not_of("0123456789") != std::string::npos) return std::string();
  std::string literal;
  for (char c : text) {
    // Quotes and backslashes get a backslash in front, so the search text cannot end the quoted
    // literal early: a"b becomes a\"b.
    if (c == '"' || c == '\\') literal += '\\';
    literal += c;
  }
  const std::string query =
      "SELECT uid, name, is_app_user FROM user WHERE uid IN (SELECT uid2 FROM friend WHERE uid1 = " + playerId +
      ") AND strpos(lower(name), lower(\"" + literal + "\")) >= 0";
  std::string encoded;
  // The listed characters are escaped in addition to those Poco escapes by default. Otherwise an
  // '&' or '#' in the search text would cut the q parameter short; '&' becomes %26.
  Poco::URI::encode(query, "!#$&'()*+,/:;=?@[]\"\\", encoded);
  return "/fql?q=" + encoded;
}

void FacebookHelper::GetDataWithGraphPath(const std::string& path, engine::Ref* target, DataCallback callback) {
  target_ = engine::RefPtr<engine::Ref>(target);
  dataFunction_ = std::move(callback);
  facebook_->GetDataWithGraphPath(path);
}

void FacebookHelper::OnGraphDataReceived(const FB::CQMFBResponseStatus& status, const std::string& data) {
  // A failed or unreadable answer gives an empty list, unlike the null that OnFriendListReceived()
  // passes on failure. The results are new FBUser objects outside friends_, so their Disabled flag
  // starts as false.
  auto list = RefArray::create();
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  // The checks run left to right: root must be known to be an object before it is indexed by name.
  if (status.success && reader->parse(data.data(), data.data() + data.size(), &root, &errors) && root.isObject() &&
      root["data"].isArray()) {
    for (const Json::Value& element : root["data"]) {
      if (!element.isObject()) continue;
      const Json::Value& uid = element["uid"];
      // Ids are 64-bit numbers; a text id is taken as it is.
      std::string id;
      if (uid.isUInt64()) {
        // The largest 64-bit value has 20 digits, so 24 characters leave room for the terminator.
        char digits[24];
        std::snprintf(digits, sizeof digits, "%" PRIu64, static_cast<std::uint64_t>(uid.asUInt64()));
        id = digits;
      } else if (uid.isString()) {
        id = uid.asString();
      }
      const Json::Value& name = element["name"];
      const Json::Value& installed = element["is_app_user"];
      // The flag may be a boolean or a number: true and 1 count as installed, while 0, a text or a
      // missing field do not.
      list->addObject(FBUser::create(id, name.isString() ? name.asString() : std::string(),
                                     installed.isBool() ? installed.asBool() : installed.isIntegral() && installed.asInt64() != 0));
    }
  }
  callData(list.get());
  resetCallBack();
}

// ---- wall posts and requests ---------------------------------------------------------------

void FacebookHelper::PostToWall(const Parameters& parameters, engine::Ref* target, DataCallback callback) {
  // The answer comes back through OnWallPosted() and then OnWallPostedUiTask(), which uses the
  // target and callback saved here.
  target_ = engine::RefPtr<engine::Ref>(target);
  dataFunction_ = std::move(callback);
  facebook_->PostToWall(parameters);
}

void FacebookHelper::SendRequest(const Parameters& parameters, engine::Ref* target, DataCallback callback) {
  target_ = engine::RefPtr<engine::Ref>(target);
  dataFunction_ = std::move(callback);
  facebook_->SendRequest(parameters);
}

// Takes no callback and leaves the pending request as it is.
void FacebookHelper::PostWithGraphPath(const std::string& path, const Parameters& parameters) {
  facebook_->PostWithGraphPath(path, parameters);
}
void FacebookHelper::GetOutstandingRequests() { facebook_->GetOutstandingRequests(); }
void FacebookHelper::GetRequest(const std::string& requestId) { facebook_->GetRequest(requestId); }
void FacebookHelper::DeleteRequest(const std::string& requestId) { facebook_->DeleteRequest(requestId); }

void FacebookHelper::OnWallPosted(const FB::CQMFBResponseStatus& status, const std::string& first,
                                  const std::string& second) {
  // Only queues a task: the pending target and callback are not touched on the thread that
  // delivers the answer.
  qmthread::GLDispatcher::sharedGLDispatcher()->AddTask(std::make_shared<CWallPostedUiTask>(status, first, second));
}

void FacebookHelper::OnRequestSent(const FB::CQMFBResponseStatus& status, const std::string& first,
                                   const std::string& second) {
  qmthread::GLDispatcher::sharedGLDispatcher()->AddTask(std::make_shared<CRequestSentUiTask>(status, first, second));
}

void FacebookHelper::OnWallPostedUiTask(const FB::CQMFBResponseStatus& status, const std::string&,
                                        const std::string&) {
  if (target_ && dataFunction_) {
    auto result = RefDictionary::create();
    // The result is the text "true" or "false", not a boolean, so receivers have to compare
    // strings.
    result->setString("result", status.success ? "true" : "false");
    callData(result.get());
  }
  resetCallBack();
}

void FacebookHelper::OnRequestSentUiTask(const FB::CQMFBResponseStatus&, const std::string& first,
                                         const std::string&) {
  if (target_ && dataFunction_) {
    auto result = RefDictionary::create();
    // The first text decides, not the status: "send" gives "true", and any other text gives
    // "false" even when the status reports success.
    result->setString("result", first == "send" ? "true" : "false");
    callData(result.get());
  }
}
