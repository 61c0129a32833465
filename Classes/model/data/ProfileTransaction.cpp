#include "Classes/model/data/ProfileTransaction.h"

#include "Classes/model/data/UserDataQueue.h"
#include "libs/GameUtils/include/GameSave.h"

int& ProfileTransaction::depth() {
  static int open = 0;
  return open;
}

ProfileTransaction::ProfileTransaction(Move move) : move_(move) {
  if (depth()++ > 0) return;
  GameUtils::GameSave* save = GameUtils::GameSave::getInstance();
  autoFlush_ = save->getAutoFlush();
  save->setAutoFlush(false);
}

ProfileTransaction::~ProfileTransaction() {
  if (--depth() > 0) return;
  GameUtils::GameSave* save = GameUtils::GameSave::getInstance();
  save->setAutoFlush(autoFlush_);
  if (!autoFlush_) return;
  // The flush makes the changes and their records durable together; only then may the
  // records go to the queue.
  if (save->flush() && move_ == kMoveStaged && UserDataQueue::hasStagedRecords())
    UserDataQueue::getInstance()->moveStagedRecords();
}
