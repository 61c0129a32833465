#pragma once

#include <vector>

#include "Classes/achievement/AchievementHelper.h"
#include "Classes/popups/RoundPopupLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"

// The list of achievements: every enabled achievement of the configuration in group order,
// a page of rows at a time, each with its icon, name, description, reward, the group's
// progress towards the required count and whether it is complete. The close button hides
// it (a room's automatic spins go on).
//
// Created by the header's achievement button (showOnRunningScene) as an overlay of the
// running scene; main thread.
class AchievementListPopupLayer : public RoundPopupLayer {
 public:
  static constexpr int kRowsPerPage = 4;

  static engine::RefPtr<AchievementListPopupLayer> create();
  bool init() override;
  static AchievementListPopupLayer* showOnRunningScene();

  void showPage(int page);
  void nextPage() { showPage(page_ + 1); }
  void previousPage() { showPage(page_ - 1); }

  int getPage() const { return page_; }
  int getPageCount() const;
  const std::vector<AchievementHelper::Row>& getRows() const { return rows_; }
  // The labels of the rows on the page: name, progress ("counter/required") and reward.
  const std::vector<engine::RefPtr<engine::Label>>& getProgressLabels() const { return progress_; }
  const std::vector<engine::RefPtr<engine::Label>>& getNameLabels() const { return names_; }

 protected:
  void buildContent() override;

 private:
  std::vector<AchievementHelper::Row> rows_;
  int page_ = 0;
  std::vector<engine::RefPtr<engine::Node>> pageNodes_;
  std::vector<engine::RefPtr<engine::Label>> progress_;
  std::vector<engine::RefPtr<engine::Label>> names_;
  engine::RefPtr<engine::Label> pageLabel_;
};
