#pragma once

#include <exception>
#include <memory>
#include <string>

namespace QMFramework {

// Base of the exceptions that framework components throw (the settings store throws the
// database family); callers catch this class. An exception is a value: it owns its message
// and an optional copy of the exception that caused it, and is never shared between threads.
class QMException : public std::exception {
public:
    explicit QMException(int code = 0);
    QMException(const std::string& message, int code = 0);
    QMException(const std::string& message, const std::string& argument, int code = 0);
    QMException(const std::string& message, const QMException& nested, int code = 0);
    QMException(const QMException& other);
    QMException& operator=(const QMException& other);
    ~QMException() noexcept override;

    // The name of the class, like name(), so a caught std::exception still says what it is.
    const char* what() const noexcept override;
    virtual const char* name() const noexcept;
    virtual const char* className() const noexcept;
    virtual QMException* clone() const;
    [[noreturn]] virtual void rethrow() const;

    // name(), then ": " and the message when there is one.
    std::string displayText() const;
    // Appends ": argument" (only the argument when the message is empty); an empty argument
    // changes nothing.
    void extendedMessage(const std::string& argument);

    const std::string& message() const noexcept { return message_; }
    void message(const std::string& message) { message_ = message; }
    const QMException* nested() const noexcept { return nested_.get(); }
    int code() const noexcept { return code_; }

private:
    std::string message_;
    std::unique_ptr<QMException> nested_;
    int code_;
};

}  // namespace QMFramework

// Declares a member of the family: the same constructors as the base, its own name(),
// className(), clone() and rethrow().
#define QM_DECLARE_EXCEPTION(CLS, BASE)                                                   \
    class CLS : public BASE {                                                             \
    public:                                                                               \
        explicit CLS(int code = 0);                                                       \
        CLS(const std::string& message, int code = 0);                                    \
        CLS(const std::string& message, const std::string& argument, int code = 0);       \
        CLS(const std::string& message, const ::QMFramework::QMException& nested,         \
            int code = 0);                                                                \
        CLS(const CLS& other);                                                            \
        CLS& operator=(const CLS& other);                                                 \
        ~CLS() noexcept override;                                                         \
        const char* name() const noexcept override;                                       \
        const char* className() const noexcept override;                                  \
        ::QMFramework::QMException* clone() const override;                               \
        [[noreturn]] void rethrow() const override;                                       \
    };

#define QM_IMPLEMENT_EXCEPTION(CLS, BASE, NAME)                                           \
    CLS::CLS(int code) : BASE(code) {}                                                    \
    CLS::CLS(const std::string& message, int code) : BASE(message, code) {}               \
    CLS::CLS(const std::string& message, const std::string& argument, int code)           \
        : BASE(message, argument, code) {}                                                \
    CLS::CLS(const std::string& message, const ::QMFramework::QMException& nested,        \
             int code)                                                                    \
        : BASE(message, nested, code) {}                                                  \
    CLS::CLS(const CLS& other) : BASE(other) {}                                           \
    CLS& CLS::operator=(const CLS& other) {                                               \
        BASE::operator=(other);                                                           \
        return *this;                                                                     \
    }                                                                                     \
    CLS::~CLS() noexcept = default;                                                       \
    const char* CLS::name() const noexcept { return NAME; }                               \
    const char* CLS::className() const noexcept { return typeid(*this).name(); }          \
    ::QMFramework::QMException* CLS::clone() const { return new CLS(*this); }             \
    void CLS::rethrow() const { throw CLS(*this); }
