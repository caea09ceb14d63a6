/*
 * Checks the bridge that lets engine code call Java-style static methods by class and method name,
 * answered here by C++ functions. The fixture registers a fake class with two methods; the tests
 * call them through the typed CallStatic and the raw Invoke and compare results or error texts.
 * Registration is static, so the fixture removes the class again after each test.
 */
#include "engine/device/AndroidJavaBridge.h"

#include <gtest/gtest.h>

namespace {

using engine::AndroidJavaBridge;
using engine::AndroidJavaException;
using engine::JavaArgs;
using engine::JavaValue;

constexpr const char* kFake = "com.example.FakePlugin";

class AndroidJavaBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Arg checks presence and type by position and throws if either is wrong. The method name
        // is passed along so that the error can name the method.
        AndroidJavaBridge::RegisterStatic(kFake, "Join", [](const JavaArgs& args) -> JavaValue {
            const auto& text = AndroidJavaBridge::Arg<std::string>(args, 0, "Join");
            int32_t number = AndroidJavaBridge::Arg<int32_t>(args, 1, "Join");
            return text + "/" + std::to_string(number);
        });
        AndroidJavaBridge::RegisterStatic(kFake, "Nothing",
                                          [](const JavaArgs&) -> JavaValue { return {}; });
    }
    // Also runs after the test that has already removed the class, so removing an unknown class
    // has to be accepted.
    void TearDown() override { AndroidJavaBridge::UnregisterClass(kFake); }

    // Turns a call into its error text. A call that does not throw gives "no error", which then
    // fails the comparison with a readable message; exceptions of other types pass through to the
    // test framework.
    static std::string ErrorOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const AndroidJavaException& e) {
            return e.what();
        }
        return "no error";
    }
};

TEST_F(AndroidJavaBridgeTest, ARegisteredMethodAnswersWithItsArguments) {
    EXPECT_TRUE(AndroidJavaBridge::HasClass(kFake));
    EXPECT_EQ(AndroidJavaBridge::CallStatic<std::string>(kFake, "Join", {std::string("a"), 7}),
              "a/7");
    // Invoke hands back the variant as it is, so the caller picks the type; std::get throws if
    // another one is held.
    JavaValue raw = AndroidJavaBridge::Invoke(kFake, "Join", {std::string("b"), 8});
    EXPECT_EQ(std::get<std::string>(raw), "b/8");
    // A void answer read as a string is Java's null: empty.
    EXPECT_EQ(AndroidJavaBridge::CallStatic<std::string>(kFake, "Nothing"), "");
    AndroidJavaBridge::CallStatic(kFake, "Nothing");
}

TEST_F(AndroidJavaBridgeTest, RefusedCallsRaiseTheErrorTheCallerSees) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* error;
    };
    // The cases follow a call from start to end: class lookup, method lookup, arguments, then the
    // result. The texts are compared in full, so a change of wording in the bridge breaks this
    // table.
    const Case cases[] = {
        {"unknown class", [] { AndroidJavaBridge::CallStatic("com.example.Missing", "Join"); },
         "java.lang.ClassNotFoundException: com.example.Missing"},
        {"unknown method", [] { AndroidJavaBridge::CallStatic(kFake, "Split"); },
         "java.lang.NoSuchMethodError: no static method \"Split\" in class "
         "com.example.FakePlugin"},
        {"argument of another type",
         [] {
             // A bool is not converted to the int32_t that Join asks for. Positions count from 0,
             // so the second argument is reported as argument 1.
             AndroidJavaBridge::CallStatic(kFake, "Join", {std::string("a"), true});
         },
         "java.lang.IllegalArgumentException: Join: argument 1 is missing or of the wrong type"},
        {"missing argument", [] { AndroidJavaBridge::CallStatic(kFake, "Join", {}); },
         "java.lang.IllegalArgumentException: Join: argument 0 is missing or of the wrong type"},
        {"result of another type",
         [] {
             // Join itself succeeds here with the text "a/1"; the error arises afterwards, when
             // that text is requested as an int32_t.
             AndroidJavaBridge::CallStatic<int32_t>(kFake, "Join", {std::string("a"), 1});
         },
         "java.lang.ClassCastException: the result of com.example.FakePlugin.Join has another "
         "type"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.call), c.error) << c.name;
}

TEST_F(AndroidJavaBridgeTest, UnregisteringRemovesTheWholeClass) {
    AndroidJavaBridge::UnregisterClass(kFake);
    EXPECT_FALSE(AndroidJavaBridge::HasClass(kFake));
    // Nothing was a valid method of the class until now, so the throw shows that its methods went
    // along with the class.
    EXPECT_THROW(AndroidJavaBridge::CallStatic(kFake, "Nothing"), AndroidJavaException);
}

}  // namespace
