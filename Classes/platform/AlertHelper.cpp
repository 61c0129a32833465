/*
 * Opens the game's native alerts through one static Java call and acts on the positive answer to
 * the rate-us alert. An alert goes out through createAlert, which stores its tag first; the answer
 * comes back later through onAlertFinished with only a result code, so the stored tag tells which
 * alert it belongs to. The mutex guards that tag alone, as the two ends can run on different
 * threads. The rate-us rule is a pure function fed from the player's profile.
 */
#include "Classes/platform/AlertHelper.h"

#include "Classes/platform/AndroidUtils.h"
#include "QMFoundation/QMJavaBridge/JavaCall.h"
#include "Classes/model/data/UserData.h"
#include "engine/platform/ProductSettings.h"

AlertHelper::AlertHelper() {
    auto* settings = engine::ProductSettings::getInstance();
    settings->registerDefault(kProductNameKey, engine::Value("Lumora"));
    settings->registerDefault(kStorePageKey,
                              engine::Value(std::string(engine::ProductSettings::kDefaultServerUrl) +
                                            "/store/lumora"));
}

AlertHelper* AlertHelper::getInstance() {
    static AlertHelper* instance = new AlertHelper();
    return instance;
}

std::string AlertHelper::getTag() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tag_;
}

void AlertHelper::createAlert(const std::string& tag, const std::string& title,
                              const std::string& message, const std::string& negativeText,
                              const std::string& positiveText) {
    {
        // The lock ends before the Java call, so an answer arriving during that call can take the
        // mutex in getTag() without a deadlock, and finds the new tag already set.
        std::lock_guard<std::mutex> lock(mutex_);
        tag_ = tag;
    }
    JavaCall::callStaticVoid(&EngineJavaAccess::getStaticMethodInfo, kJavaClass, "showAlert",
                             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                             title, message, positiveText, negativeText);
}

void AlertHelper::onAlertFinished(int resultCode) {
    if (resultCode != kPositiveResult || getTag() != "rateus") return;
    AndroidUtils::openUrl(engine::ProductSettings::getInstance()->getString(kStorePageKey));
}

void AlertHelper::purchaseFailAlert() {
    createAlert("purchasefail", "Invalid Purchase", "Purchase failed, please try again.", "Close", "");
}

void AlertHelper::playStoreAlert() {
    createAlert("playstore", "Invalid Purchase",
                "Install latest version of Google Play or login to Google Play before making any "
                "purchase.",
                "Close", "");
}

void AlertHelper::rateUs() {
    const std::string title =
        "Rate " + engine::ProductSettings::getInstance()->getString(kProductNameKey);
    createAlert("rateus", title, "", "No, thanks", title);
}

std::optional<int> AlertHelper::rateUsDecision(int launchTimes, int level, int nextRateUsLevel,
                                               bool cancelled) {
    if (launchTimes < 3 || cancelled) return std::nullopt;
    // With nothing recorded (0), level 2 is due and records 4; level 3 then shows nothing, and
    // level 4 shows the alert and records 6. The step counts from the current level, so a jump
    // from 3 to 7 records 9.
    const bool due = nextRateUsLevel == 0 ? level >= 2 : level >= nextRateUsLevel;
    if (!due) return std::nullopt;
    return level + 2;
}

void AlertHelper::showRateUsByLevel() {
    UserData* profile = UserData::getInstance();
    const auto next = rateUsDecision(profile->getLaunchTimes(), profile->getUserLevel(),
                                     profile->getNextRateUsLevel(), profile->getCancelRateUs());
    if (!next) return;
    // Recorded before the alert opens, so an alert left unanswered still moves the next one two
    // levels on.
    profile->setNextRateUsLevel(*next);
    rateUs();
}
