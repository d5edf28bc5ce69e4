#!/usr/bin/env bash
# Builds Valdrix and its tests with AddressSanitizer and UBSan in build-asan/ and runs
# them offscreen. Any sanitizer finding fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVALDRIX_ASAN=ON >/dev/null
cmake --build build-asan
# LeakSanitizer cannot work under ptrace (strace, gdb, some sandboxes); elsewhere a leak
# fails the test like any other finding.
leaks=1
grep -Eq '^TracerPid:[[:space:]]*0$' /proc/self/status || leaks=0
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=$leaks}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export QT_QPA_PLATFORM=offscreen
cd build-asan
ctest --output-on-failure -j "$(nproc)" "$@"
