#include "Classes/model/data/UserDataQueue.h"

#include <Poco/Data/SQLite/Connector.h>
#include <Poco/Data/SQLite/Utility.h>
#include <Poco/Data/Session.h>
#include <Poco/Exception.h>
#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include "Classes/model/data/ProfileTransaction.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Console.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "libs/GameUtils/include/GameSave.h"

using Poco::Data::Keywords::into;
using Poco::Data::Keywords::now;
using Poco::Data::Keywords::use;


// The statements of the move, prepared once per connection on its SQLite handle: a spin's
// record then costs a few bound steps and a commit, with nothing parsed again.
struct UserDataQueue::Prepared {
  explicit Prepared(Poco::Data::Session& session) : db(Poco::Data::SQLite::Utility::dbHandle(session)) {
    try {
      begin = prepare("BEGIN");
      commit = prepare("COMMIT");
      rollback = prepare("ROLLBACK");
      insert = prepare(
          "INSERT INTO queue (room_id, room_exp, coin, user_exp, room_action, type) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
      mark = prepare("INSERT OR REPLACE INTO queue_state (name, value) VALUES ('moved_through', ?1)");
    } catch (...) {
      // No destructor runs for a constructor that throws; a statement left unfinalized would
      // keep the connection (and its file) open after the session is closed.
      finalize();
      throw;
    }
  }
  ~Prepared() { finalize(); }
  void finalize() {
    for (sqlite3_stmt* statement : {begin, commit, rollback, insert, mark}) sqlite3_finalize(statement);
  }
  Prepared(const Prepared&) = delete;
  Prepared& operator=(const Prepared&) = delete;

  sqlite3_stmt* prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) fail(sql);
    return statement;
  }
  // Runs a prepared statement to its end; throws with SQLite's message when it fails.
  void run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) fail(sqlite3_sql(statement));
  }
  [[noreturn]] void fail(const char* sql) {
    throw Poco::Exception(std::string(sqlite3_errmsg(db)) + " (" + (sql ? sql : "") + ")");
  }

  sqlite3* db;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* mark = nullptr;
};

namespace {

std::unique_ptr<UserDataQueue>& instance() {
  static std::unique_ptr<UserDataQueue> queue;
  return queue;
}

struct Hook {
  std::function<void(Poco::Data::Session&)> run;
  int generation = 0;
};
Hook& connectionHook() {
  static Hook hook;
  return hook;
}

void logFailure(const char* operation, const std::exception& e) {
  const auto* poco = dynamic_cast<const Poco::Exception*>(&e);
  engine::Console::log("queue.db: %s failed: %s", operation, poco ? poco->displayText().c_str() : e.what());
}

// The outbox as the store holds it: {"last": id, "records": [...]}. "last" is the last id
// made on this device, kept even when no record waits.
struct Outbox {
  std::int64_t last = 0;
  std::vector<Json::Value> records;
};

// The outbox text as this file writes it when no record waits.
bool isEmptyOutbox(const std::string& text) { return text.empty() || text.find("\"records\":[]") != std::string::npos; }

Outbox readOutbox() {
  Outbox box;
  const std::string text = GameUtils::GameSave::getInstance()->getString(UserDataQueue::kOutboxKey);
  if (text.empty()) return box;
  // The last text read, parsed: a spin reads the outbox a few times between changes.
  static std::string cachedText;
  static Outbox cached;
  if (text == cachedText) return cached;
  static const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
  Json::Value root;
  std::string error;
  if (!reader->parse(text.data(), text.data() + text.size(), &root, &error) || !root.isObject()) {
    engine::Console::log("queue.db: the profile's outbox does not read (%s); its records are lost", error.c_str());
    return box;
  }
  if (root["last"].isInt64()) box.last = root["last"].asInt64();
  for (const Json::Value& r : root["records"])
    if (r.isObject() && r["id"].isInt64()) box.records.push_back(r);
  cachedText = text;
  cached = box;
  return box;
}

std::string outboxText(const Outbox& box) {
  Json::Value root(Json::objectValue);
  root["last"] = static_cast<Json::Int64>(box.last);
  Json::Value records(Json::arrayValue);
  for (const Json::Value& r : box.records) records.append(r);
  root["records"] = records;
  static const Json::StreamWriterBuilder builder = [] {
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    return b;
  }();
  return Json::writeString(builder, root);
}

std::int64_t stateValue(Poco::Data::Session& s, const std::string& name) {
  Poco::Int64 value = 0;
  std::string key = name;
  s << "SELECT COALESCE(MAX(value), 0) FROM queue_state WHERE name = :name", use(key), into(value), now;
  return value;
}

constexpr const char* kMovedMark = "moved_through";  // also named in Prepared::mark

}  // namespace

UserDataQueue* UserDataQueue::getInstance() {
  if (!instance()) {
    instance().reset(new UserDataQueue());
    instance()->init();
  }
  return instance().get();
}

void UserDataQueue::clean() { instance().reset(); }

UserDataQueue::~UserDataQueue() { dropConnection(); }

void UserDataQueue::setConnectionHook(std::function<void(Poco::Data::Session&)> hook) {
  connectionHook().run = std::move(hook);
  ++connectionHook().generation;
}

Poco::Data::Session& UserDataQueue::db() const {
  if (session_ && sessionHookGeneration_ == connectionHook().generation) return *session_;
  dropConnection();
  // One open attempt: the connector otherwise retries a file it cannot open for a minute,
  // freezing the main thread on every spin while the file is unusable.
  auto session = std::make_unique<Poco::Data::Session>(Poco::Data::SQLite::Connector::KEY, path_, 0);
  // The log keeps a commit to one append and survives a killed process; a file system that
  // cannot map the log's index leaves the default journal, which is as safe and slower.
  try {
    *session << "PRAGMA journal_mode = WAL", now;
    *session << "PRAGMA synchronous = NORMAL", now;
  } catch (const std::exception& e) {
    logFailure("journal mode", e);
  }
  if (connectionHook().run) connectionHook().run(*session);
  session_ = std::move(session);
  sessionHookGeneration_ = connectionHook().generation;
  return *session_;
}

void UserDataQueue::dropConnection() const {
  prepared_.reset();
  session_.reset();
}

UserDataQueue::Prepared& UserDataQueue::prepared() {
  Poco::Data::Session& session = db();
  if (!prepared_) prepared_ = std::make_unique<Prepared>(session);
  return *prepared_;
}

bool UserDataQueue::init() {
  locked_ = false;
  lockedQueueId_ = 0;
  path_ = engine::FileUtils::getInstance()->getWritablePath() + "queue.db";
  auto* files = engine::FileUtils::getInstance();
  // Only a file that is not there is made from the template: one that cannot be opened for
  // a moment (too many open files, permissions) still holds waiting records.
  struct stat st;
  if (::stat(path_.c_str(), &st) != 0 && errno == ENOENT) {
    const std::string templatePath = files->fullPathForFilename("template.db");
    auto bytes = templatePath.empty() ? std::nullopt : files->readFile(templatePath);
    if (!bytes) {
      engine::Console::log("queue.db: no template.db among the resources; starting an empty queue");
    } else if (!files->writeStringToFile(*bytes, path_, true)) {
      engine::Console::log("queue.db: cannot create %s", path_.c_str());
    }
  }
  Poco::Data::SQLite::Connector::registerConnector();
  const Outbox box = readOutbox();
  lastTransactionId_ = box.last;
  for (const Json::Value& r : box.records) lastTransactionId_ = std::max<std::int64_t>(lastTransactionId_, r["id"].asInt64());
  bool ok = true;
  try {
    Poco::Data::Session& session = db();
    int version = 0;
    session << "PRAGMA user_version", into(version), now;
    int tables = 0;
    session << "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'queue'", into(tables), now;
    if (version <= 0 || tables == 0) {
      // one transaction: a crash half-way leaves the old table and its rows as they were
      session.begin();
      if (tables > 0) {
        session << "ALTER TABLE queue RENAME TO queue_bak", now;
        session << kCreateTable, now;
        session << "INSERT INTO queue SELECT * FROM queue_bak", now;
        session << "DROP TABLE queue_bak", now;
      } else {
        session << kCreateTable, now;
      }
      session << "PRAGMA user_version = 1", now;
      session.commit();
    }
    session << kCreateState, now;
    Poco::Int64 last = 0;
    session << "SELECT COALESCE(MAX(CAST(room_action AS INTEGER)), 0) FROM queue WHERE type = 1", into(last), now;
    movedThrough_ = stateValue(session, kMovedMark);
    movedKnown_ = true;
    lastTransactionId_ = std::max<std::int64_t>({lastTransactionId_, last, movedThrough_});
  } catch (const std::exception& e) {
    logFailure("open", e);
    dropConnection();
    ok = false;
  }
  // records staged by a process that stopped before they moved
  if (!box.records.empty()) moveStagedRecords();
  return ok;
}

bool UserDataQueue::isQueueEmpty() {
  UserDataQueue* q = getInstance();
  return !hasStagedRecords() && q->count(true) == 0;
}

long long UserDataQueue::count(bool sendableOnly) const {
  try {
    Poco::Data::Session& session = db();
    Poco::Int64 n = 0;
    session << (sendableOnly ? "SELECT COUNT(*) FROM queue WHERE type IN (1, 2)" : "SELECT COUNT(*) FROM queue"),
        into(n), now;
    return n;
  } catch (const std::exception& e) {
    logFailure("count", e);
    dropConnection();
    return -1;
  }
}

std::string UserDataQueue::nextTransactionId() {
  const std::int64_t ms = engine::Clock::nowMilliseconds();
  char text[32];
  std::snprintf(text, sizeof text, "%" PRId64 "%03d", ms / 1000, static_cast<int>(ms % 1000));
  std::int64_t id = 0;
  std::sscanf(text, "%" SCNd64, &id);
  if (id <= lastTransactionId_) id = lastTransactionId_ + 1;
  lastTransactionId_ = id;
  return std::to_string(id);
}

bool UserDataQueue::hasStagedRecords() {
  const std::string text = GameUtils::GameSave::getInstance()->getString(kOutboxKey);
  return !isEmptyOutbox(text) && !readOutbox().records.empty();
}

int UserDataQueue::stagedCount() const { return static_cast<int>(readOutbox().records.size()); }

bool UserDataQueue::stage(int roomId, double roomExp, double coin, double userExp, const std::string& action,
                          int type) {
  // The record joins the caller's step, or makes one of its own.
  ProfileTransaction step;
  Outbox box = readOutbox();
  const std::string id = nextTransactionId();
  Json::Value r(Json::objectValue);
  r["id"] = static_cast<Json::Int64>(lastTransactionId_);
  r["type"] = type;
  r["roomId"] = roomId;
  r["roomExp"] = roomExp;
  r["coin"] = coin;
  r["userExp"] = userExp;
  r["action"] = type == QueueObj::kProfile ? id : action;
  box.records.push_back(r);
  box.last = lastTransactionId_;
  GameUtils::GameSave::getInstance()->setString(kOutboxKey, outboxText(box));
  return true;
}

bool UserDataQueue::moveStagedRecords() {
  Outbox box = readOutbox();
  if (box.records.empty()) {
    setSaving(true);
    return true;
  }
  // Only records that the store's file holds may move: their profile change is then on
  // disk as well.
  if (!GameUtils::GameSave::getInstance()->flush()) {
    setSaving(false);
    return false;
  }
  std::int64_t through = movedThrough_;
  try {
    Poco::Data::Session& session = db();
    Prepared& p = prepared();
    p.run(p.begin);
    try {
      if (!movedKnown_) {
        // the database was not readable at start-up
        session << kCreateState, now;
        through = stateValue(session, kMovedMark);
      }
      const std::int64_t moved = through;
      for (const Json::Value& r : box.records) {
        const std::int64_t id = r["id"].asInt64();
        if (id <= moved) continue;  // moved before the emptied outbox reached the file
        const std::string action = r["action"].asString();
        sqlite3_bind_int(p.insert, 1, r["roomId"].asInt());
        sqlite3_bind_double(p.insert, 2, r["roomExp"].asDouble());
        sqlite3_bind_double(p.insert, 3, r["coin"].asDouble());
        sqlite3_bind_double(p.insert, 4, r["userExp"].asDouble());
        sqlite3_bind_text(p.insert, 5, action.c_str(), static_cast<int>(action.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(p.insert, 6, r["type"].asInt());
        p.run(p.insert);
        through = std::max(through, id);
      }
      sqlite3_bind_int64(p.mark, 1, through);
      p.run(p.mark);
      p.run(p.commit);
    } catch (...) {
      if (!sqlite3_get_autocommit(p.db)) {
        sqlite3_step(p.rollback);
        sqlite3_reset(p.rollback);
      }
      throw;
    }
  } catch (const std::exception& e) {
    logFailure("insert", e);
    dropConnection();
    setSaving(false);
    return false;
  }
  movedThrough_ = through;
  movedKnown_ = true;
  box.records.clear();
  box.last = std::max(box.last, through);
  // Written with the next flush; until then the mark keeps these records from moving twice.
  engine::UserDefault::getInstance()->setStringForKey(kOutboxKey, outboxText(box));
  setSaving(true);
  return true;
}

std::function<void(bool)>& savingListener() {
  static std::function<void(bool)> listener;
  return listener;
}

void UserDataQueue::setSavingListener(std::function<void(bool saving)> listener) {
  savingListener() = std::move(listener);
}

void UserDataQueue::setSaving(bool saving) {
  if (saving == saving_) return;
  saving_ = saving;
  if (saving)
    engine::Console::logLine("queue.db: progress is saved again");
  else
    engine::Console::logLine("queue.db: progress cannot be saved for the server; it waits in the profile");
  if (savingListener()) savingListener()(saving);
}

bool UserDataQueue::insertProfile(int roomId, double roomExp, double coin, double userExp) {
  return stage(roomId, roomExp, coin, userExp, std::string(), QueueObj::kProfile);
}

bool UserDataQueue::insertRoom(int roomId, const std::string& action, bool) {
  return stage(roomId, 0.0, 0.0, 0.0, action, QueueObj::kRoom);
}

engine::RefPtr<QueueObj> UserDataQueue::getFromQueue() {
  if (locked_) return nullptr;
  if (hasStagedRecords()) moveStagedRecords();
  try {
    Poco::Data::Session& session = db();
    int queueId = 0, roomId = 0, type = 0;
    double roomExp = 0, coin = 0, userExp = 0;
    std::string action;
    Poco::Data::Statement select(session);
    select << "SELECT queue_id, COALESCE(room_id, 0), COALESCE(room_exp, 0.0), COALESCE(coin, 0.0), "
              "COALESCE(user_exp, 0.0), COALESCE(room_action, ''), COALESCE(type, 0) "
              "FROM queue WHERE type IN (1, 2) ORDER BY queue_id LIMIT 1",
        into(queueId), into(roomId), into(roomExp), into(coin), into(userExp), into(action), into(type);
    if (select.execute() == 0) return nullptr;
    auto obj = QueueObj::create();
    obj->setQueueId(queueId);
    obj->setRoomId(roomId);
    obj->setRoomExp(roomExp);
    obj->setCoin(coin);
    obj->setUserExp(userExp);
    obj->setRoomAction(action);
    obj->setQueueType(type);
    lockedQueueId_ = queueId;
    locked_ = true;
    return obj;
  } catch (const std::exception& e) {
    logFailure("fetch", e);
    dropConnection();
    return nullptr;
  }
}

bool UserDataQueue::deleteFromQueue() {
  // without a row in flight there is nothing the server acknowledged
  if (!locked_) return false;
  bool deleted = false;
  try {
    Poco::Data::Session& session = db();
    int id = lockedQueueId_;
    session << "DELETE FROM queue WHERE queue_id = :queue_id", use(id), now;
    deleted = true;
  } catch (const std::exception& e) {
    logFailure("delete", e);
    dropConnection();
  }
  locked_ = false;
  return deleted;
}

bool UserDataQueue::sync() {
  try {
    // A full checkpoint writes the log into the database file and syncs both.
    db() << "PRAGMA wal_checkpoint(FULL)", now;
    return true;
  } catch (const std::exception& e) {
    logFailure("sync", e);
    dropConnection();
    return false;
  }
}
