/*
 * Steps actions grouped in one Element per target, where elements_ owns the groups in stepping
 * order and index_ finds the live one for a target. Removal has two stages: detach empties a slot
 * and stops the action, and retire takes a group out of index_, while compact and sweep free the
 * space later. This lets actions add and remove others while update is walking the same lists.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

ActionManager::Element* ActionManager::find(const Node* target) const {
  auto it = index_.find(target);
  return it == index_.end() ? nullptr : it->second;
}

bool ActionManager::addAction(const RefPtr<Action>& action, Node* target, bool paused) {
  if (!action || !target || action->isRunning()) return false;
  Element* el = find(target);
  if (!el) {
    elements_.push_back(std::make_unique<Element>());
    el = elements_.back().get();
    el->target = target;
    el->paused = paused;
    index_[target] = el;
  }
  el->actions.push_back(action);
  action->startWithTarget(target);
  return true;
}

// Empties the slot before calling stop, so a call back into the manager from there no longer finds
// the action. The local reference keeps it alive until stop returns.
void ActionManager::detach(Element* el, std::size_t index) {
  RefPtr<Action> a = std::move(el->actions[index]);
  el->actions[index] = nullptr;
  el->holes = true;
  a->stop();
}

void ActionManager::compact(Element* el) {
  if (!el->holes) return;
  el->actions.erase(std::remove(el->actions.begin(), el->actions.end(), nullptr), el->actions.end());
  el->holes = false;
}

// Drops the group from the index at once, so an action added to the same target afterwards starts
// a new group. The Element itself stays in elements_ until sweep, which keeps pointers to it valid
// during a step.
void ActionManager::retire(Element* el) {
  if (el->dead) return;
  el->dead = true;
  index_.erase(el->target);
  ++deadElements_;
}

void ActionManager::settle(Element* el) {
  // During a step the slots stay put; the step's own sweep tidies up.
  if (updating_) return;
  compact(el);
  if (el->actions.empty()) retire(el);
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Element* el = find(action->getOriginalTarget());
  if (!el) return;
  for (std::size_t i = 0; i < el->actions.size(); ++i) {
    if (el->actions[i].get() == action) {
      detach(el, i);
      break;
    }
  }
  settle(el);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Element* el = find(target);
  if (!el) return;
  for (std::size_t i = 0; i < el->actions.size(); ++i) {
    if (el->actions[i] && el->actions[i]->getTag() == tag) {
      detach(el, i);
      break;
    }
  }
  settle(el);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Element* el = find(target);
  if (!el) return;
  // Retired before the actions are stopped, so one that is added from a stop call lands in a new
  // group and is not removed by this loop.
  retire(el);
  for (std::size_t i = 0; i < el->actions.size(); ++i)
    if (el->actions[i]) detach(el, i);
  if (!updating_) el->actions.clear();
}

void ActionManager::removeAllActions() {
  // Targets are collected first because stopping an action may add a new group to elements_ and
  // invalidate the iteration.
  std::vector<Node*> targets;
  for (const auto& el : elements_)
    if (!el->dead) targets.push_back(el->target);
  for (Node* t : targets) removeAllActionsFromTarget(t);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Element* el = find(target);
  if (!el) return nullptr;
  for (const auto& a : el->actions)
    if (a && a->getTag() == tag) return a.get();
  return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  Element* el = find(target);
  if (!el) return 0;
  return std::count_if(el->actions.begin(), el->actions.end(), [](const auto& a) { return a != nullptr; });
}

std::size_t ActionManager::getNumberOfRunningActions() const {
  std::size_t n = 0;
  for (const auto& [target, el] : index_) n += getNumberOfRunningActionsInTarget(target);
  return n;
}

void ActionManager::pauseTarget(Node* target) {
  if (Element* el = find(target)) el->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* el = find(target)) el->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
  Element* el = find(target);
  return el && el->paused;
}

void ActionManager::update(float dt) {
  // Erases groups retired since the last step; settle marks them dead but leaves them in the list.
  sweep();
  updating_ = true;
  // Both counts are taken up front, so groups and actions added during the step wait for the next
  // one. The Element pointer survives growth of elements_, as the vector holds unique_ptrs.
  const std::size_t count = elements_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Element* el = elements_[i].get();
    if (el->dead || el->paused) continue;
    RefPtr<Node> keepAlive(el->target);
    const std::size_t n = el->actions.size();
    for (std::size_t j = 0; j < n && !el->dead; ++j) {
      // Holds the action through its own step, in which it may be removed from its slot.
      RefPtr<Action> a = el->actions[j];
      if (!a) continue;
      a->step(dt);
      // An action that was removed during its step has already been stopped; the slot check avoids
      // stopping it twice.
      if (!el->dead && el->actions[j] == a && a->isDone()) detach(el, j);
    }
  }
  updating_ = false;
  sweep();
}

void ActionManager::sweep() {
  for (auto& el : elements_) {
    if (el->dead || !el->holes) continue;
    compact(el.get());
    if (el->actions.empty()) retire(el.get());
  }
  if (deadElements_ == 0) return;
  elements_.erase(std::remove_if(elements_.begin(), elements_.end(), [](const auto& el) { return el->dead; }),
                  elements_.end());
  deadElements_ = 0;
}

}  // namespace engine
