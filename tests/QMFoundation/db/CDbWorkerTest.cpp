// The database worker, its procedures and transactions on real SQLite files.
#include <gtest/gtest.h>

#include <Poco/Data/SQLite/Connector.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "QMFoundation/QMDbModules/CDbProcedureAdaptor.h"
#include "QMFoundation/QMDbModules/CDbTransaction.h"
#include "QMFoundation/QMDbModules/CDbWorker.h"
#include "QMFoundation/QMDbModules/CTransactionProcedure.h"
#include "QMFoundation/QMDbModules/DbResultCode.h"

using namespace QMFrameworkExt::DBModules;
namespace fs = std::filesystem;

namespace {

// A unique folder, deleted with its contents at the end of the scope. Declare it before any worker
// that uses it: locals are destroyed in reverse order, so the database is closed before its file
// goes.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "lumora-db-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs the writable buffer of a local string.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string file(const std::string& name) const { return (fs::path(path_) / name).string(); }

private:
    std::string path_;
};

// Runs one SQL text (with integer bindings) and answers its code.
int run(CDbWorker& worker, const std::string& sql, std::vector<int> values = {}) {
    CDbProcedureAdaptor adaptor;
    adaptor << sql;
    // Values fill the question marks from left to right, in the order they are bound.
    for (int v : values) adaptor.Bind(v);
    return worker.Invoke(adaptor);
}

// Reads a one-column result into a vector. The target has to be registered with Into before
// Invoke, which fills it. A failing query is recorded as a test failure, but the rows gathered so
// far are still returned.
std::vector<int> column(CDbWorker& worker, const std::string& sql) {
    std::vector<int> rows;
    CDbProcedureAdaptor adaptor;
    adaptor << sql;
    adaptor.Into(rows);
    EXPECT_EQ(worker.Invoke(adaptor), kDbOk);
    return rows;
}

// Gives each test an open worker and an empty table t. The primary key on v is what later lets a
// repeated value fail as a constraint violation. The member order matters: worker_ comes after
// folder_, so it is released first.
class DbWorkerTest : public testing::Test {
protected:
    void SetUp() override {
        // Neither nested nor dir exists yet, so Init has to create both.
        worker_ = std::make_shared<CDbWorker>(folder_.file("nested/dir/work.db"));
        ASSERT_EQ(worker_->Init(), kDbOk);
        ASSERT_EQ(run(*worker_, "CREATE TABLE t (v INTEGER PRIMARY KEY)"), kDbOk);
    }
    TempFolder folder_;
    std::shared_ptr<CDbWorker> worker_;
};

}  // namespace

TEST(CDbWorker, InvokeBeforeInitAnswers10AndCreatesNothing) {
    TempFolder folder;
    const std::string path = folder.file("sub/never.db");
    CDbWorker worker(path);
    // Constructing a worker touches nothing on disk; without Init even a valid statement is
    // refused, and not even the parent folder appears.
    EXPECT_EQ(run(worker, "CREATE TABLE x (a)"), kDbNotReady);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(fs::path(path).parent_path()));
}

TEST(CDbWorker, InitCreatesFoldersOpensOnceAndEnablesForeignKeys) {
    TempFolder folder;
    const std::string path = folder.file("a/b/c.db");
    CDbWorker worker(path);
    ASSERT_EQ(worker.Init(), kDbOk);
    EXPECT_TRUE(fs::exists(path));
    ASSERT_EQ(run(worker, "CREATE TABLE p (id INTEGER PRIMARY KEY)"), kDbOk);
    ASSERT_EQ(run(worker, "CREATE TABLE c (p INTEGER REFERENCES p(id))"), kDbOk);
    // a second Init keeps the open connection: a transaction stays open across it
    ASSERT_TRUE(worker.BeginTrans());
    EXPECT_EQ(worker.Init(), kDbOk);
    EXPECT_TRUE(worker.IsTransaction());
    EXPECT_TRUE(worker.RollbackTrans());
    // Table p is empty, so 42 refers to no row. SQLite normally leaves foreign keys unenforced on
    // a new connection, so this code shows that Init switched them on.
    EXPECT_EQ(run(worker, "INSERT INTO c VALUES (?)", {42}), kDbConstraintViolation);
}

TEST(CDbWorker, ErrorsBecomeCodes) {
    TempFolder folder;
    EXPECT_EQ(CDbWorker(folder.file("")).Init(), kDbCantOpen);  // the folder itself

    const std::string garbage = folder.file("garbage.db");
    // The temporary stream closes at the end of the statement, so all 4096 bytes are on disk
    // before the worker opens the file. They lack the header of an SQLite database.
    std::ofstream(garbage) << std::string(4096, 'x');
    EXPECT_EQ(CDbWorker(garbage).Init(), kDbCorrupt);

    CDbWorker worker(folder.file("ok.db"));
    ASSERT_EQ(worker.Init(), kDbOk);
    // Empty SQL shares its code with a worker that was not initialised, so kDbNotReady alone does
    // not tell the two apart.
    EXPECT_EQ(run(worker, ""), kDbNotReady);
    EXPECT_EQ(run(worker, "SELECT * FROM missing_table"), kDbDataError);
    EXPECT_EQ(run(worker, "CREATE TABLE u (k INTEGER UNIQUE)"), kDbOk);
    EXPECT_EQ(run(worker, "INSERT INTO u VALUES (?)", {1}), kDbOk);
    EXPECT_EQ(run(worker, "INSERT INTO u VALUES (?)", {1}), kDbConstraintViolation);
}

TEST(CDbWorker, PathWithAQuoteStillOpens) {
    TempFolder folder;
    // The quote is in a folder that does not exist yet, so it has to get through the folder
    // creation as well as the opening.
    CDbWorker worker(folder.file("it's/q.db"));
    EXPECT_EQ(worker.Init(), kDbOk);
}

TEST_F(DbWorkerTest, AdaptorKeepsRowCountAndResultSetAndIsReusableAfterReset) {
    CDbProcedureAdaptor adaptor;
    adaptor << "INSERT INTO t VALUES (?), (?)";
    adaptor.Bind(1).Bind(2);
    ASSERT_EQ(worker_->Invoke(adaptor), kDbOk);
    // For an INSERT the count is the number of rows written, for the SELECT below the number of
    // rows read.
    EXPECT_EQ(adaptor.GetRowExtracted(), 2u);

    // Text streamed into an adaptor is appended, as the two pieces of the SELECT show, so without
    // Reset the new query would follow the old INSERT.
    adaptor.Reset();
    EXPECT_TRUE(adaptor.GetSql().empty());
    adaptor << "SELECT v FROM t " << "ORDER BY v DESC";
    ASSERT_EQ(worker_->Invoke(adaptor), kDbOk);
    EXPECT_EQ(adaptor.GetRowExtracted(), 2u);
    ASSERT_NE(adaptor.GetResultSet(), nullptr);
    EXPECT_EQ(adaptor.GetResultSet()->rowCount(), 2u);
    // Column 0 of row 0; the descending order puts 2 before 1.
    EXPECT_EQ(adaptor.GetResultSet()->value(0, 0).convert<int>(), 2);
}

TEST_F(DbWorkerTest, NestedTransactionsUseSavePointsReleasedOnCommitRolledBackWhenDropped) {
    // Invoke opens the transaction, calls ExecuteInTransaction and ends it by the answer. Three
    // inserts run here: 1 in the outer transaction, 2 in a committed save point, 3 in a dropped
    // one. Only 1 and 2 remain.
    struct Nested : CTransactionProcedure {
        using CTransactionProcedure::CTransactionProcedure;
        std::string committedName, droppedName;
        int ExecuteInTransaction(Poco::Data::Session&) override {
            EXPECT_TRUE(GetWorker()->IsTransaction());
            run(*GetWorker(), "INSERT INTO t VALUES (1)");
            {
                // A transaction is already open, so this object takes a named save point instead
                // of starting a second one.
                CDbTransaction inner(GetWorker());
                committedName = inner.GetSavePointName();
                run(*GetWorker(), "INSERT INTO t VALUES (2)");
                EXPECT_TRUE(inner.Commit());
                EXPECT_FALSE(inner.Commit());  // once
            }
            {
                // Leaves its scope without Commit, so its destructor rolls back to the save point
                // and takes the 3 with it, while the outer transaction goes on.
                CDbTransaction dropped(GetWorker());
                droppedName = dropped.GetSavePointName();
                run(*GetWorker(), "INSERT INTO t VALUES (3)");
            }
            // An answer that is not negative lets Invoke commit the outer transaction.
            return 0;
        }
    } procedure(worker_);
    ASSERT_EQ(worker_->Invoke(procedure), kDbOk);
    EXPECT_FALSE(worker_->IsTransaction());
    EXPECT_EQ(column(*worker_, "SELECT v FROM t ORDER BY v"), (std::vector<int>{1, 2}));
    // rfind with start position 0 can match only at the very beginning, which makes it a prefix
    // test.
    EXPECT_EQ(procedure.committedName.rfind("trans_sp_", 0), 0u);
    EXPECT_EQ(procedure.droppedName.rfind("trans_sp_", 0), 0u);
    EXPECT_NE(procedure.committedName, procedure.droppedName);
    EXPECT_GT(procedure.committedName.size(), std::string("trans_sp_").size());

    // the released save points are gone: releasing one again fails
    EXPECT_FALSE(worker_->CommitSavePoint(procedure.committedName));
}

TEST_F(DbWorkerTest, ProcedureAnsweringNegativeOrThrowingLeavesTheDatabaseUnchanged) {
    ASSERT_EQ(run(*worker_, "INSERT INTO t VALUES (9)"), kDbOk);
    // Both variants insert 10 and delete 9 before they fail, so the table is already changed when
    // the failure comes. Finding just the 9 afterwards proves that both steps were undone.
    struct Failing : CTransactionProcedure {
        Failing(std::shared_ptr<CDbWorker> worker, bool throws) : CTransactionProcedure(std::move(worker)), throws_(throws) {}
        int ExecuteInTransaction(Poco::Data::Session& connection) override {
            // The trailing now makes Poco run the statement at once.
            connection << "INSERT INTO t VALUES (10)", Poco::Data::Keywords::now;
            connection << "DELETE FROM t WHERE v = 9", Poco::Data::Keywords::now;
            if (throws_) connection << "INSERT INTO t VALUES (10)", Poco::Data::Keywords::now;  // duplicate key
            return -1;
        }
        bool throws_;
    };
    Failing negative(worker_, false);
    // The procedure's own negative answer is passed on as it is, while an exception is turned into
    // a database code.
    EXPECT_EQ(worker_->Invoke(negative), -1);
    Failing throwing(worker_, true);
    EXPECT_EQ(worker_->Invoke(throwing), kDbConstraintViolation);
    EXPECT_FALSE(worker_->IsTransaction());
    EXPECT_EQ(column(*worker_, "SELECT v FROM t"), (std::vector<int>{9}));
}

TEST_F(DbWorkerTest, TopLevelTransactionEndsOnce) {
    {
        // No transaction is open, so this one is the top level and has no save point name.
        CDbTransaction transaction(worker_);
        EXPECT_TRUE(transaction.GetSavePointName().empty());
        EXPECT_TRUE(worker_->IsTransaction());
        run(*worker_, "INSERT INTO t VALUES (5)");
        EXPECT_TRUE(transaction.Commit());
        // After Commit the object is finished: Rollback answers false and the 5 stays, also when
        // the destructor runs.
        EXPECT_FALSE(transaction.Rollback());
    }
    EXPECT_FALSE(worker_->CommitTrans());  // none open
    EXPECT_EQ(column(*worker_, "SELECT v FROM t"), (std::vector<int>{5}));
}
