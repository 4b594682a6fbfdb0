# WebAssembly for the web page: Debian's clang 14 for wasm32-wasi, with
# wasi-libc and libc++ from Debian's wasm32 packages (found by the compiler
# itself under /usr). Use with -DVEXO_BUILD_WEB=ON.
# CMake 3.25 has no WASI platform; Generic builds static libraries and plain
# executables, which is all the page needs.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)

# The page calls only numtext's non-throwing functions; without exception
# tables the module is smaller and imports nothing for unwinding.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
