/*
 * Converts between wire text and jsoncpp values with a reader and a writer that a thread builds on
 * first use and then keeps. A parse failure, whether reported or thrown, comes back as an empty
 * optional, so callers have one case to check.
 */
#include "server/api/JsonCodec.h"

#include <json/reader.h>
#include <json/writer.h>

#include <memory>

namespace lumora::server {

namespace {

std::unique_ptr<Json::CharReader> makeReader() {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["allowComments"] = true;
    builder["failIfExtra"] = true;
    // With duplicate keys allowed, the last one counts: {"a":1,"a":2} reads as a = 2.
    builder["rejectDupKeys"] = false;
    builder["stackLimit"] = 64;
    return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

std::unique_ptr<Json::StreamWriter> makeWriter() {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter());
}

} // namespace

std::optional<Json::Value> JsonCodec::parse(const std::string& text) {
    // readers and writers are not thread-safe; one per thread avoids a lock per request
    thread_local std::unique_ptr<Json::CharReader> reader = makeReader();
    Json::Value value;
    std::string errors;
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors))
            return std::nullopt;
    } catch (const std::exception&) {
        // jsoncpp throws when the nesting limit is hit
        return std::nullopt;
    }
    return value;
}

std::string JsonCodec::write(const Json::Value& value) {
    thread_local std::unique_ptr<Json::StreamWriter> writer = makeWriter();
    std::ostringstream out;
    writer->write(value, &out);
    return out.str();
}

} // namespace lumora::server
