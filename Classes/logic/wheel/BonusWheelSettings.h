#pragma once

#include <vector>

// The timed bonus wheel as "bonusWheelConfigs" describes it: the wait after a collected
// wheel, the total of the chances and the prizes in order. Each prize is chosen when the
// draw is at most its cumulative "chance" and above the previous prize's; it shows on the
// wheel segments "index" (0 to 17, 20 degrees each). Plain values; any thread.
struct BonusWheelSettings {
  struct Item {
    int chance = 0;
    std::vector<int> index;
    int coins = 0;
  };

  int secDuration = 0;
  int randomNumber = 0;
  std::vector<Item> items;
};
