#pragma once

// What the lobby shows (LobbyScene::switchFrame): its room pages, nothing, or one of the
// gift and invitation screens.
struct ContentType {
  enum ContentId { kLobby = 0, kNothing = 1, kSendGift = 2, kReceiveGift = 3, kInvite = 4 };
};
