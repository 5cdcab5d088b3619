// The ordinary move reasons: every kind and detail a generator records for a
// point apart from the pattern, joseki and last-move reasons. The generators
// name a reason by this list only, and the explanation table must give each
// one a text, so no recorded reason is left unexplained.
#pragma once

#include <cstdint>

namespace pebblix {

// R(kind letter, detail) for each reason: influence moves ("I"), dead-group
// moves ("L"), atari and liberty moves ("V"), virtual-group moves ("Z").
// clang-format off
#define PEBBLIX_ORDINARY_REASONS(R)                                                        \
  R(I, 2) R(I, 3) R(I, 11) R(I, 12) R(I, 13) R(I, 14) R(I, 15) R(I, 16) R(I, 41) R(I, 42) \
  R(I, 43) R(I, 44)                                                                        \
  R(L, 1) R(L, 2) R(L, 3) R(L, 4) R(L, 5) R(L, 6) R(L, 7) R(L, 21) R(L, 22) R(L, 23)      \
  R(L, 24) R(L, 25) R(L, 26)                                                               \
  R(V, 11) R(V, 12) R(V, 13) R(V, 14) R(V, 15) R(V, 16) R(V, 17) R(V, 21) R(V, 22)        \
  R(V, 23) R(V, 24) R(V, 25) R(V, 26) R(V, 27) R(V, 28) R(V, 29) R(V, 31) R(V, 32)        \
  R(V, 33) R(V, 210) R(V, 211) R(V, 212) R(V, 213) R(V, 214) R(V, 215) R(V, 216)          \
  R(V, 218) R(V, 219) R(V, 220) R(V, 221)                                                  \
  R(Z, 1) R(Z, 2)
// clang-format on

// One ordinary reason, named by its code: Reason::kV29 is "V" 29.
enum class Reason : uint8_t {
#define PEBBLIX_REASON_NAME(kind, detail) k##kind##detail,
  PEBBLIX_ORDINARY_REASONS(PEBBLIX_REASON_NAME)
#undef PEBBLIX_REASON_NAME
};

// The kind letter and detail a reason is recorded with.
struct KindAndDetail {
  char kind;
  int32_t detail;
};

// Every ordinary reason's kind and detail, in the order of Reason.
inline constexpr KindAndDetail kOrdinaryReasons[] = {
#define PEBBLIX_REASON_CODE(kind, detail) {#kind[0], detail},
    PEBBLIX_ORDINARY_REASONS(PEBBLIX_REASON_CODE)
#undef PEBBLIX_REASON_CODE
};

// The kind and detail of reason r.
constexpr KindAndDetail KindAndDetailOf(Reason r) {
  return kOrdinaryReasons[static_cast<int>(r)];
}

}  // namespace pebblix
