/*
 * Implements an exception that copies deeply: the nested cause is cloned, so each copy owns its
 * own chain. Text for people comes from displayText(), which joins the virtual name() with the
 * stored message.
 */
#include "QMFoundation/QMException/QMException.h"

#include <typeinfo>

namespace QMFramework {

QMException::QMException(int code) : code_(code) {}

QMException::QMException(const std::string& message, int code) : message_(message), code_(code) {}

QMException::QMException(const std::string& message, const std::string& argument, int code)
    : message_(message), code_(code) {
    // "open" with argument "a.db" becomes "open: a.db"; an empty argument leaves "open" without a
    // dangling separator.
    if (!argument.empty()) {
        message_ += ": ";
        message_ += argument;
    }
}

// clone() is virtual, so the cause keeps its real class instead of being sliced to QMException.
QMException::QMException(const std::string& message, const QMException& nested, int code)
    : message_(message), nested_(nested.clone()), code_(code) {}

QMException::QMException(const QMException& other)
    : std::exception(other),
      message_(other.message_),
      nested_(other.nested_ ? other.nested_->clone() : nullptr),
      code_(other.code_) {}

QMException& QMException::operator=(const QMException& other) {
    if (&other != this) {
        // Clone first so a throwing clone leaves this exception as it was.
        std::unique_ptr<QMException> nested(other.nested_ ? other.nested_->clone() : nullptr);
        message_ = other.message_;
        nested_ = std::move(nested);
        code_ = other.code_;
    }
    return *this;
}

QMException::~QMException() noexcept = default;

const char* QMException::what() const noexcept { return name(); }

const char* QMException::name() const noexcept { return "Exception"; }

const char* QMException::className() const noexcept { return typeid(*this).name(); }

// The caller owns the copy.
QMException* QMException::clone() const { return new QMException(*this); }

// A throw uses the static type, so each derived class needs its own override to avoid being sliced
// here.
void QMException::rethrow() const { throw QMException(*this); }

std::string QMException::displayText() const {
    std::string text = name();
    if (!message_.empty()) {
        text += ": ";
        text += message_;
    }
    return text;
}

void QMException::extendedMessage(const std::string& argument) {
    if (argument.empty()) return;
    if (!message_.empty()) message_ += ": ";
    message_ += argument;
}

}  // namespace QMFramework
