# Shared by the build scripts (sourced, not run).

# Parallel jobs for builds and tests: JOBS=N, or every core.
jobs="${JOBS:-$(nproc)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "error: JOBS must be a whole number of jobs above 0, got '$jobs'" >&2
  exit 2
fi

# phase "WHAT": a log line with the clock and the seconds since the script started, so that
# a build's log shows where its time went.
phase() {
  printf '== %s (+%d s) %s\n' "$(date +%H:%M:%S)" "$SECONDS" "$1"
}

# The one release configuration: the game and its tools, warnings as errors. scripts/test
# builds it as a check and scripts/run plays it, so neither rebuilds for the other.
configure_release() {
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_WERROR=ON >/dev/null
}

# The libFuzzer build of the harnesses in fuzz/ (clang, instrumented libraries, no tests).
configure_fuzz() {
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_FUZZ=ON -DVELMORA_WERROR=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
}
