# Sourced by check-cross-builds.sh and check-web.sh, which compare other
# builds' vexo-cli with the native one: builds the release preset's vexo-cli,
# the corpus of a million lines and the million records of every encoding
# (configuring build/ first if it is not, or is without the tests, as the run
# command leaves it), and names them. The build makes the corpus and the
# records again whenever their generators changed.
grep -qx 'BUILD_TESTING:BOOL=ON' build/CMakeCache.txt 2>/dev/null || cmake --preset release
cmake --build --preset release -j "$(nproc)" --target vexo-cli corpus records
# shellcheck disable=SC2034  # for the scripts that source this
native_cli=build/cli/vexo-cli
# shellcheck disable=SC2034
corpus=build/tests/corpus/corpus.txt
# shellcheck disable=SC2034
records=build/tests/corpus/records.le10
# shellcheck disable=SC2034
record_bits=build/tests/corpus/records.txt
