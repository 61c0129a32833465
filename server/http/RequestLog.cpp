/*
 * Writes time-stamped lines to standard output or an appended file. request() and message() both
 * build the whole line first, passing outside text through clean(), and hand it to write(), the
 * one place that touches the stream.
 */
#include "server/http/RequestLog.h"

#include <ctime>
#include <stdexcept>

namespace lumora::server {

namespace {

std::string timestamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    // Several threads can be here at once, before write() takes the mutex, so the result goes into
    // a local tm instead of gmtime's shared one.
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buffer;
}

// control characters would let a request forge log lines
std::string clean(const std::string& s, std::size_t max = 200) {
    // The cast below keeps UTF-8 bytes, which are negative where char is signed, from counting as
    // control characters.
    std::string out;
    for (char c : s.substr(0, max))
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return out;
}

} // namespace

RequestLog::RequestLog(const std::string& file) {
    if (file.empty() || file == "-") {
        out_ = stdout;
        return;
    }
    out_ = std::fopen(file.c_str(), "a");
    if (out_ == nullptr)
        throw std::runtime_error("cannot open the log file " + file);
    // Marks the stream as ours to close; stdout is only flushed.
    owned_ = true;
}

RequestLog::~RequestLog() {
    if (owned_)
        std::fclose(out_);
    else
        std::fflush(out_);
}

void RequestLog::request(const std::string& peer, const std::string& method, const std::string& path, int status,
                         std::size_t bytes, std::int64_t micros, const std::string& note) {
    write(timestamp() + " " + clean(peer) + " " + clean(method, 16) + " " + clean(path) + " " +
          std::to_string(status) + " " + std::to_string(bytes) + "B " + std::to_string(micros) + "us " + clean(note, 300));
}

void RequestLog::message(const std::string& text) { write(timestamp() + " " + clean(text, 1000)); }

void RequestLog::write(const std::string& line) {
    std::lock_guard lock(mutex_);
    std::fputs(line.c_str(), out_);
    std::fputc('\n', out_);
    // Flushed per line, so a crash does not lose lines already written.
    std::fflush(out_);
}

} // namespace lumora::server
