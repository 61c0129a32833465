/*
 * Settings are served from the map values_, which the constructor fills from the table; after that
 * getters read only the map, and a setter changes the map and then writes the row. The typed
 * accessors convert to and from text and meet in GetString and SetString. Every SQL statement goes
 * through ExecuteQuery, which hands it to the worker and turns database error codes into
 * exceptions. mutex_ guards values_ alone and is never held while a statement runs, so a slow
 * write does not block readers.
 */
#include "QMFoundation/QMUserDefault/CQMUserDefault.h"

#include <Poco/Data/SQLite/Connector.h>
#include <Poco/Exception.h>
#include <Poco/File.h>
#include <Poco/Path.h>

#include <limits>
#include <sstream>
#include <utility>
#include <vector>

#include "QMFoundation/QMDbModules/DbResultCode.h"
#include "QMFoundation/QMException/QMDbFoundationAuthorizationDeniedException.h"
#include "QMFoundation/QMException/QMDbFoundationCantOpenFileException.h"
#include "QMFoundation/QMException/QMDbFoundationConstraintViolationException.h"
#include "QMFoundation/QMException/QMDbFoundationCorruptImageException.h"
#include "QMFoundation/QMException/QMDbFoundationDataException.h"
#include "QMFoundation/QMException/QMDbFoundationPathInvalidException.h"
#include "QMFoundation/QMException/QMDbFoundationSessionUnavailableException.h"

namespace QMFramework {
namespace {

using namespace QMFrameworkExt::DBModules;

// Throws the exception of a database result code; other codes return.
void throwFor(int code, const std::string& what) {
    // Codes that fall to the default come back to the caller, which must still treat them as "not
    // OK": the constructor throws the base exception, ExecuteQuery returns false.
    switch (code) {
        case kDbCorrupt: throw QMDbFoundationCorruptImageException(what, code);
        case kDbCantOpen: throw QMDbFoundationCantOpenFileException(what, code);
        case kDbSessionUnavailable: throw QMDbFoundationSessionUnavailableException(what, code);
        case kDbAccessDenied: throw QMDbFoundationAuthorizationDeniedException(what, code);
        case kDbDataError: throw QMDbFoundationDataException(what, code);
        case kDbConstraintViolation: throw QMDbFoundationConstraintViolationException(what, code);
        case kDbError: throw QMDbFoundationException(what, code);
        default: return;
    }
}

}  // namespace

CQMUserDefault::CQMUserDefault(const std::string& dbPath, const std::string& templatePath) {
    try {
        Poco::File file(dbPath);
        // An existing file is left as it is, so the template cannot overwrite saved settings. The
        // path is made absolute first so that a bare file name also has a parent directory to
        // create, and that directory must exist before the copy.
        if (!file.exists()) {
            Poco::File(Poco::Path(dbPath).absolute().parent()).createDirectories();
            if (!templatePath.empty()) Poco::File(templatePath).copyTo(dbPath);
        }
    } catch (const Poco::Exception& e) {
        throw QMDbFoundationPathInvalidException(e.message().empty() ? e.displayText() : e.message(), e.code());
    }
    Poco::Data::SQLite::Connector::registerConnector();
    worker_ = std::make_shared<CDbWorker>(dbPath);
    const int code = worker_->Init();
    if (code != kDbOk) {
        // The destructor does not run when a constructor throws, so each failing path here has to
        // release the worker and unregister the connector itself.
        worker_.reset();
        Poco::Data::SQLite::Connector::unregisterConnector();
        throwFor(code, dbPath);
        // Reached when throwFor let the code pass, so a constructed object always has an
        // initialised worker.
        throw QMDbFoundationException(dbPath, code);
    }
    try {
        WriteDBToDevice();
        ReadDBToMemory();
    } catch (...) {
        worker_.reset();
        Poco::Data::SQLite::Connector::unregisterConnector();
        throw;
    }
}

CQMUserDefault::~CQMUserDefault() {
    // The worker goes before the connector that its database access depends on; the constructor's
    // failure paths keep the same order.
    worker_.reset();
    Poco::Data::SQLite::Connector::unregisterConnector();
}

bool CQMUserDefault::ExecuteQuery(CDbProcedureAdaptor& adaptor) {
    const int code = worker_->Invoke(adaptor);
    if (code == kDbOk) return true;
    throwFor(code, adaptor.GetSql());
    return false;
}

void CQMUserDefault::WriteDBToDevice() {
    int found = 0;
    CDbProcedureAdaptor adaptor;
    adaptor << "SELECT 1 FROM sqlite_master WHERE type='table' AND name='UserDefault'";
    adaptor.Into(found);
    // The row count decides, not the value of found, which only gives the query a place to put its
    // column.
    if (ExecuteQuery(adaptor) && adaptor.GetRowExtracted() == 0) {
        adaptor.Reset();
        adaptor << kCreateTable;
        ExecuteQuery(adaptor);
    }
}

void CQMUserDefault::ReadDBToMemory() {
    std::vector<std::pair<int, std::string>> rows;
    CDbProcedureAdaptor adaptor;
    adaptor << "SELECT key, value FROM UserDefault";
    adaptor.Into(rows);
    if (!ExecuteQuery(adaptor)) return;
    // The rows are fetched before the lock is taken, so getters keep answering from the old map
    // during the query. Clearing and refilling happen under one lock, so no getter sees a
    // half-filled map; a failed query leaves the old one intact.
    Poco::FastMutex::ScopedLock lock(mutex_);
    values_.clear();
    for (auto& [key, value] : rows) values_[key] = std::move(value);
}

bool CQMUserDefault::SetString(int key, const std::string& value) {
    {
        // The inner block releases the lock before the write below. A getter on another thread can
        // therefore see the new value before its row is stored.
        Poco::FastMutex::ScopedLock lock(mutex_);
        values_[key] = value;
    }
    CDbProcedureAdaptor adaptor;
    // key is the primary key, so a second set of the same key replaces its row. The Bind calls
    // follow the order of the placeholders.
    adaptor << "INSERT OR REPLACE INTO UserDefault (key, value) VALUES (:key, :value)";
    adaptor.Bind(key).Bind(value);
    return ExecuteQuery(adaptor);
}

bool CQMUserDefault::GetString(int key, std::string& value) {
    Poco::FastMutex::ScopedLock lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    value = it->second;
    return true;
}

template <typename T>
bool CQMUserDefault::GetParsed(int key, T& value) {
    std::string text;
    if (!GetString(key, text)) return false;
    std::istringstream stream(text);
    T parsed{};
    // False can also mean that the key exists but its text does not parse: "abc", or "3000000000"
    // read as an int. value is assigned only after a successful parse, so the caller's default
    // survives.
    if (!(stream >> parsed)) return false;
    value = parsed;
    return true;
}

template <typename T>
bool CQMUserDefault::SetFormatted(int key, const T& value) {
    std::ostringstream stream;
    // doubles keep every digit, so a value reads back as it was stored
    stream.precision(std::numeric_limits<double>::max_digits10);
    // 0.1, for example, is stored as 0.10000000000000001; the precision has no effect on integers.
    stream << value;
    return SetString(key, stream.str());
}

bool CQMUserDefault::GetInt(int key, int& value) { return GetParsed(key, value); }
bool CQMUserDefault::SetInt(int key, int value) { return SetFormatted(key, value); }
bool CQMUserDefault::GetDouble(int key, double& value) { return GetParsed(key, value); }
bool CQMUserDefault::SetDouble(int key, double value) { return SetFormatted(key, value); }
bool CQMUserDefault::GetInt64(int key, std::int64_t& value) { return GetParsed(key, value); }
bool CQMUserDefault::SetInt64(int key, std::int64_t value) { return SetFormatted(key, value); }
bool CQMUserDefault::GetUInt64(int key, std::uint64_t& value) { return GetParsed(key, value); }
bool CQMUserDefault::SetUInt64(int key, std::uint64_t value) { return SetFormatted(key, value); }
bool CQMUserDefault::GetBool(int key, bool& value) { return GetParsed(key, value); }
// Written as a digit because GetParsed reads a bool without boolalpha, which accepts 0 and 1 but
// not "true".
bool CQMUserDefault::SetBool(int key, bool value) { return SetString(key, value ? "1" : "0"); }

}  // namespace QMFramework
