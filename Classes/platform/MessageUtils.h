#pragma once

#include <string>

// E-mail and SMS composers of the Java half. Any thread; a missing class or method does
// nothing.
class MessageUtils {
public:
    MessageUtils() = delete;

    static void sendEmail(const std::string& subject, const std::string& body,
                          const std::string& recipient);
    static void sendSms(const std::string& text);
    static bool canSendEmail() { return true; }
    static bool canSendSms() { return true; }
};
