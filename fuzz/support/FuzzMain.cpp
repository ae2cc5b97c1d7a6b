// The libFuzzer side of a fuzz executable: the one target linked into it gets every input.

#include "FakeWebView.h"
#include "FuzzEnvironment.h"
#include "FuzzTarget.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
const FuzzTarget* g_target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    (void)argc;
    (void)argv;
    const QList<const FuzzTarget*> targets = FuzzTarget::all();
    if (targets.size() != 1) {
        std::fprintf(stderr, "a fuzz executable links exactly one target, not %d\n", int(targets.size()));
        std::exit(2);
    }
    g_target = targets.first();
    FuzzEnvironment::setUp();
    // No input may start the web engine; pages are not what is fuzzed here.
    FakeWebView::install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy: whatever the target keeps must not point into the fuzzer's buffer.
    g_target->run(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    FuzzEnvironment::settle();
    return 0;
}
