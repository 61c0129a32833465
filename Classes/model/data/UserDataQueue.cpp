#include "Classes/model/data/UserDataQueue.h"

#include <Poco/Data/SQLite/Connector.h>
#include <Poco/Data/Session.h>
#include <Poco/Exception.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <memory>

#include "engine/platform/Clock.h"
#include "engine/platform/Console.h"
#include "engine/platform/FileUtils.h"

using Poco::Data::Keywords::into;
using Poco::Data::Keywords::now;
using Poco::Data::Keywords::use;

namespace {

std::unique_ptr<UserDataQueue>& instance() {
  static std::unique_ptr<UserDataQueue> queue;
  return queue;
}

std::function<void(Poco::Data::Session&)>& connectionHook() {
  static std::function<void(Poco::Data::Session&)> hook;
  return hook;
}

bool readable(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return in.good();
}

void logFailure(const char* operation, const std::exception& e) {
  const auto* poco = dynamic_cast<const Poco::Exception*>(&e);
  engine::Console::log("queue.db: %s failed: %s", operation, poco ? poco->displayText().c_str() : e.what());
}

}  // namespace

UserDataQueue* UserDataQueue::getInstance() {
  if (!instance()) {
    instance().reset(new UserDataQueue());
    instance()->init();
  }
  return instance().get();
}

void UserDataQueue::clean() { instance().reset(); }

void UserDataQueue::setConnectionHook(std::function<void(Poco::Data::Session&)> hook) {
  connectionHook() = std::move(hook);
}

Poco::Data::Session UserDataQueue::open(const std::string& path) {
  // One open attempt: the connector otherwise retries a file it cannot open for a minute,
  // freezing the main thread on every spin while the file is unusable.
  Poco::Data::Session session(Poco::Data::SQLite::Connector::KEY, path, 0);
  if (connectionHook()) connectionHook()(session);
  return session;
}

bool UserDataQueue::init() {
  locked_ = false;
  lockedQueueId_ = 0;
  path_ = engine::FileUtils::getInstance()->getWritablePath() + "queue.db";
  auto* files = engine::FileUtils::getInstance();
  if (!readable(path_)) {
    const std::string templatePath = files->fullPathForFilename("template.db");
    auto bytes = templatePath.empty() ? std::nullopt : files->readFile(templatePath);
    if (!bytes) {
      engine::Console::log("queue.db: no template.db among the resources; starting an empty queue");
    } else if (!files->writeStringToFile(*bytes, path_, true)) {
      engine::Console::log("queue.db: cannot create %s", path_.c_str());
    }
  }
  Poco::Data::SQLite::Connector::registerConnector();
  try {
    Poco::Data::Session session = open(path_);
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
    Poco::Int64 last = 0;
    session << "SELECT COALESCE(MAX(CAST(room_action AS INTEGER)), 0) FROM queue WHERE type = 1", into(last), now;
    lastTransactionId_ = last;
  } catch (const std::exception& e) {
    logFailure("open", e);
    return false;
  }
  return true;
}

bool UserDataQueue::isQueueEmpty() {
  UserDataQueue* q = getInstance();
  return q->count(true) == 0;
}

long long UserDataQueue::count(bool sendableOnly) const {
  try {
    Poco::Data::Session session = open(path_);
    Poco::Int64 n = 0;
    session << (sendableOnly ? "SELECT COUNT(*) FROM queue WHERE type IN (1, 2)" : "SELECT COUNT(*) FROM queue"),
        into(n), now;
    return n;
  } catch (const std::exception& e) {
    logFailure("count", e);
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

bool UserDataQueue::insert(int roomId, double roomExp, double coin, double userExp, const std::string& action,
                           int type) {
  try {
    Poco::Data::Session session = open(path_);
    std::string actionText = action;
    session << "INSERT INTO queue (room_id, room_exp, coin, user_exp, room_action, type) "
               "VALUES (:room_id, :room_exp, :coin, :user_exp, :room_action, :type)",
        use(roomId), use(roomExp), use(coin), use(userExp), use(actionText), use(type), now;
    return true;
  } catch (const std::exception& e) {
    logFailure("insert", e);
    return false;
  }
}

bool UserDataQueue::insertProfile(int roomId, double roomExp, double coin, double userExp) {
  return insert(roomId, roomExp, coin, userExp, nextTransactionId(), QueueObj::kProfile);
}

bool UserDataQueue::insertRoom(int roomId, const std::string& action, bool) {
  return insert(roomId, 0.0, 0.0, 0.0, action, QueueObj::kRoom);
}

engine::RefPtr<QueueObj> UserDataQueue::getFromQueue() {
  if (locked_) return nullptr;
  try {
    Poco::Data::Session session = open(path_);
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
    return nullptr;
  }
}

bool UserDataQueue::deleteFromQueue() {
  // without a row in flight there is nothing the server acknowledged
  if (!locked_) return false;
  bool deleted = false;
  try {
    Poco::Data::Session session = open(path_);
    int id = lockedQueueId_;
    session << "DELETE FROM queue WHERE queue_id = :queue_id", use(id), now;
    deleted = true;
  } catch (const std::exception& e) {
    logFailure("delete", e);
  }
  locked_ = false;
  return deleted;
}
