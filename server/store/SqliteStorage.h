#pragma once

#include "server/store/SqlDialect.h"
#include "server/store/SqliteStatements.h"
#include "server/store/Storage.h"

#include <Poco/Data/Session.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace lumora::server {

// The embedded backend: one SQLite file in WAL mode (a committed transaction survives a
// killed process). SQLite has one writer at a time, so one thread of this class owns the
// connection and runs every unit of work; request threads queue their work and wait for
// its commit. Work that queues up while a commit runs is committed together (each unit in
// a savepoint of its own, so a failing unit rolls back alone), which keeps the database
// busy instead of handing a lock from thread to thread. Offline records (transactRecord)
// wait in a queue of their own: while other work waits, the next batch is that work alone,
// so a login waits for at most the batch of records already running. The writer wakes only
// the first caller of a finished batch; each caller it wakes wakes two more (a tree), so the
// writer does not spend its time waking a hundred threads. Checkpoints (copying the log
// back into the database file) run on a thread and connection of their own, so the writer
// only appends to the log; should they fall behind, the writer checkpoints too, as SQLite
// would on its own, so the log stays bounded. Created by StorageFactory;
// transact may be called from any thread except from inside a unit of work.
class SqliteStorage final : public Storage {
public:
    // Opens or creates the file and its schema; throws Poco::Exception on failure.
    explicit SqliteStorage(const std::string& path);
    ~SqliteStorage() override;

    void transact(const std::function<void(StorageTransaction&)>& work) override;
    void transactRecord(const std::function<void(StorageTransaction&)>& work) override;
    std::string backend() const override { return "sqlite"; }

private:
    struct Job {
        const std::function<void(StorageTransaction&)>* work = nullptr;
        std::exception_ptr error;
        // the callers this one wakes once it is woken, set before it is
        Job* wakes[2] = {nullptr, nullptr};
        std::mutex mutex; // held while waking, so the job outlives its waker's last touch
        std::condition_variable finished;
        bool done = false;

        void finish();
        void wait();
    };

    void enqueue(const std::function<void(StorageTransaction&)>& work, std::deque<Job*>& queue);
    void run();
    void runBatch(std::deque<Job*>& batch);
    // SQLite's hook after each commit of the writer, with the pages in the log
    static int logged(void* self, sqlite3* db, const char* name, int pages);
    void checkpoints();

    SqlDialect dialect_{false};
    std::unique_ptr<Poco::Data::Session> session_;
    std::unique_ptr<SqliteStatements> statements_; // the writer's, kept compiled
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<Job*> queue_;   // requests a player waits on
    std::deque<Job*> records_; // offline records
    bool stopping_ = false;
    std::thread writer_;

    sqlite3* checkpointDb_ = nullptr;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWanted_;
    bool checkpointDue_ = false;
    bool checkpointStopping_ = false;
    std::thread checkpointer_;
};

} // namespace lumora::server
