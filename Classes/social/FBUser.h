#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

// One social-network friend: id, name, whether they play the game, and whether the friend
// lists have greyed them out (an invitation already went to them in this run). Made by
// FacebookHelper from the network's answers; shared by the lists that show it, so a change
// of Disabled is seen by every later list. Main thread.
class FBUser : public engine::Ref {
 public:
  static engine::RefPtr<FBUser> create() { return engine::RefPtr<FBUser>::adopt(new FBUser()); }
  static engine::RefPtr<FBUser> create(std::string id, std::string name, bool installed) {
    auto user = create();
    user->setId(std::move(id));
    user->setName(std::move(name));
    user->setInstalled(installed);
    return user;
  }

  const std::string& getId() const { return id_; }
  void setId(std::string id) { id_ = std::move(id); }
  const std::string& getName() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  bool getInstalled() const { return installed_; }
  void setInstalled(bool installed) { installed_ = installed; }
  bool getDisabled() const { return disabled_; }
  void setDisabled(bool disabled) { disabled_ = disabled; }

 private:
  FBUser() = default;

  std::string id_;
  std::string name_;
  bool installed_ = false;
  bool disabled_ = false;
};
