/*
 * Shows the achievements as a list in pages. init takes one snapshot of the rows, so a counter
 * that changes while the list is open does not alter it. buildContent puts up the fixed frame and
 * buttons and opens the first page; showPage replaces the previous page's nodes with new ones
 * built from the snapshot. showOnRunningScene stops the scene's automatic spins and leaves it to
 * the popup's continuation to resume them.
 */
#include "Classes/achievement/AchievementListPopupLayer.h"

#include <algorithm>
#include <cstdio>

#include "Classes/layers/RoundTheme.h"
#include "Classes/scenes/KVScene.h"

namespace {

constexpr float kRowTop = 218.0f;
constexpr float kRowStep = 44.0f;

}  // namespace

engine::RefPtr<AchievementListPopupLayer> AchievementListPopupLayer::create() {
  return engine::makeInitialised<AchievementListPopupLayer>();
}

bool AchievementListPopupLayer::init() {
  if (!RoundPopupLayer::init()) return false;
  setName("achievementListPopup");
  rows_ = AchievementHelper::rows();
  return true;
}

AchievementListPopupLayer* AchievementListPopupLayer::showOnRunningScene() {
  KVScene* scene = KVScene::getRunningKVScene();
  if (scene == nullptr) return nullptr;
  engine::RefPtr<AchievementListPopupLayer> popup = create();
  if (!popup) return nullptr;
  // A room waits with its automatic spins while the list is open.
  scene->stopAutoSpin();
  scene->addOverlay(popup.get());
  // Asks for the running scene again instead of capturing `scene`, which may be gone by the time
  // the continuation runs.
  popup->setContinuation([] {
    if (KVScene* running = KVScene::getRunningKVScene()) running->resumeAutoSpin();
  });
  popup->show();
  return popup.get();
}

int AchievementListPopupLayer::getPageCount() const {
  // Rounds up: with four rows a page, 4 rows give (4 + 3) / 4 = 1 page and 5 rows give 2. An empty
  // list still counts as one page, which keeps the upper bound of the clamp in showPage at 0 or
  // more.
  return std::max(1, (static_cast<int>(rows_.size()) + kRowsPerPage - 1) / kRowsPerPage);
}

void AchievementListPopupLayer::buildContent() {
  addChild(RoundTheme::sprite("imgAchievementListBg", {240, 160}), 1);
  addChild(RoundTheme::label("textAchievementListTitle", {240, 268}, RoundTheme::message("textAchievementListTitle")),
           2);
  // Has to exist before showPage(0) below, which writes the page number into it.
  pageLabel_ = RoundTheme::label("textAchievementListPage", {240, 36});
  addChild(pageLabel_, 2);
  addButton("btnAchievementListClose", {430, 280}, [this] { close(); });
  addButton("btnAchievementListPrevious", {170, 36}, [this] { previousPage(); });
  addButton("btnAchievementListNext", {310, 36}, [this] { nextPage(); });
  showPage(0);
}

void AchievementListPopupLayer::showPage(int page) {
  // Lets nextPage and previousPage step blindly: page -1 becomes 0, and a step past the end stays
  // on the last page.
  page = std::clamp(page, 0, getPageCount() - 1);
  page_ = page;
  // Only nodes recorded by `keep` are removed; the background, title, page label and buttons stay
  // from page to page.
  for (const auto& node : pageNodes_) node->removeFromParent();
  pageNodes_.clear();
  progress_.clear();
  names_.clear();
  auto keep = [this](engine::RefPtr<engine::Node> node, int z) {
    addChild(node, z);
    pageNodes_.push_back(node);
  };
  for (int i = 0; i < kRowsPerPage; ++i) {
    // Page 1 asks for rows 4 to 7; with six rows in all, the loop ends at index 6 after showing
    // two.
    const std::size_t index = static_cast<std::size_t>(page * kRowsPerPage + i);
    if (index >= rows_.size()) break;
    const AchievementHelper::Row& row = rows_[index];
    const float y = kRowTop - kRowStep * static_cast<float>(i);
    // The themed position is relative to the row's height, and only its y is shifted: for i = 1
    // the row lies at 218 - 44 = 174, so an offset of 7 lands at 181.
    auto at = [y](const std::string& key, float dx, float dy) {
      const engine::Vec2 p = RoundTheme::position(key, {dx, dy});
      return engine::Vec2(p.x, y + p.y);
    };
    keep(RoundTheme::spriteAt(row.complete ? "imgAchievementRowDoneBg" : "imgAchievementRowBg",
                              at("imgAchievementRowBg", 240, 0)),
         2);
    keep(RoundTheme::spriteAt(row.definition.icon, at("imgAchievementIconPos", 78, 0)), 3);
    auto name = RoundTheme::labelAt("textAchievementName", at("textAchievementName", 188, 7), row.definition.name);
    keep(name, 3);
    names_.push_back(name);
    keep(RoundTheme::labelAt("textAchievementDesc", at("textAchievementDesc", 188, -8), row.definition.desc), 3);
    char text[64];
    // The counter belongs to the whole group and can pass a single requirement, so it is capped:
    // 12 towards 10 reads "10/10".
    std::snprintf(text, sizeof text, "%d/%d", std::min(row.counter, row.definition.requiredCnt),
                  row.definition.requiredCnt);
    auto progress = RoundTheme::labelAt("textAchievementProgress", at("textAchievementProgress", 316, 8), text);
    keep(progress, 3);
    progress_.push_back(progress);
    keep(RoundTheme::labelAt("textAchievementReward", at("textAchievementReward", 384, 0),
                             RoundTheme::formatInt("textAchievementReward", "%d", row.definition.rewardAmount)),
         3);
    // The bar fills from its left end with the progress; a completed row shows its seal.
    if (row.complete) {
      keep(RoundTheme::spriteAt("imgAchievementDone", at("imgAchievementDone", 316, -7)), 4);
    } else {
      const engine::Vec2 centre = at("imgAchievementBar", 316, -7);
      keep(RoundTheme::spriteAt("imgAchievementBarTrack", centre), 3);
      engine::RefPtr<engine::Sprite> bar = RoundTheme::spriteAt("imgAchievementBar", centre);
      // A requirement of 0 or less skips the division and leaves the bar empty; otherwise 3 of 4
      // gives 0.75, and a counter past the requirement stays at 1.
      const double fraction =
          row.definition.requiredCnt > 0
              ? std::clamp(static_cast<double>(row.counter) / row.definition.requiredCnt, 0.0, 1.0)
              : 0.0;
      // Scaling works from the anchor, so the anchor goes to the left edge and the position moves
      // left by half the width to match. A bar 60 wide centred on 316 starts at 286 and, at 0.5,
      // ends at 316.
      bar->setAnchorPoint({0.0f, 0.5f});
      bar->setPosition(centre.x - bar->getContentSize().width / 2.0f, centre.y);
      bar->setScaleX(static_cast<float>(fraction));
      keep(bar, 4);
    }
  }
  char text[32];
  std::snprintf(text, sizeof text, "%d / %d", page_ + 1, getPageCount());
  pageLabel_->setString(text);
  // page_ counts from 0: with three pages, "next" is disabled at page_ 2, as 2 + 1 is not below 3.
  if (engine::MenuItemImage* previous = getButton("btnAchievementListPrevious")) previous->setEnabled(page_ > 0);
  if (engine::MenuItemImage* next = getButton("btnAchievementListNext")) next->setEnabled(page_ + 1 < getPageCount());
}
