/*
 * Pins down how the exception classes behave as values: their names and texts, how messages are
 * composed, and how copies, clones and assignments treat a nested exception. One parameterized
 * test runs the same checks over a table of classes, each row supplying a factory and the expected
 * name. The remaining tests build exceptions directly and check the message rules and the
 * ownership of the nested exception.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "QMFoundation/QMException/QMDbFoundationAuthorizationDeniedException.h"
#include "QMFoundation/QMException/QMDbFoundationCantOpenFileException.h"
#include "QMFoundation/QMException/QMDbFoundationConstraintViolationException.h"
#include "QMFoundation/QMException/QMDbFoundationCorruptImageException.h"
#include "QMFoundation/QMException/QMDbFoundationDataException.h"
#include "QMFoundation/QMException/QMDbFoundationException.h"
#include "QMFoundation/QMException/QMDbFoundationNotInitializedException.h"
#include "QMFoundation/QMException/QMDbFoundationPathInvalidException.h"
#include "QMFoundation/QMException/QMDbFoundationSessionUnavailableException.h"
#include "QMFoundation/QMException/QMException.h"

using namespace QMFramework;

namespace {

// The factory returns a new object through a base pointer, and the caller owns it. That lets one
// test body handle different classes while typeid still sees the real one.
struct FamilyCase {
    std::function<QMException*()> make;
    const char* name;
    bool isDb;
};

// Message "m" and code 7 are fixed here and expected again in the test body, so change them
// together. Just the root class passes false for isDb.
template <typename E>
FamilyCase familyCase(const char* name, bool isDb = true) {
    return {[] { return new E("m", 7); }, name, isDb};
}

class ExceptionFamily : public ::testing::TestWithParam<FamilyCase> {};

// Each class keeps its own name, class and code through clone() and rethrow(), and is caught
// by the base classes its callers use.
TEST_P(ExceptionFamily, NameCloneAndRethrowKeepTheClass) {
    std::unique_ptr<QMException> e(GetParam().make());
    EXPECT_STREQ(e->name(), GetParam().name);
    // what() gives the name alone; the message appears in displayText(), for example "Data
    // Exception: m".
    EXPECT_STREQ(e->what(), GetParam().name);
    EXPECT_EQ(e->displayText(), std::string(GetParam().name) + ": m");
    EXPECT_STREQ(e->className(), typeid(*e).name());

    std::unique_ptr<QMException> copy(e->clone());
    // Both objects are polymorphic, so typeid compares their dynamic classes. A class that
    // inherited clone() from its base would come back as that base and fail here.
    EXPECT_EQ(typeid(*copy), typeid(*e));
    EXPECT_EQ(copy->message(), "m");
    EXPECT_EQ(copy->code(), 7);

    try {
        e->rethrow();
        FAIL() << "rethrow returned";
    } catch (const QMDbFoundationException& caught) {
        EXPECT_TRUE(GetParam().isDb);
        EXPECT_EQ(typeid(caught), typeid(*e));
    } catch (const QMException& caught) {
        EXPECT_FALSE(GetParam().isDb);
        EXPECT_EQ(typeid(caught), typeid(*e));
        EXPECT_EQ(caught.code(), 7);
    }
}

// The names are literal, so changing a class's text breaks its row. A new exception class is
// covered once it gets a row here.
INSTANTIATE_TEST_SUITE_P(
    AllClasses, ExceptionFamily,
    ::testing::Values(
        familyCase<QMException>("Exception", false),
        familyCase<QMDbFoundationException>("DbFoundation Exception"),
        familyCase<QMDbFoundationPathInvalidException>("Invalid source or destination path"),
        familyCase<QMDbFoundationNotInitializedException>("Database Not Initialize Exception"),
        familyCase<QMDbFoundationAuthorizationDeniedException>("Authorization Denied Exception"),
        familyCase<QMDbFoundationCantOpenFileException>("Open Database File Exception"),
        familyCase<QMDbFoundationCorruptImageException>("Corrupt Image Exception"),
        familyCase<QMDbFoundationSessionUnavailableException>("Session Unavailable Exception"),
        familyCase<QMDbFoundationDataException>("Data Exception"),
        familyCase<QMDbFoundationConstraintViolationException>("Constraint Violation Exception")));

// The integer constructor leaves the message empty, so the display text is the bare name without a
// trailing ": ".
TEST(QMException, DisplayTextAddsTheMessageOnlyWhenThereIsOne) {
    EXPECT_EQ(QMDbFoundationCantOpenFileException(3).displayText(), "Open Database File Exception");
    EXPECT_EQ(QMDbFoundationCantOpenFileException("x").displayText(),
              "Open Database File Exception: x");
}

TEST(QMException, ConstructorsComposeMessageAndCode) {
    QMException codeOnly(5);
    EXPECT_EQ(codeOnly.message(), "");
    EXPECT_EQ(codeOnly.code(), 5);
    EXPECT_EQ(QMException("open", "a.db", 2).message(), "open: a.db");
    // An empty argument adds no separator, so the message stays "open" and does not become "open:
    // ".
    EXPECT_EQ(QMException("open", std::string(), 2).message(), "open");
}

TEST(QMException, ExtendedMessageAppendsANonEmptyArgument) {
    QMException e("base");
    e.extendedMessage("");
    EXPECT_EQ(e.message(), "base");
    e.extendedMessage("more");
    EXPECT_EQ(e.message(), "base: more");

    // With no message to extend, the argument becomes the whole message, again without a
    // separator.
    QMException empty(0);
    empty.extendedMessage("only");
    EXPECT_EQ(empty.message(), "only");
}

TEST(QMException, CopiesOwnTheirNestedException) {
    // The inner exception is a temporary that dies at the end of this statement, so the outer one
    // must hold its own copy. The typeid check shows that this copy keeps the derived class.
    auto outer = std::make_unique<QMException>("outer", QMDbFoundationDataException("inner", 9), 1);
    ASSERT_NE(outer->nested(), nullptr);
    EXPECT_EQ(typeid(*outer->nested()), typeid(QMDbFoundationDataException));

    {
        QMException copy(*outer);
        ASSERT_NE(copy.nested(), nullptr);
        // Different pointers mean a deep copy. If they shared one object, the end of this block
        // would destroy the nested exception that outer still uses.
        EXPECT_NE(copy.nested(), outer->nested());
        EXPECT_EQ(copy.nested()->message(), "inner");
    }
    // The copy is gone; the first exception's nested one is untouched.
    EXPECT_EQ(outer->nested()->message(), "inner");
    EXPECT_EQ(outer->nested()->code(), 9);

    // The target already has a nested exception, so the assignment has to replace it. Outer is
    // destroyed before the checks, which would expose an assignment that copied just the pointer.
    QMException assigned("other", QMException("old"), 4);
    assigned = *outer;
    outer.reset();
    EXPECT_EQ(assigned.message(), "outer");
    EXPECT_EQ(assigned.code(), 1);
    ASSERT_NE(assigned.nested(), nullptr);
    EXPECT_EQ(assigned.nested()->message(), "inner");

    QMException& self = assigned;
    // An assignment that freed its nested exception before copying from the source would lose it
    // here, as source and target are the same object.
    assigned = self;
    ASSERT_NE(assigned.nested(), nullptr);
    EXPECT_EQ(assigned.nested()->message(), "inner");
}

TEST(QMException, CloneOfADerivedClassKeepsItsNestedException) {
    QMDbFoundationPathInvalidException e("copy failed", QMException("disk full", 28), -1);
    std::unique_ptr<QMException> copy(e.clone());
    ASSERT_NE(copy->nested(), nullptr);
    EXPECT_EQ(copy->nested()->code(), 28);
    // The display text holds the exception's own message; "disk full" stays in the nested one.
    EXPECT_EQ(copy->displayText(), "Invalid source or destination path: copy failed");
}

}  // namespace
