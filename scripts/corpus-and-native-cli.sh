# Sourced by cross-check.sh and web-check.sh, which compare other builds'
# output with the native one's: makes the corpus of a million lines afresh in
# build-corpus/corpus.txt and the native vexo-cli in build/ (configured first
# if build/ is missing).
mkdir -p build-corpus
c++ -std=c++20 -O2 -Wall -Wextra -o build-corpus/make_corpus tests/corpus/make_corpus.cpp
build-corpus/make_corpus build-corpus/corpus.txt

[[ -f build/CMakeCache.txt ]] || cmake -S . -B build -G Ninja -DVEXO_BUILD_APP=OFF -DBUILD_TESTING=OFF
cmake --build build -j "$(nproc)" --target vexo-cli
