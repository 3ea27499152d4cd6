#pragma once
// The desktop compilers ship <coroutine>; emscripten's libc++ only has the experimental header.
#if __has_include(<coroutine>)
#include <coroutine>
namespace tb::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace tb::coro
#else
#include <experimental/coroutine>
namespace tb::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace tb::coro
#endif
