/*
 * Checks the order in which a setting is found: the loaded property list, then a registered
 * default, then the fallback passed to the getter. The tests write small files into a TempDir,
 * load them into the one ProductSettings instance and read values back by key. Others cover a
 * broken file, the choice of the file read at start-up and the agreement of the shipped file with
 * the defaults in the code.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "TempDir.h"
#include "engine/base/PropertyList.h"
#include "engine/platform/ConsoleCapture.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ProductSettings.h"

using engine::ProductSettings;
using engine::Value;

namespace {

class ProductSettingsTest : public ::testing::Test {
 protected:
  // The instance outlives the test, so values loaded from its files are dropped here.
  void TearDown() override { settings()->reloadForTesting(""); }
  static ProductSettings* settings() { return ProductSettings::getInstance(); }
  TempDir dir;
};

TEST_F(ProductSettingsTest, FileThenRegisteredDefaultThenFallback) {
  const std::string path = dir.file("settings.plist");
  ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(
      "<plist><dict><key>serverUrl</key><string>https://game.example.test</string>"
      "<key>limit</key><integer>12</integer><key>ratio</key><real>0.25</real>"
      "<key>on</key><true/><key>list</key><array/></dict></plist>",
      path));
  // The file holds 12 for this key, so the 3 stays hidden until the reload further down drops the
  // file's values. Registered defaults survive that reload.
  settings()->registerDefault("limit", Value(3));
  settings()->registerDefault("onlyDefault", Value("d"));
  settings()->reloadForTesting(path);
  EXPECT_EQ(settings()->getFilePath(), path);
  EXPECT_EQ(settings()->getString("serverUrl"), "https://game.example.test");
  EXPECT_EQ(settings()->getInt("limit"), 12);
  EXPECT_EQ(settings()->getInt64("limit"), 12);
  EXPECT_DOUBLE_EQ(settings()->getDouble("ratio"), 0.25);
  EXPECT_TRUE(settings()->getBool("on"));
  EXPECT_EQ(settings()->getString("onlyDefault"), "d");
  EXPECT_EQ(settings()->getString("list", "fb"), "fb");  // not a scalar
  EXPECT_EQ(settings()->getInt("absent", -4), -4);
  // Asking with a fallback stores nothing: the key is still absent after getInt() returned -4 for
  // it.
  EXPECT_FALSE(settings()->has("absent"));

  settings()->reloadForTesting("");
  EXPECT_EQ(settings()->getString("serverUrl"), ProductSettings::kDefaultServerUrl);
  EXPECT_EQ(settings()->getInt("limit"), 3);
  EXPECT_EQ(settings()->getFilePath(), "");
}

TEST_F(ProductSettingsTest, BadFileFallsBackToDefaultsWithoutLoggingValues) {
  const std::string path = dir.file("settings.plist");
  // The closing dict and plist tags are left out. The one entry is complete, yet has() must deny
  // it below: a file that fails to parse counts for nothing, not for the part that could be read.
  ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(
      "<plist><dict><key>apiKey</key><string>s3cr3t-token</string>", path));
  engine::ConsoleCapture capture;
  settings()->reloadForTesting(path);
  EXPECT_EQ(settings()->getString("serverUrl"), ProductSettings::kDefaultServerUrl);
  EXPECT_FALSE(settings()->has("apiKey"));
  EXPECT_TRUE(capture.contains("settings.plist"));
  // The log may name the file but must not quote its content, since settings can hold secrets.
  EXPECT_FALSE(capture.contains("s3cr3t"));
}

TEST_F(ProductSettingsTest, StartUpFileComesFromTheEnvironmentOrTheWritableFolder) {
  auto* fu = engine::FileUtils::getInstance();
  const char* env = std::getenv("LUMORA_SETTINGS");
  // Copied because the setenv() and unsetenv() calls below can invalidate the pointer. After them
  // `env` serves just to tell whether the variable was set.
  const std::string savedEnv = env ? env : "";
  fu->setWritablePath(dir.file("writable"));
  ::unsetenv("LUMORA_SETTINGS");
  EXPECT_EQ(ProductSettings::defaultFilePath(), "");  // nothing there: defaults only

  // The name is appended directly, which relies on getWritablePath() ending in a slash.
  ASSERT_TRUE(fu->writeStringToFile("<plist><dict><key>k</key><string>writable</string></dict></plist>",
                                    fu->getWritablePath() + "settings.plist"));
  settings()->reload();
  EXPECT_EQ(settings()->getString("k"), "writable");

  ASSERT_TRUE(fu->writeStringToFile("<plist><dict><key>k</key><string>env</string></dict></plist>", dir.file("env.plist")));
  ::setenv("LUMORA_SETTINGS", dir.file("env.plist").c_str(), 1);
  // The writable folder still has its file, so reading "env" shows that the variable takes
  // precedence over it.
  settings()->reload();
  EXPECT_EQ(settings()->getString("k"), "env");

  if (env) {
    ::setenv("LUMORA_SETTINGS", savedEnv.c_str(), 1);
  } else {
    ::unsetenv("LUMORA_SETTINGS");
  }
  fu->setWritablePath("");
}

TEST_F(ProductSettingsTest, ShippedDefaultFileMatchesTheCodeDefaults) {
  auto shipped = engine::PropertyList::loadFile(std::string(LUMORA_SOURCE_DIR) + "/content/settings.default.plist");
  ASSERT_TRUE(shipped);
  ASSERT_TRUE(shipped->isDictionary());
  EXPECT_EQ((*shipped)["serverUrl"].asString(), ProductSettings::kDefaultServerUrl);
  // With no file loaded, the values compared below come from the defaults alone.
  settings()->reloadForTesting("");
  for (const auto& [key, value] : shipped->asDictionary()) {
    // Keys without a default in the code are skipped; the others are compared as strings, whatever
    // their type.
    if (settings()->has(key)) {
      EXPECT_EQ(settings()->getString(key), value.asString()) << key;
    }
  }
}

}  // namespace
