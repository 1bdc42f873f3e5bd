# The build the bench scripts run from, shared by bench/live_station and
# bench/startup_time (sourced, run from the source folder). Their options:
#
#   --build-dir DIR  the build folder (default $LE_BUILD_DIR, else build)
#   --jobs N         build with N jobs (default: every core of the machine)
#   --no-build       use the programs of the build folder as they are: no
#                    configure, no build (they must have been built there)

bench_build_dir=${LE_BUILD_DIR:-build}
bench_jobs=$(nproc)
bench_no_build=0

# Takes the build option $1 (its value in $2): returns 0 and sets
# bench_shift to the arguments it used, or returns 1 when $1 is none of them.
bench_build_option() {
  case "$1" in
    --build-dir) bench_build_dir=${2:?--build-dir needs a folder}; bench_shift=2 ;;
    --jobs)
      [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || { echo "--jobs needs a number of jobs" >&2; exit 2; }
      bench_jobs=$2; bench_shift=2 ;;
    --no-build) bench_no_build=1; bench_shift=1 ;;
    *) return 1 ;;
  esac
}

# Sets build to the build folder, configured and its targets "$@" built
# unless --no-build; with --no-build, stops when one of the programs "$@" is
# missing (given as paths under the build folder after a colon:
# target:path).
bench_build() {
  build=$(realpath -m -- "$bench_build_dir")
  local t
  if ((bench_no_build)); then
    for t in "$@"; do
      [ -x "$build/${t#*:}" ] || { echo "--no-build: $build/${t#*:} is not built" >&2; exit 1; }
    done
    return
  fi
  if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  local targets=()
  for t in "$@"; do targets+=("${t%%:*}"); done
  cmake --build "$build" --target "${targets[@]}" -j"$bench_jobs" >/dev/null
}
