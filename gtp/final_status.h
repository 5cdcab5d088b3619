// The end-of-game picture the scoring commands share: which stones are
// alive, dead or in seki and which empty points are whose territory or dame,
// from the engine's own judgement of the position. Everything that scores or
// lists statuses goes through JudgeFinalPicture, so a better judgement later
// replaces this one function.
#pragma once

#include <array>
#include <cstdint>

#include "engine/engine.h"

namespace pebblix {

enum class PointStatus : uint8_t { kDame, kAlive, kDead, kSeki, kBlackTerritory, kWhiteTerritory };

struct FinalPicture {
  std::array<PointStatus, kValueCells> status{};  // by Idx19
  // Area: stones alive or in seki, territory, and the points under dead
  // stones of the other colour in that territory.
  int blackArea = 0;
  int whiteArea = 0;
};

// The picture of the current (analysed) position. Strong groups (two eye
// areas, or one of nine points or more) live. Every other chain is dead when
// the reading finds it lost, or when the region of empty points and weak
// stones around it is bordered by strong stones of the other colour only;
// two weak chains of both colours with the same two or more liberties are
// in seki. An empty region (dead stones included) bordered by
// living stones of one colour only is that colour's territory; in other
// regions a point is territory where the count gives it to a colour and no
// living stone of the other colour or a seki chain touches it, dame
// otherwise.
FinalPicture JudgeFinalPicture(Engine& e);

// The GTP name of a status: "alive", "dead", "seki", "black_territory",
// "white_territory", "dame".
const char* StatusName(PointStatus s);

}  // namespace pebblix
