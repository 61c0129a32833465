/*
 * Gives HTTP tests a logger that stores log lines, an event target that records its notifications,
 * and a parser that splits a multipart body into fields and file parts. The logger hooks itself
 * into the process-wide log holder for its own lifetime, and the listener does the same with its
 * event, so scope decides when they are active. Calls may reach both from other threads, so a
 * mutex guards what they record, while the parser works on local data.
 */
#pragma once

#include <Poco/Delegate.h>
#include <Poco/Net/HTMLForm.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/PartHandler.h>
#include <Poco/StreamCopier.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "QMFoundation/QMHttp/CQMHttp.h"
#include "QMFoundation/QMLogger/QMLoggerUtil.h"

// Collects the framework's log lines while installed (one test at a time).
class LineLogger : public QMFramework::IQMLogger {
public:
    // SetLogger hands back the logger it replaces, so nested instances must end in reverse order
    // of creation for the right one to be restored. The members are already built when this body
    // runs, so a log call may arrive at once.
    LineLogger() { previous_ = holder()->SetLogger(this); }
    ~LineLogger() override { holder()->SetLogger(previous_); }

    void Log(const int&, const char* format, ...) override {
        va_list args;
        va_start(args, format);
        add(format, args);
        va_end(args);
    }
    // Names and level are dropped, so contains() can match just the formatted message.
    void Log(const char*, const char*, const int&, const char* format, ...) override {
        va_list args;
        va_start(args, format);
        add(format, args);
        va_end(args);
    }
    int SetPath(const char*) override { return 1; }
    int SetLevel(const QMFramework::ELogLevel&) override { return 0; }
    int SetRotation(QMFramework::ELogRotateType, const int&) override { return 1; }

    // Searches one line at a time, so a text spread over two lines is not found. An empty text
    // matches once a line exists.
    bool contains(const std::string& text) const {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& line : lines_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

private:
    static QMFramework::QMLoggerUtil* holder() { return QMFramework::Singleton<QMFramework::QMLoggerUtil>::Instance(); }
    void add(const char* format, va_list args) {
        // Longer text is cut to 1023 characters plus the terminator.
        char buffer[1024];
        std::vsnprintf(buffer, sizeof buffer, format, args);
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.emplace_back(buffer);
    }
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    QMFramework::IQMLogger* previous_ = nullptr;
};

// A delegate target that counts notifications and remembers the thread they came on.
template <typename TOutput>
class Listener {
public:
    Listener() : event(std::make_shared<Poco::BasicEvent<TOutput>>()) {
        *event += Poco::delegate(this, &Listener::onDone);
    }
    // Poco compares delegates by target and method, so this new one removes the one added in the
    // constructor. The event is shared and may outlive the listener.
    ~Listener() { *event -= Poco::delegate(this, &Listener::onDone); }

    void onDone(const void* sender, TOutput& output) {
        std::lock_guard<std::mutex> lock(mutex);
        ++calls;
        lastResult = output.result;
        this->sender = sender;
        thread = std::this_thread::get_id();
    }

    std::shared_ptr<Poco::BasicEvent<TOutput>> event;
    std::mutex mutex;
    int calls = 0;
    int lastResult = -100;
    const void* sender = nullptr;
    std::thread::id thread;
};

// The fields and file parts of a multipart body as the server side reads it.
struct ParsedForm {
    std::map<std::string, std::string> fields;
    struct Part {
        std::string name, fileName, content;
    };
    std::vector<Part> parts;

    static ParsedForm parse(const std::string& contentType, const std::string& body) {
        class Collector : public Poco::Net::PartHandler {
        public:
            explicit Collector(std::vector<Part>& parts) : parts_(parts) {}
            // HTMLForm calls this for parts with a file name; other parts become form fields. The
            // stream is valid just during the call, so its content is copied out.
            void handlePart(const Poco::Net::MessageHeader& header, std::istream& stream) override {
                Part part;
                std::string disposition;
                Poco::Net::NameValueCollection params;
                Poco::Net::MessageHeader::splitParameters(header.get("Content-Disposition", ""), disposition, params);
                part.name = params.get("name", "");
                part.fileName = params.get("filename", "");
                std::ostringstream content;
                Poco::StreamCopier::copyStream(stream, content);
                part.content = content.str();
                parts_.push_back(part);
            }

        private:
            std::vector<Part>& parts_;
        };
        ParsedForm form;
        // HTMLForm takes the multipart boundary from the content type, so contentType must be the
        // full header value.
        Poco::Net::HTTPRequest request(Poco::Net::HTTPRequest::HTTP_POST, "/");
        request.setContentType(contentType);
        std::istringstream stream(body);
        Collector collector(form.parts);
        Poco::Net::HTMLForm html(request, stream, collector);
        // A repeated field name keeps its last value.
        for (const auto& [k, v] : html) form.fields[k] = v;
        return form;
    }
};
