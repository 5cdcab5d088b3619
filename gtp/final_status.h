// The end-of-game picture the scoring commands share: which stones are
// alive, dead or in seki and which empty points are whose territory or dame,
// either from the engine's own judgement of the position or from the
// ownership of a search's playouts.
#pragma once

#include <array>
#include <cstdint>

#include "engine/engine.h"
#include "search/search.h"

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

// The knowledge's picture corrected by a search's ownership where the
// playouts agree: a chain whose points the other colour owns in more than
// the judging dead share (search::kJudging) of the playouts is dead, one its
// own colour owns that much is not; an empty point owned that much is territory (dame beside a seki
// chain). Where the playouts are split, the knowledge's judgement stands.
// Dead stones count for the other colour.
FinalPicture OwnershipPicture(Engine& e, const search::Ownership& o);

// The GTP name of a status: "alive", "dead", "seki", "black_territory",
// "white_territory", "dame".
const char* StatusName(PointStatus s);

}  // namespace pebblix
