// The C++20 coroutine types, from <coroutine> where the standard library has it, otherwise
// from the older <experimental/coroutine> (the browser build's library), named in std.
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
