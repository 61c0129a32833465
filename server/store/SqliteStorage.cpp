#include "server/store/SqliteStorage.h"

#include "server/store/SqliteTransaction.h"

#include <Poco/Data/SQLite/Connector.h>
#include <Poco/Data/SQLite/SQLiteException.h>
#include <Poco/Data/SQLite/Utility.h>
#include <sqlite3.h>

#include <pthread.h>

namespace lumora::server {

using namespace Poco::Data::Keywords;

namespace {

// enough to amortise a commit, small enough that the first caller of a batch is not kept
// waiting long
constexpr std::size_t kMaxBatch = 128;

// The log's size (pages) at which the checkpoint thread copies it back (SQLite's own
// default), and at which the writer does it itself because that thread fell behind: under
// steady load the log only starts again from its beginning after a checkpoint that caught
// up with every commit, which one run beside the writer rarely does.
constexpr int kCheckpointPages = 1000;
constexpr int kWriterCheckpointPages = 8000;

} // namespace

SqliteStorage::SqliteStorage(const std::string& path) {
    Poco::Data::SQLite::Connector::registerConnector();
    session_ = std::make_unique<Poco::Data::Session>(Poco::Data::SQLite::Connector::KEY, path);
    std::string mode;
    *session_ << "PRAGMA journal_mode=WAL", into(mode), now;
    // NORMAL in WAL mode: a commit is not synced on its own, but a crash of the process
    // never loses or tears a committed transaction.
    *session_ << "PRAGMA synchronous=NORMAL", now;
    *session_ << "PRAGMA busy_timeout=5000", now;
    // the players, their rooms and the recent records stay in memory (32 MiB)
    *session_ << "PRAGMA cache_size=-32768", now;
    session_->begin();
    try {
        SqliteTransaction::createSchema(*session_, dialect_);
        session_->commit();
    } catch (...) {
        session_->rollback();
        throw;
    }
    sqlite3* db = Poco::Data::SQLite::Utility::dbHandle(*session_);
    statements_ = std::make_unique<SqliteStatements>(db);
    if (sqlite3_open_v2(path.c_str(), &checkpointDb_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        const std::string why = checkpointDb_ ? sqlite3_errmsg(checkpointDb_) : "out of memory";
        sqlite3_close(checkpointDb_);
        throw Poco::Data::SQLite::CantOpenDBFileException(why);
    }
    // a connection finds the log at its first read
    sqlite3_exec(checkpointDb_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    // replaces SQLite's automatic checkpoint on the writer's connection
    sqlite3_wal_hook(db, &SqliteStorage::logged, this);
    checkpointer_ = std::thread([this] { checkpoints(); });
    writer_ = std::thread([this] { run(); });
}

int SqliteStorage::logged(void* self, sqlite3* db, const char* name, int pages) {
    auto* storage = static_cast<SqliteStorage*>(self);
    if (pages >= kWriterCheckpointPages) {
        // busy when the checkpoint thread is at it: then it is caught up soon
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    } else if (pages >= kCheckpointPages) {
        {
            std::lock_guard lock(storage->checkpointMutex_);
            storage->checkpointDue_ = true;
        }
        storage->checkpointWanted_.notify_one();
    }
    return SQLITE_OK;
}

void SqliteStorage::checkpoints() {
    pthread_setname_np(pthread_self(), "sqlite-ckpt");
    std::unique_lock lock(checkpointMutex_);
    for (;;) {
        checkpointWanted_.wait(lock, [&] { return checkpointDue_ || checkpointStopping_; });
        if (checkpointStopping_)
            return;
        checkpointDue_ = false;
        lock.unlock();
        // a failure leaves the log longer; the writer's own checkpoint bounds it
        sqlite3_wal_checkpoint_v2(checkpointDb_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
}

SqliteStorage::~SqliteStorage() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    writer_.join();
    {
        std::lock_guard lock(checkpointMutex_);
        checkpointStopping_ = true;
    }
    checkpointWanted_.notify_one();
    checkpointer_.join();
    sqlite3_close(checkpointDb_);
    statements_.reset(); // finalised before the connection closes
    try {
        *session_ << "PRAGMA wal_checkpoint(TRUNCATE)", now;
        session_->close();
    } catch (...) {
        // closing at exit: nothing left to report to
    }
}

void SqliteStorage::transact(const std::function<void(StorageTransaction&)>& work) { enqueue(work, queue_); }

void SqliteStorage::transactRecord(const std::function<void(StorageTransaction&)>& work) { enqueue(work, records_); }

void SqliteStorage::enqueue(const std::function<void(StorageTransaction&)>& work, std::deque<Job*>& queue) {
    Job job;
    job.work = &work;
    {
        std::lock_guard lock(mutex_);
        queue.push_back(&job);
    }
    queued_.notify_one();
    job.wait();
    for (Job* next : job.wakes)
        if (next)
            next->finish();
    if (job.error)
        std::rethrow_exception(job.error);
}

void SqliteStorage::Job::finish() {
    std::lock_guard lock(mutex);
    done = true;
    finished.notify_one();
}

void SqliteStorage::Job::wait() {
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return done; });
}

void SqliteStorage::run() {
    pthread_setname_np(pthread_self(), "sqlite-writer"); // for top and perf
    std::deque<Job*> batch;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [&] { return stopping_ || !queue_.empty() || !records_.empty(); });
            // work already queued is finished even when stopping
            std::deque<Job*>& from = !queue_.empty() ? queue_ : records_;
            if (from.empty())
                return;
            while (!from.empty() && batch.size() < kMaxBatch) {
                batch.push_back(from.front());
                from.pop_front();
            }
        }
        runBatch(batch);
        // a job's thread may return as soon as it is done: its wakes are set before
        for (std::size_t i = 0; i < batch.size(); ++i)
            for (std::size_t k = 0; k < 2; ++k)
                if (const std::size_t child = 2 * i + 1 + k; child < batch.size())
                    batch[i]->wakes[k] = batch[child];
        batch.front()->finish();
        batch.clear();
    }
}

void SqliteStorage::runBatch(std::deque<Job*>& batch) {
    auto rollback = [&] {
        try {
            session_->rollback();
        } catch (...) {
            // the error being reported is the one that matters
        }
    };
    try {
        session_->begin();
    } catch (...) {
        for (Job* job : batch)
            job->error = std::current_exception();
        return;
    }
    SqliteTransaction tx(*statements_);
    // savepoints kept compiled too: they run for every unit of a batch
    auto control = [&](const char* sql) { statements_->execute(sql, {}); };
    const bool alone = batch.size() == 1;
    for (Job* job : batch) {
        try {
            if (!alone)
                control("SAVEPOINT unit");
            (*job->work)(tx);
            if (!alone)
                control("RELEASE unit");
        } catch (...) {
            job->error = std::current_exception();
            if (alone) {
                rollback();
                return;
            }
            try {
                control("ROLLBACK TO unit");
                control("RELEASE unit");
            } catch (...) {
                // the transaction is unusable: nothing of the batch is committed
                rollback();
                for (Job* other : batch)
                    if (!other->error)
                        other->error = std::current_exception();
                return;
            }
        }
    }
    try {
        session_->commit();
    } catch (...) {
        auto error = std::current_exception();
        rollback();
        for (Job* job : batch)
            if (!job->error)
                job->error = error;
    }
}

} // namespace lumora::server
