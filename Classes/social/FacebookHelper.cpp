#include "Classes/social/FacebookHelper.h"

FacebookHelper* FacebookHelper::getInstance() {
  static FacebookHelper instance;
  return &instance;
}

void FacebookHelper::Login(engine::Ref* target, std::function<void(engine::Ref* target)> callback) {
  engine::RefPtr<engine::Ref> keep(target);  // the callback may drop the target's last owner
  if (target != nullptr && callback) callback(target);
}

void FacebookHelper::PostToWall(const std::map<std::string, std::string>&, std::function<void(bool)> done) {
  if (done) done(false);
}

void FacebookHelper::getFriendList(std::function<void(const std::vector<bool>&)> done) {
  // The friend list is asked through the social-network bridge once a session can exist.
  if (!isLoggedIn()) return;
  if (done) done({});
}

void FacebookHelper::OnWallPostedUiTask(const QMFramework::QMFacebook::CQMFBResponseStatus& status,
                                        const std::string&, const std::string&) {
  if (dataCallback_) dataCallback_(engine::ValueMap{{"result", engine::Value(status.success ? "true" : "false")}});
}

void FacebookHelper::OnRequestSentUiTask(const QMFramework::QMFacebook::CQMFBResponseStatus&,
                                         const std::string& first, const std::string&) {
  if (dataCallback_) dataCallback_(engine::ValueMap{{"result", engine::Value(first == "send" ? "true" : "false")}});
}
