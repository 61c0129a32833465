#pragma once

#include <cstdint>
#include <string>

namespace QMFramework {

// A persistent store of settings by integer key. Getters answer whether the key exists and
// leave the out-parameter alone when it does not; setters answer whether the value was
// stored.
class IQMUserDefault {
public:
    virtual ~IQMUserDefault() = default;
    virtual bool GetInt(int key, int& value) = 0;
    virtual bool SetInt(int key, int value) = 0;
    virtual bool GetDouble(int key, double& value) = 0;
    virtual bool SetDouble(int key, double value) = 0;
    virtual bool GetString(int key, std::string& value) = 0;
    virtual bool SetString(int key, const std::string& value) = 0;
    virtual bool GetInt64(int key, std::int64_t& value) = 0;
    virtual bool SetInt64(int key, std::int64_t value) = 0;
    virtual bool GetUInt64(int key, std::uint64_t& value) = 0;
    virtual bool SetUInt64(int key, std::uint64_t value) = 0;
    virtual bool GetBool(int key, bool& value) = 0;
    virtual bool SetBool(int key, bool value) = 0;
};

}  // namespace QMFramework
