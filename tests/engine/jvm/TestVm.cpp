/*
 * Creates the Java VM on first use and makes plain JNI calls on the test classes. The helpers
 * share one pattern: take the environment, find the class, look up the static method, call it, and
 * turn a Java exception into a std::runtime_error that carries its text. Each lookup is checked
 * before the call, because calling on with an exception pending is an error under -Xcheck:jni.
 */
#include "TestVm.h"

#include "engine/device/jni/JavaBridge.h"

#include <cstdarg>
#include <cstdlib>
#include <stdexcept>

// Under the leak checker: the VM is made once and never destroyed, and what it and its own
// libraries (the jar reader's zlib streams) allocate for themselves is not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libzip.so\nleak:libz.so\n";
}

namespace furrow::test {

namespace {

// Creating the VM also attaches the calling thread, which is how the main thread gets its
// environment. The options point into classPath, so that string has to live until JNI_CreateJavaVM
// returns.
JavaVM* createVm() {
    std::string classPath = std::string("-Djava.class.path=") + FURROW_BRIDGE_CLASSPATH;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xrs"), nullptr}, // leaves the process's signals to the test runner
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = options;
    // An option the VM does not know makes creation fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        throw std::runtime_error("the Java VM could not be created");
    }
    return vm;
}

jclass findClass(JNIEnv* env, const char* cls) {
    jclass c = env->FindClass(cls);
    if (!c) {
        throw std::runtime_error(std::string("test class missing: ") + cls + ": " +
                                 JavaBridge::takeException(env));
    }
    return c;
}

void throwIfPending(JNIEnv* env, const char* what) {
    if (env->ExceptionCheck()) {
        throw std::runtime_error(std::string(what) + " threw " + JavaBridge::takeException(env));
    }
}

} // namespace

JavaVM* testVm() {
    // A function-local static is initialised once, by whichever call comes first, so that first
    // call has to come from the main thread.
    static JavaVM* vm = createVm();
    return vm;
}

// GetEnv answers for the thread that calls it, so on a thread that is not attached this gives
// null, not the main thread's environment.
JNIEnv* mainEnv() {
    JNIEnv* env = nullptr;
    testVm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    return env;
}

// The signature alone tells the VM how to read the variable arguments. Nothing checks them against
// it, so their number and types must agree with it.
void callStatic(const char* cls, const char* method, const char* signature, ...) {
    JNIEnv* env = mainEnv();
    jclass c = findClass(env, cls);
    jmethodID id = env->GetStaticMethodID(c, method, signature);
    throwIfPending(env, method);
    va_list args;
    va_start(args, signature);
    env->CallStaticVoidMethodV(c, id, args);
    va_end(args);
    // DeleteLocalRef is among the JNI functions allowed while an exception is pending, so the
    // reference is released before the check that may throw.
    env->DeleteLocalRef(c);
    throwIfPending(env, method);
}

std::string callStaticString(const char* cls, const char* method) {
    JNIEnv* env = mainEnv();
    jclass c = findClass(env, cls);
    jmethodID id = env->GetStaticMethodID(c, method, "()Ljava/lang/String;");
    throwIfPending(env, method);
    auto s = static_cast<jstring>(env->CallStaticObjectMethod(c, id));
    // The result means nothing if the method threw, so this check comes before the string is
    // converted.
    throwIfPending(env, method);
    std::string out = JavaBridge::toUtf8(env, s);
    env->DeleteLocalRef(s);
    env->DeleteLocalRef(c);
    return out;
}

int liveThreadsNamed(const std::string& name) {
    JNIEnv* env = mainEnv();
    jclass c = findClass(env, "com/furrowdale/game/test/RecordingActions");
    jmethodID id = env->GetStaticMethodID(c, "liveThreadsNamed", "(Ljava/lang/String;)I");
    throwIfPending(env, "liveThreadsNamed");
    jstring n = JavaBridge::newString(env, name);
    jint count = env->CallStaticIntMethod(c, id, n);
    env->DeleteLocalRef(n);
    env->DeleteLocalRef(c);
    throwIfPending(env, "liveThreadsNamed");
    return count;
}

} // namespace furrow::test
