# Sourced by check-cross-builds.sh and check-web.sh, which compare other
# builds' vexo-cli with the native one: builds the release preset's vexo-cli
# and the corpus of a million lines (configuring build/ first if it is not, or
# is without the tests, as the run command leaves it), and names them. The
# build makes the corpus again whenever its generator changed.
grep -qx 'BUILD_TESTING:BOOL=ON' build/CMakeCache.txt 2>/dev/null || cmake --preset release
cmake --build --preset release -j "$(nproc)" --target vexo-cli corpus
# shellcheck disable=SC2034  # for the scripts that source this
native_cli=build/cli/vexo-cli
# shellcheck disable=SC2034
corpus=build/tests/corpus/corpus.txt
