#!/usr/bin/env python3
"""A closer look at moves where the review and GNU Go disagree.

For each move N asked for (by default every move of the game that GNU Go says
loses BIG points or more and the review does not mark as a mistake or a
blunder), prints:

  GNU Go:  its estimate_score (White's lead) before the move, after its own
           best move, after the played move, and after each of the next few
           moves of the game, to show how steady the estimate is there; and
           the end of the game as GNU Go plays it out against itself (levels
           6, 8 and 10 by default) from its best move, the played move and
           the review's first choice: final_score, the mover's view.
  Review:  Black's win chance before and after the move (SBKV of the
           reviewed SGF) and its class; the review's own judgement
           (pebblix-hint, 3,000 playouts as the review's first pass) of the
           position before the move, and of the opponent's position after
           GNU Go's best move and after the played move.

Usage:
    check_moves.py --game GAME.sgf --reviewed REVIEWED.sgf --losses LOSSES.csv
                   [--moves 7,33] [--big 15] [--levels 6,8,10] [--gtp build-meas/bin/pebblix-gtp]
"""

import argparse
import concurrent.futures
import csv
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from agreement import reviewed_moves  # noqa: E402
from gnugo_losses import Gtp, read_moves, white_lead  # noqa: E402

GNUGO = "/usr/games/gnugo"


def gnugo(level=10, seed=1):
    # A fixed seed: without one GNU Go's play-outs differ from run to run.
    return Gtp([GNUGO, "--mode", "gtp", "--level", str(level), "--chinese-rules",
                "--seed", str(seed)])


def other(colour):
    return "W" if colour == "B" else "B"


def mover(colour, lead):
    return lead if colour == "W" else -lead


def play_out(path, number, colour, first, level):
    """GNU Go at `level` against itself from the position before move `number`
    with `first` played: the final score, White's lead, and the moves played."""
    g = gnugo(level)
    try:
        g.send(f"loadsgf {path} {number}")
        g.send(f"play {colour} {first}")
        side = other(colour)
        passes = 1 if first == "PASS" else 0
        played = 0
        while passes < 2 and played < 200:
            m = g.send(f"genmove {side}").upper()
            passes = passes + 1 if m == "PASS" else 0
            side = other(side)
            played += 1
        answer = g.send("final_score")
    finally:
        g.close()
    if answer == "0":
        return 0.0, played
    return white_lead(answer), played


def hint(gtp_path, path, number, setup, colour):
    """pebblix-hint's first lines for `colour` in the position before move
    `number` with the moves `setup` played: [(vertex, win %)]."""
    g = Gtp([gtp_path, "--level", "3"])
    try:
        g.send(f"loadsgf {path} {number}")
        for c, v in setup:
            g.send(f"play {c} {v}")
        answer = g.send(f"pebblix-hint {colour} 5")
    finally:
        g.close()
    return re.findall(r"^([A-Z]\d+) win (\d+)", answer, flags=re.M)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--game", required=True)
    p.add_argument("--reviewed", required=True)
    p.add_argument("--losses", required=True)
    p.add_argument("--moves")
    p.add_argument("--big", type=float, default=15)
    p.add_argument("--levels", default="6,8,10", help="GNU Go's levels for the play-outs")
    p.add_argument("--trail", type=int, default=4, help="moves of the game after it to estimate")
    p.add_argument("--gtp", default="build-meas/bin/pebblix-gtp")
    a = p.parse_args()

    path = os.path.abspath(a.game)
    name = os.path.splitext(os.path.basename(path))[0]
    moves = read_moves(path)
    review = reviewed_moves(a.reviewed)
    with open(a.losses, newline="", encoding="utf-8") as f:
        rows = {int(r["move"]): r for r in csv.DictReader(f) if r["game"] == name}
    if a.moves:
        numbers = [int(x) for x in a.moves.split(",")]
    else:
        numbers = [n for n, r in sorted(rows.items())
                   if float(r["gnugo_loss"]) >= a.big and review[n][0] not in ("mistake", "blunder")]

    pool = concurrent.futures.ThreadPoolExecutor(max_workers=max(1, (os.cpu_count() or 3) - 2))
    for n in numbers:
        r = rows[n]
        colour, played, best = r["colour"], r["vertex"], r["gnugo_best"]
        g = gnugo()
        g.send(f"loadsgf {path} {n}")
        before = white_lead(g.send("estimate_score"))
        trail = []
        for k in range(n + 1, min(n + 1 + a.trail, len(moves) + 2)):
            g.send(f"loadsgf {path} {k}")
            trail.append((k - 1, moves[k - 2][1], white_lead(g.send("estimate_score"))))
        g.close()

        levels = [int(x) for x in a.levels.split(",")]
        hints_before = pool.submit(hint, a.gtp, path, n, [], colour)
        hints_best = pool.submit(hint, a.gtp, path, n, [(colour, best)], other(colour))
        hints_played = pool.submit(hint, a.gtp, path, n, [(colour, played)], other(colour))
        first = hints_before.result()[0][0] if hints_before.result() else best
        runs = {m: [pool.submit(play_out, path, n, colour, m, lv) for lv in levels]
                for m in dict.fromkeys([best, played, first])}

        cls, after, _ = review[n]
        before_win = review[n - 1][1] if n > 1 else None
        print(f"Move {n}, {'Black' if colour == 'B' else 'White'} {played} "
              f"(GNU Go's best {best}, loss {r['gnugo_loss']})")
        best_lead = mover(colour, float(r["score_after_best"]))
        played_lead = mover(colour, float(r["score_after_played"]))
        print(f"  GNU Go estimate_score, White's lead: before {before:+.1f}; "
              f"after {best} {best_lead:+.1f}; after {played} {played_lead:+.1f}")
        print("  then after the game's moves: " +
              ", ".join(f"{k} {v} {s:+.1f}" for k, v, s in trail))
        for m, fs in runs.items():
            results = [f.result() for f in fs]
            scores = [mover(colour, sc) for sc, _ in results]
            label = " / ".join(x for x, y in (("GNU Go's best", best), ("played", played),
                                               ("review's first choice", first)) if y == m)
            print(f"  GNU Go plays out from {m} ({label}), levels {a.levels}: mover's final score "
                  f"{', '.join(f'{sc:+.1f}' for sc in scores)} "
                  f"({', '.join(str(k) for _, k in results)} moves)")
        print(f"  review: {cls}; Black's win chance {before_win} -> {after} %")
        print("  review's judge before the move: " +
              ", ".join(f"{v} {w} %" for v, w in hints_before.result()))
        hb = hints_best.result()
        hp = hints_played.result()
        print(f"  opponent's best after {best}: " + ", ".join(f"{v} {w} %" for v, w in hb))
        print(f"  opponent's best after {played}: " + ", ".join(f"{v} {w} %" for v, w in hp))
        print(flush=True)
    pool.shutdown()


if __name__ == "__main__":
    main()
