/*
 * Gives the node tests a fixture with a live scene, plus shortcuts for running frames, sending
 * touches and reading back what was drawn. The Director, the file utilities and the caches are
 * shared by the whole process, so SetUp() and TearDown() put resets around each test and the
 * search paths go back to what they were.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/Font.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/touch/TouchDispatcher.h"

// A running scene drawn by a recording null renderer, with the render fixtures on the
// search path.
class NodesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::getInstance().resetForTesting();
    renderer_ = std::make_shared<engine::NullRenderer>();
    renderer_->setRecording(true);
    engine::Director::getInstance().setRenderer(renderer_);
    saved_ = engine::FileUtils::getInstance()->getSearchPaths();
    engine::FileUtils::getInstance()->setSearchPaths({LUMORA_SOURCE_DIR "/tests/engine/render/data/"});
    scene_ = engine::Scene::create();
    engine::Director::getInstance().runWithScene(scene_);
  }
  void TearDown() override {
    engine::Director::getInstance().resetForTesting();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::Font::clearCache();
    engine::BMFontConfiguration::clearCache();
    engine::FileUtils::getInstance()->setSearchPaths(saved_);
  }

  void frame(float dt = 1.0f / 60) { engine::Director::getInstance().tick(dt); }
  engine::TouchDispatcher* touches() { return engine::Director::getInstance().getTouchDispatcher(); }
  void tap(const engine::Vec2& at, int id = 1) {
    // No move and no frame lies between the two calls, so a tap cannot turn into a drag.
    touches()->touchBegan(id, at);
    touches()->touchEnded(id, at);
  }
  const std::vector<engine::NullRenderer::DrawCall>& drawn() {
    // A step of zero seconds draws the scene without moving actions on. The calls returned belong
    // to the latest frame, so read them before drawing again.
    frame(0);
    return renderer_->calls();
  }

  std::shared_ptr<engine::NullRenderer> renderer_;
  engine::RefPtr<engine::Scene> scene_;

 private:
  std::vector<std::string> saved_;
};

// Compares field by field within eps, since rects that went through transforms need not be exact.
// A failure is reported at these lines and not at the caller's.
inline void expectRect(const engine::Rect& actual, const engine::Rect& expected, float eps = 0.01f) {
  EXPECT_NEAR(actual.origin.x, expected.origin.x, eps);
  EXPECT_NEAR(actual.origin.y, expected.origin.y, eps);
  EXPECT_NEAR(actual.size.width, expected.size.width, eps);
  EXPECT_NEAR(actual.size.height, expected.size.height, eps);
}
