#pragma once

// The coin shop overlay, built from the current coin-shop theme.
//
// Process-wide, main thread. For now only the rebuild request (the profile raises it when
// the theme in use changes, so the next opening is built with the new theme) and the
// request to open the product list exist.
class DynamicCoinShop {
 public:
  static DynamicCoinShop* getInstance() {
    static DynamicCoinShop instance;
    return &instance;
  }
  // Opens the shop on its product list. The shop screen comes with the store screens; until
  // then a request is only counted.
  void showProductList() { ++productListRequests_; }
  int getProductListRequests() const { return productListRequests_; }

  static void setRefresh() { refreshRequested() = true; }
  static bool isRefreshRequested() { return refreshRequested(); }

 private:
  int productListRequests_ = 0;
  static bool& refreshRequested() {
    static bool requested = false;
    return requested;
  }
};
