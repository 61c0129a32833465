#include "engine/actions/RepeatForever.h"

namespace engine {

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  if (inner_->isRunning()) inner_->stop();
  Action::stop();
}

void RepeatForever::step(float dt) {
  inner_->step(dt);
  // A tick longer than a round runs several rounds; the bound only guards against
  // absurd ticks with tiny rounds.
  for (int rounds = 0; target_ && inner_->isDone() && rounds < 100000; ++rounds) {
    const double left = inner_->getLeftover();
    inner_->stop();
    inner_->startWithTarget(target_);
    if (inner_->getDuration() <= 0.0f) return;
    inner_->step(static_cast<float>(left));
  }
}

}  // namespace engine
