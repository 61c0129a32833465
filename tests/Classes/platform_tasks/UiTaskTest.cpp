/*
 * Checks that results from billing and social-network work cross to the main thread as tasks and
 * reach the right receiver there. A test puts a task into GLDispatcher, directly or through
 * FacebookHelper from another thread, and runQueued() then ticks the director until the queue is
 * empty. The receivers are a recording listener, the catalogue held by IAPHelper and the callback
 * pending in FacebookHelper. Dispatcher, director and pending callback are shared between tests,
 * so the fixture clears them before and after each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Classes/platform/tasks/CIapUpdateUiTask.h"
#include "Classes/platform/tasks/CRequestSentUiTask.h"
#include "Classes/platform/tasks/CWallPostedUiTask.h"
#include "Classes/platform/tasks/ListProductUiTask.h"
#include "Classes/network/data/RefDictionary.h"
#include "Classes/social/FacebookHelper.h"
#include "Classes/store/IAPHelper.h"
#include "Classes/store/InAppStore.h"
#include "QMFoundation/QMThread/GLDispatcher.h"
#include "engine/scene/Director.h"

using QMFramework::QMFacebook::CQMFBResponseStatus;
using qmthread::GLDispatcher;

namespace {

// Names each listener call it receives, with the failure's message and code.
class RecordingListener : public ZederaRoza::IAPCallbackDelegateInterface {
public:
    void iapCallbackTransactionBuying() override { calls.push_back("buying"); }
    void iapCallbackTransactionSuccess() override { calls.push_back("success"); }
    void iapCallbackTransactionSuccessErr() override { calls.push_back("successErr"); }
    void iapCallbackTransactionFail(const char* message, int code) override {
        calls.push_back("fail:" + std::string(message) + ":" + std::to_string(code));
    }
    void iapCallbackResumeTransactionSuccess() override { calls.push_back("resume"); }
    std::vector<std::string> calls;
};

// Tasks reach the main thread through the dispatcher, as the billing and social-network
// threads hand them over; 0.1 s ticks let the 0.3 s dispatch run every third tick.
class UiTaskTest : public ::testing::Test {
protected:
    // The director is reset before Initialize(), so the dispatcher is set up against the director
    // state that runQueued() will tick.
    void SetUp() override {
        engine::Director::getInstance().resetForTesting();
        GLDispatcher::sharedGLDispatcher()->Clear();
        GLDispatcher::sharedGLDispatcher()->Initialize();
        FacebookHelper::getInstance()->resetCallBack();
    }
    void TearDown() override {
        FacebookHelper::getInstance()->resetCallBack();
        GLDispatcher::sharedGLDispatcher()->Clear();
        engine::Director::getInstance().resetForTesting();
    }
    // Loops on the pending count instead of a fixed number of ticks, so it ends as soon as the
    // last task was taken. A task that stays pending would keep it looping.
    static void runQueued() {
        while (GLDispatcher::sharedGLDispatcher()->PendingTaskCount() > 0) engine::Director::getInstance().tick(0.1f);
    }
};

// One task kind and the exact listener calls expected from it, in order; an empty list means the
// kind must be ignored.
struct KindCase {
    int kind;
    std::vector<std::string> calls;
};

class IapKindTest : public UiTaskTest, public ::testing::WithParamInterface<KindCase> {};

// The worker captures the listener by reference and is joined before the check, so the task is
// surely queued by then and an empty call list proves that queueing alone runs nothing.
TEST_P(IapKindTest, EachKindCallsItsListenerOperation) {
    RecordingListener listener;
    std::thread worker([&] {
        GLDispatcher::sharedGLDispatcher()->AddTask(
            std::make_shared<CIapUpdateUiTask>(&listener, GetParam().kind, "declined", 7));
    });
    worker.join();
    EXPECT_TRUE(listener.calls.empty()) << "nothing runs off the main thread";
    runQueued();
    EXPECT_EQ(listener.calls, GetParam().calls);
}

// Kinds 1 to 5 map to one call each, and kind 4 alone passes on the message and code: "declined"
// and 7 become "fail:declined:7". 0 and 6 lie just outside the range and must call nothing.
INSTANTIATE_TEST_SUITE_P(Kinds, IapKindTest,
                         ::testing::Values(KindCase{1, {"buying"}}, KindCase{2, {"success"}},
                                           KindCase{3, {"successErr"}}, KindCase{4, {"fail:declined:7"}},
                                           KindCase{5, {"resume"}}, KindCase{0, {}}, KindCase{6, {}}));

TEST_F(UiTaskTest, PriceListReachesTheCatalogueWithItsCurrencyAndResult) {
    engine::RefPtr<RefArray> catalogue = RefArray::create();
    for (const char* id : {"coins_small", "coins_big"}) {
        engine::RefPtr<ShopItemObj> item = ShopItemObj::create();
        item->setAppleProductId(id);
        item->setPriceString("$9.00");
        catalogue->addObject(item);
    }
    IAPHelper* helper = IAPHelper::getInstance();
    helper->setProductList(catalogue.get());
    // "unknown" matches no catalogue item and sits between two that do, so an unmatched id must
    // not stop the items after it from being updated.
    std::vector<StoreProduct> products{{"coins_small", 0.99f, "$0.99"}, {"unknown", 1.0f, "$1.00"},
                                       {"coins_big", 19.99f, "$19.99"}};
    GLDispatcher::sharedGLDispatcher()->AddTask(
        std::make_shared<ListProductUiTask>(products, InAppStore::getInstance(), "US", 1));
    runQueued();
    EXPECT_EQ(helper->getCurrencyCode(), "US");
    EXPECT_EQ(helper->getProduct("coins_small")->getPriceString(), "$0.99");
    EXPECT_EQ(helper->getProduct("coins_big")->getPriceString(), "$19.99");
    // The whole-number price drops the fraction: 19.99 gives 19, where rounding would give 20.
    EXPECT_EQ(helper->getProduct("coins_big")->getPrice(), 19);

    // No billing service: the catalogue is dropped, so the next request asks the server again.
    GLDispatcher::sharedGLDispatcher()->AddTask(
        std::make_shared<ListProductUiTask>(std::vector<StoreProduct>{}, InAppStore::getInstance(), "", -2));
    runQueued();
    EXPECT_EQ(helper->getProductList(), nullptr);
    // The catalogue is gone at this point and the helper is shared, so it is initialised again
    // before the test ends.
    helper->init();
}

TEST_F(UiTaskTest, SocialAnswersReachThePendingCallbackAsResultDictionaries) {
    // Without a Java VM the requests go nowhere; only the pending callback is set.
    struct Target : engine::Ref {};
    engine::RefPtr<Target> target = engine::RefPtr<Target>::adopt(new Target());
    std::vector<std::string> results;
    auto record = [&](engine::Ref* to, engine::Ref* data) {
        EXPECT_EQ(to, target.get());
        auto* dictionary = dynamic_cast<RefDictionary*>(data);
        // Data of another type is recorded as "?", which shows up as a mismatch in the results
        // instead of a null access.
        results.push_back(dictionary ? dictionary->stringForKey("result") : "?");
    };
    CQMFBResponseStatus ok;
    CQMFBResponseStatus failed;
    failed.success = false;
    failed.errorCode = 190;
    failed.errorMessage = "session expired";
    struct Answer {
        bool wallPost;
        CQMFBResponseStatus status;
        std::string first;
    };
    // A wall post is judged by its status, so the failed one gives "false". Both requests carry a
    // good status, and the first string decides: "send" gives "true", "cancel" gives "false".
    const Answer answers[] = {{true, ok, "post-1"}, {true, failed, ""}, {false, ok, "send"}, {false, ok, "cancel"}};
    auto* dispatcher = GLDispatcher::sharedGLDispatcher();
    FacebookHelper* social = FacebookHelper::getInstance();
    for (const Answer& a : answers) {
        if (a.wallPost) {
            social->PostToWall({}, target.get(), record);
            // Joining inside the same pass keeps the captured answer alive for the thread and
            // makes the pending count below exact.
            std::thread([&] { social->OnWallPosted(a.status, a.first, ""); }).join();
        } else {
            social->SendRequest({}, target.get(), record);
            std::thread([&] { social->OnRequestSent(a.status, a.first, "req-9"); }).join();
        }
        EXPECT_EQ(dispatcher->PendingTaskCount(), 1u) << "the answer waits for the main thread";
        runQueued();
    }
    EXPECT_EQ(results, (std::vector<std::string>{"true", "false", "true", "false"}));

    // A wall post's answer clears the pending callback: a second one reaches nobody.
    social->PostToWall({}, target.get(), record);
    dispatcher->AddTask(std::make_shared<CWallPostedUiTask>(ok, "", ""));
    dispatcher->AddTask(std::make_shared<CWallPostedUiTask>(ok, "", ""));
    runQueued();
    // Four results come from the loop and one from the first of these two tasks; the second adds
    // nothing.
    EXPECT_EQ(results.size(), 5u);
}

}  // namespace
