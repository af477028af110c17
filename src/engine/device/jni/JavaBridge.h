#pragma once
// Calls into one Java class of static methods, from any thread.
//
// The class is looked up once, when the bridge is made, and kept as a global reference: on
// Android a thread that native code attached sees only the system's classes, so the lookup must
// happen on a thread that came from Java (the game's main thread). Every call then:
// - attaches the calling thread to the VM when it is not attached, and detaches it afterwards;
// - makes its strings through UTF-16, so every character arrives as it was;
// - frees every local reference it made (one local frame per call);
// - clears any Java exception, writes it to the log and reports failure, so none is ever left
//   pending for the next JNI call to trip over.

#include <jni.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace furrow {

class Log;

// One argument of a call: a string or a boolean.
class JavaArg {
  public:
    JavaArg(std::string_view text) : text_(text) {}
    JavaArg(const char* text) : text_(text) {}
    JavaArg(const std::string& text) : text_(text) {}
    static JavaArg flag(bool on) { return JavaArg(on); }

    bool isFlag() const { return isFlag_; }
    const std::string& text() const { return text_; }
    bool on() const { return on_; }

  private:
    explicit JavaArg(bool on) : isFlag_(true), on_(on) {}
    bool isFlag_ = false;
    bool on_ = false;
    std::string text_;
};

class JavaBridge {
  public:
    // `className` in JNI form ("com/furrowdale/game/DeviceBridge"). nullptr, with the reason in
    // the log, when the class cannot be found.
    static std::unique_ptr<JavaBridge> create(JavaVM* vm, std::string className, Log& log);
    ~JavaBridge();
    JavaBridge(const JavaBridge&) = delete;
    JavaBridge& operator=(const JavaBridge&) = delete;

    // A static method returning void; false when it is missing or threw.
    bool callVoid(std::string_view method, std::initializer_list<JavaArg> args = {});
    // A static method returning boolean; empty when it is missing or threw.
    std::optional<bool> callBoolean(std::string_view method, std::initializer_list<JavaArg> args = {});

    const std::string& className() const { return className_; }

    // Java strings to and from the game's UTF-8 (a null string reads as empty).
    static jstring newString(JNIEnv* env, std::string_view text);
    static std::string toUtf8(JNIEnv* env, jstring text);
    // Clears the pending exception and says what it was ("java.lang.X: message"); empty when
    // none was pending.
    static std::string takeException(JNIEnv* env);

  private:
    JavaBridge(JavaVM* vm, jclass cls, std::string className, Log& log);
    // The method's id for its name and signature, looked up once.
    jmethodID method(JNIEnv* env, const std::string& name, const std::string& signature);
    bool call(std::string_view method, std::initializer_list<JavaArg> args, char returns, jboolean* result);

    JavaVM* vm_;
    jclass class_; // global reference
    std::string className_;
    Log& log_;
    std::mutex mutex_;
    std::map<std::string, jmethodID, std::less<>> methods_;
};

} // namespace furrow
