/*
 * Turns a method name and a list of arguments into a static JNI call. callVoid and callBoolean
 * both go through call, which attaches the thread, opens a local frame, finds the method id in a
 * cache shared by all threads, converts the arguments and then checks for an exception. A failure
 * is logged once and comes back as false or an empty optional. create has to run first, as the
 * global class reference it takes is what every later call works on.
 */
#include "engine/device/jni/JavaBridge.h"

#include "engine/core/Log.h"
#include "engine/device/Utf16.h"

#include <vector>

namespace furrow {

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;
// Enough for the arguments of one call and the description of an exception.
constexpr jint kLocalsPerCall = 16;

// The calling thread's JNI environment, attached for as long as this lives when it was not
// attached before (a thread of the game's own). A thread that came from Java stays as it was.
class AttachedThread {
  public:
    explicit AttachedThread(JavaVM* vm) : vm_(vm) {
        // GetEnv only asks and attaches nothing; JNI_EDETACHED is the one answer that leads to an
        // attach below.
        jint got = vm_->GetEnv(reinterpret_cast<void**>(&env_), kJniVersion);
        if (got == JNI_EDETACHED) {
            JavaVMAttachArgs args{kJniVersion, const_cast<char*>("furrow-native"), nullptr};
#ifdef __ANDROID__
            got = vm_->AttachCurrentThread(&env_, &args);
#else
            got = vm_->AttachCurrentThread(reinterpret_cast<void**>(&env_), &args);
#endif
            // Remembered so that the destructor detaches only what was attached here; a nested
            // AttachedThread finds the thread attached and leaves it to the outer one.
            attachedHere_ = got == JNI_OK;
        }
        if (got != JNI_OK) {
            // A null env is how callers learn of the failure, whether the attach failed or the VM
            // does not support the JNI version asked for.
            env_ = nullptr;
        }
    }
    ~AttachedThread() {
        if (attachedHere_) {
            vm_->DetachCurrentThread();
        }
    }
    AttachedThread(const AttachedThread&) = delete;
    AttachedThread& operator=(const AttachedThread&) = delete;

    JNIEnv* env() const {
        return env_;
    }

  private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attachedHere_ = false;
};

// Every local reference made inside goes when it ends.
class LocalFrame {
  public:
    // A failed push leaves an OutOfMemoryError pending and no frame to pop, hence the flag.
    explicit LocalFrame(JNIEnv* env) : env_(env), pushed_(env->PushLocalFrame(kLocalsPerCall) == 0) {}
    ~LocalFrame() {
        if (pushed_) {
            env_->PopLocalFrame(nullptr);
        }
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    bool ok() const { return pushed_; }

  private:
    JNIEnv* env_;
    bool pushed_;
};

// The JNI descriptor for the arguments and return type: two strings and 'V' give
// (Ljava/lang/String;Ljava/lang/String;)V, no arguments and 'V' give ()V.
std::string signatureOf(std::initializer_list<JavaArg> args, char returns) {
    std::string s = "(";
    for (const JavaArg& a : args) {
        s += a.isFlag() ? "Z" : "Ljava/lang/String;";
    }
    s += ')';
    s += returns;
    return s;
}

// "com/furrowdale/game/DeviceBridge" is shown in the log as "DeviceBridge".
std::string shortName(const std::string& className) {
    auto slash = className.rfind('/');
    return slash == std::string::npos ? className : className.substr(slash + 1);
}

} // namespace

jstring JavaBridge::newString(JNIEnv* env, std::string_view text) {
    std::u16string wide = utf8ToUtf16(text);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    // The length is passed along, so a zero character inside the text does not cut it short. The
    // result is null, with an exception pending, when Java has no memory for it.
    return env->NewString(reinterpret_cast<const jchar*>(wide.data()), static_cast<jsize>(wide.size()));
}

std::string JavaBridge::toUtf8(JNIEnv* env, jstring text) {
    if (!text) {
        return {};
    }
    std::u16string wide(static_cast<std::size_t>(env->GetStringLength(text)), u'\0');
    // GetStringRegion copies into our own buffer, so there is nothing to release afterwards.
    env->GetStringRegion(text, 0, static_cast<jsize>(wide.size()), reinterpret_cast<jchar*>(wide.data()));
    return utf16ToUtf8(wide);
}

std::string JavaBridge::takeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) {
        return {};
    }
    // Has to come before the calls below: JNI allows very few functions while an exception is
    // pending, and GetMethodID or CallObjectMethod are not among them.
    env->ExceptionClear();
    std::string what = "(an exception that could not be described)";
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = type ? env->GetMethodID(type, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        // If toString threw, the general text set above stays.
        if (!env->ExceptionCheck()) {
            what = toUtf8(env, text);
        }
        env->DeleteLocalRef(text);
    }
    // Describing it may itself have thrown; that one is dropped too.
    env->ExceptionClear();
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(thrown);
    return what;
}

std::unique_ptr<JavaBridge> JavaBridge::create(JavaVM* vm, std::string className, Log& log) {
    AttachedThread thread(vm);
    JNIEnv* env = thread.env();
    if (!env) {
        log.line("java bridge: this thread cannot be attached to the Java VM; " + className +
                 " is not reached");
        return nullptr;
    }
    jclass local = env->FindClass(className.c_str());
    if (!local) {
        // FindClass leaves its exception pending; takeException clears it while the log line is
        // being put together.
        log.line("java bridge: class " + className + " not found (" + takeException(env) +
                 "); the device calls are dropped");
        return nullptr;
    }
    // A local reference is good only on this thread and until control returns to Java. The global
    // one works on every thread and keeps the class loaded, which also keeps the cached method ids
    // valid.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    // No LocalFrame is open here, so the reference is given back by hand.
    env->DeleteLocalRef(local);
    if (!global) {
        log.line("java bridge: no global reference for " + className + " (" + takeException(env) + ")");
        return nullptr;
    }
    // make_unique cannot reach the private constructor.
    return std::unique_ptr<JavaBridge>(new JavaBridge(vm, global, std::move(className), log));
}

JavaBridge::JavaBridge(JavaVM* vm, jclass cls, std::string className, Log& log)
    : vm_(vm), class_(cls), className_(std::move(className)), log_(log) {}

JavaBridge::~JavaBridge() {
    // The bridge may be destroyed on another thread than the one that made it, and freeing the
    // global reference needs that thread's own env.
    AttachedThread thread(vm_);
    if (JNIEnv* env = thread.env()) {
        env->DeleteGlobalRef(class_);
    }
}

jmethodID JavaBridge::method(JNIEnv* env, const std::string& name, const std::string& signature) {
    // Overloads get separate entries, because the signature is part of the key:
    // "toast(Ljava/lang/String;)V".
    std::string key = name + signature;
    std::lock_guard lock(mutex_);
    if (auto it = methods_.find(key); it != methods_.end()) {
        return it->second;
    }
    jmethodID id = env->GetStaticMethodID(class_, name.c_str(), signature.c_str());
    // A miss is not stored, so every failed lookup leaves a fresh exception for call to take and
    // log.
    if (id) {
        methods_.emplace(std::move(key), id);
    }
    return id;
}

bool JavaBridge::call(std::string_view methodName, std::initializer_list<JavaArg> args, char returns,
                      jboolean* result) {
    const std::string name(methodName);
    const std::string shown = shortName(className_) + "." + name;
    AttachedThread thread(vm_);
    JNIEnv* env = thread.env();
    if (!env) {
        log_.line("java bridge: " + shown + " dropped: this thread cannot be attached to the Java VM");
        return false;
    }
    // Declared after the thread guard so that it is destroyed first: the frame must be popped
    // while the thread is still attached.
    LocalFrame frame(env);
    if (!frame.ok()) {
        log_.line("java bridge: " + shown + " dropped: " + takeException(env));
        return false;
    }
    const std::string signature = signatureOf(args, returns);
    jmethodID id = method(env, name, signature);
    if (!id) {
        log_.line("java bridge: " + shown + signature + " not found (" + takeException(env) + ")");
        return false;
    }
    std::vector<jvalue> values;
    values.reserve(args.size());
    for (const JavaArg& a : args) {
        jvalue v{};
        if (a.isFlag()) {
            v.z = a.on() ? JNI_TRUE : JNI_FALSE;
        } else if (!(v.l = newString(env, a.text()))) {
            log_.line("java bridge: " + shown + " dropped: " + takeException(env));
            return false;
        }
        values.push_back(v);
    }
    // The call has to match the return type in the signature, so only callBoolean, which passes
    // 'Z', supplies a result to write to.
    if (returns == 'Z') {
        *result = env->CallStaticBooleanMethodA(class_, id, values.data());
    } else {
        env->CallStaticVoidMethodA(class_, id, values.data());
    }
    // After a throw the value returned by Java means nothing; the false here makes callBoolean
    // discard it.
    if (env->ExceptionCheck()) {
        log_.line("java bridge: " + shown + " threw " + takeException(env));
        return false;
    }
    return true;
}

bool JavaBridge::callVoid(std::string_view method, std::initializer_list<JavaArg> args) {
    return call(method, args, 'V', nullptr);
}

std::optional<bool> JavaBridge::callBoolean(std::string_view method, std::initializer_list<JavaArg> args) {
    jboolean result = JNI_FALSE;
    if (!call(method, args, 'Z', &result)) {
        return std::nullopt;
    }
    return result == JNI_TRUE;
}

} // namespace furrow
