// Address sanitizer defaults for the programs that host a Java VM (the JVM tests and the
// window program). The VM handles SIGSEGV
// itself (implicit null checks, safepoint polls), so the sanitizer must leave that signal
// alone; and the VM keeps its heaps, compiled code and the buffers its Java code allocates
// until the process ends, where the leak check would report them with frames of compiled
// Java code that no suppression can name. ASAN_OPTIONS still overrides both.
#if defined(__SANITIZE_ADDRESS__)
#define LUMORA_JVM_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMORA_JVM_TEST_ASAN 1
#endif
#endif

#ifdef LUMORA_JVM_TEST_ASAN
extern "C" const char* __asan_default_options() { return "handle_segv=0:detect_leaks=0"; }
#endif
