/*
 * Turns the configured list of rooms into tiles on a paged, scrolling container. init first fills
 * the container, because the number of tiles made decides the number of pages, then creates the
 * pager around it and connects the two page buttons. Button taps come back through menuSelect,
 * which moves the pager.
 */
#include "Classes/lobby/GameRoomFrameLayer.h"

#include "Classes/lobby/GameRoomMenu.h"
#include "Classes/logic/lobby/LobbyPageLayout.h"
#include "Classes/popups/PopupResources.h"
#include "engine/scene/Director.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/PlistReader.h"

engine::RefPtr<GameRoomFrameLayer> GameRoomFrameLayer::create(const engine::ValueMap& parameters) {
  return engine::makeInitialised<GameRoomFrameLayer>(parameters);
}

bool GameRoomFrameLayer::init(const engine::ValueMap& parameters) {
  if (!engine::Layer::init()) return false;
  setName("gameRoomFrame");
  const float width = engine::Director::getInstance().getWinSize().width;
  container_ = engine::Layer::create();
  const engine::ValueVector* rooms = GameUtils::GameConfigs::getInstance()->getGameRoomArray();
  int count = 0;
  if (rooms != nullptr) {
    for (const engine::Value& entry : *rooms) {
      if (!entry.isDictionary()) continue;
      engine::RefPtr<GameRoomMenu> tile = GameRoomMenu::create(entry.asDictionary());
      if (!tile) continue;
      // The index grows only for a tile that was made, so a skipped entry leaves no gap: if the
      // second of three rooms fails, the third takes index 1.
      const LobbyPageLayout::Point p = LobbyPageLayout::tilePosition(count++, width);
      tile->setPosition(p.x, p.y);
      // The room id serves as the child tag, which is how getGameRoomMenu finds a tile.
      container_->addChild(tile.get(), 0, tile->getRoomId());
      tiles_.push_back(tile.get());
    }
  }

  const engine::Size page(width, LobbyPageLayout::kPageHeight);
  pager_ = ScrollItemView::create(LobbyPageLayout::pageCount(count), page, page, container_);
  if (!pager_) return false;
  pager_->setName("roomPager");
  pager_->setPosition(0.0f, LobbyPageLayout::kPagerY);
  addChild(pager_);

  next_ = PopupResources::button("btnMainMenuNext", [this](engine::Ref* item) { menuSelect(item); });
  previous_ = PopupResources::button("btnMainMenuPrevious", [this](engine::Ref* item) { menuSelect(item); });
  controlMenu_ = ScrollViewControlMenu::create();
  if (!next_ || !previous_ || !controlMenu_) return false;
  controlMenu_->setNextBtn(next_);
  controlMenu_->setPreviousBtn(previous_);
  addChild(controlMenu_, 1);
  pager_->setControlMenu(controlMenu_.get());

  // Done last, when the pager has its pages and its control menu.
  auto selection = parameters.find("lobbySelection");
  if (selection != parameters.end()) pager_->focusItem(GameUtils::PlistReader::toInteger(selection->second));
  return true;
}

GameRoomMenu* GameRoomFrameLayer::getGameRoomMenu(int roomId) const {
  return dynamic_cast<GameRoomMenu*>(container_->getChildByTag(roomId));
}

void GameRoomFrameLayer::refresh() {
  for (GameRoomMenu* tile : tiles_) tile->refresh();
}

void GameRoomFrameLayer::menuSelect(engine::Ref* item) {
  if (!isVisible()) return;
  auto* node = dynamic_cast<engine::Node*>(item);
  // Only the next button's tag moves forward; another sender, or a null one, moves back.
  if (node != nullptr && node->getTag() == ScrollViewControlMenu::kNextTag)
    pager_->nextSelection();
  else
    pager_->previousSelection();
}
