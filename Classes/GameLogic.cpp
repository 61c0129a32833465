/*
 * Turns a spin's bet lines and symbol window into a GameResult. createGameResult gives
 * PaylineEvaluator pointers to the lines' own states, so the evaluator marks the lines in place
 * while it fills outcome_; that outcome and the lines it lists are then copied into a new result.
 * The pay table is read through configs_, which both ways of creating the object set first.
 */
#include "Classes/GameLogic.h"

#include <utility>

#include "Classes/logic/PaylineEvaluator.h"
#include "Classes/model/data/UserData.h"

engine::RefPtr<GameLogic> GameLogic::create(int roomId) { return engine::makeInitialised<GameLogic>(roomId); }

engine::RefPtr<GameLogic> GameLogic::create(int roomId, engine::RefPtr<GameUtils::GameConfigs> configs,
                                            bool jackpotTriggered) {
  engine::RefPtr<GameLogic> logic = engine::RefPtr<GameLogic>::adopt(new GameLogic());
  logic->roomId_ = roomId;
  logic->configs_ = configs ? std::move(configs) : GameUtils::GameConfigs::getInstance(true);
  logic->jackpotTriggered_ = jackpotTriggered;
  return logic;
}

bool GameLogic::init(int roomId) {
  roomId_ = roomId;
  // Retained: a configuration reload during the spin must not pull the table away.
  configs_ = GameUtils::GameConfigs::getInstance(true);
  return configs_ != nullptr;
}

engine::RefPtr<GameResult> GameLogic::createGameResult(const std::vector<engine::RefPtr<Line>>& lines,
                                                       const ReelWindow& window) {
  lines_.clear();
  states_.clear();
  for (const engine::RefPtr<Line>& line : lines) {
    if (!line) continue;
    lines_.push_back(line.get());
    states_.push_back(&line->state());
  }
  // The optional is tested for presence, not for its value: a fixed state of false still keeps the
  // profile from being read.
  const bool jackpotTriggered =
      jackpotTriggered_ ? *jackpotTriggered_ : UserData::getInstance()->getRoomJackpotHasTriggered(roomId_);
  PaylineEvaluator::evaluate(states_.data(), states_.size(), window, configs_->getPayTable(), jackpotTriggered,
                             outcome_);

  engine::RefPtr<GameResult> result = GameResult::create();
  result->assign(outcome_);
  std::vector<engine::RefPtr<Line>> listed;
  listed.reserve(outcome_.lineOrder.size());
  // lineOrder indexes the filtered lines_, not the `lines` argument: for {A, null, B}, index 1
  // means B.
  for (std::size_t i : outcome_.lineOrder) listed.emplace_back(lines_[i]);
  result->setLineObject(std::move(listed));
  result_ = result;
  return result;
}
