// Whether the programs of this build carry a sanitizer, whose shadow memory does not fit under
// an address-space ceiling: the tests that set one are skipped or scaled down then.
#pragma once

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SUDOKU_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define SUDOKU_SANITIZED 1
#endif
#endif

#ifdef SUDOKU_SANITIZED
inline constexpr bool kAddressCeilings = false;
#else
inline constexpr bool kAddressCeilings = true;
#endif
