#pragma once

#include <vector>

#include "Classes/Line.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"

// The payline pictures of the reel frame: thirty hidden line sprites tagged with their line
// id, shown for the bet lines, and the endless blinking display of a spin's winning lines.
// The index of the line shown by the display is kept in the layer's tag.
//
// Created by GameScene at room entry and added to the reel frame; main thread.
class GameLineLayer : public engine::Node {
 public:
  static constexpr int kLineCount = 30;
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kBlinkPause = 1.0f;
  static constexpr int kBlinks = 3;

  static engine::RefPtr<GameLineLayer> create();
  bool init() override;

  // The picture of one line ("line" resource, formatted with the id), hidden.
  void drawLine(int lineId);
  // Stops the display and shows one line.
  void showLine(int lineId);
  void hideLine(int lineId);
  void hideAllLines();
  // Starts the endless display of `lines` (nothing for an empty list).
  void drawWinningLineAction(const std::vector<engine::RefPtr<Line>>& lines);
  // Stops the display and hides every line.
  void stopWinningLineAction();

  engine::Sprite* getLine(int lineId) const;
  int shownLineCount() const;
  const std::vector<int>& getWonLines() const { return wonLines_; }

 private:
  void fadeInOutAllLines(bool in);
  void fadeInOutOneLine(bool in);
  void drawWonLine();

  std::vector<int> wonLines_;
};
