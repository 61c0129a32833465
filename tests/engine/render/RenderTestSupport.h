/*
 * Gives render tests common setup and cleanup of process-wide state, the file search paths and the
 * render caches, so a derived fixture that overrides SetUp or TearDown must also call the version
 * here.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

// Search the fixtures folder first and start every test with empty caches.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = engine::FileUtils::getInstance()->getSearchPaths();
    // Replaces the whole list; the earlier one waits in saved_ until TearDown.
    engine::FileUtils::getInstance()->setSearchPaths({LUMORA_TEST_DATA_DIR "/"});
  }
  void TearDown() override {
    engine::SpriteFrameCache::destroyInstance();
    engine::AnimationCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::Font::clearCache();
    engine::BMFontConfiguration::clearCache();
    engine::FileUtils::getInstance()->setSearchPaths(saved_);
  }
  // Builds a fixture's path directly, for calls that should not depend on the search paths.
  static std::string data(const std::string& name) { return std::string(LUMORA_TEST_DATA_DIR "/") + name; }

 private:
  std::vector<std::string> saved_;
};
