/*
 * Builds the nodes of a shop table row from the theme layout and fills them with one package's
 * values. create() runs init(), which fetches the layout path, makes the check mark and four
 * labels, and ends in updateRow(); calling updateRow() again refills the same nodes for another
 * package. Labels are held as plain nodes because makeLabel() may produce a bitmap-font or a
 * TrueType label, and setText() and textOf() tell them apart by dynamic_cast. The check mark
 * methods need a completed init().
 */
#include "Classes/store/DynamicCoinShopRow.h"

#include <cstdio>

#include "Classes/store/DynamicCoinShop.h"
#include "engine/nodes/LabelBMFont.h"
#include "libs/GameUtils/include/LazyDrawer.h"
#include "libs/GameUtils/include/SimpleResoucesParser.h"
#include "libs/GameUtils/include/Utilities.h"

namespace {

SimpleResoucesParser* resources(const std::string& path) {
  return SimpleResoucesParser::getInstance(path, DynamicCoinShop::kSection, DynamicCoinShop::kResources);
}

// The default case covers left alignment and also any value the switch does not name.
engine::TextAlignment alignmentOf(int alignment) {
  switch (alignment) {
    case GameUtils::LabelResourceType::kAlignCenter:
      return engine::TextAlignment::Center;
    case GameUtils::LabelResourceType::kAlignRight:
      return engine::TextAlignment::Right;
    default:
      return engine::TextAlignment::Left;
  }
}

}  // namespace

engine::RefPtr<DynamicCoinShopRow> DynamicCoinShopRow::create(bool checked, float coins, float bonusPercent,
                                                              float total, const std::string& priceText, int index,
                                                              bool promote) {
  engine::RefPtr<DynamicCoinShopRow> row = engine::RefPtr<DynamicCoinShopRow>::adopt(new DynamicCoinShopRow());
  if (!row->init(checked, coins, bonusPercent, total, priceText, index, promote)) return nullptr;
  return row;
}

bool DynamicCoinShopRow::init(bool checked, float coins, float bonusPercent, float total, const std::string& priceText,
                              int index, bool promote) {
  if (!engine::TableViewCell::init()) return false;
  // Must be set before the first makeLabel() call, which looks up its resources through this path.
  layoutPath_ = DynamicCoinShop::layoutPath();
  SimpleResoucesParser* r = resources(layoutPath_);
  auto mark = r->getImageResource("coinShopPopupSelected");
  // Without a layout entry or image name the mark is a blank sprite, and the next line does the
  // same when the named image yields none, because setChecked() dereferences check_ untested.
  check_ = mark && !mark->getImg().empty() ? engine::Sprite::create(mark->getImg()) : engine::Sprite::create();
  if (!check_) check_ = engine::Sprite::create();
  if (mark) {
    check_->setPosition(mark->getPosition());
    check_->setLocalZOrder(mark->getZOrder() != 0 ? mark->getZOrder() : 2);
  }
  addChild(check_);
  base_ = makeLabel("coinShopPopupRowBaseLabel");
  bonus_ = makeLabel("coinShopPopupRowBonusLabel");
  total_ = makeLabel("coinShopPopupRowTotalLabel");
  price_ = makeLabel("coinShopPopupRowPriceLabel");
  updateRow(checked, coins, bonusPercent, total, priceText, index, promote);
  return true;
}

// Tries a bitmap font first, then the layout's TrueType font, then the bundled font, then an empty
// label, so a missing layout entry or font still leaves a label in the row.
engine::RefPtr<engine::Node> DynamicCoinShopRow::makeLabel(const std::string& name) {
  auto d = resources(layoutPath_)->getLabelResource(name);
  const std::string font = d ? d->getFontName() : std::string();
  engine::RefPtr<engine::Node> label;
  if (d && GameUtils::Utilities::isUsingFNT(font)) {
    auto bm = engine::LabelBMFont::create("", font, d->getSize().width);
    if (bm) {
      if (d->getAlignment() == GameUtils::LabelResourceType::kAlignLeft) bm->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
      // The anchor stands in for text alignment here: with x = 100, right-aligned text ends at 100
      // and grows to the left.
      if (d->getAlignment() == GameUtils::LabelResourceType::kAlignRight) bm->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
      bm->setColor(d->getColor());
      label = bm;
    }
  }
  if (!label) {
    const float size = d && d->getFontSize() > 0 ? static_cast<float>(d->getFontSize()) : 12.0f;
    const engine::Size box = d ? d->getSize() : engine::Size();
    const engine::TextAlignment align = d ? alignmentOf(d->getAlignment()) : engine::TextAlignment::Left;
    auto ttf = engine::Label::createWithTTF("", font.empty() ? "fonts/DejaVuSans.ttf" : font, size, box, align);
    if (!ttf) ttf = engine::Label::createWithTTF("", "fonts/DejaVuSans.ttf", size, box, align);
    if (!ttf) ttf = engine::Label::create();
    if (d) ttf->setColor(d->getColor());
    label = ttf;
  }
  label->setName(name);
  if (d) label->setPosition(d->getPosition());
  // A z-order of 0 counts as unset and becomes 2, as for the check mark.
  label->setLocalZOrder(d && d->getZOrder() != 0 ? d->getZOrder() : 2);
  addChild(label);
  return label;
}

// A null node or one of another type matches neither cast and is left alone.
void DynamicCoinShopRow::setText(engine::Node* label, const std::string& text) {
  if (auto* bm = dynamic_cast<engine::LabelBMFont*>(label)) bm->setString(text);
  else if (auto* ttf = dynamic_cast<engine::Label*>(label)) ttf->setString(text);
}

std::string DynamicCoinShopRow::textOf(const engine::Node* label) {
  if (auto* bm = dynamic_cast<const engine::LabelBMFont*>(label)) return bm->getString();
  if (auto* ttf = dynamic_cast<const engine::Label*>(label)) return ttf->getString();
  return std::string();
}

void DynamicCoinShopRow::updateRow(bool checked, float coins, float bonusPercent, float total,
                                   const std::string& priceText, int index, bool promote) {
  char percent[32];
  // Rounds to a whole percentage: 24.6 shows as "25%".
  std::snprintf(percent, sizeof percent, "%.0f%%", static_cast<double>(bonusPercent));
  // The cast drops the fraction instead of rounding: 1999.9 is shown as 1999.
  setText(base_.get(), GameUtils::Utilities::valueWithComma(static_cast<long long>(coins)));
  setText(bonus_.get(), percent);
  setText(total_.get(), GameUtils::Utilities::valueWithComma(static_cast<long long>(total)));
  setText(price_.get(), priceText);
  setChecked(checked);
  while (getChildByTag(LazyDrawer::kTag) != nullptr) removeChildByTag(LazyDrawer::kTag);
  // The loop above has removed the children with the drawer's tag, so a reused row does not pile
  // up decorations when promote changes.
  LazyDrawer::draw(layoutPath_, this, promote ? "DynamicCoinShopRowPromote" : "DynamicCoinShopRow");
  setIndex(index);
}

void DynamicCoinShopRow::setChecked(bool checked) { check_->setVisible(checked); }

// The sprite's visibility is the only record of the checked state.
bool DynamicCoinShopRow::getChecked() const { return check_->isVisible(); }

void DynamicCoinShopRow::setIndex(int index) {
  index_ = index;
  setIdx(index);
}
