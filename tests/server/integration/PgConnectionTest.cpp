#include "PostgresCluster.h"

#include "server/store/PgConnection.h"
#include "server/store/PostgresError.h"

#include <gtest/gtest.h>

namespace lumora::server::test {
namespace {

// The connection under the PostgreSQL storage against a real cluster: statements sent
// ahead without waiting (deferred) and what a failure among them leaves behind.
class PgConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!PostgresCluster::available())
            GTEST_SKIP() << "PostgreSQL server programs (initdb, pg_ctl) are not installed";
        ASSERT_TRUE(cluster.start()) << cluster.error();
        db = std::make_unique<PgConnection>(cluster.connection());
        db->command("CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT NOT NULL)");
    }

    std::int64_t count() { return db->run("SELECT count(*) FROM t").int64(0, 0); }

    PostgresCluster cluster;
    std::unique_ptr<PgConnection> db;
};

TEST_F(PgConnectionTest, DeferredStatementsTravelWithTheNextAndTheirFailureIsThrownThere) {
    const std::string insert = "INSERT INTO t (k, v) VALUES ($1, $2)";
    db->deferCommand("BEGIN");
    db->defer(insert, {1, "one"});
    db->defer(insert, {2, "two"});
    EXPECT_EQ(db->run("SELECT v FROM t WHERE k = $1", {2}).text(0, 0), "two");
    db->command("COMMIT");
    EXPECT_EQ(count(), 2);

    // a deferred duplicate: the statement run after it fails as deferred and nothing of
    // the transaction is kept; the statement prepared in that failed pipeline still works
    db->deferCommand("BEGIN");
    db->defer(insert, {3, "three"});
    db->defer(insert, {1, "again"});
    db->defer("UPDATE t SET v = $1 WHERE k = $2", {"changed", 2});
    try {
        db->command("COMMIT");
        FAIL() << "the duplicate key was not reported";
    } catch (const PostgresError& e) {
        EXPECT_TRUE(e.deferred());
        EXPECT_EQ(e.sqlState(), "23505");
        EXPECT_FALSE(e.connectionLost());
    }
    db->command("ROLLBACK");
    EXPECT_TRUE(db->connected());
    EXPECT_EQ(count(), 2);
    db->run("UPDATE t SET v = $1 WHERE k = $2", {"changed", 2});
    EXPECT_EQ(db->run("SELECT v FROM t WHERE k = $1", {2}).text(0, 0), "changed");
}

TEST_F(PgConnectionTest, ADatabaseThatWentAwayMarksTheConnectionLost) {
    db->run("SELECT 1");
    ASSERT_TRUE(cluster.restart()) << cluster.error();
    db->deferCommand("BEGIN");
    try {
        db->run("SELECT count(*) FROM t");
        FAIL() << "a dropped connection answered";
    } catch (const PostgresError& e) {
        EXPECT_TRUE(e.connectionLost()) << e.what();
    }
    EXPECT_FALSE(db->connected());
}

} // namespace
} // namespace lumora::server::test
