// 128-bit vectors of lanes (GCC's and Clang's vector extensions; SSE2, which every x86-64 has)
// and the few operations on them that both mask engines use: the bit boards of the search,
// whose four 32-bit lanes are the board's three stacks and a spare, and the first pass of the
// rule's passes, whose eight 16-bit lanes are rows 0..7 of a column.
//
// Comparing two vectors gives a vector of the matching signed type whose lanes are all ones
// (true) or 0; the helpers turn that back into the lanes' own type, so that it can mask them.
#pragma once

#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace shudu {
namespace lanes {

// Four 32-bit lanes, and eight 16-bit lanes.
typedef std::uint32_t Words __attribute__((vector_size(16)));
typedef std::uint16_t Halves __attribute__((vector_size(16)));

// Per lane all ones or 0: what comparing two vectors of V gives.
template <typename V>
using Test = decltype(V{} == V{});

template <typename V>
inline V Where(Test<V> test) {
  return reinterpret_cast<V>(test);
}

// Lanes that hold no bit: all ones, otherwise 0.
template <typename V>
inline V WhereEmpty(V v) {
  return Where<V>(v == 0);
}
// Lanes that hold at most one bit.
template <typename V>
inline V WhereAtMostOne(V v) {
  return Where<V>((v & (v - 1)) == 0);
}
// Lanes that hold two bits or more.
template <typename V>
inline V WhereSeveral(V v) {
  return Where<V>((v & (v - 1)) != 0);
}

// Every lane of a comparison true. On x86-64 one compare's bytes go to a general register in
// one instruction (SSE2); elsewhere the lanes are folded.
template <typename V>
inline bool All(Test<V> test) {
#ifdef __SSE2__
  return _mm_movemask_epi8(reinterpret_cast<__m128i>(test)) == 0xFFFF;
#else
  for (unsigned i = 0; i < sizeof test / sizeof test[0]; ++i) {
    if (test[i] == 0) return false;
  }
  return true;
#endif
}

// Some lane holds a bit.
template <typename V>
inline bool Any(V v) {
  return !All<V>(v == 0);
}
template <typename V>
inline bool Same(V a, V b) {
  return All<V>(a == b);
}

// Bit i: the top bit of lane i, of four 32-bit lanes. One instruction on x86-64 (SSE).
inline unsigned TopBits(Words v) {
#ifdef __SSE2__
  return static_cast<unsigned>(_mm_movemask_ps(reinterpret_cast<__m128>(v)));
#else
  return (v[0] >> 31) | (v[1] >> 31) << 1 | (v[2] >> 31) << 2 | (v[3] >> 31) << 3;
#endif
}

// The union of the lanes, and their sum (of eight 16-bit lanes).
inline std::uint16_t Union(Halves v) {
  v |= __builtin_shufflevector(v, v, 4, 5, 6, 7, 0, 1, 2, 3);
  v |= __builtin_shufflevector(v, v, 2, 3, 0, 1, 6, 7, 4, 5);
  v |= __builtin_shufflevector(v, v, 1, 0, 3, 2, 5, 4, 7, 6);
  return v[0];
}
inline std::uint16_t Sum(Halves v) {
  v += __builtin_shufflevector(v, v, 4, 5, 6, 7, 0, 1, 2, 3);
  v += __builtin_shufflevector(v, v, 2, 3, 0, 1, 6, 7, 4, 5);
  v += __builtin_shufflevector(v, v, 1, 0, 3, 2, 5, 4, 7, 6);
  return v[0];
}

}  // namespace lanes
}  // namespace shudu
