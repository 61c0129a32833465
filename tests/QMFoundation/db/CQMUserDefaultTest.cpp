// The framework's settings database on real SQLite files.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "QMFoundation/QMDbModules/CDbProcedureAdaptor.h"
#include "QMFoundation/QMDbModules/CDbWorker.h"
#include "QMFoundation/QMDbModules/DbResultCode.h"
#include "QMFoundation/QMException/QMDbFoundationCorruptImageException.h"
#include "QMFoundation/QMException/QMDbFoundationPathInvalidException.h"
#include "QMFoundation/QMUserDefault/CQMUserDefault.h"

using namespace QMFramework;
using namespace QMFrameworkExt::DBModules;
namespace fs = std::filesystem;

namespace {

// Gives each test its own folder. The stores are locals of the test bodies, so they are closed
// before this destructor removes the files.
class UserDefaultTest : public testing::Test {
protected:
    UserDefaultTest() {
        std::string pattern = (fs::temp_directory_path() / "lumora-ud-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
    }
    ~UserDefaultTest() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    // Only builds the path. The name may contain folders that do not exist, which is how the tests
    // check that the store creates them.
    std::string file(const std::string& name) const { return folder_ + "/" + name; }
    std::string folder_;
};

// Looks in SQLite's own schema table through a separate worker, so the answer does not rely on the
// class under test. Init would create a missing file, so check that the file exists before calling
// this.
int tableCount(const std::string& path) {
    CDbWorker worker(path);
    EXPECT_EQ(worker.Init(), kDbOk);
    // A query that fails leaves -1, which cannot be taken for a count of 0.
    int count = -1;
    CDbProcedureAdaptor adaptor;
    adaptor << "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='UserDefault'";
    adaptor.Into(count);
    EXPECT_EQ(worker.Invoke(adaptor), kDbOk);
    return count;
}

}  // namespace

TEST_F(UserDefaultTest, NewPathWithEmptyTemplateCreatesTheDatabaseAndTable) {
    const std::string path = file("deep/er/settings.db");
    {
        // The inner scope closes the store before the file is looked at through another
        // connection.
        CQMUserDefault store(path, "");
        int value = 77;
        EXPECT_FALSE(store.GetInt(1, value));
        EXPECT_EQ(value, 77);  // unset key leaves the value
    }
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(tableCount(path), 1);
}

TEST_F(UserDefaultTest, ValuesSurviveReopeningInEveryType) {
    const std::string path = file("settings.db");
    {
        CQMUserDefault store(path, "");
        EXPECT_TRUE(store.SetInt(1, -42));
        // The sum is 0.30000000000000004 as a double, not 0.3. It is compared exactly below, so
        // storing it with fewer than 17 significant digits would fail.
        EXPECT_TRUE(store.SetDouble(2, 0.1 + 0.2));
        // The quotes and the semicolon must come back as plain text, and the table must still be
        // there for the reads that follow.
        EXPECT_TRUE(store.SetString(3, "it's \"quoted\"; DROP TABLE UserDefault;"));
        EXPECT_TRUE(store.SetInt64(4, std::numeric_limits<std::int64_t>::min()));
        // This value lies above the range of SQLite's signed 64-bit integers, so it checks that
        // the upper half of the unsigned range is kept.
        EXPECT_TRUE(store.SetUInt64(5, std::numeric_limits<std::uint64_t>::max()));
        EXPECT_TRUE(store.SetBool(6, true));
        EXPECT_TRUE(store.SetBool(7, false));
        EXPECT_TRUE(store.SetInt(1, 43));  // replaces
    }
    CQMUserDefault store(path, "");
    int i = 0;
    double d = 0;
    std::string s;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    // Both start as the opposite of the stored value, so a getter that answers true without
    // writing is noticed.
    bool b1 = false, b2 = true;
    EXPECT_TRUE(store.GetInt(1, i));
    EXPECT_EQ(i, 43);
    EXPECT_TRUE(store.GetDouble(2, d));
    EXPECT_EQ(d, 0.1 + 0.2);
    EXPECT_TRUE(store.GetString(3, s));
    EXPECT_EQ(s, "it's \"quoted\"; DROP TABLE UserDefault;");
    EXPECT_TRUE(store.GetInt64(4, i64));
    EXPECT_EQ(i64, std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE(store.GetUInt64(5, u64));
    EXPECT_EQ(u64, std::numeric_limits<std::uint64_t>::max());
    EXPECT_TRUE(store.GetBool(6, b1));
    EXPECT_TRUE(b1);
    EXPECT_TRUE(store.GetBool(7, b2));
    EXPECT_FALSE(b2);
    // text that is not a number reads as missing and leaves the value
    i = 5;
    // Key 3 holds the quoted text from above.
    EXPECT_FALSE(store.GetInt(3, i));
    EXPECT_EQ(i, 5);
}

TEST_F(UserDefaultTest, TemplateIsCopiedOnlyWhenTheFileIsMissing) {
    const std::string templ = file("template.db");
    {
        // Builds the template with the class itself and closes it, so the file is complete before
        // it is copied.
        CQMUserDefault seed(templ, "");
        seed.SetString(10, "from template");
    }
    const std::string path = file("copy/settings.db");
    {
        CQMUserDefault store(path, templ);
        std::string s;
        EXPECT_TRUE(store.GetString(10, s));
        EXPECT_EQ(s, "from template");
        // The change goes to the copy.
        store.SetString(10, "changed");
    }
    // The template is given again, but the file now exists. A second copy would bring back "from
    // template" in place of "changed".
    CQMUserDefault again(path, templ);
    std::string s;
    EXPECT_TRUE(again.GetString(10, s));
    EXPECT_EQ(s, "changed");
}

TEST_F(UserDefaultTest, BadFilesThrowTheFamily) {
    // An empty template means a blank database, but a named one that is missing is an error, and
    // no half-made file may remain at the target.
    EXPECT_THROW(CQMUserDefault(file("new.db"), file("no-such-template.db")), QMDbFoundationPathInvalidException);
    EXPECT_FALSE(fs::exists(file("new.db")));

    const std::string garbage = file("garbage.db");
    std::ofstream(garbage) << std::string(4096, 'x');
    // Caught by hand rather than with EXPECT_THROW, because the code and name of the exception are
    // checked too.
    try {
        CQMUserDefault store(garbage, "");
        FAIL() << "opened a corrupt file";
    } catch (const QMDbFoundationCorruptImageException& e) {
        EXPECT_EQ(e.code(), kDbCorrupt);
        EXPECT_STREQ(e.name(), "Corrupt Image Exception");
    }
    // the damaged file is left as it was
    EXPECT_EQ(fs::file_size(garbage), 4096u);
}
