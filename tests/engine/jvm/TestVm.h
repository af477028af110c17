#pragma once
// One Java VM for the whole test program (a process can create only one), made on first use on
// the main thread with the bridge's classes and the stand-ins on its class path. -Xcheck:jni
// makes the VM stop the program on a JNI call made with an exception pending.

#include <jni.h>

#include <string>

namespace furrow::test {

JavaVM* testVm();
// The main thread's environment (it created the VM, so it stays attached).
JNIEnv* mainEnv();

// Static calls on the stand-ins, made directly so that the bridge is not testing itself.
void callStatic(const char* cls, const char* method, const char* signature, ...);
std::string callStaticString(const char* cls, const char* method);
int liveThreadsNamed(const std::string& name);

} // namespace furrow::test
