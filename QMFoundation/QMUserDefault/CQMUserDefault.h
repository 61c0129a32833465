#pragma once

#include <Poco/Mutex.h>

#include <map>
#include <memory>
#include <string>

#include "QMFoundation/QMDbModules/CDbProcedureAdaptor.h"
#include "QMFoundation/QMDbModules/CDbWorker.h"
#include "QMFoundation/QMUserDefault/IQMUserDefault.h"

namespace QMFramework {

// The framework's settings database: the table "UserDefault" (integer key, text value) in an
// SQLite file, mirrored in memory. Opening it creates the file (from a template when one is
// given) and the table as needed and loads every row; each set updates the memory copy and
// writes the row through. Numbers are stored as decimal text, booleans as "1" / "0".
//
// Throws the QMDbFoundationException family when the file cannot be prepared or the
// database fails (callers catch QMException); any thread may use it.
class CQMUserDefault : public IQMUserDefault {
public:
    static constexpr const char* kCreateTable = "CREATE TABLE UserDefault (key INTEGER PRIMARY KEY, value TEXT)";

    CQMUserDefault(const std::string& dbPath, const std::string& templatePath);
    ~CQMUserDefault() override;
    CQMUserDefault(const CQMUserDefault&) = delete;
    CQMUserDefault& operator=(const CQMUserDefault&) = delete;

    bool GetInt(int key, int& value) override;
    bool SetInt(int key, int value) override;
    bool GetDouble(int key, double& value) override;
    bool SetDouble(int key, double value) override;
    bool GetString(int key, std::string& value) override;
    bool SetString(int key, const std::string& value) override;
    bool GetInt64(int key, std::int64_t& value) override;
    bool SetInt64(int key, std::int64_t value) override;
    bool GetUInt64(int key, std::uint64_t& value) override;
    bool SetUInt64(int key, std::uint64_t value) override;
    bool GetBool(int key, bool& value) override;
    bool SetBool(int key, bool value) override;

    // Runs the adaptor: true on 0, false on other codes that are not database errors;
    // database errors throw.
    bool ExecuteQuery(QMFrameworkExt::DBModules::CDbProcedureAdaptor& adaptor);
    // Creates the table when the file has none.
    void WriteDBToDevice();
    // Replaces the memory copy with the rows of the table.
    void ReadDBToMemory();

private:
    template <typename T>
    bool GetParsed(int key, T& value);
    template <typename T>
    bool SetFormatted(int key, const T& value);

    std::map<int, std::string> values_;
    Poco::FastMutex mutex_;
    std::shared_ptr<QMFrameworkExt::DBModules::CDbWorker> worker_;
};

}  // namespace QMFramework
