// AddressSanitizer defaults linked into every fuzz target; ASAN_OPTIONS still overrides them.
//
// ASan keeps the stack of every allocation and free in a store that never shrinks, and takes
// those stacks with the frame-pointer unwinder. Qt and SQLite, as the system ships them, keep
// no frame pointers, so past the first caller a stack through them is whatever the machine
// stack happens to hold: runs on the same input keep storing "new" stacks, and a target grew
// by some 60 MB per million runs though nothing leaked. The allocator and its direct caller
// are still exact, and that many frames keep the store bounded. To see whole stacks when
// replaying a crash: ASAN_OPTIONS=malloc_context_size=30:fast_unwind_on_malloc=0.
extern "C" __attribute__((used, visibility("default"))) const char *__asan_default_options()
{
    return "malloc_context_size=2";
}
