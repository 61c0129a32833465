#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TableViewCell.h"

// One coin package of the coin shop's list: check mark, base coins, bonus percentage, total
// and price, over the theme's row decoration ("DynamicCoinShopRow", or
// "DynamicCoinShopRowPromote" for a promoted package), all from the coin-shop theme's layout
// file. Made and reused by DynamicCoinShop's table; main thread.
class DynamicCoinShopRow : public engine::TableViewCell {
 public:
  static engine::RefPtr<DynamicCoinShopRow> create(bool checked, float coins, float bonusPercent, float total,
                                                   const std::string& priceText, int index, bool promote);
  bool init(bool checked, float coins, float bonusPercent, float total, const std::string& priceText, int index,
            bool promote);
  void updateRow(bool checked, float coins, float bonusPercent, float total, const std::string& priceText, int index,
                 bool promote);

  void setChecked(bool checked);
  bool getChecked() const;
  int getIndex() const { return index_; }
  void setIndex(int index);
  void rowTapped() {}

  engine::Node* getBaseLabel() const { return base_.get(); }
  engine::Node* getBonusLabel() const { return bonus_.get(); }
  engine::Node* getTotalLabel() const { return total_.get(); }
  engine::Node* getPriceLabel() const { return price_.get(); }
  engine::Sprite* getCheckMark() const { return check_.get(); }
  // The text a label of the row shows (plain or bitmap-font label).
  static std::string textOf(const engine::Node* label);

 protected:
  DynamicCoinShopRow() = default;

 private:
  engine::RefPtr<engine::Node> makeLabel(const std::string& name);
  static void setText(engine::Node* label, const std::string& text);

  engine::RefPtr<engine::Sprite> check_;
  engine::RefPtr<engine::Node> base_;
  engine::RefPtr<engine::Node> bonus_;
  engine::RefPtr<engine::Node> total_;
  engine::RefPtr<engine::Node> price_;
  std::string layoutPath_;
  int index_ = -1;
};
