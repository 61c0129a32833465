#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Owns the running actions of every node and steps them once per tick.
//
// Targets are stepped in the order they first got an action, each target's actions in
// the order they were run. Actions can be run and stopped from inside an action (a call
// in a sequence stopping its own node's actions, removing the node): a stopped action is
// never stepped again, and an action run during the step waits for the next tick. The
// manager does not own targets: a node removes its actions when it is cleaned up or
// destroyed, and is kept alive while its own actions are being stepped.
// Owned by the director (retained by nodes); main thread only.
class ActionManager : public Ref {
 public:
  static RefPtr<ActionManager> create() { return RefPtr<ActionManager>::adopt(new ActionManager()); }

  // Starts the action on the target. `paused` applies when the target has no actions
  // yet. An action already running (on any target) is refused; run a clone.
  bool addAction(const RefPtr<Action>& action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();

  Action* getActionByTag(int tag, const Node* target) const;
  std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  std::size_t getNumberOfRunningActions() const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;

  void update(float dt);

 private:
  struct Element {
    Node* target = nullptr;
    std::vector<RefPtr<Action>> actions;
    bool paused = false;
    bool dead = false;
    bool holes = false;  // stopped actions left as null slots during a step
  };

  ActionManager() = default;
  Element* find(const Node* target) const;
  void detach(Element* el, std::size_t index);
  void compact(Element* el);
  void retire(Element* el);
  void settle(Element* el);
  void sweep();

  std::vector<std::unique_ptr<Element>> elements_;
  std::unordered_map<const Node*, Element*> index_;
  std::size_t deadElements_ = 0;
  bool updating_ = false;
};

}  // namespace engine
