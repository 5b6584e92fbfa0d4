#pragma once
// The calculation needs IEEE arithmetic as written: it tells NaN and infinities from numbers
// (a field's value that is none must give the input error, not a wiring) and its rounding steps
// must stay in their order. -ffast-math and -ffinite-math-only take both away without a word,
// so every file of matrix/ includes this and refuses to compile under them.

#if defined(__FAST_MATH__) || (defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__) ||           \
    defined(_M_FP_FAST)
#error                                                                                             \
    "matrix/ needs strict IEEE arithmetic: build it without -ffast-math, -ffinite-math-only or /fp:fast, which drop the tests for NaN and infinity and reorder the rounding of the code words"
#endif
