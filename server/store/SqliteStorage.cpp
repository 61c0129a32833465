#include "server/store/SqliteStorage.h"

#include "server/store/SqliteTransaction.h"

#include <Poco/Data/SQLite/Connector.h>
#include <Poco/Data/SQLite/Utility.h>
#include <sqlite3.h>

namespace lumora::server {

using namespace Poco::Data::Keywords;

namespace {

// enough to amortise a commit, small enough that the first caller of a batch is not kept
// waiting long
constexpr std::size_t kMaxBatch = 128;

// Savepoints go straight to SQLite: they run for every unit of a batch, and a statement
// through the data library costs several times more than the work of the savepoint itself.
void control(Poco::Data::Session& session, const char* sql) {
    sqlite3* db = Poco::Data::SQLite::Utility::dbHandle(session);
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        Poco::Data::SQLite::Utility::throwException(db, rc, sql);
}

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
    session_->begin();
    try {
        SqliteTransaction::createSchema(*session_, dialect_);
        session_->commit();
    } catch (...) {
        session_->rollback();
        throw;
    }
    statements_ = std::make_unique<SqliteStatements>(Poco::Data::SQLite::Utility::dbHandle(*session_));
    writer_ = std::thread([this] { run(); });
}

SqliteStorage::~SqliteStorage() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    writer_.join();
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
    const bool alone = batch.size() == 1;
    for (Job* job : batch) {
        try {
            if (!alone)
                control(*session_, "SAVEPOINT unit");
            (*job->work)(tx);
            if (!alone)
                control(*session_, "RELEASE unit");
        } catch (...) {
            job->error = std::current_exception();
            if (alone) {
                rollback();
                return;
            }
            try {
                control(*session_, "ROLLBACK TO unit");
                control(*session_, "RELEASE unit");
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
