/*
 * Shows the amounts of a finished mini-game and leaves by one of two ways, both ending in close.
 * The four value labels are made in init and only placed by buildContent, so updateMiniGameResult
 * can fill them once init has succeeded. Sharing while logged in keeps the popup open until the
 * post is answered; otherwise the sign-in is offered and the popup closes at once.
 */
#include "Classes/minigame/MiniGameResultPopupLayer.h"

#include <cstdio>
#include <map>

#include "Classes/layers/RoundTheme.h"
#include "Classes/model/data/UserData.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/social/FacebookHelper.h"
#include "engine/platform/ProductSettings.h"

namespace {

// Rounds to two decimals, so 12.5 becomes "$12.50"; text beyond 63 characters is cut off.
std::string money(double amount) {
  char text[64];
  std::snprintf(text, sizeof text, "$%.2f", amount);
  return text;
}

}  // namespace

engine::RefPtr<MiniGameResultPopupLayer> MiniGameResultPopupLayer::create() {
  return engine::makeInitialised<MiniGameResultPopupLayer>();
}

bool MiniGameResultPopupLayer::init() {
  if (!RoundPopupLayer::init()) return false;
  setName("miniGameResultPopup");
  points_ = RoundTheme::label("minigameResultPointsLabel", {300, 200});
  coinsPerLine_ = RoundTheme::label("minigameResultCoinsLabel", {300, 175});
  friendsBonus_ = RoundTheme::label("minigameResultFriendsLabel", {300, 150});
  total_ = RoundTheme::label("minigameResultTotalLabel", {300, 120});
  return true;
}

void MiniGameResultPopupLayer::buildContent() {
  addChild(RoundTheme::sprite("minigameResultBg", {240, 160}), 1);
  addChild(RoundTheme::label("textMiniGameResultTitle", {240, 250}, RoundTheme::message("textMiniGameResultTitle")), 2);
  for (const char* key : {"textMiniGameResultPointsCaption", "textMiniGameResultCoinsPerLineCaption",
                          "textMiniGameResultFriendsCaption", "textMiniGameResultTotalCaption"})
    addChild(RoundTheme::label(key, {150, 160}, RoundTheme::message(key)), 2);
  for (const auto& label : {points_, coinsPerLine_, friendsBonus_, total_}) addChild(label, 2);
  addButton("minigameBtnBacktoGame", {180, 60}, [this] { closeTapped(); });
  addButton("minigameBtnShare", {300, 60}, [this] { shareTapped(); });
}

// The total is also kept as a number, because shareTapped puts it into the posted text; until this
// call it is 0.
void MiniGameResultPopupLayer::updateMiniGameResult(int points, double coinsPerLine, double friendsBonus, double total) {
  char text[32];
  std::snprintf(text, sizeof text, "%d", points);
  points_->setString(text);
  coinsPerLine_->setString(money(coinsPerLine));
  friendsBonus_->setString(money(friendsBonus));
  total_->setString(money(total));
  totalAmount_ = total;
}

// Reached from the button and from the answer to a post, which may come after the player has
// already closed the popup; the check makes the later call do nothing.
void MiniGameResultPopupLayer::closeTapped() {
  if (isClosed()) return;
  close();
}

void MiniGameResultPopupLayer::shareTapped() {
  if (isClosed()) return;
  FacebookHelper* social = FacebookHelper::getInstance();
  if (social->isLoggedIn()) {
    const std::string player = UserData::getInstance()->getFbUsername();
    const std::string title = RoundTheme::message("textMiniGameIntroTitle");
    // Falls back to the message with its placeholders unfilled when formatting yields no text. It
    // captures by reference, which holds because it is used only within this call.
    auto fill = [&](const char* key, const std::vector<GameUtils::SafeFormat::Arg>& args) {
      std::string filled = RoundTheme::messageWith(key, args);
      return filled.empty() ? RoundTheme::message(key) : filled;
    };
    std::map<std::string, std::string> story{
        {"name", fill("textMinigameTitle", GameUtils::SafeFormat::pack(player, title))},
        {"caption", RoundTheme::message("textMinigameCaption")},
        {"description",
         fill("textMinigameBody", GameUtils::SafeFormat::pack(player, title, totalAmount_))},
        {"link", engine::ProductSettings::getInstance()->getString("storePageUrl", "")}};
    // The round goes on once the post is answered, as after closing.
    social->PostToWall(story, this, [](engine::Ref* target, engine::Ref*) {
      // The callback captures nothing and gets the popup back as its target, so the cast relies on
      // this having been passed above.
      static_cast<MiniGameResultPopupLayer*>(target)->closeTapped();
    });
    return;
  }
  // The sign-in popup may be unavailable; this one closes either way, so the round is not held up.
  if (SystemPopupLayer* signIn = SystemPopupLayer::getInstance(SystemPopupLayer::kFacebookConnect, true))
    signIn->show();
  close();
}
