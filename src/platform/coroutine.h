// The standard coroutine names. An older libc++ (the browser toolchain's) has
// them only under std::experimental; they are brought into std there, so the
// rest of the code is written once against the standard.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
