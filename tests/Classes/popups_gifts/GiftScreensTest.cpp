/*
 * Puts the gift inbox, the send list and the invite list on one scene in turn, hands each its data
 * by calling its callbacks directly, and captures a picture of the result. The pass mark is
 * coarse: more than 12 distinct sampled colours, which tells a drawn panel from a blank one but
 * says nothing about layout. Each panel is shown and settled before its capture, and the first two
 * are removed before the next is added, so the pictures do not overlap.
 */
#include <cstdlib>
#include <filesystem>
#include <set>

#include "Classes/network/data/AllowGiftSendObj.h"
#include "Classes/network/data/GiftObj.h"
#include "Classes/network/data/RefDictionary.h"
#include "Classes/popups/gifts/InvitePopupLayer.h"
#include "Classes/popups/gifts/ReceiveGiftPopupLayer.h"
#include "Classes/popups/gifts/SendGiftPopupLayer.h"
#include "engine/render/Image.h"
#include "host/services/ScreenshotCamera.h"
#include "tests/Classes/popups_gifts/GiftPanelFixture.h"

// The three panels drawn off-screen with their shipped art, as a player sees them. With
// LUMORA_SCREENSHOT_DIR set the pictures are kept there (docs/screenshots/ holds them).
namespace {

class GiftScreensTest : public GiftPanelTest {
 protected:
  std::string shoot(const std::string& name) {
    const char* keep = std::getenv("LUMORA_SCREENSHOT_DIR");
    const std::filesystem::path dir = keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path();
    const std::string path = (dir / name).string();
    ScreenshotCamera camera;
    std::string error;
    // EXPECT, because ASSERT cannot be used in a function that returns a value; the path goes back
    // even when the capture failed.
    EXPECT_TRUE(camera.shoot(path, &error)) << error;
    return path;
  }

  // Distinct colours of the picture: a screen that drew nothing has one or two.
  static std::size_t colours(const std::string& path) {
    engine::Image image;
    // An unreadable picture counts as 0 colours, so the caller's lower bound fails too.
    if (!image.initWithFile(path)) return 0;
    std::set<std::uint32_t> seen;
    // Every third pixel in both directions is enough: a 9 x 9 picture is read at 0, 3 and 6, 9
    // pixels of 81.
    for (int y = 0; y < image.height(); y += 3)
      for (int x = 0; x < image.width(); x += 3) seen.insert(image.pixelAt(x, y));
    return seen.size();
  }

  static engine::RefPtr<RefArray> namedFriends() {
    const char* names[] = {"Mara Quill", "Theo Brandt", "Ines Calder", "Owen Marsh", "Lucia Ferro", "Jonah Pike"};
    auto list = RefArray::create();
    for (std::size_t i = 0; i < 6; ++i)
      list->addObject(FBUser::create(std::to_string(100004000000002ull + i), names[i], i % 2 == 0));
    return list;
  }
};

TEST_F(GiftScreensTest, TheInboxTheSendListAndTheInviteListDraw) {
  auto inbox = ReceiveGiftPopupLayer::create();
  scene_->addChild(inbox.get(), 10);
  inbox->show();
  auto gifts = RefArray::create();
  const char* senders[] = {"Mara Quill", "Ines Calder", "Felix Dorn"};
  for (int i = 0; i < 3; ++i) {
    auto gift = GiftObj::create();
    gift->setGiftId(i + 1);
    gift->setSenderName(senders[i]);
    gift->setSenderFacebookId(std::to_string(100004000000002ull + i));
    gift->setType("PROFILE_ITEM");
    gift->setAmount(500 * (i + 1));
    gifts->addObject(gift);
  }
  inbox->getGiftListCallback(gifts.get());
  settle();
  EXPECT_GT(colours(shoot("gifts-inbox.png")), 12u);
  inbox->removeFromParent();

  auto send = SendGiftPopupLayer::create();
  scene_->addChild(send.get(), 10);
  send->show();
  settle();
  send->getFriendListCallback(namedFriends().get());
  auto allow = RefDictionary::create();
  for (std::size_t i = 0; i < 6; ++i) {
    auto a = AllowGiftSendObj::create();
    // Index 2 is Ines Calder, so the list has one refused friend among five allowed. The keys
    // repeat the ids that namedFriends() builds.
    a->setIsAllow(i != 2);
    allow->setObject(std::to_string(100004000000002ull + i), a);
  }
  send->checkGiftAllowSendCallBack(allow.get());
  send->switchBtn(SendGiftPopupLayer::kTabAll);
  settle();
  EXPECT_GT(colours(shoot("gifts-send.png")), 12u);
  send->closePopup();
  settle();
  send->removeFromParent();

  auto invite = InvitePopupLayer::create();
  scene_->addChild(invite.get(), 10);
  invite->show();
  settle();
  invite->getFriendListCallback(namedFriends().get());
  settle();
  EXPECT_GT(colours(shoot("gifts-invite.png")), 12u);
}

}  // namespace
