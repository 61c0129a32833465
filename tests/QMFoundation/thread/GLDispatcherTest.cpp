/*
 * Checks the schedule of the shared GL dispatcher: tasks leave the queue one at a time, in the
 * order added, while the director is ticked. A test queues tasks, calls Initialize, and moves time
 * on with tickTimes. Recording tasks write their id and tick into ran_, which is then compared
 * with the expected schedule. The dispatcher is one shared object, so the fixture clears it before
 * and after a test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "QMFoundation/QMThread/GLDispatcher.h"
#include "QMFoundation/QMThread/GLFunctionTask.h"
#include "engine/scene/Director.h"

using qmthread::GLDispatcher;
using qmthread::GLFunctionTask;

namespace {

// Each test starts from a fresh director (a fresh scheduler) and an empty queue; ticks are
// 0.1 s, so the dispatcher's 0.3 s timer fires on every third tick.
class GLDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().resetForTesting();
        dispatcher()->Clear();
    }
    void TearDown() override {
        dispatcher()->Clear();
        engine::Director::getInstance().resetForTesting();
    }

    static GLDispatcher* dispatcher() { return GLDispatcher::sharedGLDispatcher(); }
    static void tick() { engine::Director::getInstance().tick(0.1f); }

    // Adds a task that records its id and the tick number it ran on.
    void addRecording(int id) {
        dispatcher()->AddTask(GLFunctionTask::make([this, id] {
            std::lock_guard<std::mutex> lock(mutex_);
            ran_.push_back({id, ticks_});
        }));
    }
    void tickTimes(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the tick, so a task run inside tick() records a number that starts at
            // 1: the first dispatch is tick 3.
            ++ticks_;
            tick();
        }
    }

    struct Run {
        int id;
        int tick;
    };
    std::mutex mutex_;
    std::vector<Run> ran_;
    int ticks_ = 0;
};

TEST_F(GLDispatcherTest, TasksFromSeveralThreadsRunOnePerIntervalInTheOrderAdded) {
    dispatcher()->Initialize();
    std::mutex addOrder;
    std::vector<int> added;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < 5; ++i) {
                // The lock covers both the note in added and the AddTask call. Without it another
                // worker could slip in between, and the two orders would differ from run to run.
                std::lock_guard<std::mutex> lock(addOrder);
                const int id = w * 100 + i;
                added.push_back(id);
                addRecording(id);
            }
        });
    }
    for (auto& t : workers) t.join();

    // 20 tasks at three ticks each take exactly 60 ticks.
    tickTimes(60);
    ASSERT_EQ(ran_.size(), 20u);
    for (std::size_t i = 0; i < ran_.size(); ++i) {
        EXPECT_EQ(ran_[i].id, added[i]);
        // One task every third tick: ticks 3, 6, 9, ...
        EXPECT_EQ(ran_[i].tick, static_cast<int>(3 * (i + 1)));
    }
}

TEST_F(GLDispatcherTest, BackToBackTasksRunOnConsecutiveDispatchTicks) {
    dispatcher()->Initialize();
    std::vector<double> times;
    for (int i = 0; i < 2; ++i) {
        dispatcher()->AddTask(GLFunctionTask::make(
            [&] { times.push_back(engine::Director::getInstance().getTotalTime()); }));
    }
    // Two ticks are 0.2 s, short of the interval; the next four reach ticks 3 and 6, where the two
    // tasks run.
    tickTimes(2);
    EXPECT_TRUE(times.empty());
    tickTimes(4);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[1] - times[0], 0.3, 1e-6);
}

TEST_F(GLDispatcherTest, TaskAddedWhileDispatchingRunsOnALaterTick) {
    dispatcher()->Initialize();
    std::atomic<bool> workerAdded{false};
    dispatcher()->AddTask(GLFunctionTask::make([&] {
        ran_.push_back({1, ticks_});
        addRecording(2);  // from the running task itself
        std::thread worker([&] {
            addRecording(3);  // from another thread while the task runs
            workerAdded = true;
        });
        // Joining inside the task shows that AddTask can finish on another thread while a task
        // runs; if it waited for the task, this would hang.
        worker.join();
    }));
    tickTimes(3);
    ASSERT_TRUE(workerAdded);
    ASSERT_EQ(ran_.size(), 1u);
    EXPECT_EQ(dispatcher()->PendingTaskCount(), 2u);
    tickTimes(6);
    ASSERT_EQ(ran_.size(), 3u);
    EXPECT_EQ(ran_[1].id, 2);
    EXPECT_EQ(ran_[1].tick, 6);
    EXPECT_EQ(ran_[2].id, 3);
    EXPECT_EQ(ran_[2].tick, 9);
}

TEST_F(GLDispatcherTest, TasksWaitForInitializeAndWhilePaused) {
    addRecording(1);
    addRecording(2);
    // Long enough for both tasks, had the dispatcher been initialized.
    tickTimes(6);
    EXPECT_TRUE(ran_.empty());

    dispatcher()->Initialize();
    tickTimes(3);
    ASSERT_EQ(ran_.size(), 1u);

    dispatcher()->Pause();
    // Nine ticks would cover three dispatches, so the unchanged count comes from the pause.
    tickTimes(9);
    EXPECT_EQ(ran_.size(), 1u);
    dispatcher()->Resume();
    tickTimes(3);
    ASSERT_EQ(ran_.size(), 2u);
    EXPECT_EQ(ran_[1].id, 2);
}

TEST_F(GLDispatcherTest, ATaskIsReleasedOnceItHasRun) {
    dispatcher()->Initialize();
    auto task = GLFunctionTask::make([] {});
    std::weak_ptr<qmthread::IGLTask> watch = task;
    dispatcher()->AddTask(task);
    // A null task is not queued: the count below stays at 1.
    dispatcher()->AddTask(nullptr);
    // From here the queue alone keeps the task alive, so the weak pointer expires once the
    // dispatcher lets go.
    task.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(dispatcher()->PendingTaskCount(), 1u);
    tickTimes(3);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
