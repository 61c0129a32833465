#pragma once

// The coin shop overlay, built from the current coin-shop theme.
//
// Process-wide, main thread. For now only the rebuild request exists: the profile raises
// it when the theme in use changes, so the next opening is built with the new theme.
class DynamicCoinShop {
 public:
  static void setRefresh() { refreshRequested() = true; }
  static bool isRefreshRequested() { return refreshRequested(); }

 private:
  static bool& refreshRequested() {
    static bool requested = false;
    return requested;
  }
};
