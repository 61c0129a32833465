#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"

// The small red badge with the number of things waiting for the player (gifts on the lobby
// footers). Built from a picture and a label descriptor of the shared layout; hidden while
// the count is 0. Main thread.
class NoticeBubble : public engine::Node {
 public:
  static constexpr const char* kPicture = "imgLobbyRadNotice";
  static constexpr const char* kLabel = "textLobbyRadNotice";

  static engine::RefPtr<NoticeBubble> create();
  // A badge drawn from other descriptors (each footer places its own).
  static engine::RefPtr<NoticeBubble> create(const std::string& picture, const std::string& label);

  bool init() override;
  void setTotal(int count);
  int getTotal() const { return total_; }
  engine::Label* getLabel() const { return label_.get(); }

 private:
  std::string pictureName_ = kPicture;
  std::string labelName_ = kLabel;
  engine::RefPtr<engine::Sprite> picture_;
  engine::RefPtr<engine::Label> label_;
  int total_ = 0;
};
