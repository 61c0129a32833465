/*
 * Lets the player collect a special win and, if the switch is on, post it to the wall first. The
 * popup's id selects a row of texts that serves both the picture shown and the post sent. Amounts
 * are set after create() and drawn when the content is built, on first becoming visible.
 * Collecting then closes at once, offers the sign-in and closes, or posts and closes from the
 * post's callback; all of these end in finish(), which lets the round continue.
 */
#include "Classes/popups/SharePopupLayer.h"

#include <cstdio>
#include <map>

#include "Classes/layers/RoundTheme.h"
#include "Classes/model/data/UserData.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/social/FacebookHelper.h"
#include "Classes/tracking/TrackingHelper.h"
#include "engine/platform/Clock.h"
#include "engine/platform/ProductSettings.h"

namespace {

// One kind of win: `title` names a picture, the next three are message keys for the post, and
// `label` goes to tracking.
struct ShareTexts {
  const char* title;
  const char* name;
  const char* caption;
  const char* description;
  const char* label;
};

// The id is the row index, so the rows must stay in the order of PopupId: FourOfAKind = 3 picks
// the fourth row, with "fb-share-4x". init() refuses ids outside the enum, which keeps the index
// inside the table.
const ShareTexts& texts(SharePopupLayer::PopupId id) {
  static const ShareTexts kTexts[] = {
      {"imgShareBigWin", "textBigWinShareTitle", "textBigWinShareCaption", "textBigWinShareBody", "fb-share-bigWin"},
      {"imgShareScatter", "textWinScatterShareTitle", "textWinScatterShareCaption", "textWinScatterShareBody",
       "fb-share-scatter"},
      {"imgShare5OfAKind", "textWin5OfAKindTitle", "textWin5OfAKindCaption", "textWin5OfAKindBody", "fb-share-5x"},
      {"imgShare4OfAKind", "textWin4OfAKindTitle", "textWin4OfAKindCaption", "textWin4OfAKindBody", "fb-share-4x"},
      {"imgBonusWheelShareTitle", "textWinBonusWheelTitle", "textWinBonusWheelCaption", "textWinBonusWheelBody",
       "fb-share-specialBonus"},
      {"imgBonusPoolWinPopup", "textWinBonusPoolTitle", "textWinBonusPoolCaption", "textWinBonusPoolBody",
       "fb-share-treasureChest"},
  };
  return kTexts[static_cast<int>(id)];
}

constexpr const char* kStoreLinkSetting = "storePageUrl";

// Two decimals and no thousands separator: 1234.5 becomes "$1234.50".
std::string dollars(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "$%.2f", static_cast<double>(value));
  return text;
}

}  // namespace

engine::RefPtr<SharePopupLayer> SharePopupLayer::create(PopupId id) {
  auto popup = engine::RefPtr<SharePopupLayer>::adopt(new SharePopupLayer());
  if (!popup->init(id)) return nullptr;
  return popup;
}

// The id is checked and stored before the base is initialised, so it is in place whenever
// buildContent() runs. The node name carries the number, as in "sharePopup4" for BonusWheel.
bool SharePopupLayer::init(PopupId id) {
  if (id < BigWin || id > BonusPool) return false;
  id_ = id;
  if (!RoundPopupLayer::init()) return false;
  setName("sharePopup" + std::to_string(static_cast<int>(id)));
  return true;
}

// Kinds without a timer give "", and buildContent() then records no time for them.
std::string SharePopupLayer::timerKind(PopupId id) {
  switch (id) {
    case BigWin: return "bigWin";
    case Scatter: return "freeSpin";
    case FiveOfAKind: return "fiveKind";
    default: return "";
  }
}

// Call it before the popup is first visible: the labels are made once from these values and do not
// follow later changes. post() reads the total again when the player collects.
void SharePopupLayer::setAmounts(double win, double friendsBonus, double total) {
  win_ = win;
  friendsBonus_ = friendsBonus;
  total_ = total;
}

void SharePopupLayer::buildContent() {
  // Recorded while building, not in create(), so a popup waiting in the queue counts from when it
  // is seen.
  const std::string kind = timerKind(id_);
  if (!kind.empty())
    UserData::getInstance()->setPopupSpecialWinLastShownTime(kind, static_cast<int>(engine::Clock::now()));
  addChild(RoundTheme::sprite("imgSharePopupBg", {240, 160}), 1);
  addChild(RoundTheme::sprite(texts(id_).title, {240, 250}), 2);
  if (id_ == BonusWheel) {
    // Only the wheel's result has a fanfare of its own; the others follow their announcement.
    RoundTheme::playSound("soundEffectSpecialBonusWin");
    addChild(RoundTheme::label("lblShareWin", {335, 190}, dollars(win_)), 3);
    addChild(RoundTheme::label("lblShareFriendsBonus", {335, 160}, dollars(friendsBonus_)), 3);
    addChild(RoundTheme::label("lblShareTotal", {335, 130}, dollars(total_)), 3);
    for (const char* caption : {"textShareWheelWin", "textShareWheelFriendsBonus", "textShareWheelTotal"})
      addChild(RoundTheme::label(caption, {255, 160}, RoundTheme::message(caption)), 3);
  } else if (id_ == BonusPool) {
    // The prize is placed from the caption's actual position: with the caption at {240, 190} it
    // stands at {240, 142}.
    auto caption = RoundTheme::label("textWinBonusPoolResultCaption", {240, 190},
                                     RoundTheme::message("textWinBonusPoolResultCaption"));
    addChild(caption, 3);
    // The prize stands under its caption.
    const engine::Vec2 below = caption->getPosition() - engine::Vec2(0.0f, 48.0f);
    addChild(RoundTheme::labelAt("lblShareTotal", below, dollars(total_)), 3);
  }
  // shareOn_ starts false, matching the switch's first state (off), and each tap copies the new
  // state into it.
  addSwitch("btnShareSwitch", {150, 70}, [this](bool on) { shareOn_ = on; });
  addButton("btnLevelUpCollect", {300, 70}, [this] { collectTapped(); });
}

void SharePopupLayer::collectTapped() {
  // A tap after closing is ignored, so it neither posts nor finishes again.
  if (isClosed()) return;
  if (!shareOn_) {
    finish();
    return;
  }
  if (FacebookHelper::getInstance()->isLoggedIn()) {
    // Does not finish here: the popup stays until the callback given to PostToWall closes it.
    post();
    return;
  }
  // Not signed in: offer the sign-in, and let the round go on meanwhile.
  if (SystemPopupLayer* signIn = SystemPopupLayer::getInstance(SystemPopupLayer::kFacebookConnect, true))
    signIn->show();
  finish();
}

void SharePopupLayer::post() {
  const ShareTexts& t = texts(id_);
  UserData* profile = UserData::getInstance();
  const std::string player = profile->getFbUsername();
  // The player's name, and for the bonus wheel and the pool the amount, go into the texts
  // whose format asks for them.
  auto fill = [&](const char* key) {
    // Tries the richest form first: name and amount for the wheel and the pool, then the name
    // alone, then the plain message. An empty result means the format did not fit and moves on to
    // the next form.
    std::string text;
    if (id_ == BonusWheel || id_ == BonusPool) text = RoundTheme::messageWith(key, GameUtils::SafeFormat::pack(player, total_));
    if (text.empty()) text = RoundTheme::messageWith(key, GameUtils::SafeFormat::pack(player));
    return text.empty() ? RoundTheme::message(key) : text;
  };
  std::map<std::string, std::string> parameters{
      {"name", fill(t.name)},
      {"caption", fill(t.caption)},
      {"description", fill(t.description)},
      {"link", engine::ProductSettings::getInstance()->getString(kStoreLinkSetting, "")}};
  // `this` is handed over as the target and comes back as the callback's first argument. The
  // second argument is ignored, so the round goes on whatever result is reported.
  FacebookHelper::getInstance()->PostToWall(
      parameters, this, [](engine::Ref* target, engine::Ref*) { static_cast<SharePopupLayer*>(target)->finish(); });
  // Counts the request, not its success. `t` refers to the static table, so it stays valid even if
  // the callback has already closed the popup.
  TrackingHelper::getInstance()->track("post-feed", t.label);
}

void SharePopupLayer::finish() { close(); }
