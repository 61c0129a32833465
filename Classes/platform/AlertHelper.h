#pragma once

#include <mutex>
#include <optional>
#include <string>

// The game's native alerts (purchase failed, Play Store missing, rate the game) shown by the
// Java half, and the rate-us rule. Remembers the tag of the alert on screen, so the answer
// (onAlertFinished, from the Java half's thread) can act on it. Process-wide, created on
// first getInstance(); the alerts are opened from the main thread.
class AlertHelper {
public:
    static constexpr const char* kJavaClass = "com/dalvoro/lumora/lib/AlertHelper";
    // Settings: the product's name as players see it, and its store page.
    static constexpr const char* kProductNameKey = "productDisplayName";
    static constexpr const char* kStorePageKey = "storePageUrl";
    // The answer the Java half reports for the positive button.
    static constexpr int kPositiveResult = 1;

    static AlertHelper* getInstance();

    // The Java "showAlert" gets (title, message, positive, negative).
    void createAlert(const std::string& tag, const std::string& title, const std::string& message,
                     const std::string& negativeText, const std::string& positiveText);
    // 1 on the rate-us alert opens the store page.
    void onAlertFinished(int resultCode);
    void purchaseFailAlert();
    void playStoreAlert();
    void rateUs();
    // Called when a room opens and on every level-up: shows the rate-us alert when the rule
    // says so and records the next level to ask at.
    void showRateUsByLevel();

    // The rule alone: the next rate-us level to record when the alert is to show now, else
    // nothing. Not before the third launch, never once the player declined; with no level
    // recorded from level 2 on, else from the recorded level on; the next one is 2 above.
    static std::optional<int> rateUsDecision(int launchTimes, int level, int nextRateUsLevel,
                                             bool cancelled);

    std::string getTag() const;

private:
    AlertHelper();

    mutable std::mutex mutex_;
    std::string tag_;
};
